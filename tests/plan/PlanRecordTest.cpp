// Planning keeps one row a variant of the record, found by its position:
// every record has its row, and each row is the one of its variant (its
// effect and its options, as the help has them, written out here by hand).
#include <gtest/gtest.h>

#include <string>

#include "Plan.h"
#include "Variants.h"

using namespace brevant::plan;

TEST(PlanRecord, EachRecordHasItsOwnRow) {
    struct Expected {
        const char* test;
        const char* variant;
        const char* effect;      // the effect reported
        const char* firstInput;  // the first effect option of mode n after the settings
        bool binomial;           // power_binomial
        bool approximate;        // a normal-theory or plug-in power, whose note
                                 // states its simulated distance from the test's
    };
    // clang-format off
    const Expected expected[] = {
        {"means", "independent", "d", "d", false, false},
        {"means", "related", "dz", "dz", false, false},
        {"means", "sample-population", "d", "d", false, false},
        {"variances", "independent", "ratio", "var1", false, false},
        {"variances", "related", "ratio", "var1", false, false},
        {"correlations", "independent", "r1", "r1", false, true},
        {"correlations", "related", "rab", "rab", false, true},
        {"proportions", "independent", "p1", "p1", true, true},
        {"proportions", "observed-expected", "observed", "observed", true, true},
        {"alphas", "independent", "a1", "a1", false, false},
        {"alphas", "related", "a1", "a1", false, true},
        {"aucs", "independent", "auc1", "auc1", false, true},
        {"aucs", "related", "auc1", "auc1", false, true},
    };
    // clang-format on
    ASSERT_EQ(std::size(expected), brevant::allVariants().size());
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(e.test) + " " + e.variant);
        const brevant::Variant* v = brevant::findVariant(e.test, e.variant);
        ASSERT_NE(v, nullptr);
        const PlanVariant& plan = planVariant(*v);
        EXPECT_EQ(plan.effectName, e.effect);
        EXPECT_EQ(plan.binomialPower, e.binomial);
        EXPECT_EQ(plan.approximate, e.approximate);
        EXPECT_EQ(plan.note.find("Simulated") != std::string_view::npos, e.approximate)
            << plan.note;
        std::string first;
        for (const PlanOption& o : planOptions(*v, Mode::N))
            if (o.role == OptionRole::Effect && first.empty()) first = o.name;
        EXPECT_EQ(first, e.firstInput);
    }
}

// A variant that is not one of the record's has no planning: an error, not
// another variant's row.
TEST(PlanRecord, AVariantOutsideTheRecordIsAnError) {
    const brevant::Variant copy = brevant::allVariants().front();
    EXPECT_THROW(planVariant(copy), std::logic_error);
}

// The options say what text they take, so a window builds its editors from
// them: a choice with its words (the default first), counts, items.
TEST(PlanRecord, OptionsCarryTheirKindOfText) {
    const brevant::Variant& alphas = *brevant::findVariant("alphas", "independent");
    for (const PlanOption& o : planOptions(alphas, Mode::Effect)) {
        SCOPED_TRACE(std::string(o.name));
        if (o.name == "tails" || o.name == "direction") {
            ASSERT_EQ(o.kind, TextKind::Choice);
            ASSERT_EQ(o.choices.size(), 2u);
            EXPECT_EQ(o.choices.front().word, o.defaultText);
        } else if (o.name == "items1" || o.name == "items2") {
            EXPECT_EQ(o.kind, TextKind::Items);
        } else if (o.role == OptionRole::Size) {
            EXPECT_EQ(o.kind, TextKind::Count);
        } else {
            EXPECT_EQ(o.kind, TextKind::Decimal);
        }
        EXPECT_EQ(o.everyVariant, o.name == "alpha" || o.name == "power" || o.name == "tails" ||
                                      o.name == "direction");
    }
}
