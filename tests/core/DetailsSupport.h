// Running one variant with its details from the option texts, in the order
// brevant-calc's options and the help examples list them.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Variants.h"
#include "Details.h"
#include "Fields.h"

namespace detailtest {

using namespace brevant;

struct VariantCase {
    const char* name;
    Test test;
    int variant;
    std::vector<std::string_view> fields;  // in option order
};

namespace f = brevant::fields;
inline const VariantCase kMeansIndependent{"means independent", Test::Means, variant::Independent,
    {f::means::m1, f::means::sd1, f::means::n1, f::means::m2, f::means::sd2, f::means::n2}};
inline const VariantCase kMeansRelated{"means related", Test::Means, variant::Related,
    {f::means::m1, f::means::sd1, f::means::m2, f::means::sd2, f::means::n1, f::means::n2}};
inline const VariantCase kMeansSample{"means sample/population", Test::Means,
    variant::SamplePopulation, {f::means::m1, f::means::sd1, f::means::n1, f::means::m2}};
inline const VariantCase kVariancesIndependent{"variances independent", Test::Variances,
    variant::Independent,
    {f::variances::var1, f::variances::n1, f::variances::var2, f::variances::n2}};
inline const VariantCase kVariancesRelated{"variances related", Test::Variances, variant::Related,
    {f::variances::var1, f::variances::var2, f::variances::n1, f::variances::n2}};
inline const VariantCase kCorrelationsIndependent{"correlations independent", Test::Correlations,
    variant::Independent,
    {f::correlations::r1, f::correlations::n1, f::correlations::r2, f::correlations::n2}};
inline const VariantCase kCorrelationsRelated{"correlations related", Test::Correlations,
    variant::Related,
    {f::correlations::r1, f::correlations::r2, f::correlations::n2, f::correlations::n1}};
inline const VariantCase kProportionsIndependent{"proportions independent", Test::Proportions,
    variant::Independent,
    {f::proportions::p1, f::proportions::n1, f::proportions::p2, f::proportions::n2}};
inline const VariantCase kProportionsObserved{"proportions observed-expected", Test::Proportions,
    variant::ObservedExpected, {f::proportions::p1, f::proportions::p2, f::proportions::n1}};
inline const VariantCase kAlphasIndependent{"alphas independent", Test::Alphas, variant::Independent,
    {f::alphas::a1, f::alphas::n1, f::alphas::a2, f::alphas::n2}};
inline const VariantCase kAlphasRelated{"alphas related", Test::Alphas, variant::Related,
    {f::alphas::a1, f::alphas::a2, f::alphas::n1, f::alphas::n2}};
inline const VariantCase kAucsIndependent{"aucs independent", Test::Aucs, variant::Independent,
    {f::aucs::auc1, f::aucs::se1, f::aucs::auc2, f::aucs::se2}};
inline const VariantCase kAucsRelated{"aucs related", Test::Aucs, variant::Related,
    {f::aucs::auc1, f::aucs::se1, f::aucs::auc2, f::aucs::se2, f::aucs::r}};

// The help example of each variant.
struct Example {
    const VariantCase* variant;
    std::vector<std::string_view> texts;
};
inline const std::vector<Example> kHelpExamples = {
    {&kMeansIndependent, {"99.67", "13.872", "12", "102.0", "13.995", "14"}},
    {&kMeansRelated, {"93.5", "8.15", "97.14", "9.566", "14", ".960"}},
    {&kMeansSample, {"112.2", "10.94", "10", "110.0"}},
    {&kVariancesIndependent, {"126.81", "41", "35.27", "31"}},
    {&kVariancesRelated, {"65.27", "243.61", "36", ".64"}},
    {&kCorrelationsIndependent, {".68", "38", ".36", "73"}},
    {&kCorrelationsRelated, {".50", ".20", ".30", "103"}},
    {&kProportionsIndependent, {".80", "20", ".40", "20"}},
    {&kProportionsObserved, {".60", ".80", "15"}},
    {&kAlphasIndependent, {".78", "41", ".71", "151"}},
    {&kAlphasRelated, {".82", ".89", "27", ".74"}},
    {&kAucsIndependent, {".8945", ".03", ".9382", ".026"}},
    {&kAucsRelated, {".8945", ".03", ".9382", ".026", ".40"}},
};

inline Entries entriesOf(const VariantCase& v, const std::vector<std::string_view>& texts) {
    Entries e;
    for (std::size_t i = 0; i < texts.size() && i < v.fields.size(); ++i) e.set(v.fields[i], texts[i]);
    return e;
}

inline DetailedOutcome run(const VariantCase& v, const std::vector<std::string_view>& texts,
                           const DetailOptions& options = {}) {
    return calculateWithDetails(v.test, v.variant, entriesOf(v, texts), options);
}

// The details of inputs the page accepts (a refusal fails the calling test
// by throwing std::bad_variant_access).
inline Details detailsOf(const VariantCase& v, const std::vector<std::string_view>& texts,
                         const DetailOptions& options = {}) {
    return std::get<DetailedResults>(run(v, texts, options)).details;
}

}  // namespace detailtest
