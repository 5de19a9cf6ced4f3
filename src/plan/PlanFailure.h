// How planning fails where a figure cannot be computed: the reason texts
// that an answer gives, and the one failure that a search raises. Free of
// Boost, for the front ends and the tests.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace brevant::plan {

namespace reason {
inline constexpr std::string_view numericalFailure = "numerical failure";
inline constexpr std::string_view curveOutOfReach = "power cannot be computed over this range";
}  // namespace reason

// "power .8000 is not reached below N 1,000,000", the target as typed.
inline std::string targetNotReachedReason(std::string_view target) {
    return "power " + std::string(target) + " is not reached below N 1,000,000";
}

// "no d up to 1000 reaches the power": the effect's noun, the direction of
// the search and the end of its range.
inline std::string effectNotReachedReason(std::string_view noun, bool less, std::string_view end) {
    return "no " + std::string(noun) + (less ? " down to " : " up to ") + std::string(end) +
           " reaches the power";
}

// A power, a search or an integral that gave no trustworthy figure, with the
// step that needed it: "while searching n1".
struct NumericalFailure {
    std::string step;
};

// "numerical failure while searching n1"
inline std::string numericalFailureReason(std::string_view step) {
    std::string text(reason::numericalFailure);
    if (!step.empty()) text += " " + std::string(step);
    return text;
}

// The one gate of every figure of a search: a number, or a NumericalFailure
// naming the step. A power is clamped to [0, 1].
inline double checkedPower(double p, std::string_view step) {
    if (!std::isfinite(p)) throw NumericalFailure{std::string(step)};
    return p < 0 ? 0.0 : p > 1 ? 1.0 : p;
}

}  // namespace brevant::plan
