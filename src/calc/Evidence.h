// What the equivalence test (Equivalence.cpp) and the Bayes factors
// (BayesFactors.cpp) of the details share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Details.h"

namespace brevant::calc {

namespace reason {
inline constexpr std::string_view singleBound =
    "a single bound must be positive (above 1 for a ratio)";
inline constexpr std::string_view boundOrder = "the lower bound is not below the upper bound";
inline constexpr std::string_view ratioBounds = "ratio bounds must be positive";
inline constexpr std::string_view proportionBounds =
    "a bound on a difference of proportions must lie between -1 and 1";
inline constexpr std::string_view expectedBounds = "expected + bound must lie between 0 and 1";
inline constexpr std::string_view nctRange = "beyond the range of the noncentral t";
inline constexpr std::string_view scoreInterval = "the score interval could not be found";
inline constexpr std::string_view bayesRange =
    "the Bayes factor is beyond the range of a double; see log_bf10";
inline constexpr std::string_view bayesCount = "p x N is not a whole number of cases";
}  // namespace reason

// ---- Bayes factors, in logs --------------------------------------------------

struct LogBayesFactors {
    double bf10, greater, less;  // log BF10, log BF+0, log BF-0
    // Why they are NaN when a search or integral behind them failed.
    std::string_view failure = {};
};

// The JZS Bayes factor of a t on nu degrees of freedom with effective sample
// size n, Cauchy prior scale r (Rouder et al. 2009), with its one-sided forms
// (Morey & Wagenmakers 2014).
LogBayesFactors jzsBayesFactors(double t, double n, double nu, double r);

// Two independent binomials y1 of n1, y2 of n2 with uniform priors (Gunel &
// Dickey 1974); H1: p1 > p2 is "greater".
LogBayesFactors twoProportionBayesFactors(std::int64_t y1, std::int64_t n1, std::int64_t y2,
                                          std::int64_t n2);

// One binomial k of n, a uniform prior against the point p0 (Jeffreys 1961).
LogBayesFactors oneProportionBayesFactors(std::int64_t k, std::int64_t n, double p0);

// "%.4f" from 0.0001 up to 1e6, else "%.3e".
std::string bayesFactorText(double bf);

// ---- Blocks -------------------------------------------------------------------

// The bayes_factor block. `scale` absent for the uniform priors; `counts`
// named and given for proportions.
struct CountField {
    std::string_view name;
    double value;
};
DetailBlock bayesFactorBlock(const LogBayesFactors& bf, std::optional<double> scale,
                             std::initializer_list<CountField> counts);
DetailBlock unavailableBayesFactorBlock(std::string_view why);

// The report clause of a bayes_factor block: "BF01 = 6.10", or none when the
// block has no log_bf10.
std::optional<std::string> bayesFactorClause(const DetailBlock& block, bool uniformPriors,
                                             double scale);

}  // namespace brevant::calc
