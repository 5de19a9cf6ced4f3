// The tests and variants that brevant-calc offers, as data: for each variant
// its names on the command line and the options it reads, each option with
// the entry field of the desktop program that it stands for. The single-test
// runner, the batch runner and the help texts all work from this one table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "Calculations.h"

namespace brevant::cli {

struct OptionSpec {
    std::string_view name;     // "pop-mean": the option without dashes, the batch column
    std::string_view field;    // fields::means::m2: the entry field it fills
    std::string_view meaning;  // "mean of the population", for the help text
};

struct VariantSpec {
    std::string_view test;     // "means"
    std::string_view variant;  // "sample-population"
    Test calcTest;
    int calcVariant;
    std::span<const OptionSpec> options;

    const OptionSpec* option(std::string_view name) const;
    const OptionSpec* optionForField(std::string_view field) const;
    bool uses(std::string_view optionName) const { return option(optionName) != nullptr; }

    // The option that stands for an entry field; the field name itself for a
    // field that no option of this variant fills.
    std::string_view optionNameFor(std::string_view field) const {
        const OptionSpec* o = optionForField(field);
        return o ? o->name : field;
    }
};

// All variants, grouped by test in the order of the desktop tabs.
std::span<const VariantSpec> allVariants();

// The test names in tab order.
std::span<const std::string_view> testNames();
bool isTest(std::string_view name);

// Every option name that some variant uses, each once, in first-use order.
std::span<const std::string_view> allOptionNames();
bool isOption(std::string_view name);

// The options that only the details read: the numbers of items of the two
// tests of Alphas ("items1", "items2"), each with its meaning.
struct DetailOptionSpec {
    std::string_view name;
    std::string_view meaning;
};
std::span<const DetailOptionSpec> detailOptions();
bool isDetailOption(std::string_view name);
bool takesDetailOptions(const VariantSpec& variant);  // Alphas

// Finds the variant that a test name and a variant name select, or says in
// one line why there is none ("unknown test ...", "unknown variant ...").
// Both texts come from the user and may hold anything.
using Resolution = std::variant<const VariantSpec*, std::string>;
Resolution resolve(std::string_view test, std::string_view variant);

// "independent, related or sample-population"
std::string variantList(std::string_view test);

// Whether a text holds only what an entry field lets a user type into it:
// digits, "." and "-" (an empty text too). Such a text is read as the field
// reads it; any other is refused before it reaches the calculation, since a
// script's "1e3" or " 5" would be read as 1 or 0.
bool isFieldText(std::string_view text);
// "takes only digits, '.' and '-', not '1e3'": the end of the message for a
// text that is not a field text, after the option or column that holds it.
std::string notFieldText(std::string_view text);

// A text from the user, fit to stand in a one-line message: in single
// quotes, control characters written as \xNN, cut after 40 bytes.
std::string inQuotes(std::string_view text);

}  // namespace brevant::cli
