// The figures the pictures draw: the exact null distribution with its
// critical values and shaded tails, and the intervals grouped by scale.
// Expected values come from printed tables (t, z and F quantiles) and from
// hand integration of the densities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DetailsCommon.h"
#include "DetailsSupport.h"
#include "Figures.h"

using namespace detailtest;

namespace {

// The trapezoid rule over the samples.
double area(const std::vector<CurvePoint>& points) {
    double sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += (points[i].x - points[i - 1].x) * (points[i].y + points[i - 1].y) / 2;
    return sum;
}

const IntervalRow* rowOf(const IntervalsFigure& figure, std::string_view block) {
    for (const IntervalGroup& group : figure.groups)
        for (const IntervalRow& row : group.rows)
            if (row.block == block) return &row;
    return nullptr;
}

const IntervalGroup* groupOf(const IntervalsFigure& figure, std::string_view block) {
    for (const IntervalGroup& group : figure.groups)
        for (const IntervalRow& row : group.rows)
            if (row.block == block) return &group;
    return nullptr;
}

}  // namespace

// Critical values at alpha .05 two-sided against printed tables: t.975(24)
// = 2.063899, z.975 = 1.959964, F.975(40, 30) = 2.01 and F.025(40, 30) =
// 1/F.975(30, 40) = 1/1.94 (two-decimal tables).
TEST(DistributionFigure, CriticalValuesMatchTables) {
    struct Case {
        const VariantCase* variant;
        std::vector<std::string_view> texts;
        Family family;
        double lower, upper, tolerance;
    };
    // clang-format off
    const Case cases[] = {
        {&kMeansIndependent,
         exampleTexts(kMeansIndependent),
         Family::T,
         -2.063899,
         2.063899,
         1e-6},
        {&kCorrelationsIndependent,
         exampleTexts(kCorrelationsIndependent),
         Family::Z,
         -1.959964,
         1.959964,
         1e-6},
        {&kVariancesIndependent, exampleTexts(kVariancesIndependent), Family::F, 1 / 1.94, 2.01, 5e-3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant->name);
        const DistributionFigure f = distributionFigure(detailsOf(*c.variant, c.texts));
        ASSERT_TRUE(f.available);
        EXPECT_EQ(f.family, c.family);
        EXPECT_NEAR(f.criticalLower, c.lower, c.tolerance);
        EXPECT_NEAR(f.criticalUpper, c.upper, c.tolerance);
        EXPECT_LE(f.xMin, f.criticalLower);
        EXPECT_GE(f.xMax, f.criticalUpper);
    }
}

// Over +-4 the t(24) density holds 1 - 2 x .000258 (the table's upper tail
// at 4) and the normal 1 - 2 x .0000317; each shaded tail beyond |t| holds
// half the two-sided p.
TEST(DistributionFigure, DensityAndTailsIntegrateToTheirProbabilities) {
    struct Case {
        const VariantCase* variant;
        std::vector<std::string_view> texts;
        double mass;
    };
    // clang-format off
    const Case cases[] = {
        {&kMeansIndependent, exampleTexts(kMeansIndependent), 1 - 2 * 0.000258},
        {&kAucsIndependent, exampleTexts(kAucsIndependent), 1 - 2 * 0.0000317},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant->name);
        const DistributionFigure f = distributionFigure(detailsOf(*c.variant, c.texts));
        ASSERT_TRUE(f.available);
        EXPECT_DOUBLE_EQ(f.xMin, -4);
        EXPECT_DOUBLE_EQ(f.xMax, 4);
        EXPECT_NEAR(area(f.density), c.mass, 5e-4);
        ASSERT_EQ(f.shaded.size(), 2u);
        const double a = std::fabs(f.statistic);
        EXPECT_DOUBLE_EQ(f.shaded[0].to, -a);
        EXPECT_DOUBLE_EQ(f.shaded[1].from, a);
        // What lies beyond +-4 is missing from the drawn tails.
        const double beyond = (1 - c.mass) / 2;
        EXPECT_NEAR(area(f.shaded[0].outline), f.p / 2 - beyond, 5e-4);
        EXPECT_NEAR(area(f.shaded[1].outline), f.p / 2 - beyond, 5e-4);
    }
}

