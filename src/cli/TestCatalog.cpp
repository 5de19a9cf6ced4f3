#include "TestCatalog.h"

#include <algorithm>
#include <array>
#include <vector>

namespace brevant::cli {
namespace {

// clang-format off
constexpr DetailOptionSpec kDetailOptions[] = {
    {"items1", "number of items of test 1 (with --details)"},
    {"items2", "number of items of test 2 (with --details)"},
};
// clang-format on

std::vector<std::string_view> collectOptionNames() {
    std::vector<std::string_view> names;
    for (const auto& v : allVariants())
        for (const auto& o : v.options)
            if (std::find(names.begin(), names.end(), o.name) == names.end())
                names.push_back(o.name);
    return names;
}

}  // namespace

std::span<const VariantSpec> allVariants() { return brevant::allVariants(); }

std::span<const std::string_view> testNames() { return testWords(); }

bool isTest(std::string_view name) {
    const auto words = testWords();
    return std::find(words.begin(), words.end(), name) != words.end();
}

std::span<const std::string_view> allOptionNames() {
    static const std::vector<std::string_view> names = collectOptionNames();
    return names;
}

bool isOption(std::string_view name) {
    const auto names = allOptionNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::span<const DetailOptionSpec> detailOptions() { return kDetailOptions; }

bool isDetailOption(std::string_view name) {
    for (const auto& o : kDetailOptions)
        if (o.name == name) return true;
    return false;
}

bool takesDetailOptions(const VariantSpec& variant) { return variant.takesItems; }

std::string variantList(std::string_view test) { return variantWords(test); }

Resolution resolve(std::string_view test, std::string_view variantName) {
    return resolveVariant(test, variantName);
}

}  // namespace brevant::cli
