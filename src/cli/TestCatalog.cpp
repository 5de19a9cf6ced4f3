#include "TestCatalog.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Fields.h"

namespace brevant::cli {
namespace {

namespace fld = brevant::fields;

constexpr OptionSpec kMeansIndependent[] = {
    {"m1", fld::means::m1, "mean of sample 1"},
    {"sd1", fld::means::sd1, "standard deviation of sample 1"},
    {"n1", fld::means::n1, "N of sample 1"},
    {"m2", fld::means::m2, "mean of sample 2"},
    {"sd2", fld::means::sd2, "standard deviation of sample 2"},
    {"n2", fld::means::n2, "N of sample 2"},
};
constexpr OptionSpec kMeansRelated[] = {
    {"m1", fld::means::m1, "mean of sample 1"},
    {"sd1", fld::means::sd1, "standard deviation of sample 1"},
    {"m2", fld::means::m2, "mean of sample 2"},
    {"sd2", fld::means::sd2, "standard deviation of sample 2"},
    {"n", fld::means::n1, "N, the number of pairs"},
    {"r", fld::means::n2, "correlation between sample 1 and sample 2"},
};
constexpr OptionSpec kMeansSamplePopulation[] = {
    {"mean", fld::means::m1, "mean of the sample"},
    {"sd", fld::means::sd1, "standard deviation of the sample"},
    {"n", fld::means::n1, "N of the sample"},
    {"pop-mean", fld::means::m2, "mean of the population"},
};
constexpr OptionSpec kVariancesIndependent[] = {
    {"var1", fld::variances::var1, "variance of sample 1"},
    {"n1", fld::variances::n1, "N of sample 1"},
    {"var2", fld::variances::var2, "variance of sample 2"},
    {"n2", fld::variances::n2, "N of sample 2"},
};
constexpr OptionSpec kVariancesRelated[] = {
    {"var1", fld::variances::var1, "variance of the first measure"},
    {"var2", fld::variances::var2, "variance of the second measure"},
    {"n", fld::variances::n1, "N of the sample"},
    {"r", fld::variances::n2, "correlation between the two measures"},
};
constexpr OptionSpec kCorrelationsIndependent[] = {
    {"r1", fld::correlations::r1, "correlation in sample 1"},
    {"n1", fld::correlations::n1, "N of sample 1"},
    {"r2", fld::correlations::r2, "correlation in sample 2"},
    {"n2", fld::correlations::n2, "N of sample 2"},
};
constexpr OptionSpec kCorrelationsRelated[] = {
    {"rab", fld::correlations::r1, "correlation of variables a and b"},
    {"rbc", fld::correlations::r2, "correlation of variables b and c"},
    {"rac", fld::correlations::n2, "correlation of variables a and c"},
    {"n", fld::correlations::n1, "N of the sample"},
};
constexpr OptionSpec kProportionsIndependent[] = {
    {"p1", fld::proportions::p1, "proportion in sample 1"},
    {"n1", fld::proportions::n1, "N of sample 1"},
    {"p2", fld::proportions::p2, "proportion in sample 2"},
    {"n2", fld::proportions::n2, "N of sample 2"},
};
constexpr OptionSpec kProportionsObservedExpected[] = {
    {"observed", fld::proportions::p1, "observed proportion"},
    {"expected", fld::proportions::p2, "expected proportion"},
    {"n", fld::proportions::n1, "N of the observed proportion"},
};
constexpr OptionSpec kAlphasIndependent[] = {
    {"a1", fld::alphas::a1, "coefficient alpha of test 1"},
    {"n1", fld::alphas::n1, "N of sample 1"},
    {"a2", fld::alphas::a2, "coefficient alpha of test 2"},
    {"n2", fld::alphas::n2, "N of sample 2"},
};
constexpr OptionSpec kAlphasRelated[] = {
    {"a1", fld::alphas::a1, "coefficient alpha of test 1"},
    {"a2", fld::alphas::a2, "coefficient alpha of test 2"},
    {"n", fld::alphas::n1, "N of the sample"},
    {"r", fld::alphas::n2, "correlation between the two tests"},
};
constexpr OptionSpec kAucsIndependent[] = {
    {"auc1", fld::aucs::auc1, "area under the curve of sample 1"},
    {"se1", fld::aucs::se1, "standard error of AUC 1"},
    {"auc2", fld::aucs::auc2, "area under the curve of sample 2"},
    {"se2", fld::aucs::se2, "standard error of AUC 2"},
};
constexpr OptionSpec kAucsRelated[] = {
    {"auc1", fld::aucs::auc1, "area under the curve of sample 1"},
    {"se1", fld::aucs::se1, "standard error of AUC 1"},
    {"auc2", fld::aucs::auc2, "area under the curve of sample 2"},
    {"se2", fld::aucs::se2, "standard error of AUC 2"},
    {"r", fld::aucs::r, "correlation between the two AUCs"},
};

using namespace variant;

const VariantSpec kVariants[] = {
    {"means", "independent", Test::Means, Independent, kMeansIndependent},
    {"means", "related", Test::Means, Related, kMeansRelated},
    {"means", "sample-population", Test::Means, SamplePopulation, kMeansSamplePopulation},
    {"variances", "independent", Test::Variances, Independent, kVariancesIndependent},
    {"variances", "related", Test::Variances, Related, kVariancesRelated},
    {"correlations", "independent", Test::Correlations, Independent, kCorrelationsIndependent},
    {"correlations", "related", Test::Correlations, Related, kCorrelationsRelated},
    {"proportions", "independent", Test::Proportions, Independent, kProportionsIndependent},
    {"proportions", "observed-expected", Test::Proportions, ObservedExpected,
     kProportionsObservedExpected},
    {"alphas", "independent", Test::Alphas, Independent, kAlphasIndependent},
    {"alphas", "related", Test::Alphas, Related, kAlphasRelated},
    {"aucs", "independent", Test::Aucs, Independent, kAucsIndependent},
    {"aucs", "related", Test::Aucs, Related, kAucsRelated},
};

constexpr DetailOptionSpec kDetailOptions[] = {
    {"items1", "number of items of test 1 (with --details)"},
    {"items2", "number of items of test 2 (with --details)"},
};

constexpr std::string_view kTestNames[] = {"means",       "variances", "correlations",
                                           "proportions", "alphas",    "aucs"};

std::vector<std::string_view> collectOptionNames() {
    std::vector<std::string_view> names;
    for (const auto& v : kVariants)
        for (const auto& o : v.options)
            if (std::find(names.begin(), names.end(), o.name) == names.end())
                names.push_back(o.name);
    return names;
}

}  // namespace

const OptionSpec* VariantSpec::option(std::string_view name) const {
    for (const auto& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

const OptionSpec* VariantSpec::optionForField(std::string_view fieldName) const {
    for (const auto& o : options)
        if (o.field == fieldName) return &o;
    return nullptr;
}

std::span<const VariantSpec> allVariants() { return kVariants; }

std::span<const std::string_view> testNames() { return kTestNames; }

bool isTest(std::string_view name) {
    return std::find(std::begin(kTestNames), std::end(kTestNames), name) != std::end(kTestNames);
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

bool takesDetailOptions(const VariantSpec& variant) { return variant.calcTest == Test::Alphas; }

std::string variantList(std::string_view test) {
    std::vector<std::string_view> names;
    for (const auto& v : kVariants)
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
    for (const auto& v : kVariants)
        if (v.test == test && v.variant == variantName) return &v;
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
