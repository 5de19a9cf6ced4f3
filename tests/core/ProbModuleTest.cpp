// Reference values of the three probability functions, computed by the
// stated steps in double precision and printed to 12 significant digits.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "ProbModule.h"

namespace {

// Picks which of the three functions a row of the reference table calls; call() switches on it.
enum class Fn { T, Z, F };

// One reference row: x is the t, z or F statistic, df1 and df2 are the degrees of freedom where
// the function takes them (zprob ignores both, tprob ignores df2), expected is the reference
// result and what is a note printed only when the row fails.
struct Case {
    Fn fn;
    double x, df1, df2;
    double expected;
    const char* what;
};

double call(const Case& c) {
    switch (c.fn) {
    case Fn::T: return ProbModule::tprob(c.x, c.df1);
    case Fn::Z: return ProbModule::zprob(c.x);
    case Fn::F: return ProbModule::fprob(c.x, c.df1, c.df2);
    }
    // Reached only if fn holds none of the three enumerators; the NaN then fails EXPECT_NEAR,
    // since no comparison with NaN is true.
    return std::nan("");
}

// clang-format off
const Case kReference[] = {
    {Fn::T, -0.425, 24, 0, 0.674622944668, "even df, 11 series terms"},
    {Fn::T, 0.425, 24, 0, 0.674622944668, "sign ignored"},
    {Fn::T, -4.744, 13, 0, 0.000383555439605, "odd df"},
    {Fn::T, 0.636, 9, 0, 0.540610377763, "odd df"},
    {Fn::T, 1, 1, 0, 0.500000001859, "n = 1 with the cut constant"},
    {Fn::T, 1, 2, 0, 0.42264973081, "n = 2, no series"},
    {Fn::T, 2, 3, 0, 0.13932597176, "n = 3, no loop"},
    {Fn::T, 2, 4, 0, 0.116116523517, "one even term"},
    {Fn::T, 2, 5, 0, 0.10193948217, "one odd term"},
    {Fn::T, 3, 2.9, 0, 0.0954659662667, "df truncated to 2"},
    {Fn::T, 0, 10, 0, 0.9999, "t = 0 capped"},
    {Fn::T, 0.00005, 3, 0, 0.9999, "below 0.00009"},
    {Fn::T, 0, 0, 0, 0.9999, "below 0.00009 although A is NaN"},
    {Fn::T, 5, 0, 0, 0, "df = 0"},
    {Fn::T, 1.96, 1000, 0, 0.0502731849558, "499 passes"},
    {Fn::Z, 0, 0, 0, 0.9999, "capped"},
    {Fn::Z, 1.96, 0, 0, 0.0499957902964, ""},
    {Fn::Z, -1.96, 0, 0, 0.0499957902964, "sign ignored"},
    {Fn::Z, 2.184, 0, 0, 0.0289622480604, ""},
    {Fn::Z, 2.582, 0, 0, 0.00982295849269, ""},
    {Fn::Z, -1.936, 0, 0, 0.0528677009678, ""},
    {Fn::Z, 6.8, 0, 0, 1.04617425833e-11, "last value of the series"},
    {Fn::Z, 6.81, 0, 0, 9.75996266395e-12, "first asymptotic value"},
    {Fn::Z, 10, 0, 0, 1.52397236531e-23, ""},
    {Fn::Z, 40, 0, 0, 0, "exp underflows"},
    {Fn::F, 3.595, 40, 30, 0.000239986078033, ""},
    {Fn::F, 1, 10, 10, 0.499999999989, "shortened log-gamma constants"},
    {Fn::F, 1, 1, 1, 0.499998159256, "tolerance for one numerator df"},
    {Fn::F, 2, 1, 1, 0.391826002759, ""},
    {Fn::F, 0.5, 10, 10, 0.855154193978, "F below 1"},
    {Fn::F, 4, 2, 10, 0.052922149395, ""},
    {Fn::F, 4, 10, 2, 0.216473588654, ""},
    {Fn::F, 1, 3, 1000, 0.377550832811, "coarse tolerance"},
    {Fn::F, 2.5, 1.9, 10.9, 0.144923990987, "df truncated"},
    {Fn::F, 2.5, 1, 10, 0.144923990987, "same as truncated"},
    {Fn::F, 0, 5, 5, 0.9999, "F = 0 capped"},
};
// clang-format on

TEST(ProbModule, ReproducesReferenceTable) {
    for (const Case& c : kReference) {
        const double got = call(c);
        // A relative tolerance of 1e-10 leaves room for the 12 printed digits of each reference
        // value, e.g. 0.674622944668 allows about 6.7e-11; a row expecting exactly 0 gets 1e-300,
        // because a relative tolerance there would be zero.
        const double tol = c.expected == 0 ? 1e-300 : std::fabs(c.expected) * 1e-10;
        EXPECT_NEAR(got, c.expected, tol)
            << "fn " << static_cast<int>(c.fn) << " x=" << c.x << " df=" << c.df1 << "," << c.df2
            << " (" << c.what << ")";
    }
}

// The t series with every pass of its loop, written out as its steps state
// it: tprob leaves the loop once the sum can no longer change, and must give
// the very same bits.
double tprobEveryPass(double t, double df) {
    // The cast truncates toward zero, so a df of 2.9 runs as 2, as the reference row that notes it
    // expects.
    const auto n = static_cast<std::int64_t>(df);
    const double nd = static_cast<double>(n);
    const double a = std::fabs(t);
    // With n = 0 and t = 0 this is atan(0/0), a NaN that only the small-|t| check further down
    // masks.
    const double theta = std::atan(a / std::sqrt(nd));
    const double s = std::sin(theta), c = std::cos(theta);
    // 1 for odd n and 0 for even n; it also scales the correction at the end of the odd branch.
    const auto odd = static_cast<std::int64_t>(nd - 2 * std::floor(nd / 2));
    double A;
    if (odd != 0) {
        A = theta;
        if (n != 1) {
            double term = s * c;
            A = A + term;
            // After s*c the odd series adds (n-3)/2 terms, each the previous times c^2*2i/(2i+1):
            // none for n = 3, one (s*c*c*c*2/3) for n = 5.
            for (std::int64_t i = 1; n != 3 && i <= (n - 3) / 2; ++i) {
                term = term * c * c * static_cast<double>(2 * i) / static_cast<double>(2 * i + 1);
                A = A + term;
            }
        }
        // odd is 1 here, so A is multiplied by 0.63661977; for n = 1 and t = 1 this gives A =
        // 0.63661977 * pi/4 = 0.5 - 1.859e-9, hence the reference 0.500000001859.
        A = (1 - static_cast<double>(odd) * 0.36338023) * A;
    } else {
        A = s;
        double term = s;
        // The even series is s times (1 + c^2/2 + ...), with (n-2)/2 passes: none for n = 2, so t
        // = 1 gives p = 1 - 1/sqrt(3) = 0.42264973081; n = 1000 gives the 499 passes of the
        // reference row.
        for (std::int64_t i = 1; n != 2 && i <= (n - 2) / 2; ++i) {
            term = term * c * c * static_cast<double>(2 * i - 1) / static_cast<double>(2 * i);
            A = A + term;
        }
    }
    // Kept in this form rather than 1 - A because the test compares bits, and a rearranged
    // expression can round differently.
    double p = (1 - 0.5 * (1 + A)) * 2;
    // Far in the tail A can round to just above 1, which would make p a tiny negative number.
    if (p < 0) p = 0;
    // This overrides even a NaN p, which is why t = 0 with df 0 still gives 0.9999; the next line
    // then brings 0.99999 down to 0.9999.
    if (a < 0.00009) p = 0.99999;
    return p > 0.9999 ? 0.9999 : p;
}

TEST(ProbModule, TprobGivesTheBitsOfEveryPassOfItsSeries) {
    const double ts[] = {0,   1e-300, 5e-5, 1e-4,  0.01,  0.425,
                         1,   1.96,   2.5,  4.744, 10,    31.7,
                         100, 1e3,    1e4,  1e8,   1e300, std::numeric_limits<double>::infinity()};
    long differ = 0;
    // Every df up to 199, then every seventh up to 2500, each t with both signs.
    for (int df = 1; df <= 2500; df += df < 200 ? 1 : 7)
        for (const double t : ts)
            for (const double signedT : {t, -t}) {
                const double got = ProbModule::tprob(signedT, df);
                const double want = tprobEveryPass(signedT, df);
                // memcmp compares bit patterns, so +0 against -0 counts as a difference and two
                // identical NaNs do not, unlike ==; only the first five differences are printed,
                // but all are counted for the check at the end.
                if (std::memcmp(&got, &want, sizeof got) != 0 && ++differ <= 5)
                    ADD_FAILURE() << "t " << signedT << ", df " << df << ": " << got << " against "
                                  << want;
            }
    // Large df, where the loop runs up to half a million passes.
    for (const double df : {99999.0, 100000.0, 1e6})
        for (const double t : {0.5, 1.96, 4.0, 40.0})
            EXPECT_EQ(ProbModule::tprob(t, df), tprobEveryPass(t, df)) << t << " " << df;
    EXPECT_EQ(differ, 0);
}

TEST(ProbModule, LogGammaOfOneShowsShortenedConstants) {
    // The log-gamma of 1 is 0; the window 1.0e-10 to 1.1e-10 pins the offset the shortened
    // constants leave, so any change to them shows here.
    EXPECT_NEAR(ProbModule::lngamma(1), 1.05e-10, 0.05e-10);
}

// A NaN in any argument comes back as NaN, while an infinite statistic gives a tail of 0.
TEST(ProbModule, NonFiniteArgumentsReturn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(ProbModule::zprob(nan)));
    EXPECT_TRUE(std::isnan(ProbModule::fprob(nan, 3, 4)));
    EXPECT_TRUE(std::isnan(ProbModule::fprob(2, nan, 4)));
    EXPECT_TRUE(std::isnan(ProbModule::tprob(nan, 5)));
    EXPECT_TRUE(std::isnan(ProbModule::tprob(2, -3)));
    EXPECT_EQ(ProbModule::zprob(inf), 0.0);
    EXPECT_NEAR(ProbModule::tprob(inf, 10), 0.0, 1e-15);
    EXPECT_EQ(ProbModule::fprob(inf, 3, 4), 0.0);
    // Outside the domain of the F series: no result, and no endless loop.
    EXPECT_TRUE(std::isnan(ProbModule::fprob(-0.6, 40, 30)));
    // A numerator df of 0 is refused in the same way.
    EXPECT_TRUE(std::isnan(ProbModule::fprob(2, 0, 30)));
}

