// The tests and variants that brevant-calc offers: the core's records of the
// variants (Variants.h), with what brevant-calc adds to them: the resolving
// of a test and a variant from the command line with its messages, the
// detail options and the check of texts that no entry field would take.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "NumberText.h"
#include "Variants.h"

namespace brevant::cli {

// The variants' records of the core, as brevant-calc reads them: the CLI
// words, the options with the entry fields they fill and their meanings.
using OptionSpec = brevant::Field;
using VariantSpec = brevant::Variant;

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

// isFieldText, notFieldText and inQuotes: NumberText.h.

}  // namespace brevant::cli
