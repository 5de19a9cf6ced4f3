// Reading the options of the equivalence test and the Bayes factor of the
// details: the bounds ("LOW,HIGH" or a single "D"), the choice of raw or
// standardized bounds, the Bayes factor on or off and its prior scale.
//
// The reading is stricter than the entry fields on purpose: a bound is never
// guessed. A bound is a complete decimal: an optional "-", digits with at
// most one ".", at least one digit ("-.5", "0.5", "5", ".384"); no exponent,
// no "+", no blanks; two bounds are separated by exactly one comma. Bounds
// that read but make no sense (LOW >= HIGH, a negative D) are not errors
// here: the equivalence block says why it cannot be given.
//
// brevant-calc and the desktop Details window both read through here, so
// that the two accept the same texts and say the same about the others.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Calculations.h"
#include "Details.h"

namespace brevant {

struct Variant;

// A complete decimal as above, or absent.
std::optional<double> readStrictDecimal(std::string_view text);

// "LOW,HIGH" or "D". The error names the option as given: "--equivalence
// takes LOW,HIGH or D (decimal numbers), not '0.5,'".
std::variant<EquivalenceBounds, std::string> readEquivalence(std::string_view text,
                                                             bool standardized,
                                                             std::string_view optionName);

// A positive complete decimal, or "medium" (sqrt 2 / 2), "wide" (1),
// "ultrawide" (sqrt 2).
std::variant<double, std::string> readPriorScale(std::string_view text,
                                                 std::string_view optionName);

// The options as the command line (or a batch row) gives them: each text
// absent when its option is not given.
struct EvidenceTexts {
    std::optional<std::string> equivalence;   // --equivalence
    std::optional<std::string> equivalenceD;  // --equivalence-d
    bool bayes = false;                       // --bayes
    std::optional<std::string> priorScale;    // --prior-scale
};

// Reads the texts for a variant into the options, or says in one line what
// is wrong; an option that the variant does not take (Variant::evidence) is
// an error. `variantName` is how the message names the variant
// ("variances independent").
std::optional<std::string> readEvidenceOptions(const EvidenceTexts& texts, const Variant& variant,
                                               std::string_view variantName,
                                               DetailOptions& options);

// The row of the Details window: two bound fields (both empty: no
// equivalence test; one of them empty: the other is a single D), raw or d
// bounds, the "Bayes factor" check box and the scale text (empty: medium).
struct EvidenceRow {
    std::string low, high;
    bool standardized = false;
    bool bayes = false;
    std::string scale;
};
// The options, or the message to show under the row. What the variant does
// not take (Variant::evidence) is left as it is off: raw bounds, no Bayes
// factor, the medium prior scale.
std::optional<std::string> readEvidenceRow(const EvidenceRow& row, const Variant& variant,
                                           DetailOptions& options);

}  // namespace brevant
