// The calculations of the six test pages, free of any user interface: from
// the chosen variant and the texts of the entry fields to either a refusal
// (the message and the field that gets the focus) or the texts of the result
// column. The desktop pages and brevant-calc both call these.
//
// The road of one calculation, Means / Independent with its help example:
//
//   1. Field texts. The page (or brevant-calc's --m1 ... options) fills an
//      Entries with the texts by field name, the names of Fields.h:
//      m1fld "99.67", sd1fld "13.872", n1fld "12", m2fld "102.0", ...
//   2. Checks and reading (MeansCalc.cpp, readMeansIndependent). One sequence
//      in the page's order: empty fields first, then the texts are read
//      (NumberText.h: the leading number; an N truncated toward zero), then
//      the ranges. The first failure is the Refusal ("N for each sample must
//      range from 2-9999", n1fld); otherwise the inputs as read, a struct
//      (Inputs.h: MeansIndependentInputs{99.67, 13.872, 12, ...}).
//   3. The page's result from those inputs: t = d / sqrt(V W) = -0.4249,
//      df 24, p from ProbModule's legacy series (tprob), written by
//      makeResults (Checks.h) as the result column's texts: "24", "-.425",
//      ".6747", labelled t and p.
//   4. The details beside it (Details.h, calculateWithDetails), from the very
//      same inputs (MeansDetails.cpp): the exact p of the same t from
//      Boost.Math's Student t, the mean difference with its interval, Welch's
//      test, Cohen's d and Hedges' g with noncentral t intervals, and the
//      report "t(24) = -0.42, p = .675, d = -0.17, 95% CI [-0.94, 0.61]".
//      Reading and checks are not repeated; a refusal has no details.
//
// Each variant's record (Variants.h) holds its two entry points: calculate()
// gives the result alone and never computes details.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace brevant {

enum class Test { Means, Variances, Correlations, Proportions, Alphas, Aucs };

// Variant numbers, as the radio buttons of a page store them in Module1.btn;
// variantOf(page, number) (Variants.h) gives the variant's record.
namespace variant {
constexpr int Independent = 1;
constexpr int Related = 2;
constexpr int ObservedExpected = 2;  // the second variant of Proportions
constexpr int SamplePopulation = 3;  // Means only
}  // namespace variant

// Entry texts by field name (the objectName of the entry field, "m1fld").
// A field that was never set is empty.
class Entries {
public:
    Entries() = default;
    Entries(std::initializer_list<std::pair<std::string_view, std::string_view>> texts);

    void set(std::string_view field, std::string_view text);
    std::string_view text(std::string_view field) const;

    // The largest N that the checks take. The pages stop at 9999; a pooled
    // study may be a mega-trial, so the pool reads its rows with a wider
    // limit, and the N messages then name that limit instead of 9999.
    void widenN(std::int64_t largest) { largestN_ = largest; }
    std::optional<std::int64_t> widenedN() const { return largestN_; }

private:
    std::vector<std::pair<std::string, std::string>> texts_;
    std::optional<std::int64_t> largestN_;
};

struct Refusal {
    std::string message;
    std::string field;  // the entry field that receives the focus
};

struct Results {
    std::optional<std::string> df;  // absent where the page shows no df
    std::string statistic;          // "+2.184"
    std::string statisticLabel;     // "t", "z" or "F"
    std::string p;                  // ".0289"
    bool pDoubled = false;          // p is a doubled one-tailed probability
    std::string pLabel;             // "p", or "p x 2" when pDoubled
};

using Outcome = std::variant<Refusal, Results>;

}  // namespace brevant
