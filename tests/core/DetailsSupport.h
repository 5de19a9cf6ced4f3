// Running one variant with its details from the option texts, in the order
// brevant-calc's options and the help examples list them.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Variants.h"
#include "Details.h"
#include "Fields.h"
#include "../support/ByNumber.h"
#include "../support/WorkedExamples.h"

namespace detailtest {

using namespace brevant;

// Binds one variant to the fields its calculation reads and to the command-line option each
// field's text comes from. fields[i] is filled from options[i], so both vectors must keep the same
// order and length. entriesOf pairs them by index, and fieldTextsOf reads options[i] for every
// index of fields.
struct VariantCase {
    const char* name;
    Test test;
    // One of the variant:: constants; together with test it picks the calculation in
    // calculateWithDetails.
    int variant;
    std::vector<std::string_view> fields;   // in option order
    std::vector<std::string_view> options;  // brevant-calc's option for each field
    std::string_view testWords;             // brevant-calc's words: "means"
    std::string_view variantWords;          // "sample-population"
};

namespace f = brevant::fields;
inline const VariantCase kMeansIndependent{
    "means independent",
    Test::Means,
    variant::Independent,
    {f::means::m1, f::means::sd1, f::means::n1, f::means::m2, f::means::sd2, f::means::n2},
    {"m1", "sd1", "n1", "m2", "sd2", "n2"},
    "means",
    "independent"};
// Fields and options pair by position, not by name: option n fills means::n1 and option r fills
// means::n2. So the related variant carries its correlation in the second size field.
inline const VariantCase kMeansRelated{
    "means related",
    Test::Means,
    variant::Related,
    {f::means::m1, f::means::sd1, f::means::m2, f::means::sd2, f::means::n1, f::means::n2},
    {"m1", "sd1", "m2", "sd2", "n", "r"},
    "means",
    "related"};
// Four options for one sample: pop-mean goes into means::m2, the second group's mean field.
inline const VariantCase kMeansSample{"means sample/population",
                                      Test::Means,
                                      variant::SamplePopulation,
                                      {f::means::m1, f::means::sd1, f::means::n1, f::means::m2},
                                      {"mean", "sd", "n", "pop-mean"},
                                      "means",
                                      "sample-population"};
inline const VariantCase kVariancesIndependent{
    "variances independent",
    Test::Variances,
    variant::Independent,
    {f::variances::var1, f::variances::n1, f::variances::var2, f::variances::n2},
    {"var1", "n1", "var2", "n2"},
    "variances",
    "independent"};
// As with related means, n lands in variances::n1 and r in variances::n2.
inline const VariantCase kVariancesRelated{
    "variances related",
    Test::Variances,
    variant::Related,
    {f::variances::var1, f::variances::var2, f::variances::n1, f::variances::n2},
    {"var1", "var2", "n", "r"},
    "variances",
    "related"};
inline const VariantCase kCorrelationsIndependent{
    "correlations independent",
    Test::Correlations,
    variant::Independent,
    {f::correlations::r1, f::correlations::n1, f::correlations::r2, f::correlations::n2},
    {"r1", "n1", "r2", "n2"},
    "correlations",
    "independent"};
// Here rab fills r1, rbc fills r2, rac fills n2 and n fills n1. This vector must follow the option
// order, not the field names, because the positions differ from the independent variant.
inline const VariantCase kCorrelationsRelated{
    "correlations related",
    Test::Correlations,
    variant::Related,
    {f::correlations::r1, f::correlations::r2, f::correlations::n2, f::correlations::n1},
    {"rab", "rbc", "rac", "n"},
    "correlations",
    "related"};
inline const VariantCase kProportionsIndependent{
    "proportions independent",
    Test::Proportions,
    variant::Independent,
    {f::proportions::p1, f::proportions::n1, f::proportions::p2, f::proportions::n2},
    {"p1", "n1", "p2", "n2"},
    "proportions",
    "independent"};
// Only three fields: observed and expected go to p1 and p2, and n goes to n1.
inline const VariantCase kProportionsObserved{
    "proportions observed-expected",
    Test::Proportions,
    variant::ObservedExpected,
    {f::proportions::p1, f::proportions::p2, f::proportions::n1},
    {"observed", "expected", "n"},
    "proportions",
    "observed-expected"};
inline const VariantCase kAlphasIndependent{
    "alphas independent",
    Test::Alphas,
    variant::Independent,
    {f::alphas::a1, f::alphas::n1, f::alphas::a2, f::alphas::n2},
    {"a1", "n1", "a2", "n2"},
    "alphas",
    "independent"};
inline const VariantCase kAlphasRelated{
    "alphas related",
    Test::Alphas,
    variant::Related,
    {f::alphas::a1, f::alphas::a2, f::alphas::n1, f::alphas::n2},
    {"a1", "a2", "n", "r"},
    "alphas",
    "related"};
inline const VariantCase kAucsIndependent{
    "aucs independent",
    Test::Aucs,
    variant::Independent,
    {f::aucs::auc1, f::aucs::se1, f::aucs::auc2, f::aucs::se2},
    {"auc1", "se1", "auc2", "se2"},
    "aucs",
    "independent"};
inline const VariantCase kAucsRelated{
    "aucs related",
    Test::Aucs,
    variant::Related,
    {f::aucs::auc1, f::aucs::se1, f::aucs::auc2, f::aucs::se2, f::aucs::r},
    {"auc1", "se1", "auc2", "se2", "r"},
    "aucs",
    "related"};

// One case a variant, in the order of worked::kAll.
// clang-format off
inline const std::vector<const VariantCase*> kAllCases = {
    &kMeansIndependent,     &kMeansRelated,           &kMeansSample,
    &kVariancesIndependent, &kVariancesRelated,       &kCorrelationsIndependent,
    &kCorrelationsRelated,  &kProportionsIndependent, &kProportionsObserved,
    &kAlphasIndependent,    &kAlphasRelated,          &kAucsIndependent,
    &kAucsRelated};
// clang-format on

// The case of a worked example, by brevant-calc's words.
inline const VariantCase& caseOf(const worked::Example& example) {
    // Linear search in which the first case whose test words and variant words both equal the
    // example's wins. kHelpExamples calls this during static initialization. An example with no
    // case therefore throws there, and the program terminates before any test runs.
    for (const VariantCase* v : kAllCases)
        if (v->testWords == example.test && v->variantWords == example.variant) return *v;
    throw std::invalid_argument("no case for " + example.name());
}

// A worked example's texts in the case's option order; empty for an option
// the example leaves out.
inline std::vector<std::string_view> textsOf(const VariantCase& v, const worked::Example& example) {
    std::vector<std::string_view> texts;
    // One text per option, in option order, so the result always has v.options.size() entries. An
    // option the example leaves out still takes its slot, which keeps later texts aligned with
    // v.fields.
    for (std::string_view option : v.options) texts.push_back(example.text(option));
    return texts;
}

// The worked example of each variant (WorkedExamples.h), as texts in option
// order.
struct Example {
    // Points at one of the static cases above, so exampleTexts can find an entry by comparing
    // addresses.
    const VariantCase* variant;
    std::vector<std::string_view> texts;
    const worked::Example* example;
};
// Built once, during static initialization, by an immediately invoked lambda, with one entry per
// worked example in worked::kAll order.
inline const std::vector<Example> kHelpExamples = [] {
    std::vector<Example> all;
    for (const worked::Example* w : worked::kAll) {
        const VariantCase& v = caseOf(*w);
        all.push_back({&v, textsOf(v, *w), w});
    }
    return all;
}();

// The texts of the worked example of a case.
inline const std::vector<std::string_view>& exampleTexts(const VariantCase& v) {
    // Matches by address, so only a reference to one of the k* cases themselves is found; a copy
    // of a VariantCase throws. The returned reference points into kHelpExamples and stays valid
    // for the program's life.
    for (const Example& e : kHelpExamples)
        if (e.variant == &v) return e.texts;
    throw std::invalid_argument(std::string("no worked example for ") + v.name);
}

// The page's result line of a worked example, as outcomeText writes it:
// "df 24 | t -.425 | p .6747".
inline std::string pageLine(const worked::Example& example) {
    const worked::PageTexts& r = example.page;
    std::string s;
    // The df part is written only when the page has a df text. A test without one starts directly
    // with its statistic label, e.g. "z 0.20 | p .419" for label z, statistic 0.20, p label p and
    // p .419.
    if (!r.df.empty()) s = "df " + std::string(r.df) + " | ";
    return s + std::string(r.statisticLabel) + " " + std::string(r.statistic) + " | " +
           std::string(r.pLabel) + " " + std::string(r.p);
}

inline Entries entriesOf(const VariantCase& v, const std::vector<std::string_view>& texts) {
    Entries e;
    // Stops at the shorter of texts and fields: extra texts are ignored, and fields past the end
    // of texts are never set. Empty texts are still passed to set, one per field.
    for (std::size_t i = 0; i < texts.size() && i < v.fields.size(); ++i)
        e.set(v.fields[i], texts[i]);
    return e;
}

// The entries of a worked example, by field.
inline Entries entriesOf(const worked::Example& example) {
    // Same pairing as the overload above, with the texts taken from the example in option order.
    const VariantCase& v = caseOf(example);
    return entriesOf(v, textsOf(v, example));
}

// The entries of a worked example as pairs of field and text, in option
// order.
inline std::vector<std::pair<std::string_view, std::string_view>> fieldTextsOf(
    const worked::Example& example) {
    const VariantCase& v = caseOf(example);
    std::vector<std::pair<std::string_view, std::string_view>> texts;
    // Requires options to be at least as long as fields, since each index of fields also indexes
    // options.
    for (std::size_t i = 0; i < v.fields.size(); ++i)
        texts.emplace_back(v.fields[i], example.text(v.options[i]));
    return texts;
}

// Turns the texts into entries in the case's field order and hands them to calculateWithDetails.
// Default-constructed DetailOptions add neither an equivalence block nor a Bayes block.
inline DetailedOutcome run(const VariantCase& v, const std::vector<std::string_view>& texts,
                           const DetailOptions& options = {}) {
    return calculateWithDetails(v.test, v.variant, entriesOf(v, texts), options);
}

// The details of inputs the page accepts (a refusal fails the calling test
// by throwing std::bad_variant_access).
inline Details detailsOf(const VariantCase& v, const std::vector<std::string_view>& texts,
                         const DetailOptions& options = {}) {
    // The details member is taken from the temporary outcome, so the returned value does not refer
    // back to it.
    return std::get<DetailedResults>(run(v, texts, options)).details;
}
// Same as above, with the worked example's own texts in its case's option order.
inline Details detailsOf(const worked::Example& example, const DetailOptions& options = {}) {
    const VariantCase& v = caseOf(example);
    return detailsOf(v, textsOf(v, example), options);
}

}  // namespace detailtest
