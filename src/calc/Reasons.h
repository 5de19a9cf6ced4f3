// The reasons the details give for a block they cannot compute, free of
// Boost so that the front ends and the tests can name them.
#pragma once

#include <string_view>

namespace brevant::calc {

namespace reason {
inline constexpr std::string_view negativeSd = "a standard deviation is negative";
inline constexpr std::string_view bothSdZero = "both standard deviations are 0";
inline constexpr std::string_view differenceSdZero =
    "the standard deviation of the differences is 0";
inline constexpr std::string_view sdZero = "the standard deviation is 0";
inline constexpr std::string_view hedgesDf =
    "the bias correction needs at least 2 degrees of freedom";
inline constexpr std::string_view largeT =
    "|t| is above 10000, beyond the range of the noncentral t interval";
inline constexpr std::string_view variancesPositive = "both variances must be positive";
inline constexpr std::string_view noDf = "N - 2 = 0 leaves no degrees of freedom";
inline constexpr std::string_view perfectR = "the correlation is -1 or +1";
inline constexpr std::string_view determinant =
    "the three correlations cannot occur together (their determinant is not positive)";
inline constexpr std::string_view covariance =
    "the covariance term at the pooled correlation is not below 1";
inline constexpr std::string_view items = "the number of items must range from 2-9999";
inline constexpr std::string_view count = "observed proportion x N is not a whole number of cases";
// A root search that ran out of iterations, an integral whose error estimate
// stayed above its target: no figure rather than its last guess.
inline constexpr std::string_view noConvergence =
    "a numerical search or integral did not reach its accuracy";
// Not one of the conditions of a page: a figure so large or so small (an SD
// of 1e-200, a mean of 1e308) that a result overflows or underflows.
inline constexpr std::string_view outOfRange =
    "a figure is too large or too small for this calculation";
}  // namespace reason

}  // namespace brevant::calc
