// Proportions: two independent samples with the pooled proportion, or an
// observed proportion against an expected one.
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

namespace f = fields::proportions;

// Lower and upper limits passed to the range checks of every typed proportion below, matching the
// range their messages state.
constexpr double kMinP = 0.0001;
constexpr double kMaxP = 0.9999;

// Both variants report a z with no degrees of freedom and the probability ProbModule gives for
// that z. Only the pageZ overload chosen by the inputs' type differs between them.
Results zResults(double z) { return makeResults(std::nullopt, z, "z", ProbModule::zprob(z)); }
Results independentResults(const ProportionsIndependentInputs& in) { return zResults(pageZ(in)); }
Results observedResults(const ProportionsObservedInputs& in) { return zResults(pageZ(in)); }

}  // namespace

// Reads in two passes. First every field must be filled, and the reader returns the refusal before
// parsing anything. Only then are the texts turned into numbers and range-checked, so the range
// checks never see an empty entry.
Read<ProportionsIndependentInputs> readProportionsIndependent(const Entries& e) {
    Checks checks(e);
    checks.filled(f::p1, "Please enter the proportion of the 1st sample")
        .filled(f::p2, "Please enter the proportion of the 2nd sample")
        .filled(f::n1, "Please enter the N of the 1st sample")
        .filled(f::n2, "Please enter the N of the 2nd sample");
    if (checks.failed()) return checks.refusal();

    // The braces fill the struct by position, so this order must follow the members of
    // ProportionsIndependentInputs. The typed decimals of p1 and p2 are kept so that the details
    // can tell whether a proportion times N is a whole number of cases.
    ProportionsIndependentInputs in{readNumber(e.text(f::p1)),   readCount(e.text(f::n1)),
                                    readNumber(e.text(f::p2)),   readCount(e.text(f::n2)),
                                    readDecimals(e.text(f::p1)), readDecimals(e.text(f::p2))};

    // Each check names the field it concerns, so a refusal can point at the entry at fault. The N
    // values are tested as counts, the proportions as numbers.
    checks.withinN(in.n1, 2, 9999, "N for each sample must range from 2-9999", f::n1)
        .withinN(in.n2, 2, 9999, "N for each sample must range from 2-9999", f::n2)
        .within(in.p1, kMinP, kMaxP, "proportion for each sample must range from .0001 to .9999",
                f::p1)
        .within(in.p2, kMinP, kMaxP, "proportion for each sample must range from .0001 to .9999",
                f::p2);
    if (checks.failed()) return checks.refusal();
    return in;
}

// Observed-Expected: p1 holds the observed proportion, p2 the expected one,
// n1 the N.
Read<ProportionsObservedInputs> readProportionsObserved(const Entries& e) {
    Checks checks(e);
    checks.filled(f::p1, "Please enter the observed proportion")
        .filled(f::p2, "Please enter the Expected proportion")
        .filled(f::n1, "Please enter the total N of the observed proportion");
    if (checks.failed()) return checks.refusal();

    // Only the observed proportion's decimals are read, because the binomial block and the Bayes
    // factor rebuild a count from the observed proportion alone.
    ProportionsObservedInputs in{readNumber(e.text(f::p1)), readNumber(e.text(f::p2)),
                                 readCount(e.text(f::n1)), readDecimals(e.text(f::p1))};

    checks.withinN(in.n, 2, 9999, "N for observed proportion must range from 2-9999", f::n1)
        .within(in.observed, kMinP, kMaxP, "observed proportion must range from .0001 to .9999",
                f::p1)
        .within(in.expected, kMinP, kMaxP, "expected proportion must range from .0001 to .9999",
                f::p2);
    if (checks.failed()) return checks.refusal();
    return in;
}

// Binds the reader, the page result and the details into the two entry points that the variant
// table in Variants.cpp refers to.
constexpr VariantFunctions proportionsIndependent =
    variantFunctions<readProportionsIndependent, independentResults,
                     proportionsIndependentDetails>();
constexpr VariantFunctions proportionsObservedExpected =
    variantFunctions<readProportionsObserved, observedResults, proportionsObservedDetails>();

}  // namespace calc
}  // namespace brevant
