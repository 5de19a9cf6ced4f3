// Two variances: the F ratio of independent samples (larger variance on top,
// doubled upper tail) and Pitman's t for two variances of one sample.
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

namespace f = fields::variances;

// Caps the two-tailed p, since doubling a one-tailed value above .5 would exceed 1.
constexpr double kLargestP = 0.9999;

Results independentResults(const VariancesIndependentInputs& in) {
    // pf carries the F ratio and its two degrees of freedom in the order pageF gives them.
    const PageF pf = pageF(in);
    // Two-tailed: the one-tailed probability doubled, and kept a probability.
    double p =
        2 * ProbModule::fprob(pf.f, static_cast<double>(pf.df1), static_cast<double>(pf.df2));
    // Example: a one-tailed .6 doubles to 1.2 and is shown as .9999.
    if (p > kLargestP) p = kLargestP;
    // pDoubled marks that the reported p is twice a single tail.
    return makeResults(dfPair(pf.df1, pf.df2), pf.f, "F", p, /*pDoubled=*/true);
}

// Pitman's test: t = sqrt(N - 2) D / sqrt(4 V1 V2 (1 - r^2)), shown without
// its sign.
Results relatedResults(const VariancesRelatedInputs& in) {
    // Only |t| reaches tprob and the page; the signed value stays in the details block.
    const double t = std::fabs(signedPitmanT(in));
    // N = 2 passes the reader and gives 0 here; the details report that case as unavailable.
    const std::int64_t df = in.n - 2;
    return makeResults(std::to_string(df), t, "t", ProbModule::tprob(t, static_cast<double>(df)));
}

}  // namespace

Read<VariancesIndependentInputs> readVariancesIndependent(const Entries& e) {
    Checks checks(e);
    checks.filled(f::var1, "Please enter the variance of the 1st sample")
        .filled(f::var2, "Please enter the variance of the 2nd sample")
        .filled(f::n1, "Please enter the N of the 1st sample")
        .filled(f::n2, "Please enter the N of the 2nd sample");
    if (checks.failed()) return checks.refusal();

    // The variances are not range-checked here; the details test them for being positive.
    VariancesIndependentInputs in{readNumber(e.text(f::var1)), readCount(e.text(f::n1)),
                                  readNumber(e.text(f::var2)), readCount(e.text(f::n2))};

    checks.withinN(in.n1, 2, 9999, "N for each sample must range from 2-9999", f::n1)
        .withinN(in.n2, 2, 9999, "N for each sample must range from 2-9999", f::n2);
    if (checks.failed()) return checks.refusal();
    return in;
}

Read<VariancesRelatedInputs> readVariancesRelated(const Entries& e) {
    Checks checks(e);
    // On this page field n2 holds the correlation, as the messages and the reading below show.
    checks.filled(f::var1, "Please enter the variance of the 1st sample")
        .filled(f::var2, "Please enter the variance of the 2nd sample")
        .filled(f::n1, "Please enter the sample size")
        .filled(f::n2, "Please enter the correlation between the two samples");
    if (checks.failed()) return checks.refusal();

    VariancesRelatedInputs in{readNumber(e.text(f::var1)), readNumber(e.text(f::var2)),
                              readCount(e.text(f::n1)), readNumber(e.text(f::n2))};

    // r = ±1 passes this check; the details treat it as a separate unavailable case.
    checks.withinN(in.n, 2, 9999, "N must range from 2-9999", f::n1)
        .within(in.r, -1.0, 1.0, "Correlation must range from -1.00 thru +1.00", f::n2);
    if (checks.failed()) return checks.refusal();
    return in;
}

constexpr VariantFunctions variancesIndependent =
    variantFunctions<readVariancesIndependent, independentResults, variancesIndependentDetails>();
constexpr VariantFunctions variancesRelated =
    variantFunctions<readVariancesRelated, relatedResults, variancesRelatedDetails>();

}  // namespace calc
}  // namespace brevant
