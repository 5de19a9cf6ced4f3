// Properties of the details over seeded random valid inputs: each interval
// that is the dual of a test excludes its null value exactly when the test's
// two-sided p is below .05; the page's result is the same with or without
// the details; the fast noncentral t interval keeps the accuracy target.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DetailsCommon.h"
#include "DetailsSupport.h"

namespace {

using namespace detailtest;

// One pair of a test and its dual interval: p from `test`, the interval
// from `interval`, and the null value the interval is judged against.
struct Dual {
    // Name of the block that holds the test's p.
    std::string_view test;
    // Name of the p field inside that block; every pair below uses p.
    std::string_view pField;
    // Name of the block that holds the interval, read through its ci_lower and ci_upper fields.
    std::string_view interval;
    // Value the interval is judged against; NaN means the drawn expected proportion takes its
    // place.
    double null;
};

// One variant for the random tests: its case, the test-interval pairs checked on it, and its
// generator of entry texts.
struct RandomVariant {
    const VariantCase* variant;
    std::vector<Dual> duals;
    // Random entry texts of a valid input; `expected` is the null value of
    // the observed-expected variant.
    std::vector<std::string> (*make)(std::mt19937&, double& expected);
};

// Six decimals, so the calculation sees the rounded value rather than the drawn double.
std::string text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}
std::string count(int n) { return std::to_string(n); }

// Real draw in [lo, hi).
double uniform(std::mt19937& g, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(g);
}
// Whole-number draw with both ends included, so integer(g, 0, 1) is a fair coin.
int integer(std::mt19937& g, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(g);
}

