/*
 * Keeps one static table of every variant of every test and answers lookups against it. Each
 * record ties a test word and a variant word to its page and number, its option fields, its block
 * titles, its evidence options and the two entry points made in the calc files. Lookups by page
 * and number, by words, by option or by field each scan that one vector. resolveVariant turns a
 * pair of command words into a record or into a message listing the valid words.
 * calculateWithDetails runs a record's detailed entry point, then puts the fields as read ahead of
 * the inputs the details added.
 */
#include "Variants.h"

#include <algorithm>
#include <stdexcept>

#include "Fields.h"
#include "NumberText.h"
#include "VariantFunctions.h"

namespace brevant {
namespace {

namespace fld = fields;

// Given to every correlation and proportion field and to the variants' r fields. Fields without it
// take the Field default for their characters.
constexpr Characters kSigned = Characters::SignedDecimal;

// ---- The fields of each variant, in option order -----------------------------

// clang-format off
constexpr Field kMeansIndependent[] = {
    {"m1", fld::means::m1, "mean of sample 1", "Mean, sample 1"},
    {"sd1", fld::means::sd1, "standard deviation of sample 1", "Standard deviation, sample 1"},
    {"n1", fld::means::n1, "N of sample 1", "N, sample 1", true},
    {"m2", fld::means::m2, "mean of sample 2", "Mean, sample 2"},
    {"sd2", fld::means::sd2, "standard deviation of sample 2", "Standard deviation, sample 2"},
    {"n2", fld::means::n2, "N of sample 2", "N, sample 2", true},
};
// clang-format on
// clang-format off
constexpr Field kMeansRelated[] = {
    {"m1", fld::means::m1, "mean of sample 1", "Mean, sample 1"},
    {"sd1", fld::means::sd1, "standard deviation of sample 1", "Standard deviation, sample 1"},
    {"m2", fld::means::m2, "mean of sample 2", "Mean, sample 2"},
    {"sd2", fld::means::sd2, "standard deviation of sample 2", "Standard deviation, sample 2"},
    {"n", fld::means::n1, "N, the number of pairs", "N of pairs", true},
    {"r", fld::means::n2, "correlation between sample 1 and sample 2",
     "Correlation between the samples", false, kSigned},
};
// clang-format on
// clang-format off
constexpr Field kMeansSamplePopulation[] = {
    {"mean", fld::means::m1, "mean of the sample", "Mean, sample"},
    {"sd", fld::means::sd1, "standard deviation of the sample", "Standard deviation, sample"},
    {"n", fld::means::n1, "N of the sample", "N, sample", true},
    {"pop-mean", fld::means::m2, "mean of the population", "Mean, population"},
};
// clang-format on
// clang-format off
constexpr Field kVariancesIndependent[] = {
    {"var1", fld::variances::var1, "variance of sample 1", "Variance, sample 1"},
    {"n1", fld::variances::n1, "N of sample 1", "N, sample 1", true},
    {"var2", fld::variances::var2, "variance of sample 2", "Variance, sample 2"},
    {"n2", fld::variances::n2, "N of sample 2", "N, sample 2", true},
};
// clang-format on
// clang-format off
constexpr Field kVariancesRelated[] = {
    {"var1", fld::variances::var1, "variance of the first measure", "Variance, measure 1"},
    {"var2", fld::variances::var2, "variance of the second measure", "Variance, measure 2"},
    {"n", fld::variances::n1, "N of the sample", "N", true},
    {"r", fld::variances::n2, "correlation between the two measures",
     "Correlation between the measures", false, kSigned},
};
// clang-format on
// clang-format off
constexpr Field kCorrelationsIndependent[] = {
    {"r1", fld::correlations::r1, "correlation in sample 1", "Correlation r, sample 1", false,
     kSigned},
    {"n1", fld::correlations::n1, "N of sample 1", "N, sample 1", true},
    {"r2", fld::correlations::r2, "correlation in sample 2", "Correlation r, sample 2", false,
     kSigned},
    {"n2", fld::correlations::n2, "N of sample 2", "N, sample 2", true},
};
// clang-format on
// clang-format off
constexpr Field kCorrelationsRelated[] = {
    {"rab", fld::correlations::r1, "correlation of variables a and b", "Correlation rab", false,
     kSigned},
    {"rbc", fld::correlations::r2, "correlation of variables b and c", "Correlation rbc", false,
     kSigned},
    {"rac", fld::correlations::n2, "correlation of variables a and c", "Correlation rac", false,
     kSigned},
    {"n", fld::correlations::n1, "N of the sample", "N", true},
};
// clang-format on
// clang-format off
constexpr Field kProportionsIndependent[] = {
    {"p1", fld::proportions::p1, "proportion in sample 1", "Proportion, sample 1", false,
     kSigned},
    {"n1", fld::proportions::n1, "N of sample 1", "N, sample 1", true},
    {"p2", fld::proportions::p2, "proportion in sample 2", "Proportion, sample 2", false,
     kSigned},
    // Read as a whole number, but its field takes a point.
    {"n2", fld::proportions::n2, "N of sample 2", "N, sample 2", true, Characters::Decimal},
};
// clang-format on
// clang-format off
constexpr Field kProportionsObservedExpected[] = {
    {"observed", fld::proportions::p1, "observed proportion", "Observed proportion", false,
     kSigned},
    {"expected", fld::proportions::p2, "expected proportion", "Expected proportion", false,
     kSigned},
    {"n", fld::proportions::n1, "N of the observed proportion", "N", true},
};
// clang-format on
// clang-format off
constexpr Field kAlphasIndependent[] = {
    {"a1", fld::alphas::a1, "coefficient alpha of test 1", "Alpha, test 1"},
    {"n1", fld::alphas::n1, "N of sample 1", "N, test 1", true},
    {"a2", fld::alphas::a2, "coefficient alpha of test 2", "Alpha, test 2"},
    {"n2", fld::alphas::n2, "N of sample 2", "N, test 2", true},
};
// clang-format on
// clang-format off
constexpr Field kAlphasRelated[] = {
    {"a1", fld::alphas::a1, "coefficient alpha of test 1", "Alpha, test 1"},
    {"a2", fld::alphas::a2, "coefficient alpha of test 2", "Alpha, test 2"},
    {"n", fld::alphas::n1, "N of the sample", "N", true},
    {"r", fld::alphas::n2, "correlation between the two tests", "Correlation between the tests",
     false, kSigned},
};
// clang-format on
// clang-format off
constexpr Field kAucsIndependent[] = {
    {"auc1", fld::aucs::auc1, "area under the curve of sample 1", "AUC, sample 1"},
    {"se1", fld::aucs::se1, "standard error of AUC 1", "Standard error, AUC 1"},
    {"auc2", fld::aucs::auc2, "area under the curve of sample 2", "AUC, sample 2"},
    {"se2", fld::aucs::se2, "standard error of AUC 2", "Standard error, AUC 2"},
};
// clang-format on
// clang-format off
constexpr Field kAucsRelated[] = {
    {"auc1", fld::aucs::auc1, "area under the curve of sample 1", "AUC, sample 1"},
    {"se1", fld::aucs::se1, "standard error of AUC 1", "Standard error, AUC 1"},
    {"auc2", fld::aucs::auc2, "area under the curve of sample 2", "AUC, sample 2"},
    {"se2", fld::aucs::se2, "standard error of AUC 2", "Standard error, AUC 2"},
    {"r", fld::aucs::r, "correlation between the two AUCs", "Correlation between the AUCs", false,
     kSigned},
};
// clang-format on

// ---- The titles of each variant's blocks -------------------------------------

namespace bk = blockKey;

// clang-format off
constexpr BlockTitle kMeansTitles[] = {
    {bk::exact, "Student's t"},
    {bk::meanDifference, "CI for the mean difference"},
    {bk::welch, "Welch's t"},
    {bk::cohensD, "Cohen's d"},
    {bk::hedgesG, "Hedges' g"},
    {bk::cohensDz, "Cohen's d_z"},
    {bk::cohensDav, "Cohen's d_av"},
    {bk::mean, "CI for the sample mean"},
    {bk::equivalence, "Equivalence test (TOST)"},
    {bk::bayesFactor, "JZS Bayes factor"},
};
// clang-format on
// clang-format off
constexpr BlockTitle kVariancesIndependentTitles[] = {
    {bk::exact, "F test"},
    {bk::varianceRatio, "F CI for the variance ratio"},
    {bk::equivalence, "Equivalence test (TOST)"},
};
// clang-format on
// clang-format off
constexpr BlockTitle kVariancesRelatedTitles[] = {
    {bk::exact, "Pitman-Morgan t"},
    {bk::varianceRatio, "Pitman-Morgan CI for the variance ratio"},
    {bk::equivalence, "Equivalence test (TOST)"},
};
// clang-format on
// clang-format off
constexpr BlockTitle kCorrelationsIndependentTitles[] = {
    {bk::exact, "Fisher's z"},
    {bk::r1, "Fisher CI for r1"},
    {bk::r2, "Fisher CI for r2"},
    {bk::cohensQ, "Cohen's q"},
    {bk::difference, "Zou's CI for r1 - r2"},
    {bk::equivalence, "Equivalence test (TOST)"},
};
// clang-format on
// clang-format off
constexpr BlockTitle kCorrelationsRelatedTitles[] = {
    {bk::exact, "Williams's t"},
    {bk::steiger, "Steiger's z"},
    {bk::hittner, "Hittner et al.'s z"},
    {bk::meng, "Meng et al.'s z"},
    {bk::rab, "Fisher CI for rab"},
    {bk::rbc, "Fisher CI for rbc"},
    {bk::difference, "Zou's CI for rab - rbc"},
    {bk::equivalence, "Equivalence test (TOST)"},
};
// clang-format on
// clang-format off
constexpr BlockTitle kProportionsIndependentTitles[] = {
    {bk::exact, "z test with the pooled proportion"},
    {bk::p1, "Wilson CI for p1"},
    {bk::p2, "Wilson CI for p2"},
    {bk::difference, "Newcombe's CI"},
    {bk::cohensH, "Cohen's h"},
    {bk::equivalence, "Equivalence test (TOST)"},
    {bk::bayesFactor, "Bayes factor with uniform priors"},
};
// clang-format on
// clang-format off
constexpr BlockTitle kProportionsObservedTitles[] = {
    {bk::exact, "z score test"},
    {bk::observed, "Wilson CI for the observed proportion"},
    {bk::difference, "Wilson CI for observed - expected"},
    {bk::cohensH, "Cohen's h"},
    {bk::binomial, "Exact binomial test"},
    {bk::equivalence, "Equivalence test (TOST)"},
    {bk::bayesFactor, "Bayes factor with uniform priors"},
};
// clang-format on
// clang-format off
constexpr BlockTitle kAlphasIndependentTitles[] = {
    {bk::exact, "Feldt's F"},
    {bk::a1, "Feldt CI for alpha 1"},
    {bk::a2, "Feldt CI for alpha 2"},
    {bk::difference, "Zou's CI for alpha 1 - alpha 2"},
    {bk::ratio, "F CI for (1 - a1)/(1 - a2)"},
    {bk::equivalence, "Equivalence test (TOST)"},
};
// clang-format on
// clang-format off
constexpr BlockTitle kAlphasRelatedTitles[] = {
    {bk::exact, "Feldt's t"},
    {bk::a1, "Feldt CI for alpha 1"},
    {bk::a2, "Feldt CI for alpha 2"},
    {bk::ratio, "Pitman-Morgan CI for (1 - a1)/(1 - a2)"},
    {bk::equivalence, "Equivalence test (TOST)"},
};
// clang-format on
// clang-format off
constexpr BlockTitle kAucsTitles[] = {
    {bk::exact, "Hanley-McNeil z"},
    {bk::difference, "Wald CI for AUC1 - AUC2"},
    {bk::equivalence, "Equivalence test (TOST)"},
};
// clang-format on

// ---- The records ---------------------------------------------------------------

constexpr int kIndependent = variant::Independent;
// Short names for the variant numbers shared by most pages. The sample-population and
// observed-expected records name their variant numbers directly.
constexpr int kRelated = variant::Related;

// The options of the equivalence test and the Bayes factor: Means takes
// bounds on d and the JZS Bayes factor with its prior scale, Proportions a
// Bayes factor with fixed uniform priors, the others bounds alone, each on
// the scale of its test.
constexpr EvidenceTaken kMeansEvidence{
    .standardizedBounds = true, .bayesFactor = true, .priorScale = true};
// Proportions take a Bayes factor with no prior scale, and bounds on the difference scale.
constexpr EvidenceTaken kProportionsEvidence{.bayesFactor = true, .boundsScale = "difference"};
// The bounds-only option sets differ only in the scale word shown for the bounds of each test.
constexpr EvidenceTaken kRatioBounds{.boundsScale = "ratio"};
constexpr EvidenceTaken kFisherZBounds{.boundsScale = "Fisher z"};
constexpr EvidenceTaken kDifferenceBounds{.boundsScale = "difference"};

// Built on first call as a function-local static, which C++ initialises once, and never changed
// afterwards. The spans and pointers that the lookups below return therefore stay valid for the
// rest of the program.
const std::vector<Variant>& table() {
    using namespace calc;
    // Records of one test must stay next to each other, because variantsOf takes only the first
    // run of a page. Within a test, this order is the order variantWords lists the words in.
    static const std::vector<Variant> variants = {
        {"means", "independent", Test::Means, kIndependent, "Means", "Independent samples",
         kMeansIndependent, meansIndependent.calculate, meansIndependent.detailed,
         "mean 1 > mean 2", "mean 1 < mean 2", kMeansTitles, true, false, kMeansEvidence},
        {"means", "related", Test::Means, kRelated, "Means", "Related samples", kMeansRelated,
         meansRelated.calculate, meansRelated.detailed, "mean 1 > mean 2", "mean 1 < mean 2",
         kMeansTitles, true, false, kMeansEvidence},
        {"means", "sample-population", Test::Means, variant::SamplePopulation, "Means",
         "Sample/Population", kMeansSamplePopulation, meansSamplePopulation.calculate,
         meansSamplePopulation.detailed, "sample mean > population mean",
         "sample mean < population mean", kMeansTitles, true, false, kMeansEvidence},
        {"variances", "independent", Test::Variances, kIndependent, "Variances",
         "Independent samples", kVariancesIndependent, variancesIndependent.calculate,
         variancesIndependent.detailed, "variance 1 > variance 2", "variance 1 < variance 2",
         kVariancesIndependentTitles, true, false, kRatioBounds},
        {"variances", "related", Test::Variances, kRelated, "Variances", "Related samples",
         kVariancesRelated, variancesRelated.calculate, variancesRelated.detailed,
         "variance 1 > variance 2", "variance 1 < variance 2", kVariancesRelatedTitles, true, false,
         kRatioBounds},
        {"correlations", "independent", Test::Correlations, kIndependent, "Correlations",
         "Independent correlations", kCorrelationsIndependent, correlationsIndependent.calculate,
         correlationsIndependent.detailed, "r1 > r2", "r1 < r2", kCorrelationsIndependentTitles,
         true, false, kFisherZBounds},
        {"correlations", "related", Test::Correlations, kRelated, "Correlations",
         "Related correlations", kCorrelationsRelated, correlationsRelated.calculate,
         correlationsRelated.detailed, "rab > rbc", "rab < rbc", kCorrelationsRelatedTitles, true,
         false, kFisherZBounds},
        {"proportions", "independent", Test::Proportions, kIndependent, "Proportions",
         "Independent samples", kProportionsIndependent, proportionsIndependent.calculate,
         proportionsIndependent.detailed, "p1 > p2", "p1 < p2", kProportionsIndependentTitles, true,
         false, kProportionsEvidence},
        {"proportions", "observed-expected", Test::Proportions, variant::ObservedExpected,
         "Proportions", "Observed-Expected", kProportionsObservedExpected,
         proportionsObservedExpected.calculate, proportionsObservedExpected.detailed,
         "observed > expected", "observed < expected", kProportionsObservedTitles, true, false,
         kProportionsEvidence},
        {"alphas", "independent", Test::Alphas, kIndependent, "Alphas", "Independent samples",
         kAlphasIndependent, alphasIndependent.calculate, alphasIndependent.detailed,
         "alpha 1 > alpha 2", "alpha 1 < alpha 2", kAlphasIndependentTitles, false, true,
         kRatioBounds},
        {"alphas", "related", Test::Alphas, kRelated, "Alphas", "Related samples", kAlphasRelated,
         alphasRelated.calculate, alphasRelated.detailed, "alpha 1 > alpha 2", "alpha 1 < alpha 2",
         kAlphasRelatedTitles, false, true, kRatioBounds},
        {"aucs", "independent", Test::Aucs, kIndependent, "AUCs", "Independent samples",
         kAucsIndependent, aucsIndependent.calculate, aucsIndependent.detailed, "AUC 1 > AUC 2",
         "AUC 1 < AUC 2", kAucsTitles, true, false, kDifferenceBounds},
        {"aucs", "related", Test::Aucs, kRelated, "AUCs", "Related samples", kAucsRelated,
         aucsRelated.calculate, aucsRelated.detailed, "AUC 1 > AUC 2", "AUC 1 < AUC 2", kAucsTitles,
         true, false, kDifferenceBounds},
    };
    return variants;
}

// The known test words. resolveVariant checks against them before it looks for a record, and its
// message repeats them, so a new test needs its word in both places as well as its records.
constexpr std::string_view kTestWords[] = {"means",       "variances", "correlations",
                                           "proportions", "alphas",    "aucs"};

}  // namespace

// Linear search over a few fields by option name. Returns nullptr when no option has that name.
const Field* Variant::option(std::string_view name) const {
    for (const Field& f : options)
        if (f.name == name) return &f;
    return nullptr;
}

// Matches on the entry field a Field reads from rather than on its option name.
const Field* Variant::optionForField(std::string_view fieldName) const {
    for (const Field& f : options)
        if (f.field == fieldName) return &f;
    return nullptr;
}

// Falls back to the field name itself when no option reads that field, so callers always get a
// name to show.
std::string_view Variant::optionNameFor(std::string_view fieldName) const {
    const Field* f = optionForField(fieldName);
    return f ? f->name : fieldName;
}

// Joins the page name and the variant's words with a comma and a space.
std::string Variant::heading() const { return std::string(pageName) + ", " + std::string(words); }

// A block with no title in the variant's list is shown under its key.
std::string Variant::title(std::string_view block) const {
    for (const BlockTitle& t : titles)
        if (t.block == block) return std::string(t.title);
    return std::string(block);
}

// A span over the static vector, valid for the program's lifetime.
std::span<const Variant> allVariants() { return table(); }

// Relies on one contiguous run per page in table(). A page with no records leaves first and last
// both at end, which gives an empty span.
std::span<const Variant> variantsOf(Test page) {
    const auto all = allVariants();
    const auto first =
        std::find_if(all.begin(), all.end(), [&](const Variant& v) { return v.page == page; });
    // The search for the end starts at first, so it stops at the first record that belongs to
    // another page.
    const auto last =
        std::find_if(first, all.end(), [&](const Variant& v) { return v.page != page; });
    return {first, last};
}

// number is the record's variant number, such as kRelated, and not its position in the span.
const Variant& variantOf(Test page, int number) {
    for (const Variant& v : variantsOf(page))
        if (v.number == number) return v;
    // An unknown number throws rather than returning a pointer the caller must test.
    throw std::invalid_argument("no such variant on this page");
}

// Matches both words exactly, case included; returns nullptr when none match.
const Variant* findVariant(std::string_view test, std::string_view variantWord) {
    for (const Variant& v : allVariants())
        if (v.test == test && v.variant == variantWord) return &v;
    return nullptr;
}

std::span<const std::string_view> testWords() { return kTestWords; }

// Lists a test's variant words in table order, joined by commas with "or" before the last.
// Example: means gives "independent, related or sample-population".
std::string variantWords(std::string_view test) {
    std::vector<std::string_view> names;
    for (const Variant& v : allVariants())
        if (v.test == test) names.push_back(v.variant);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Example: with three names, i = 1 adds ", " and i = 2 adds " or "; with two names only "
        // or " is added.
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

// Checks in order: an empty test, an unknown test, an empty variant word, then an unknown variant
// word. Each failure returns a message naming the valid words instead of a record.
std::variant<const Variant*, std::string> resolveVariant(std::string_view test,
                                                         std::string_view variantWord) {
    if (test.empty()) return std::string("no test given");
    // Checking the test word first means an unknown test gets the list of tests rather than an
    // empty list of variants.
    if (std::find(std::begin(kTestWords), std::end(kTestWords), test) == std::end(kTestWords))
        return "unknown test " + inQuotes(test) +
               "; the tests are means, variances, correlations, proportions, alphas and aucs";
    if (variantWord.empty())
        return "no variant given for " + std::string(test) + ": " + variantWords(test);
    if (const Variant* v = findVariant(test, variantWord)) return v;
    return "unknown variant " + inQuotes(variantWord) + " for " + std::string(test) +
           "; its variants are " + variantWords(test);
}

// Reads each option field again, in option order, for the report. Count fields go through
// readCount and are widened to double, so that a count shows as a whole number.
std::vector<ReadInput> readInputs(const Variant& variant, const Entries& entries) {
    std::vector<ReadInput> inputs;
    for (const Field& f : variant.options) {
        const std::string_view text = entries.text(f.field);
        const double value = f.count ? static_cast<double>(readCount(text)) : readNumber(text);
        inputs.push_back({f.name, value, f.count, f.words});
    }
    return inputs;
}

// The page result alone; a refusal comes back inside the Outcome.
Outcome calculate(const Variant& variant, const Entries& entries) {
    return variant.calculate(entries);
}

DetailedOutcome calculateWithDetails(const Variant& variant, const Entries& entries,
                                     const DetailOptions& options) {
    // A refusal passes through untouched; only a successful result gets the list of inputs.
    DetailedOutcome outcome = variant.detailed(entries, options);
    if (auto* detailed = std::get_if<DetailedResults>(&outcome)) {
        // The fields as read come first, then what the details read of their
        // own (the numbers of items).
        std::vector<ReadInput> inputs = readInputs(variant, entries);
        // The details' own inputs go after the fields, and the combined list then replaces them.
        inputs.insert(inputs.end(), detailed->details.inputs.begin(),
                      detailed->details.inputs.end());
        detailed->details.inputs = std::move(inputs);
    }
    return outcome;
}

}  // namespace brevant