TEST(ProbModule, DfOutsideTheDomainGiveNaNBeforeTheSeries) {
    const double inf = std::numeric_limits<double>::infinity();
    // Each of these once reached the series: a negative df with t = 0, a df
    // far beyond any integer, loops of 10^17 passes.
    for (double df : {-3.0, -1.0, 1e6 + 1, 1e17, 1e300, inf, -inf}) {
        // df below -1 or above 1e6, and both infinities, give NaN for tprob and for either df of
        // fprob, whatever the statistic.
        EXPECT_TRUE(std::isnan(ProbModule::tprob(0, df))) << df;
        EXPECT_TRUE(std::isnan(ProbModule::tprob(2, df))) << df;
        EXPECT_TRUE(std::isnan(ProbModule::fprob(2, df, 30))) << df;
        EXPECT_TRUE(std::isnan(ProbModule::fprob(2, 30, df))) << df;
    }
    // fprob truncates its df as tprob does, but it needs at least 1, while tprob still accepts 0.
    EXPECT_TRUE(std::isnan(ProbModule::fprob(2, 0.9, 30)));  // truncates to 0
    // Unlike +inf, which gives 0, -inf lies outside the F domain.
    EXPECT_TRUE(std::isnan(ProbModule::fprob(-inf, 3, 4)));
    // The ends of the domain still run the series.
    EXPECT_EQ(ProbModule::tprob(2, -0.5), ProbModule::tprob(2, 0));
    // At the upper end, 1e6 df gives a t tail at 1.96 near the normal 0.05, and F = 1 on equal
    // large df gives near 0.5.
    EXPECT_NEAR(ProbModule::tprob(1.96, 1e6), 0.05, 1e-4);
    EXPECT_NEAR(ProbModule::fprob(1, 1e6, 1e6), 0.5, 1e-2);
}

}  // namespace