// Means whose difference is a few standard errors, so that p falls on
// either side of .05.
std::vector<std::string> meansIndependent(std::mt19937& g, double&) {
    const int n1 = integer(g, 2, 60), n2 = integer(g, 2, 60);
    const double sd1 = uniform(g, 0.5, 20), sd2 = uniform(g, 0.5, 20);
    // The shift is up to four times the larger SD over the root of the smaller N, around a second
    // mean fixed at 50. For example, an SD of 10 and an N of 25 allow up to 8 either way.
    const double d = uniform(g, -4, 4) * std::max(sd1, sd2) / std::sqrt(std::min(n1, n2));
    return {text(50 + d), text(sd1), count(n1), "50", text(sd2), count(n2)};
}
std::vector<std::string> meansRelated(std::mt19937& g, double&) {
    const int n = integer(g, 2, 60);
    const double sd1 = uniform(g, 0.5, 20), sd2 = uniform(g, 0.5, 20), r = uniform(g, -0.9, 0.95);
    // Same scale as the independent draw, with one N for both measures.
    const double d = uniform(g, -4, 4) * std::max(sd1, sd2) / std::sqrt(n);
    return {text(50 + d), text(sd1), "50", text(sd2), count(n), text(r)};
}
std::vector<std::string> meansSample(std::mt19937& g, double&) {
    const int n = integer(g, 2, 60);
    const double sd = uniform(g, 0.5, 20);
    // The shift is up to four standard errors from the null of 50, which is the fourth text.
    return {text(50 + uniform(g, -4, 4) * sd / std::sqrt(n)), text(sd), count(n), "50"};
}
// Values from 1 to 30 with counts from 2 to 80 in each group.
std::vector<std::string> variancesIndependent(std::mt19937& g, double&) {
    return {text(uniform(g, 1, 30)), count(integer(g, 2, 80)), text(uniform(g, 1, 30)),
            count(integer(g, 2, 80))};
}
std::vector<std::string> variancesRelated(std::mt19937& g, double&) {
    // N starts at 3 here rather than 2.
    return {text(uniform(g, 1, 30)), text(uniform(g, 1, 30)), count(integer(g, 3, 80)),
            text(uniform(g, -0.95, 0.95))};
}
std::vector<std::string> correlationsIndependent(std::mt19937& g, double&) {
    // Correlations within ±.9 and N of at least 4, inside what the Correlations refusals allow.
    return {text(uniform(g, -0.9, 0.9)), count(integer(g, 4, 200)), text(uniform(g, -0.9, 0.9)),
            count(integer(g, 4, 200))};
}
std::vector<std::string> correlationsRelated(std::mt19937& g, double&) {
    for (;;) {
        const double rab = uniform(g, -0.9, 0.9), rbc = uniform(g, -0.9, 0.9),
                     rac = uniform(g, -0.9, 0.9);
        // Redraws until the three correlations can occur together, which means the determinant of
        // their 3-by-3 matrix must exceed .01. All three at .9 give 1 - 2.43 + 1.458 = .028, which
        // passes.
        if (1 - rab * rab - rbc * rbc - rac * rac + 2 * rab * rbc * rac > 0.01)
            return {text(rab), text(rbc), text(rac), count(integer(g, 4, 200))};
    }
}
// A proportion that is a whole number of cases, typed to four decimals.
std::vector<std::string> proportionsObserved(std::mt19937& g, double& expected) {
    const int n = integer(g, 5, 200);
    // k runs from 1 to n - 1, so the proportion is never 0 or 1.
    const int k = integer(g, 1, n - 1);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(k) / n);
    // Rounded to four decimals, so the null used later is the very number the text carries.
    expected = std::round(uniform(g, 0.05, 0.95) * 1e4) / 1e4;
    return {buf, text(expected), count(n)};
}
std::vector<std::string> alphasIndependent(std::mt19937& g, double&) {
    return {text(uniform(g, 0.3, 0.95)), count(integer(g, 2, 200)), text(uniform(g, 0.3, 0.95)),
            count(integer(g, 2, 200))};
}
std::vector<std::string> alphasRelated(std::mt19937& g, double&) {
    double r = uniform(g, 0.05, 0.95);
    // r is at least .05 in size with a random sign, which keeps it away from the zero that the
    // Related refusals reject.
    if (integer(g, 0, 1)) r = -r;
    return {text(uniform(g, 0.3, 0.95)), text(uniform(g, 0.3, 0.95)), count(integer(g, 3, 200)),
            text(r)};
}
std::vector<std::string> aucsIndependent(std::mt19937& g, double&) {
    // AUCs from .5 to .99 and SEs from .01 to .06, above the SE floor that the refusals enforce.
    return {text(uniform(g, 0.5, 0.99)), text(uniform(g, 0.01, 0.06)), text(uniform(g, 0.5, 0.99)),
            text(uniform(g, 0.01, 0.06))};
}
std::vector<std::string> aucsRelated(std::mt19937& g, double& expected) {
    // Same four texts as the independent draw, with r appended as the fifth.
    std::vector<std::string> t = aucsIndependent(g, expected);
    double r = uniform(g, 0.05, 0.95);
    if (integer(g, 0, 1)) r = -r;
    t.push_back(text(r));
    return t;
}

const std::vector<RandomVariant>& randomVariants() {
    // NaN marks the observed-expected null; the dual-interval test puts the drawn value in its
    // place.
    constexpr double kExpected = NAN;  // replaced by the drawn expected proportion
    // Built once on first call and shared by every test below.
    static const std::vector<RandomVariant> all = {
        {&kMeansIndependent,
         {{"exact", "p", "mean_difference", 0},
          {"exact", "p", "cohens_d", 0},
          {"exact", "p", "hedges_g", 0},
          {"welch", "p", "welch", 0}},
         meansIndependent},
        {&kMeansRelated,
         {{"exact", "p", "mean_difference", 0},
          {"exact", "p", "cohens_dz", 0},
          {"exact", "p", "cohens_dav", 0}},
         meansRelated},
        {&kMeansSample,
         {{"exact", "p", "mean_difference", 0},
          {"exact", "p", "cohens_d", 0},
          {"exact", "p", "mean", 50}},
         meansSample},
        {&kVariancesIndependent, {{"exact", "p", "variance_ratio", 1}}, variancesIndependent},
        {&kVariancesRelated, {{"exact", "p", "variance_ratio", 1}}, variancesRelated},
        {&kCorrelationsIndependent, {{"exact", "p", "cohens_q", 0}}, correlationsIndependent},
        {&kCorrelationsRelated, {{"meng", "p", "meng", 0}}, correlationsRelated},
        {&kProportionsObserved,
         {{"exact", "p", "observed", kExpected}, {"binomial", "p", "binomial", kExpected}},
         proportionsObserved},
        {&kAlphasIndependent, {{"exact", "p", "ratio", 1}}, alphasIndependent},
        {&kAlphasRelated, {{"exact", "p", "ratio", 1}}, alphasRelated},
        {&kAucsIndependent, {{"exact", "p", "difference", 0}}, aucsIndependent},
        {&kAucsRelated, {{"exact", "p", "difference", 0}}, aucsRelated},
    };
    return all;
}

