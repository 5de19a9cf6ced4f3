// Planning knows each variant by brevant-calc's words: every variant of the
// core's record has its planning, and planning knows no other variant.
#include <gtest/gtest.h>

#include "Plan.h"
#include "Variants.h"

TEST(PlanRecord, EveryVariantIsPlannedAndNoOther) {
    for (const brevant::Variant& v : brevant::allVariants())
        EXPECT_NE(brevant::plan::findPlanVariant(v.test, v.variant), nullptr)
            << v.test << " " << v.variant;
    for (const brevant::plan::PlanVariant& p : brevant::plan::planVariants())
        EXPECT_NE(brevant::findVariant(p.test, p.variant), nullptr) << p.test << " " << p.variant;
    EXPECT_EQ(brevant::plan::planVariants().size(), brevant::allVariants().size());
}
