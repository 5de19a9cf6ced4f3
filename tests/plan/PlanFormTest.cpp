// The Plan window's prefill from a page's entries and its curve figure.
#include <gtest/gtest.h>

#include "PlanForm.h"
#include "Variants.h"

using namespace brevant::plan;

namespace {
const brevant::Variant& variant(const char* test, const char* name) {
    return *brevant::findVariant(test, name);
}
}  // namespace

// Means Independent plans with one common SD: the pooled SD of the page's
// groups, sqrt((20 x 10^2 + 10 x 20^2) / 30) = sqrt(200) = 14.1421 by hand.
TEST(PlanPrefill, MeansIndependentTakesThePooledSd) {
    const OptionTexts page{{"m1", "105"}, {"sd1", "10"}, {"n1", "21"},
                           {"m2", "100"}, {"sd2", "20"}, {"n2", "11"}};
    const auto& v = variant("means", "independent");
    EXPECT_EQ(prefill(v, Mode::N, page),
              (OptionTexts{{"m1", "105"}, {"m2", "100"}, {"sd", "14.1421"}}));
    // The Ns are sizes of modes power and effect only; effect takes no means.
    EXPECT_EQ(
        prefill(v, Mode::Power, page),
        (OptionTexts{{"m1", "105"}, {"m2", "100"}, {"sd", "14.1421"}, {"n1", "21"}, {"n2", "11"}}));
    EXPECT_EQ(prefill(v, Mode::Effect, page), (OptionTexts{{"n1", "21"}, {"n2", "11"}}));
}

TEST(PlanPrefill, PooledSdWithoutUsableNs) {
    EXPECT_EQ(pooledSdText("3", "4", "", "9"), "3.53553");  // sqrt(12.5)
    EXPECT_EQ(pooledSdText("3", "4", "1", "9"), "3.53553");
    EXPECT_EQ(pooledSdText("3", "", "", ""), "3");
    EXPECT_EQ(pooledSdText("", "", "10", "10"), "");
    EXPECT_EQ(pooledSdText("0", "0", "10", "10"), "");
    EXPECT_EQ(pooledSdText(".5", ".5", "10", "30"), "0.5");
}

// Other variants take the page's texts by the same option names, as typed.
TEST(PlanPrefill, SameNamesMapDirectly) {
    const OptionTexts related{{"rab", ".5"}, {"rbc", ".3"}, {"rac", "-.2"}, {"n", "80"}};
    EXPECT_EQ(prefill(variant("correlations", "related"), Mode::N, related),
              (OptionTexts{{"rab", ".5"}, {"rbc", ".3"}, {"rac", "-.2"}}));
    EXPECT_EQ(prefill(variant("correlations", "related"), Mode::Effect, related),
              (OptionTexts{{"rbc", ".3"}, {"rac", "-.2"}, {"n", "80"}}));
    const OptionTexts paired{{"m1", "5"},  {"sd1", "2"}, {"m2", "4"},
                             {"sd2", "3"}, {"n", "30"},  {"r", ".6"}};
    EXPECT_EQ(prefill(variant("means", "related"), Mode::Power, paired), paired);
    // An empty page text gives nothing; the AUC page has no case counts.
    const OptionTexts aucs{{"auc1", ".8"}, {"se1", ".03"}, {"auc2", ""}, {"se2", ".04"}};
    EXPECT_EQ(prefill(variant("aucs", "independent"), Mode::Power, aucs),
              (OptionTexts{{"auc1", ".8"}}));
}

// The figure keeps the core's points, marks the solved N and draws the
// target; mode power has no target and draws the power reached instead.
TEST(PlanCurveFigure, FromTheCoreCurve) {
    PlanQuery q{"means", "independent", Mode::N, {{"d", "0.5"}}};
    const auto curve = std::get<PowerCurve>(powerCurve(q));
    const auto f = curveFigure(curve, Mode::N);
    ASSERT_TRUE(f.available);
    ASSERT_TRUE(f.solved);
    EXPECT_EQ(f.solved->x, 64);  // n1 64 per group for d .5 at power .80 (Cohen 1988, Table 2.4.1)
    EXPECT_DOUBLE_EQ(f.targetPower, 0.8);
    EXPECT_EQ(f.label, "n1 = 64 for power .80");

    q.mode = Mode::Power;
    q.options = {{"d", "0.5"}, {"n1", "20"}, {"n2", "20"}};
    const auto p = curveFigure(std::get<PowerCurve>(powerCurve(q)), Mode::Power);
    ASSERT_TRUE(p.solved);
    EXPECT_EQ(p.solved->x, 20);
    EXPECT_NEAR(p.targetPower, 0.33794,
                1e-4);  // n 20 a group, d .5: noncentral t integrated by hand (Cohen: .34)
    EXPECT_EQ(p.label, "n1 = 20, power .34");
    EXPECT_EQ(p.targetName, "power");
    EXPECT_EQ(f.targetName, "target");
    PowerCurve empty;
    EXPECT_FALSE(curveFigure(empty, Mode::N).available);

    // Neither a target nor a solved point: no power line, and none named.
    PowerCurve bare;
    bare.xName = "n1";
    bare.points = {{10, 0.2}, {20, 0.4}, {30, 0.6}};
    const auto b = curveFigure(bare, Mode::Power);
    ASSERT_TRUE(b.available);
    EXPECT_FALSE(brevant::hasPowerLine(b));
    EXPECT_EQ(b.description, "Power against n1 from 10 to 30");
}
