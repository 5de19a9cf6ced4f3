// GRIM and GRIMMER: whether a mean, and a mean with a sample SD, can come
// from whole-number data of N participants on a scale of k whole-number
// items. Exact integer arithmetic throughout: a verdict at the rounding edge
// never rests on a floating-point product.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Found.h"

namespace brevant::check {

enum class MeanReason { None, Mean, SumOfSquares, Parity };

struct MeanCheck {
    bool possible = true;
    bool testable = true;  // GRIM: false when N*k >= 10^decimals (every mean possible)
    MeanReason reason = MeanReason::None;
    // Impossible by GRIM: the nearest possible means below and above, with the
    // mean's decimals.
    std::optional<std::pair<std::string, std::string>> nearest;
    // Possible: the smallest sum T that passes and, for GRIMMER, the smallest
    // sum of squares Q with it (decimal integers).
    std::optional<std::string> witnessSum, witnessSumOfSquares;
};

// The limits of a mean or SD as typed: at most 15 digits, 9 after the point.
inline constexpr int kMaxDigits = 15, kMaxDecimals = 9;
// N times the number of items at most this.
inline constexpr std::int64_t kMaxValues = 1'000'000;

// GRIM (sd absent) or GRIMMER (sd given, n >= 2). Assumes the limits above.
MeanCheck checkMeans(const PrintedNumber& mean, const std::optional<PrintedNumber>& sd,
                     std::int64_t n, std::int64_t items);

// A decimal as typed on the command line ("5.19", "-0.50", ".8"): digits with
// at most one point, a leading "-" where a sign is allowed; within the limits.
std::optional<PrintedNumber> readDecimal(std::string_view text, bool sign);

std::string_view reasonText(MeanReason reason);  // "mean", "sum of squares", "parity"

}  // namespace brevant::check