// The views point into texts, which must stay alive for as long as the views are used.
std::vector<std::string_view> views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

TEST(DetailsProperties, DualIntervalsExcludeTheNullExactlyWhenPIsBelowFivePercent) {
    constexpr int kDraws = 150;
    std::mt19937 g(20240611);
    for (const RandomVariant& rv : randomVariants()) {
        int significant = 0, failures = 0;
        // The loop stops a variant early once it has five failures.
        for (int i = 0; i < kDraws && failures < 5; ++i) {
            double expected = NAN;
            std::vector<std::string> texts = rv.make(g, expected);
            const Details d = detailsOf(*rv.variant, views(texts));
            for (const Dual& dual : rv.duals) {
                // Dereferenced without a check, since each drawn input is valid and its block and
                // p must exist.
                const double p = *d.block(dual.test)->value(dual.pField);
                const DetailBlock& ci = *d.block(dual.interval);
                const double null = std::isnan(dual.null) ? expected : dual.null;
                const double lower = *ci.value("ci_lower");
                const double upper = *ci.value("ci_upper");
                // Right at the boundary the two may round apart.
                if (std::fabs(p - 0.05) < 1e-7) continue;
                // Strict comparisons, so a null equal to a bound counts as inside, just as a p of
                // exactly .05 counts as not below.
                const bool excluded = null < lower || null > upper;
                // Counted per pair, so the upper limit checked below is draws times pairs.
                significant += p < 0.05;
                if (excluded != (p < 0.05)) {
                    ++failures;
                    ADD_FAILURE() << rv.variant->name << " " << dual.test << " p " << p << " vs "
                                  << dual.interval << " (" << lower << ", " << upper << ") null "
                                  << null << "; inputs " << ::testing::PrintToString(texts);
                }
            }
        }
        // The draws reach both sides of .05.
        EXPECT_GT(significant, 0) << rv.variant->name;
        // Fails if every pair came out significant; skipped boundary cases only lower the count.
        EXPECT_LT(significant, kDraws * static_cast<int>(rv.duals.size())) << rv.variant->name;
    }
}

std::string resultsText(const Results& r) {
    // df is optional and shows as - when absent; joining every shown part makes any difference
    // visible in one comparison.
    return (r.df ? *r.df : "-") + "|" + r.statisticLabel + "|" + r.statistic + "|" + r.pLabel +
           "|" + r.p;
}

TEST(DetailsProperties, PageResultIsTheSameWithOrWithoutDetails) {
    std::mt19937 g(7);
    // Twenty draws per variant from seed 7, then the help examples and degenerate texts.
    std::vector<std::pair<const VariantCase*, std::vector<std::string>>> inputs;
    for (const RandomVariant& rv : randomVariants())
        for (int i = 0; i < 20; ++i) {
            double expected;
            inputs.push_back({rv.variant, rv.make(g, expected)});
        }
    for (const Example& e : kHelpExamples)
        inputs.push_back({e.variant, {e.texts.begin(), e.texts.end()}});
    // Degenerate inputs the pages accept.
    inputs.push_back({&kMeansIndependent, {"5", "0", "4", "3", "0", "4"}});
    inputs.push_back({&kMeansIndependent, {"3", "0", "4", "3", "0", "4"}});
    inputs.push_back({&kMeansSample, {"12", "0", "2", "12"}});
    inputs.push_back({&kMeansRelated, {"1", "1", "2", "3", "5", "-1"}});
    inputs.push_back({&kVariancesIndependent, {"0", "5", "0", "5"}});
    inputs.push_back({&kVariancesRelated, {"-4", "2", "2", "1"}});
    inputs.push_back({&kCorrelationsRelated, {".5", ".2", "1", "20"}});
    inputs.push_back({&kProportionsObserved, {".9999", ".0001", "9999"}});
    inputs.push_back({&kMeansIndependent, {"1e400", "1", "5", "-", "1", "5"}});
    for (const auto& [v, texts] : inputs) {
        // Both calls below read these same entries.
        const Entries e = entriesOf(*v, views(texts));
        const Outcome plain = calculate(v->test, v->variant, e);
        const DetailedOutcome detailed = calculateWithDetails(v->test, v->variant, e, {"12", ""});
        // Every input here must be accepted; a refusal fails the case.
        ASSERT_TRUE(std::holds_alternative<Results>(plain)) << ::testing::PrintToString(texts);
        ASSERT_TRUE(std::holds_alternative<DetailedResults>(detailed));
        const Results& a = std::get<Results>(plain);
        const Results& b = std::get<DetailedResults>(detailed).results;
        EXPECT_EQ(resultsText(a), resultsText(b))
            << v->name << " " << ::testing::PrintToString(texts);
        // pDoubled is not part of resultsText, so it is compared on its own.
        EXPECT_EQ(a.pDoubled, b.pDoubled);
    }
}

