/*
 * Reads the evidence options (equivalence bounds, the Bayes factor request and its prior scale)
 * from command-line texts or from a row of entry fields into DetailOptions. A strict decimal
 * reader underlies both the bounds and the prior scale, and readEquivalence turns one text into
 * either a single D or a LOW,HIGH pair. Both entry points first check what the variant takes, then
 * read into a copy of the options. The copy is written back only when everything succeeds, so on
 * failure the caller's options stay as they were and the message is returned.
 */
#include "EvidenceOptions.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "NumberText.h"
#include "Variants.h"

namespace brevant {
namespace {

std::string boundsError(std::string_view optionName, std::string_view text) {
    return std::string(optionName) + " takes LOW,HIGH or D (decimal numbers), not " +
           inQuotes(text);
}

}  // namespace

// Only an optional minus, digits and at most one point pass, with at least one digit: "12", "-.5"
// and "3." pass, while "+1", "1e3", " 1" and "" are refused before from_chars sees them.
std::optional<double> readStrictDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    bool digit = false, point = false;
    for (std::size_t j = i; j < text.size(); ++j) {
        const char c = text[j];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    // from_chars reads exactly these texts, correctly rounded, with a point
    // whatever the locale (strtod would take the locale's decimal comma, and
    // the desktop program runs in the user's locale).
    double value = 0;
    const auto res =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large, or so small that it underflows: only the latter is a number.
        if (text.find_first_of("123456789") < text.find('.')) return std::nullopt;
        return text[0] == '-' ? -0.0 : 0.0;
    }
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::variant<EquivalenceBounds, std::string> readEquivalence(std::string_view text,
                                                             bool standardized,
                                                             std::string_view optionName) {
    EquivalenceBounds bounds;
    bounds.standardized = standardized;
    const std::size_t comma = text.find(',');
    // Without a comma the text is a single D, stored as both low and high; its sign and size are
    // checked later, against the scale.
    if (comma == std::string_view::npos) {
        const auto d = readStrictDecimal(text);
        if (!d) return boundsError(optionName, text);
        bounds.single = true;
        bounds.low = bounds.high = *d;
        return bounds;
    }
    // For example, "-0.3,0.3" splits at the first comma, while an empty side, as in "0.3,", has no
    // digit and is refused.
    const auto low = readStrictDecimal(text.substr(0, comma));
    const auto high = readStrictDecimal(text.substr(comma + 1));  // a second comma fails here
    if (!low || !high) return boundsError(optionName, text);
    bounds.low = *low;
    bounds.high = *high;
    return bounds;
}

std::variant<double, std::string> readPriorScale(std::string_view text,
                                                 std::string_view optionName) {
    // The names are matched exactly before the number reader runs, and a number must be above
    // zero, so "0" and "-1" are refused.
    if (text == "medium") return kMediumPriorScale;
    if (text == "wide") return 1.0;
    if (text == "ultrawide") return 1.41421356237309504880;
    const auto r = readStrictDecimal(text);
    if (r && *r > 0) return *r;
    return std::string(optionName) + " takes a positive number or medium, wide or ultrawide, not " +
           inQuotes(text);
}

std::optional<std::string> readEvidenceOptions(const EvidenceTexts& texts, const Variant& variant,
                                               std::string_view variantName,
                                               DetailOptions& options) {
    const auto notAnOption = [&](std::string_view option) {
        return std::string(option) + " is not an option of " + std::string(variantName);
    };
    // Every check that needs no number runs first, so a misused option is reported before anything
    // is parsed.
    if (texts.equivalence && texts.equivalenceD)
        return std::string("--equivalence and --equivalence-d cannot be given together");
    const EvidenceTaken& takes = variant.evidence;
    if (texts.equivalenceD && !takes.standardizedBounds) return notAnOption("--equivalence-d");
    if (texts.bayes && !takes.bayesFactor) return notAnOption("--bayes");
    if (texts.priorScale && !takes.priorScale) return notAnOption("--prior-scale");
    if (texts.priorScale && !texts.bayes) return std::string("--prior-scale needs --bayes");

    // Reading into a copy and assigning it at the end leaves options unchanged on any error; a
    // prior scale that is not given keeps its earlier value.
    DetailOptions read = options;
    if (texts.equivalence || texts.equivalenceD) {
        const bool d = texts.equivalenceD.has_value();
        auto bounds = readEquivalence(d ? *texts.equivalenceD : *texts.equivalence, d,
                                      d ? "--equivalence-d" : "--equivalence");
        if (auto* error = std::get_if<std::string>(&bounds)) return *error;
        read.equivalence = std::get<EquivalenceBounds>(bounds);
    }
    read.bayes = texts.bayes;
    if (texts.priorScale) {
        auto r = readPriorScale(*texts.priorScale, "--prior-scale");
        if (auto* error = std::get_if<std::string>(&r)) return *error;
        read.priorScale = std::get<double>(r);
    }
    options = read;
    return std::nullopt;
}

std::optional<std::string> readEvidenceRow(const EvidenceRow& row, const Variant& variant,
                                           DetailOptions& options) {
    const EvidenceTaken& takes = variant.evidence;
    DetailOptions read = options;
    // The row replaces the bounds outright, so two empty fields clear any earlier ones, and the
    // prior scale likewise returns to medium unless the row gives one.
    read.equivalence.reset();
    if (!row.low.empty() || !row.high.empty()) {
        // Standardized bounds apply only when the variant takes them; otherwise the same text is
        // read as raw bounds. One filled field is read as a single D, and two are read as
        // LOW,HIGH.
        const bool d = row.standardized && takes.standardizedBounds;
        const std::string text = row.low.empty()    ? row.high
                                 : row.high.empty() ? row.low
                                                    : row.low + "," + row.high;
        // A comma typed into one field would make a pair of it: refused.
        if (!row.low.empty() && !row.high.empty() &&
            (row.low.find(',') != std::string::npos || row.high.find(',') != std::string::npos))
            return boundsError("Equivalence bounds", text);
        auto bounds = readEquivalence(text, d, "Equivalence bounds");
        if (auto* error = std::get_if<std::string>(&bounds)) return *error;
        read.equivalence = std::get<EquivalenceBounds>(bounds);
    }
    // A Bayes request that the variant cannot answer is dropped rather than refused. The scale
    // field is read only when a Bayes factor is asked for, the variant takes a scale, and the
    // field is filled.
    read.bayes = row.bayes && takes.bayesFactor;
    read.priorScale = kMediumPriorScale;
    if (read.bayes && takes.priorScale && !row.scale.empty()) {
        auto r = readPriorScale(row.scale, "The prior scale");
        if (auto* error = std::get_if<std::string>(&r)) return *error;
        read.priorScale = std::get<double>(r);
    }
    options = read;
    return std::nullopt;
}

}  // namespace brevant
