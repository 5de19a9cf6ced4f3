// The power of each variant's exact test (or of its normal-theory
// approximation where the test has no known distribution under the
// alternative), the integer search for a sample size and the effect solver
// that every variant shares. Plain functions of doubles: the reading of
// texts and the table of variants are in Plan.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace brevant::plan {

// The level and the sidedness of a test. One-sided means in the direction of
// the planned effect.
struct Level {
    double alpha = 0.05;
    bool twoSided = true;
};

// Sample sizes: n1, n2 of two groups or n of one (in n1); AUCs Independent
// pos1, neg1, pos2, neg2 (in n1..n4), AUCs Related pos, neg (n1, n2).
struct Sizes {
    std::int64_t n1 = 0, n2 = 0, n3 = 0, n4 = 0;
};

// ---- Shared building blocks ------------------------------------------------

// Power of a t test whose statistic is noncentral t(df, delta) under the
// alternative: both tails when two-sided (the wrong-direction tail
// included), the upper tail of |delta| when one-sided. delta above 50,000
// gives 1 (the lower tail is then below 1e-300). NaN on a Boost failure.
double nctPower(double delta, double df, const Level& level);

// Power of a z test whose numerator is N(delta, s1^2) and whose SE
// converges to s0 (s0 = s1: the Wald form).
double zPower(double delta, double s0, double s1, const Level& level);

// Exact power of the t test (df n - 2) of a zero correlation when the
// population correlation is rho, by Gauss-Kronrod quadrature over the chi
// mixing variables; NaN where the embedded Gauss rule disagrees beyond 1e-9.
// Every power function below is NaN where Boost or a quadrature fails.
double correlationPower(double rho, std::int64_t n, const Level& level);

// Power of the two-sided (or one-sided) test of var1 = var2 by
// R = s1^2/s2^2 ~ theta F(df1, df2).
double varianceRatioPower(double theta, double df1, double df2, const Level& level);

// ---- One power function per variant ----------------------------------------
// The first argument is the quantity an effect search varies; the others
// are fixed parts of the effect.

double meansIndependentPower(double d, const Sizes& s, const Level& level);
double meansRelatedPower(double dz, const Sizes& s, const Level& level);
double meansSamplePopulationPower(double d, const Sizes& s, const Level& level);
double variancesIndependentPower(double theta, const Sizes& s, const Level& level);
// The Pitman-Morgan correlation of sums and differences for var2 = 1.
double pitmanMorganRho(double theta, double r);
double variancesRelatedPower(double theta, double r, const Sizes& s, const Level& level);
double correlationsIndependentPower(double r1, double r2, const Sizes& s, const Level& level);
// Steiger's covariance term c(rho_jk, rho_jh, rho_kh).
double steigerCovariance(double rjk, double rjh, double rkh);
double correlationsRelatedPower(double rab, double rbc, double rac, const Sizes& s,
                                const Level& level);
double proportionsIndependentPower(double p1, double p2, const Sizes& s, const Level& level);
double proportionsObservedExpectedPower(double observed, double expected, const Sizes& s,
                                        const Level& level);
// Items: 0 for "not given" (the limit of many items).
double alphasIndependentPower(double a1, double a2, std::int64_t items1, std::int64_t items2,
                              const Sizes& s, const Level& level);
double alphasRelatedPower(double a1, double a2, double r, const Sizes& s, const Level& level);
// Hanley & McNeil's variance of an AUC from P positive and Q negative cases.
double hanleyMcNeilVariance(double auc, double positives, double negatives);
double aucsIndependentPower(double auc1, double auc2, const Sizes& s, const Level& level);
double aucsRelatedPower(double auc1, double auc2, double r, const Sizes& s, const Level& level);

// The exact probability that the page's pooled z (Independent) or score z
// (Observed-Expected) rejects under binomial sampling, by enumeration.
double proportionsIndependentBinomialPower(double p1, double p2, const Sizes& s,
                                           const Level& level);
double proportionsObservedExpectedBinomialPower(double observed, double expected, const Sizes& s,
                                                const Level& level);

// ---- Searches --------------------------------------------------------------

// The most iterations of the effect search, per thread: 200. While a limit
// lives (tests, to see a search that runs out) it is that limit's instead.
class EffectSearchLimit {
public:
    explicit EffectSearchLimit(std::uintmax_t iterations);
    ~EffectSearchLimit();
    EffectSearchLimit(const EffectSearchLimit&) = delete;
    EffectSearchLimit& operator=(const EffectSearchLimit&) = delete;

    static std::uintmax_t iterations();  // the limit in force on this thread

private:
    std::uintmax_t saved_;
};

struct SizeSearch {
    std::optional<std::int64_t> n1;  // absent: the target is not reached at n1Max
    double power = 0;                // at n1, or at n1Max when absent
};

// The smallest n1 in [n1Min, n1Max] with power(n1) >= target - 1e-12, for a
// power that does not decrease in n1: doubling from n1Min, then bisection
// on the integers.
SizeSearch smallestSize(const std::function<double(std::int64_t)>& power, std::int64_t n1Min,
                        std::int64_t n1Max, double target);

// The effect between nearEnd (where the power is below the target) and
// farEnd at which the power equals the target, by TOMS 748; absent when the
// power at farEnd is below the target; NaN when the search runs out of
// iterations or meets a power that is not a number.
std::optional<double> solveEffect(const std::function<double(double)>& power, double nearEnd,
                                  double farEnd, double target);

}  // namespace brevant::plan