TEST(DetailsProperties, EveryFieldIsFiniteOrNullWithAReason) {
    // Seed 99, with twenty draws per variant.
    std::mt19937 g(99);
    for (const RandomVariant& rv : randomVariants())
        for (int i = 0; i < 20; ++i) {
            double expected;
            const std::vector<std::string> texts = rv.make(g, expected);
            for (const DetailBlock& b : detailsOf(*rv.variant, views(texts)).blocks)
                for (const DetailField& f : b.fields) {
                    if (f.value) {
                        EXPECT_TRUE(std::isfinite(*f.value));
                    } else if (!f.optional) {
                        EXPECT_FALSE(b.reason.empty()) << b.name;
                    }
                }
        }
}

TEST(DetailsProperties, FastNoncentralIntervalKeepsTheAccuracyTarget) {
    using brevant::calc::nctInterval;
    using brevant::calc::Precision;
    double worst = 0;
    std::string worstCase;
    // Compares Fast against Full precision over a grid of df and t, including a t of 0 and
    // negative t.
    for (double df : {1.0, 2.0, 5.0, 13.0, 30.0, 200.0, 19996.0})
        for (double t : {0.0, 0.01, 0.425, 1.96, 4.744, 12.0, 40.0, 300.0, -2.5, -60.0}) {
            const auto fast = nctInterval(t, df, Precision::Fast);
            const auto full = nctInterval(t, df, Precision::Full);
            ASSERT_TRUE(fast && full) << t << " " << df;
            // Lower is paired with lower and upper with upper.
            for (auto [a, b] : {std::pair{fast->lower, full->lower}, {fast->upper, full->upper}}) {
                // The allowed gap is an absolute 1e-9 plus 1e-7 of the Full bound, so a bound of
                // 10 allows 1.001e-6.
                const double allowed = 1e-9 + 1e-7 * std::fabs(b);
                EXPECT_LE(std::fabs(a - b), allowed) << "t " << t << " df " << df;
                // Tracks the largest share of the allowance used anywhere on the grid.
                if (std::fabs(a - b) / allowed > worst) {
                    worst = std::fabs(a - b) / allowed;
                    worstCase = "t " + std::to_string(t) + " df " + std::to_string(df);
                }
            }
        }
    // Stores the worst share and where it occurred as a property of this test in gtest's report.
    RecordProperty("worst_share_of_target", std::to_string(worst) + " at " + worstCase);
    // Reflection: the interval of -t is the mirror of that of t.
    const auto plus = nctInterval(3.1, 17), minus = nctInterval(-3.1, 17);
    // Exact equality: the mirror must hold bit for bit, not just within the accuracy target.
    EXPECT_EQ(plus->lower, -minus->upper);
    EXPECT_EQ(plus->upper, -minus->lower);
    // Beyond |t| = 10000 there is no interval.
    EXPECT_FALSE(nctInterval(10000.5, 30));
    EXPECT_TRUE(nctInterval(10000, 30));
}

}  // namespace
