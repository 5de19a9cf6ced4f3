#include "Checks.h"

#include <cmath>

#include "NumberText.h"

namespace brevant {

Entries::Entries(std::initializer_list<std::pair<std::string_view, std::string_view>> texts) {
    for (const auto& [field, text] : texts) set(field, text);
}

void Entries::set(std::string_view field, std::string_view text) {
    for (auto& entry : texts_) {
        if (entry.first == field) {
            entry.second = text;
            return;
        }
    }
    texts_.emplace_back(field, text);
}

std::string_view Entries::text(std::string_view field) const {
    for (const auto& entry : texts_)
        if (entry.first == field) return entry.second;
    return {};
}

namespace calc {

Checks& Checks::filled(std::string_view field, const char* message) {
    if (!failed() && entries_.text(field).empty()) refusal_ = Refusal{message, std::string(field)};
    return *this;
}

Checks& Checks::within(double value, double lo, double hi, const char* message,
                       std::string_view field) {
    // Written so that a NaN fails too; readNumber never yields one.
    if (!failed() && !(value >= lo && value <= hi)) refusal_ = Refusal{message, std::string(field)};
    return *this;
}

Checks& Checks::within(std::int64_t value, std::int64_t lo, std::int64_t hi, const char* message,
                       std::string_view field) {
    if (!failed() && (value < lo || value > hi)) refusal_ = Refusal{message, std::string(field)};
    return *this;
}

Checks& Checks::withinN(std::int64_t value, std::int64_t lo, std::int64_t hi, const char* message,
                        std::string_view field) {
    const auto widened = entries_.widenedN();
    if (!widened) return within(value, lo, hi, message, field);
    if (!failed() && (value < lo || value > *widened)) {
        std::string text = message;
        if (const auto at = text.rfind("9999"); at != std::string::npos)
            text.replace(at, 4, std::to_string(*widened));
        refusal_ = Refusal{std::move(text), std::string(field)};
    }
    return *this;
}

Results makeResults(std::optional<std::string> df, double statistic, const char* statisticLabel,
                    double p, bool pDoubled) {
    constexpr double kSmallestShown = 0.0001;
    if (std::isnan(statistic)) p = std::nan("");
    if (p < kSmallestShown) p = kSmallestShown;
    return Results{std::move(df), formatStatistic(statistic), statisticLabel, formatProbability(p),
                   pDoubled,      pDoubled ? "p x 2" : "p"};
}

std::string dfPair(std::int64_t df1, std::int64_t df2) {
    return std::to_string(df1) + "," + std::to_string(df2);
}

}  // namespace calc
}  // namespace brevant