// F is not symmetric: the upper tail beyond F(40, 150) = 1.32 and the lower
// tail of the same probability, bounded below 1, add up to p = .241.
TEST(DistributionFigure, FShadesTheSmallerTailAndItsEqualLowerTail) {
    const DistributionFigure f =
        distributionFigure(detailsOf(kAlphasIndependent, exampleTexts(kAlphasIndependent)));
    ASSERT_TRUE(f.available);
    EXPECT_EQ(f.label, "F(40, 150) = 1.32, p = .241");
    ASSERT_EQ(f.shaded.size(), 2u);
    EXPECT_DOUBLE_EQ(f.shaded[0].from, 0);
    EXPECT_LT(f.shaded[0].to, 1);
    EXPECT_DOUBLE_EQ(f.shaded[1].from, f.statistic);
    EXPECT_NEAR(f.shaded[0].probability + f.shaded[1].probability, f.p, 1e-12);
    EXPECT_NEAR(area(f.shaded[0].outline), f.p / 2, 1e-3);  // wholly inside the range
    EXPECT_NEAR(f.p, 0.241, 5e-4);
}

TEST(DistributionFigure, TextsFollowTheReport) {
    const DistributionFigure t =
        distributionFigure(detailsOf(kMeansIndependent, exampleTexts(kMeansIndependent)));
    EXPECT_EQ(t.label, "t(24) = -0.42, p = .675");
    EXPECT_EQ(t.description,
              "Student t with 24 df; observed t -0.42; two-sided p .675 shaded in both tails; "
              "critical values at alpha .05: -2.06 and 2.06");
    const DistributionFigure z = distributionFigure(
        detailsOf(kCorrelationsIndependent, exampleTexts(kCorrelationsIndependent)));
    EXPECT_EQ(z.label, "z = 2.18, p = .029");
    EXPECT_EQ(z.description.substr(0, 63),
              "Standard normal; observed z 2.18; two-sided p .029 shaded in bo");
}

// A t far beyond the drawn range: an arrow at the edge, not a spike.
TEST(DistributionFigure, HugeStatisticLiesBeyondTheRange) {
    const DistributionFigure f =
        distributionFigure(detailsOf(kMeansIndependent, {"100", ".01", "20", "0", ".01", "20"}));
    ASSERT_TRUE(f.available);
    EXPECT_FALSE(f.observedInRange);
    EXPECT_LT(f.xMax, 20);
    EXPECT_NE(f.description.find("beyond the drawn range"), std::string::npos);
}

TEST(DistributionFigure, UnavailableExactBlockGivesNoFigure) {
    const DistributionFigure f =
        distributionFigure(detailsOf(kMeansIndependent, {"10", "0", "12", "12", "0", "14"}));
    EXPECT_FALSE(f.available);
    EXPECT_EQ(f.reason, "both standard deviations are 0");
    EXPECT_TRUE(f.density.empty());
}

// Every help example: each group's axis holds its rows' intervals and null
// values, and ratios have their own group with no difference at 1.
TEST(IntervalsFigure, EveryRowFitsItsGroupsScale) {
    for (const Example& example : kHelpExamples) {
        const VariantCase& v = *example.variant;
        SCOPED_TRACE(v.name);
        const IntervalsFigure figure =
            intervalsFigure(v.test, v.variant, detailsOf(v, example.texts));
        ASSERT_TRUE(figure.available);
        for (const IntervalGroup& group : figure.groups) {
            for (const IntervalRow& row : group.rows) {
                ASSERT_TRUE(row.available) << row.block;
                EXPECT_LE(row.lower, row.estimate);
                EXPECT_LE(row.estimate, row.upper);
                EXPECT_LT(group.xMin, row.lower);
                EXPECT_GT(group.xMax, row.upper);
                if (row.nullValue) {
                    EXPECT_LT(group.xMin, *row.nullValue);
                    EXPECT_GT(group.xMax, *row.nullValue);
                }
                const bool ratio = row.block == "ratio" || row.block == "variance_ratio";
                EXPECT_EQ(group.scale == IntervalScale::Ratio, ratio) << row.block;
                if (ratio) { EXPECT_EQ(row.nullValue, 1.0); }
            }
        }
    }
}

