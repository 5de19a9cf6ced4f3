// Coefficient alphas: Feldt's F for two independent samples (the larger
// 1 - alpha on top, doubled upper tail) and Feldt's t for two tests given to
// one sample.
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

namespace f = fields::alphas;

// Bounds for each alpha and for the magnitude of the correlation; the upper one keeps 1 - alpha
// above zero for the ratios of the details.
constexpr double kMin = 0.0001;
constexpr double kMax = 0.9999;

Results independentResults(const AlphasIndependentInputs& in) {
    const PageF pf = pageF(in);
    double p =
        2 * ProbModule::fprob(pf.f, static_cast<double>(pf.df1), static_cast<double>(pf.df2));
    if (p > kMax) p = kMax;  // a doubled tail is still a probability
    return makeResults(dfPair(pf.df1, pf.df2), pf.f, "F", p, /*pDoubled=*/true);
}

Results relatedResults(const AlphasRelatedInputs& in) {
    const double t = pageT(in);
    // N = 30, for example, gives df 28.
    const std::int64_t df = in.n - 2;
    return makeResults(std::to_string(df), t, "t", ProbModule::tprob(t, static_cast<double>(df)));
}

}  // namespace

// Two passes: every entry must be filled before any is read as a number, and only then are the
// ranges checked; a failure in either pass returns the refusal and no inputs.
Read<AlphasIndependentInputs> readAlphasIndependent(const Entries& e) {
    Checks checks(e);
    checks.filled(f::a1, "Please enter the coefficient alpha of the 1st Test")
        .filled(f::a2, "Please enter the coefficient alpha of the 2nd Test")
        .filled(f::n1, "Please enter the N of the 1st sample")
        .filled(f::n2, "Please enter the N of the 2nd sample");
    if (checks.failed()) return checks.refusal();

    // The inputs keep the order a1, n1, a2, n2, not the order of the checks above.
    AlphasIndependentInputs in{readNumber(e.text(f::a1)), readCount(e.text(f::n1)),
                               readNumber(e.text(f::a2)), readCount(e.text(f::n2))};

    // N from 2 to 9999 for each sample, each alpha from .0001 to .9999.
    checks.withinN(in.n1, 2, 9999, "N for each sample must range from 2-9999", f::n1)
        .withinN(in.n2, 2, 9999, "N for each sample must range from 2-9999", f::n2)
        .within(in.a1, kMin, kMax, "Coefficient alpha for each test must range from .0001 to .9999",
                f::a1)
        .within(in.a2, kMin, kMax, "Coefficient alpha for each test must range from .0001 to .9999",
                f::a2);
    if (checks.failed()) return checks.refusal();
    return in;
}

// Related: n1 holds the N, n2 the correlation between the two tests.
Read<AlphasRelatedInputs> readAlphasRelated(const Entries& e) {
    Checks checks(e);
    checks.filled(f::a1, "Please enter the coefficient alpha of the 1st sample")
        .filled(f::a2, "Please enter the coefficient alpha of the 2nd sample")
        .filled(f::n1, "Please enter the N of the 1st sample")
        .filled(f::n2, "Please enter the correlation between the two tests");
    if (checks.failed()) return checks.refusal();

    // The order is a1, a2, N, r; the n2 entry is read as a plain number, since it holds the
    // correlation.
    AlphasRelatedInputs in{readNumber(e.text(f::a1)), readNumber(e.text(f::a2)),
                           readCount(e.text(f::n1)), readNumber(e.text(f::n2))};

    checks.withinN(in.n, 2, 9999, "N for each sample must range from 2-9999", f::n1)
        .within(in.a1, kMin, kMax,
                "Coefficient alpha for each sample must range from .0001 to .9999", f::a1)
        .within(in.a2, kMin, kMax,
                "Coefficient alpha for each sample must range from .0001 to .9999", f::a2)
        .within(std::fabs(in.r), kMin, kMax,
                "Absolute value of correlation must range from .0001 to .9999", f::n2);
    if (checks.failed()) return checks.refusal();
    return in;
}

// Each variant binds its reader, its results and its details into one table.
constexpr VariantFunctions alphasIndependent =
    variantFunctions<readAlphasIndependent, independentResults, alphasIndependentDetails>();
constexpr VariantFunctions alphasRelated =
    variantFunctions<readAlphasRelated, relatedResults, alphasRelatedDetails>();

}  // namespace calc
}  // namespace brevant
