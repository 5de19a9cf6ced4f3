#include "Details.h"

#include <cmath>

#include "DetailsCommon.h"
#include "Evidence.h"
#include "PageInputs.h"

namespace brevant {

bool DetailBlock::complete() const {
    // An alpha interval without a number of items is complete: its items
    // field is null because none was given.
    for (const DetailField& f : fields)
        if (!f.value && f.text.empty() && f.name != "items") return false;
    return true;
}

bool DetailBlock::unavailable() const {
    for (const DetailField& f : fields)
        if (f.value || !f.text.empty()) return false;
    return true;
}

const DetailField* DetailBlock::field(std::string_view fieldName) const {
    for (const DetailField& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

std::optional<double> DetailBlock::value(std::string_view fieldName) const {
    const DetailField* f = field(fieldName);
    return f ? f->value : std::nullopt;
}

const DetailBlock* Details::block(std::string_view blockName) const {
    for (const DetailBlock& b : blocks)
        if (b.name == blockName) return &b;
    return nullptr;
}

DetailedOutcome calculateWithDetails(Test test, int variant, const Entries& entries,
                                     const DetailOptions& options) {
    switch (test) {
    case Test::Means: return detail::detailedMeans(variant, entries, options);
    case Test::Variances: return detail::detailedVariances(variant, entries, options);
    case Test::Correlations: return detail::detailedCorrelations(variant, entries, options);
    case Test::Proportions: return detail::detailedProportions(variant, entries, options);
    case Test::Alphas: return detail::detailedAlphas(variant, entries, options);
    case Test::Aucs: return detail::detailedAucs(variant, entries, options);
    }
    return detail::detailedMeans(variant, entries, options);
}

std::string formatDetailValue(const DetailField& field) {
    if (field.format == ValueFormat::Label || field.format == ValueFormat::Sentence)
        return field.text.empty() ? "null" : field.text;
    if (!field.value) return "null";
    const double v = *field.value;
    switch (field.format) {
    case ValueFormat::Probability: {
        if (v < 0.00005) return "<.0001";
        const std::string s = detail::fixedText(v, 4);
        return s[0] == '0' ? s.substr(1) : s;  // "1.0000" keeps its digit
    }
    case ValueFormat::Statistic: return detail::fixedText(v, 3);
    case ValueFormat::Integer: return detail::fixedText(v, 0);
    case ValueFormat::WelchDf: return detail::fixedText(v, 2);
    case ValueFormat::Number: return detail::fixedText(v, 4);
    case ValueFormat::BayesFactor: return detail::bayesFactorText(v);
    case ValueFormat::YesNo: return v != 0 ? "yes" : "no";
    case ValueFormat::Label:
    case ValueFormat::Sentence: break;
    }
    return detail::fixedText(v, 4);
}

std::string detailLine(const DetailBlock& block) {
    std::string line(block.name);
    if (block.unavailable()) return line + " unavailable: " + block.reason;
    for (const DetailField& f : block.fields) {
        if (f.format == ValueFormat::Sentence) continue;  // JSON only
        line += ' ';
        line += f.name;
        line += '=';
        line += formatDetailValue(f);
    }
    if (!block.reason.empty()) line += " (" + block.reason + ")";
    return line;
}

std::string reportLine(const Details& details) {
    if (details.report) return "report " + *details.report;
    return "report unavailable: " + details.reportReason;
}

namespace {

struct Title {
    Test test;
    int variant;  // 0: every variant of the test
    std::string_view block;
    std::string_view title;
};

constexpr int kAny = 0;

constexpr Title kTitles[] = {
    {Test::Means, kAny, "exact", "Student's t"},
    {Test::Means, kAny, "mean_difference", "CI for the mean difference"},
    {Test::Means, kAny, "welch", "Welch's t"},
    {Test::Means, kAny, "cohens_d", "Cohen's d"},
    {Test::Means, kAny, "hedges_g", "Hedges' g"},
    {Test::Means, kAny, "cohens_dz", "Cohen's d_z"},
    {Test::Means, kAny, "cohens_dav", "Cohen's d_av"},
    {Test::Means, kAny, "mean", "CI for the sample mean"},
    {Test::Variances, variant::Independent, "exact", "F test"},
    {Test::Variances, variant::Independent, "variance_ratio", "F CI for the variance ratio"},
    {Test::Variances, variant::Related, "exact", "Pitman-Morgan t"},
    {Test::Variances, variant::Related, "variance_ratio", "Pitman-Morgan CI for the variance ratio"},
    {Test::Correlations, variant::Independent, "exact", "Fisher's z"},
    {Test::Correlations, variant::Independent, "r1", "Fisher CI for r1"},
    {Test::Correlations, variant::Independent, "r2", "Fisher CI for r2"},
    {Test::Correlations, variant::Independent, "cohens_q", "Cohen's q"},
    {Test::Correlations, variant::Independent, "difference", "Zou's CI for r1 - r2"},
    {Test::Correlations, variant::Related, "exact", "Williams's t"},
    {Test::Correlations, variant::Related, "steiger", "Steiger's z"},
    {Test::Correlations, variant::Related, "hittner", "Hittner et al.'s z"},
    {Test::Correlations, variant::Related, "meng", "Meng et al.'s z"},
    {Test::Correlations, variant::Related, "rab", "Fisher CI for rab"},
    {Test::Correlations, variant::Related, "rbc", "Fisher CI for rbc"},
    {Test::Correlations, variant::Related, "difference", "Zou's CI for rab - rbc"},
    {Test::Proportions, variant::Independent, "exact", "z test with the pooled proportion"},
    {Test::Proportions, variant::Independent, "p1", "Wilson CI for p1"},
    {Test::Proportions, variant::Independent, "p2", "Wilson CI for p2"},
    {Test::Proportions, variant::Independent, "difference", "Newcombe's CI"},
    {Test::Proportions, kAny, "cohens_h", "Cohen's h"},
    {Test::Proportions, variant::ObservedExpected, "exact", "z score test"},
    {Test::Proportions, variant::ObservedExpected, "observed", "Wilson CI for the observed proportion"},
    {Test::Proportions, variant::ObservedExpected, "difference", "Wilson CI for observed - expected"},
    {Test::Proportions, variant::ObservedExpected, "binomial", "Exact binomial test"},
    {Test::Alphas, variant::Independent, "exact", "Feldt's F"},
    {Test::Alphas, variant::Related, "exact", "Feldt's t"},
    {Test::Alphas, kAny, "a1", "Feldt CI for alpha 1"},
    {Test::Alphas, kAny, "a2", "Feldt CI for alpha 2"},
    {Test::Alphas, variant::Independent, "difference", "Zou's CI for alpha 1 - alpha 2"},
    {Test::Alphas, variant::Independent, "ratio", "F CI for (1 - a1)/(1 - a2)"},
    {Test::Alphas, variant::Related, "ratio", "Pitman-Morgan CI for (1 - a1)/(1 - a2)"},
    {Test::Aucs, kAny, "exact", "Hanley-McNeil z"},
    {Test::Aucs, kAny, "difference", "Wald CI for AUC1 - AUC2"},
    {Test::Means, kAny, "equivalence", "Equivalence test (TOST)"},
    {Test::Variances, kAny, "equivalence", "Equivalence test (TOST)"},
    {Test::Correlations, kAny, "equivalence", "Equivalence test (TOST)"},
    {Test::Proportions, kAny, "equivalence", "Equivalence test (TOST)"},
    {Test::Alphas, kAny, "equivalence", "Equivalence test (TOST)"},
    {Test::Aucs, kAny, "equivalence", "Equivalence test (TOST)"},
    {Test::Means, kAny, "bayes_factor", "JZS Bayes factor"},
    {Test::Proportions, kAny, "bayes_factor", "Bayes factor with uniform priors"},
};

}  // namespace

std::string blockTitle(Test test, int variant, std::string_view block) {
    for (const Title& t : kTitles)
        if (t.test == test && (t.variant == kAny || t.variant == variant) && t.block == block)
            return std::string(t.title);
    return std::string(block);
}

}  // namespace brevant
