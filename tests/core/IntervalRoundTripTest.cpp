// Every interval that is found by inverting a distribution is checked through
// that distribution's forward function, as Boost.Math's own tests check its
// quantiles: at the lower limit the statistic stands at the .975 point, at
// the upper limit at the .025 point. This is independent of the root finder
// and of the quantile routines that made the limits.
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <optional>

#include "DetailsCommon.h"
#include "DetailsSupport.h"

namespace {

using namespace brevant::calc;
using namespace detailtest;
using brevant::DetailBlock;
using brevant::Details;
namespace bm = boost::math;

TEST(IntervalRoundTrip, NoncentralTLimitsPutTheObservedTAtTheirQuantiles) {
    // (t, df): small and large df, both signs, t near 0 and far out.
    // clang-format off
    const std::pair<double, double> cases[] = {
        {-0.42491, 24}, {1.599342, 30}, {-4.744, 13}, {0.6359, 9}, {12.5, 3},
        {0.0, 198},     {-38.0, 40},    {3.1, 1},     {150.0, 19996},
    };
    // clang-format on
    for (const auto& [t, df] : cases) {
        const auto limits = nctInterval(t, df);
        ASSERT_TRUE(limits) << "t " << t << " df " << df;
        const double atLower = bm::cdf(bm::non_central_t(df, limits->lower), t);
        const double atUpper = bm::cdf(bm::non_central_t(df, limits->upper), t);
        // The fast search stops within 1e-9 + 1e-7 |ncp| of the root; its
        // effect on the probability is bounded by the density's slope.
        EXPECT_NEAR(atLower, 0.975, 2e-7) << "t " << t << " df " << df;
        EXPECT_NEAR(atUpper, 0.025, 2e-7) << "t " << t << " df " << df;
        const auto ninety = nctInterval(t, df, Precision::Full, 0.90);
        ASSERT_TRUE(ninety);
        EXPECT_NEAR(bm::cdf(bm::non_central_t(df, ninety->lower), t), 0.95, 1e-10);
        EXPECT_NEAR(bm::cdf(bm::non_central_t(df, ninety->upper), t), 0.05, 1e-10);
    }
}

TEST(IntervalRoundTrip, FeldtLimitsPutThePivotAtItsQuantiles) {
    // (alpha-hat, N, items): (1 - alpha)/(1 - alpha-hat) ~ F(N-1, (N-1)(k-1)),
    // or chi2(N-1)/(N-1) without k.
    struct Case {
        double a;
        std::int64_t n;
        std::optional<std::int64_t> k;
    };
    const Case cases[] = {{.78, 41, 26}, {.78, 41, std::nullopt},    {.71, 151, 26}, {.82, 27, 5},
                          {.5, 2, 2},    {.9999, 9999, std::nullopt}};
    for (const Case& c : cases) {
        const Interval i = feldtInterval(c.a, c.n, c.k);
        const double df1 = static_cast<double>(c.n - 1);
        const auto pivotCdf = [&](double alpha) {
            const double w = (1 - alpha) / (1 - c.a);
            if (!c.k) return bm::cdf(bm::chi_squared(df1), w * df1);
            return bm::cdf(bm::fisher_f(df1, df1 * static_cast<double>(*c.k - 1)), w);
        };
        EXPECT_NEAR(pivotCdf(i.lower), 0.975, 1e-9) << c.a << " " << c.n;
        EXPECT_NEAR(pivotCdf(i.upper), 0.025, 1e-9) << c.a << " " << c.n;
    }
}

TEST(IntervalRoundTrip, VarianceAndAlphaRatioLimitsPutFAtItsQuantiles) {
    // Variances: R/theta ~ F(n1 - 1, n2 - 1). Alphas: kappa/kappa0 ~
    // F(n2 - 1, n1 - 1) (Feldt 1969), kappa = (1 - a1)/(1 - a2).
    const Details variances = detailsOf(kVariancesIndependent, exampleTexts(kVariancesIndependent));
    const double ratio = 126.81 / 35.27;
    const bm::fisher_f f4030(40, 30);
    EXPECT_NEAR(bm::cdf(f4030, ratio / *variances.block("variance_ratio")->value("ci_lower")),
                0.975, 1e-10);
    EXPECT_NEAR(bm::cdf(f4030, ratio / *variances.block("variance_ratio")->value("ci_upper")),
                0.025, 1e-10);

    const Details alphas = detailsOf(kAlphasIndependent, exampleTexts(kAlphasIndependent));
    const double kappa = (1 - .78) / (1 - .71);
    const bm::fisher_f f15040(150, 40);
    const DetailBlock* r = alphas.block("ratio");
    const double atLower = bm::cdf(f15040, kappa / *r->value("ci_lower"));
    const double atUpper = bm::cdf(f15040, kappa / *r->value("ci_upper"));
    EXPECT_NEAR(std::min(atLower, atUpper), 0.025, 1e-10);
    EXPECT_NEAR(std::max(atLower, atUpper), 0.975, 1e-10);
}

TEST(IntervalRoundTrip, PitmanMorganLimitsPutTheTAtItsCriticalValue) {
    // The Pitman-Morgan t at a ratio rho0 (the first variance scaled by
    // 1/rho0) equals -+t.975 on N - 2 df at the two limits.
    const double var1 = 65.27, var2 = 243.61, r = .64;
    const std::int64_t n = 36;
    const Interval i = pitmanMorganRatio(var1 / var2, r, n);
    const double crit = bm::quantile(bm::students_t(static_cast<double>(n - 2)), 0.975);
    const auto tAt = [&](double rho0) {
        const double v1 = var1 / rho0;
        return (v1 - var2) * std::sqrt(static_cast<double>(n - 2)) /
               std::sqrt(4 * v1 * var2 * (1 - r * r));
    };
    EXPECT_NEAR(tAt(i.lower), crit, 1e-9);
    EXPECT_NEAR(tAt(i.upper), -crit, 1e-9);
}

}  // namespace
