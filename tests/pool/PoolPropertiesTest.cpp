// Properties of the estimators that hold whatever their code: each estimate
// solves its own equation, computed here from y and v directly.
#include <cmath>
#include <numeric>

#include <boost/math/distributions/chi_squared.hpp>
#include <gtest/gtest.h>

#include "PoolData.h"

namespace {

using namespace pooltest;
using brevant::pool::Method;

// One data set as parallel vectors: y[i] is study i's effect and v[i] its within-study variance.
// The name is only used to label failures through SCOPED_TRACE.
struct Set {
    const char* name;
    std::vector<double> y, v;
};

// Pools the rows with Method::FE only to read back each study's yi and vi, and then discards the
// fitted model. The order of y and v follows r.studies, so index i names the same study in both
// vectors.
Set effects(const char* name, const brevant::Variant& v, const char* measure,
            const std::vector<Row>& rows) {
    brevant::pool::Options o;
    o.method = Method::FE;
    const auto r = poolRows(v, measure, rows, o);
    Set s{name, {}, {}};
    for (const auto& study : r.studies) {
        s.y.push_back(study.yi);
        s.v.push_back(study.vi);
    }
    return s;
}

// Builds five sets: normand as SMD and MD, bcg as OR and RD, and hine as RD. Each call rebuilds
// every set from the data helpers, so each test gets its own copy.
std::vector<Set> sets() {
    return {effects("normand SMD", variant("means", "independent"), "SMD", normand()),
            effects("normand MD", variant("means", "independent"), "MD", normand()),
            effects("bcg OR", variant("proportions", "independent"), "OR", counts(bcg())),
            effects("bcg RD", variant("proportions", "independent"), "RD", counts(bcg())),
            effects("hine RD", variant("proportions", "independent"), "RD", counts(hine()))};
}

// sum w^2 (y - mu)^2 and the other sums at tau^2, written out.
struct Sums {
    // Each sum uses w = 1/(v + tau^2). sw is sum w, sw2 is sum w^2 and sw3 is sum w^3. q is sum w
    // r^2 with r = y - mu, which is Cochran's Q at that tau^2. yppy is sum w^2 r^2.
    double sw = 0, sw2 = 0, sw3 = 0, q = 0, yppy = 0;
};
// Makes two passes over the studies. The weighted mean mu needs the full sums of w and w*y, so the
// residuals can only be taken in a second loop. At tau2 = 0 the weights are 1/v and q is the
// fixed-effect Q. An empty set makes mu 0/0.
Sums sumsAt(const Set& s, double tau2) {
    Sums out;
    double swy = 0;
    for (std::size_t i = 0; i < s.y.size(); ++i) {
        const double w = 1 / (s.v[i] + tau2);
        out.sw += w;
        out.sw2 += w * w;
        out.sw3 += w * w * w;
        swy += w * s.y[i];
    }
    const double mu = swy / out.sw;
    for (std::size_t i = 0; i < s.y.size(); ++i) {
        const double w = 1 / (s.v[i] + tau2), r = s.y[i] - mu;
        out.q += w * r * r;
        out.yppy += w * w * r * r;
    }
    return out;
}

// Each estimate must be a root of its own score. For REML the score is y'PPy - tr(P). For ML it is
// sum w^2 r^2 - sum w. Each tolerance scales with the term being subtracted, so large and small
// sets are held to the same relative accuracy.
TEST(PoolProperties, RemlAndMlScoresAreZeroAtTheirEstimates) {
    for (const Set& s : sets()) {
        SCOPED_TRACE(s.name);
        for (const Method m : {Method::REML, Method::ML}) {
            const auto t = brevant::pool::estimateTau2(s.y, s.v, m);
            ASSERT_TRUE(t.value) << t.reason;
            if (*t.value == 0) continue;  // at the boundary the score need not vanish
            const Sums a = sumsAt(s, *t.value);
            // P = W - W11'W/sum w has trace sum w - sum w^2/sum w. Because Py = W(y - mu), y'PPy
            // is exactly a.yppy.
            const double trP = a.sw - a.sw2 / a.sw;
            const double score = m == Method::REML ? a.yppy - trP : a.yppy - a.sw;
            EXPECT_NEAR(score, 0, 1e-9 * (m == Method::REML ? trP : a.sw));
            // This bounds the iteration count the estimator reports in t.steps, besides checking
            // the value it reached.
            EXPECT_LT(t.steps, 1000);
        }
    }
}

// PM and EB are both checked against the equation Q(tau^2) = k - 1. Q falls as tau^2 grows, so an
// estimate of 0 is only correct when Q at 0 is already at most df. Otherwise Q at the estimate
// must equal df to 1e-10 relative.
TEST(PoolProperties, PauleMandelAndEmpiricalBayesSolveQEqualsDf) {
    for (const Set& s : sets()) {
        SCOPED_TRACE(s.name);
        const double df = static_cast<double>(s.y.size() - 1);
        for (const Method m : {Method::PM, Method::EB}) {
            const auto t = brevant::pool::estimateTau2(s.y, s.v, m);
            ASSERT_TRUE(t.value) << t.reason;
            if (*t.value == 0)
                EXPECT_LE(sumsAt(s, 0).q, df);
            else
                EXPECT_NEAR(sumsAt(s, *t.value).q, df, 1e-10 * df);
        }
    }
}

TEST(PoolProperties, DerSimonianLairdI2IsHigginsThompsons) {
    // I^2 from DL's tau^2 and the typical variance is max(0, (Q - df)/Q):
    // 0 whenever Q <= k - 1.
    for (const Set& s : sets()) {
        SCOPED_TRACE(s.name);
        brevant::pool::Options o;
        o.method = Method::DL;
        // The Q at tau^2 = 0 is the fixed-effect Q that the Higgins-Thompson formula uses.
        const double q = sumsAt(s, 0).q, df = static_cast<double>(s.y.size() - 1);
        std::vector<brevant::pool::Study> studies;
        for (std::size_t i = 0; i < s.y.size(); ++i)
            studies.push_back({"s" + std::to_string(i), s.y[i], s.v[i], {}, {}, false, {}, {}});
        const auto& v = variant("aucs", "independent");
        // The studies go into pool directly under the first measure of the "aucs" variant, with a
        // per-study count of 2 for every study.
        const auto r =
            brevant::pool::pool(v, brevant::pool::measuresOf(v)[0], o, std::move(studies),
                                std::vector<std::size_t>(s.y.size(), 2));
        EXPECT_NEAR(*r.heterogeneity.i2, std::max(0.0, 100 * (q - df) / q), 1e-9);
        // With Q <= df, DL's moment estimate (Q - df)/(...) is not positive, so the reported tau^2
        // must be exactly 0.
        if (q <= df) EXPECT_EQ(*r.heterogeneity.tau2, 0);
    }
}

// The Hedges estimate is the unweighted sample variance of y minus the mean of v, clamped at 0.
// For example, y = {0, 2} and v = {1, 1} give mean 1, ss = 2, ss/(k-1) = 2 and vbar = 1, so the
// expected value is 1.
TEST(PoolProperties, HedgesIsTheSampleVarianceLessTheMeanWithinVariance) {
    for (const Set& s : sets()) {
        SCOPED_TRACE(s.name);
        const double k = static_cast<double>(s.y.size());
        const double mean = std::accumulate(s.y.begin(), s.y.end(), 0.0) / k;
        double ss = 0;
        for (double y : s.y) ss += (y - mean) * (y - mean);
        const double vbar = std::accumulate(s.v.begin(), s.v.end(), 0.0) / k;
        const double expected = std::max(0.0, ss / (k - 1) - vbar);
        // The tolerance 1e-12 * (1 + expected) acts as an absolute bound near zero and as a
        // relative bound for larger estimates.
        EXPECT_NEAR(*brevant::pool::estimateTau2(s.y, s.v, Method::HE).value, expected,
                    1e-12 * (1 + expected));
    }
}

// The Q-profile limits invert Q(tau^2) against chi-squared quantiles on k - 1 df. Since Q
// decreases in tau^2, the lower limit pairs with the upper 97.5% quantile and the upper limit with
// the 2.5% quantile. A limit of 0 is only correct when Q at 0 is already below its quantile. The
// Options are left at their defaults.
TEST(PoolProperties, QProfileLimitsGiveQAtTheChiSquaredQuantiles) {
    for (const Set& s : sets()) {
        SCOPED_TRACE(s.name);
        brevant::pool::Options o;
        std::vector<brevant::pool::Study> studies;
        for (std::size_t i = 0; i < s.y.size(); ++i)
            studies.push_back({"s" + std::to_string(i), s.y[i], s.v[i], {}, {}, false, {}, {}});
        const auto& v = variant("aucs", "independent");
        const auto r =
            brevant::pool::pool(v, brevant::pool::measuresOf(v)[0], o, std::move(studies),
                                std::vector<std::size_t>(s.y.size(), 2));
        const double df = static_cast<double>(s.y.size() - 1);
        const boost::math::chi_squared chi(df);
        // complement(chi, 0.025) yields the 97.5% quantile, and the plain quantile call yields the
        // 2.5% one.
        const double high = boost::math::quantile(boost::math::complement(chi, 0.025));
        const double low = boost::math::quantile(chi, 0.025);
        const auto& h = r.heterogeneity;
        ASSERT_TRUE(h.tau2Lower && h.tau2Upper);
        if (*h.tau2Lower > 0)
            EXPECT_NEAR(sumsAt(s, *h.tau2Lower).q, high, 1e-9 * high);
        else
            EXPECT_LE(sumsAt(s, 0).q, high);
        if (*h.tau2Upper > 0)
            EXPECT_NEAR(sumsAt(s, *h.tau2Upper).q, low, 1e-9 * low);
        else
            EXPECT_LE(sumsAt(s, 0).q, low);
    }
}

// kendallExactP(C, k) is checked as a two-sided tail probability. C = 1 uses the lower tail and C
// = 5 the mirrored upper tail, and both come to 8/24. At C = 3, doubling the tail 1+3+5+6 = 15
// gives 30/24, so the exact 1.0 shows the result is capped at 1.
TEST(PoolProperties, ExactKendallDistribution) {
    // k = 4: the inversions of the 24 permutations are 1, 3, 5, 6, 5, 3, 1
    // for 0..6; C = 1 gives 2 (1 + 3)/24.
    EXPECT_NEAR(brevant::pool::kendallExactP(1, 4), 2 * 4.0 / 24, 1e-15);
    EXPECT_NEAR(brevant::pool::kendallExactP(5, 4), 2 * 4.0 / 24, 1e-15);
    EXPECT_EQ(brevant::pool::kendallExactP(3, 4), 1.0);
    // Symmetric at k = 300, where R's exact p is NaN.
    const std::int64_t pairs = 300 * 299 / 2;
    EXPECT_NEAR(brevant::pool::kendallExactP(pairs / 2 - 2000, 300),
                brevant::pool::kendallExactP(pairs - (pairs / 2 - 2000), 300), 1e-12);
}

}  // namespace

