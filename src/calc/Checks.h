// Building blocks shared by the page calculations: the ordered checks of a
// Calculate press and the assembly of the result texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Calculations.h"

namespace brevant::calc {

// Runs checks in order and keeps the first refusal; later checks are skipped.
class Checks {
public:
    explicit Checks(const Entries& entries) : entries_(entries) {}

    // Refuses when the field's text is the empty string.
    Checks& filled(std::string_view field, const char* message);

    // Refuses when value lies below lo or above hi (the bounds pass).
    Checks& within(double value, double lo, double hi, const char* message, std::string_view field);
    Checks& within(std::int64_t value, std::int64_t lo, std::int64_t hi, const char* message,
                   std::string_view field);

    // An N from lo to the page's hi, or to the entries' widened limit
    // (Entries::widenN); then the message's "9999" reads as that limit.
    Checks& withinN(std::int64_t value, std::int64_t lo, std::int64_t hi, const char* message,
                    std::string_view field);

    bool failed() const { return refusal_.has_value(); }
    const Refusal& refusal() const { return *refusal_; }

private:
    const Entries& entries_;
    std::optional<Refusal> refusal_;
};

// The result texts: p below .0001 is raised to .0001; a statistic that is
// not a number has no probability either. A doubled probability is labelled
// "p x 2".
Results makeResults(std::optional<std::string> df, double statistic, const char* statisticLabel,
                    double p, bool pDoubled = false);

// "40,30"
std::string dfPair(std::int64_t df1, std::int64_t df2);

}  // namespace brevant::calc