TEST(IntervalsFigure, RowsReadAsTheReport) {
    const IntervalsFigure means =
        intervalsFigure(brevant::Test::Means, variant::Independent,
                        detailsOf(kMeansIndependent, exampleTexts(kMeansIndependent)));
    ASSERT_EQ(means.groups.size(), 2u);  // the raw difference apart from d and g
    EXPECT_EQ(means.groups[0].scale, IntervalScale::Raw);
    EXPECT_EQ(means.groups[1].scale, IntervalScale::Standardized);
    const IntervalRow* d = rowOf(means, "cohens_d");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "Cohen's d");
    EXPECT_EQ(d->valueText, "-0.17 [-0.94, 0.61]");
    EXPECT_EQ(d->nullValue, 0.0);
    EXPECT_EQ(rowOf(means, "welch"), nullptr);  // a test, not an estimate

    const IntervalsFigure ratio =
        intervalsFigure(brevant::Test::Variances, variant::Independent,
                        detailsOf(kVariancesIndependent, exampleTexts(kVariancesIndependent)));
    EXPECT_EQ(rowOf(ratio, "variance_ratio")->valueText, "3.60 [1.79, 6.99]");

    // The observed proportion against the expected one; bounded numbers
    // without their leading zero.
    const IntervalsFigure observed =
        intervalsFigure(brevant::Test::Proportions, variant::ObservedExpected,
                        detailsOf(kProportionsObserved, exampleTexts(kProportionsObserved)));
    EXPECT_EQ(rowOf(observed, "observed")->nullValue, 0.8);
    EXPECT_EQ(rowOf(observed, "difference")->valueText, "-.20 [-.44, .00]");
    EXPECT_EQ(groupOf(observed, "observed"), groupOf(observed, "difference"));
    EXPECT_NE(
        observed.description.find("Wilson CI for observed - expected -.20 [-.44, .00], includes 0"),
        std::string::npos)
        << observed.description;
}

TEST(IntervalsFigure, UnavailableRowsAreNamedWithTheirReason) {
    const IntervalsFigure items = intervalsFigure(
        brevant::Test::Alphas, variant::Independent,
        detailsOf(kAlphasIndependent, exampleTexts(kAlphasIndependent), {"1", "20"}));
    const IntervalRow* a1 = rowOf(items, "a1");
    ASSERT_NE(a1, nullptr);
    EXPECT_FALSE(a1->available);
    EXPECT_EQ(a1->title, "Feldt CI for alpha 1");
    EXPECT_EQ(a1->valueText, "not available: the number of items must range from 2-9999");
    EXPECT_TRUE(rowOf(items, "a2")->available);

    // An estimate whose interval cannot be had keeps its estimate in words only.
    const IntervalsFigure huge =
        intervalsFigure(brevant::Test::Means, variant::Independent,
                        detailsOf(kMeansIndependent, {"100", ".01", "20", "0", ".01", "20"}));
    const IntervalRow* d = rowOf(huge, "cohens_d");
    EXPECT_FALSE(d->available);
    EXPECT_EQ(d->valueText,
              "10000.00; interval not available: |t| is above 10000, beyond the range of the "
              "noncentral t interval");
    // The standardized group's scale is that of the rows that are drawn.
    EXPECT_LT(groupOf(huge, "cohens_d")->xMax, 10);
}