namespace {

// Pools raw y and v as Study records, built the same way as in the earlier tests, with default
// Options except bias. The bias flag must be true for r.rank to be checked as present.
brevant::pool::PoolResult poolOf(std::vector<double> y, std::vector<double> v, bool bias) {
    std::vector<brevant::pool::Study> studies;
    for (std::size_t i = 0; i < y.size(); ++i)
        studies.push_back({"s" + std::to_string(i), y[i], v[i], {}, {}, false, {}, {}});
    const auto& var = variant("aucs", "independent");
    brevant::pool::Options o;
    o.bias = bias;
    return brevant::pool::pool(var, brevant::pool::measuresOf(var)[0], o, std::move(studies),
                               std::vector<std::size_t>(y.size(), 2));
}

TEST(PoolProperties, ATypicalVarianceBesideADominatingStudy) {
    // w = 1e20, 1, 1: s^2 = 2 sum w / ((sum w)^2 - sum w^2) = 2 (1e20 + 2)/(4e20 + 2), which
    // (sum w)^2 - sum w^2 in doubles cancels to 0.
    const auto r = poolOf({0, 5, -5}, {1e-20, 1, 1}, false);
    // The expected value is about 0.5. In exact arithmetic the typical variance is finite, and I^2
    // > 0 shows the heterogeneity figures stay meaningful next to the dominating study.
    EXPECT_NEAR(r.heterogeneity.s2, 2 * (1e20 + 2) / (4e20 + 2), 1e-12);
    ASSERT_TRUE(r.heterogeneity.i2);
    EXPECT_GT(*r.heterogeneity.i2, 0);
}

TEST(PoolProperties, TheRankTestOfEstimatesBeyondTheDoublesIsUnavailable) {
    // Standardized estimates that are not numbers once ended the tie count in
    // an endless loop.
    const auto r = poolOf({1e308, -1e308, 1e308}, {1e-300, 1e-300, 2e-300}, true);
    // The rank block must still exist, flagged unavailable with a non-empty reason, rather than
    // being dropped or left hanging.
    ASSERT_TRUE(r.rank);
    EXPECT_TRUE(r.rank->unavailable);
    EXPECT_FALSE(r.rank->reason.empty());
}

}  // namespace
