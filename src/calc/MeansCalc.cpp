// Student's t for two means: independent samples with the pooled variance,
// related samples with their correlation, one sample against a population.
#include <cmath>

#include "Calculations.h"
#include "Checks.h"
#include "Fields.h"
#include "NumberText.h"
#include "VariantFunctions.h"
#include "ProbModule.h"

namespace brevant {
namespace calc {
namespace {

namespace f = fields::means;

// The bounds every N check in this file uses. readCount saturates values beyond the 64-bit range,
// so even an absurdly long typed N still falls outside 2-9999 and is refused.
constexpr std::int64_t kMinN = 2;
constexpr std::int64_t kMaxN = 9999;

// Packs the statistic with its df, written as text for the page, and the probability that
// ProbModule::tprob gives for t at that df as a double.
Results tResults(double t, std::int64_t df) {
    return makeResults(std::to_string(df), t, "t", ProbModule::tprob(t, static_cast<double>(df)));
}

}  // namespace

// Two rounds of checks: every field must be filled before any is read, because readNumber reads an
// empty text as 0 and would pass it on unnoticed. Only then are the Ns range-checked. Means and
// SDs get no range check here; a negative or zero SD is left to meansIndependentDetails.
Read<MeansIndependentInputs> readMeansIndependent(const Entries& e) {
    Checks checks(e);
    checks.filled(f::m1, "Please enter the mean of the 1st sample")
        .filled(f::m2, "Please enter the mean of the 2nd sample")
        .filled(f::sd1, "Please enter the standard deviation of the 1st sample")
        .filled(f::sd2, "Please enter the standard deviation of the 2nd sample")
        .filled(f::n1, "Please enter the N of the 1st sample")
        .filled(f::n2, "Please enter the N of the 2nd sample");
    if (checks.failed()) return checks.refusal();

    // The readers are listed in the struct's field order (m1, sd1, n1, m2, sd2, n2), so reordering
    // either side silently swaps values.
    MeansIndependentInputs in{readNumber(e.text(f::m1)),  readNumber(e.text(f::sd1)),
                              readCount(e.text(f::n1)),   readNumber(e.text(f::m2)),
                              readNumber(e.text(f::sd2)), readCount(e.text(f::n2))};

    checks.withinN(in.n1, kMinN, kMaxN, "N for each sample must range from 2-9999", f::n1)
        .withinN(in.n2, kMinN, kMaxN, "N for each sample must range from 2-9999", f::n2);
    if (checks.failed()) return checks.refusal();
    return in;
}

// The related page reuses the field ids: f::n1 holds the number of pairs and f::n2 holds the
// correlation, so r is read from and reported against f::n2.
Read<MeansRelatedInputs> readMeansRelated(const Entries& e) {
    Checks checks(e);
    checks.filled(f::m1, "Please enter the mean of the 1st sample")
        .filled(f::m2, "Please enter the mean of the 2nd sample")
        .filled(f::sd1, "Please enter the standard deviation of the 1st sample")
        .filled(f::sd2, "Please enter the standard deviation of the 2nd sample")
        .filled(f::n1, "Please enter the N of the related sample")
        .filled(f::n2, "Please enter the correlation between Sample 1 and Sample 2");
    if (checks.failed()) return checks.refusal();

    // Struct order is m1, sd1, m2, sd2, n, r; the sixth value is the correlation, read as a plain
    // number, not a count.
    MeansRelatedInputs in{readNumber(e.text(f::m1)), readNumber(e.text(f::sd1)),
                          readNumber(e.text(f::m2)), readNumber(e.text(f::sd2)),
                          readCount(e.text(f::n1)),  readNumber(e.text(f::n2))};

    // r is only bounded here; whether the variance of the differences is positive is left to
    // meansRelatedDetails.
    checks.withinN(in.n, kMinN, kMaxN, "N of paired samples must range from 2-9999", f::n1)
        .within(in.r, -1.0, 1.0, "Correlation must range from -1.00 thru +1.00", f::n2);
    if (checks.failed()) return checks.refusal();
    return in;
}

// Only one sample: f::m2 holds the population mean, and the fields for a second SD and N are
// neither checked nor read.
Read<MeansSampleInputs> readMeansSample(const Entries& e) {
    Checks checks(e);
    checks.filled(f::m1, "Please enter the mean of the sample")
        .filled(f::m2, "Please enter the mean of the population")
        .filled(f::sd1, "Please enter the standard deviation of the sample")
        .filled(f::n1, "Please enter the N of the sample");
    if (checks.failed()) return checks.refusal();

    // Struct order is mean, sd, n, popMean.
    MeansSampleInputs in{readNumber(e.text(f::m1)), readNumber(e.text(f::sd1)),
                         readCount(e.text(f::n1)), readNumber(e.text(f::m2))};

    // Below two observations the test is undefined (df 0, or a division by 0).
    checks.withinN(in.n, kMinN, kMaxN, "N of the sample must range from 2-9999", f::n1);
    if (checks.failed()) return checks.refusal();
    return in;
}

namespace {

// Pooled df: n1 = 10 and n2 = 12 give df 20.
Results independentResults(const MeansIndependentInputs& in) {
    return tResults(pageT(in), in.n1 + in.n2 - 2);
}
// Both the related and the one-sample tests have df n - 1; the smallest accepted n, 2, gives df 1.
Results relatedResults(const MeansRelatedInputs& in) { return tResults(pageT(in), in.n - 1); }
Results sampleResults(const MeansSampleInputs& in) { return tResults(pageT(in), in.n - 1); }

}  // namespace

// Each table ties a variant's reader to its result and details functions, so the page's result and
// its details are computed from the inputs of one and the same read.
constexpr VariantFunctions meansIndependent =
    variantFunctions<readMeansIndependent, independentResults, meansIndependentDetails>();
constexpr VariantFunctions meansRelated =
    variantFunctions<readMeansRelated, relatedResults, meansRelatedDetails>();
constexpr VariantFunctions meansSamplePopulation =
    variantFunctions<readMeansSample, sampleResults, meansSampleDetails>();

}  // namespace calc
}  // namespace brevant