// The equivalence test's interval is a 90% one on the scale of its bounds:
// it is not drawn among the 95% intervals, nor (for a ratio) against a
// difference of 0. Every other block with an estimate and an interval has
// its row, with every option of the details on.
TEST(IntervalsFigure, EveryEstimateHasARowAndTheEquivalenceIntervalNone) {
    for (const Example& example : kHelpExamples) {
        const VariantCase& v = *example.variant;
        SCOPED_TRACE(v.name);
        const brevant::Variant& record = brevant::variantOf(v.test, v.variant);
        DetailOptions options;
        // 1.5: the ratio bounds (1/1.5, 1.5), and a wide difference; the
        // differences of proportions and AUCs stay within (-1, 1), and around
        // the expected .8 within (0, 1).
        const bool bounded = v.test == brevant::Test::Proportions || v.test == brevant::Test::Aucs;
        const double bound = bounded ? 0.15 : 1.5;
        options.equivalence = EquivalenceBounds{false, true, bound, bound};
        options.bayes = record.evidence.bayesFactor;
        const Details details = detailsOf(v, example.texts, options);
        const DetailBlock* equivalence = details.block(blockKey::equivalence);
        ASSERT_NE(equivalence, nullptr);
        ASSERT_TRUE(equivalence->value(fieldKey::ciLower).has_value()) << equivalence->reason;
        const IntervalsFigure figure = intervalsFigure(record, details);
        EXPECT_EQ(rowOf(figure, "equivalence"), nullptr);
        EXPECT_EQ(figure.description.find("equivalen"), std::string::npos) << figure.description;
        for (const DetailBlock& block : details.blocks) {
            const bool estimate =
                block.field(fieldKey::estimate) || block.field(fieldKey::zDifference);
            const bool interval = block.field(fieldKey::ciLower) != nullptr;
            const bool test = block.kind == BlockKind::Welch || block.kind == BlockKind::Binomial;
            const bool evidence = block.name == blockKey::equivalence;
            if (estimate && interval && !test && !evidence) {
                EXPECT_NE(rowOf(figure, block.name), nullptr) << block.name;
            }
        }
        for (const IntervalGroup& group : figure.groups)
            for (const IntervalRow& row : group.rows)
                if (group.scale == IntervalScale::Ratio) {
                    EXPECT_EQ(row.nullValue, 1.0) << row.block;
                }
    }
}

// The population mean and the expected proportion are read from the
// details' own estimates, not from the inputs: details without their inputs
// draw the same null lines (29 - 28.2 and .6 - (.6 - .8): hand values).
TEST(IntervalsFigure, NullValuesComeFromTheEstimates) {
    Details sample = detailsOf(kMeansSample, {"29", "1", "22", "28.2"});
    sample.inputs.clear();
    const IntervalsFigure means =
        intervalsFigure(brevant::Test::Means, variant::SamplePopulation, sample);
    ASSERT_NE(rowOf(means, "mean"), nullptr);
    EXPECT_EQ(rowOf(means, "mean")->nullValue, 28.2);

    Details observed = detailsOf(kProportionsObserved, exampleTexts(kProportionsObserved));
    observed.inputs.clear();
    const IntervalsFigure proportions =
        intervalsFigure(brevant::Test::Proportions, variant::ObservedExpected, observed);
    EXPECT_EQ(rowOf(proportions, "observed")->nullValue, 0.8);
}

// An F below its median: the lower tail up to the observed F is the smaller
// one, and the upper area of the same probability starts above 1.
TEST(DistributionFigure, FBelowItsMedianShadesTheLowerTailUpToIt) {
    Details details;
    details.blocks.push_back(
        calc::testF(calc::block::exactF, 0.4, 10, 20, calc::tailsF(0.4, 10, 20)));
    const DistributionFigure f = distributionFigure(details);
    ASSERT_TRUE(f.available);
    ASSERT_EQ(f.shaded.size(), 2u);
    EXPECT_DOUBLE_EQ(f.shaded[0].to, 0.4);
    EXPECT_GT(f.shaded[1].from, 1);
    EXPECT_LT(f.pLess, f.pGreater);
    EXPECT_NEAR(area(f.shaded[0].outline), f.p / 2, 1e-3);
    EXPECT_EQ(f.label.rfind("F(10, 20) = 0.40, p = ", 0), 0u) << f.label;
    EXPECT_NE(f.description.find("(below 0.40 and above "), std::string::npos) << f.description;
}
