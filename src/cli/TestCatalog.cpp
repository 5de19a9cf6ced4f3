#include "TestCatalog.h"

#include <algorithm>
#include <array>
#include <vector>

namespace brevant::cli {
namespace {

constexpr DetailOptionSpec kDetailOptions[] = {
    {"items1", "number of items of test 1 (with --details)"},
    {"items2", "number of items of test 2 (with --details)"},
};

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

std::string variantList(std::string_view test) {
    std::vector<std::string_view> names;
    for (const auto& v : allVariants())
        if (v.test == test) names.push_back(v.variant);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

Resolution resolve(std::string_view test, std::string_view variantName) {
    if (test.empty()) return std::string("no test given");
    if (!isTest(test))
        return "unknown test " + inQuotes(test) +
               "; the tests are means, variances, correlations, proportions, alphas and aucs";
    if (variantName.empty())
        return "no variant given for " + std::string(test) + ": " + variantList(test);
    if (const VariantSpec* v = findVariant(test, variantName)) return v;
    return "unknown variant " + inQuotes(variantName) + " for " + std::string(test) +
           "; its variants are " + variantList(test);
}

bool isFieldText(std::string_view text) {
    static constexpr auto kAllowed = [] {
        std::array<bool, 256> allowed{};
        for (const unsigned char c : std::string_view("0123456789.-")) allowed[c] = true;
        return allowed;
    }();
    for (const char c : text)
        if (!kAllowed[static_cast<unsigned char>(c)]) return false;
    return true;
}

std::string notFieldText(std::string_view text) {
    return "takes only digits, '.' and '-', not " + inQuotes(text);
}

std::string inQuotes(std::string_view text) {
    constexpr std::size_t kMaxShown = 40;
    std::size_t shown = std::min(text.size(), kMaxShown);
    // Cut before a UTF-8 continuation byte, not inside a character.
    while (shown < text.size() && shown > 0 &&
           (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
        --shown;
    std::string out = "'";
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "...";
    out += '\'';
    return out;
}

}  // namespace brevant::cli
