// Two correlations: Fisher's z for independent samples, Williams's t for two
// correlations of one sample that share a variable.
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

namespace f = fields::correlations;

// Both tests divide by N - 3.
constexpr std::int64_t kMinN = 4;
constexpr std::int64_t kMaxN = 9999;
constexpr double kMaxR = 0.9999;

Results independentResults(const CorrelationsIndependentInputs& in) {
    const double z = pageZ(in);
    return makeResults(std::nullopt, z, "z", ProbModule::zprob(z));
}

Results relatedResults(const CorrelationsRelatedInputs& in) {
    const double t = pageT(in);
    const std::int64_t df = in.n - 3;
    return makeResults(std::to_string(df), t, "t", ProbModule::tprob(t, static_cast<double>(df)));
}

}  // namespace

// This page has no empty-field checks: an empty field reads as 0.
Read<CorrelationsIndependentInputs> readCorrelationsIndependent(const Entries& e) {
    CorrelationsIndependentInputs in{readNumber(e.text(f::r1)), readCount(e.text(f::n1)),
                                     readNumber(e.text(f::r2)), readCount(e.text(f::n2))};

    Checks checks(e);
    checks.withinN(in.n1, kMinN, kMaxN, "N for each sample must range from 4-9999", f::n1)
        .withinN(in.n2, kMinN, kMaxN, "N for each sample must range from 4-9999", f::n2)
        .within(in.r1, -kMaxR, kMaxR, "r for each sample must range from -.9999 to +.9999", f::r1)
        .within(in.r2, -kMaxR, kMaxR, "r for each sample must range from -.9999 to +.9999", f::r2);
    if (checks.failed()) return checks.refusal();
    return in;
}

// Related: r1 holds rab, r2 rbc, n2 rac and n1 the N.
Read<CorrelationsRelatedInputs> readCorrelationsRelated(const Entries& e) {
    CorrelationsRelatedInputs in{readNumber(e.text(f::r1)), readNumber(e.text(f::r2)),
                                 readNumber(e.text(f::n2)), readCount(e.text(f::n1))};

    Checks checks(e);
    checks.withinN(in.n, kMinN, kMaxN, "N must range from 4-9999", f::n1)
        .within(in.rab, -kMaxR, kMaxR, "r for each sample must range from -.9999 to +.9999", f::r1)
        .within(in.rbc, -kMaxR, kMaxR, "r for each sample must range from -.9999 to +.9999", f::r2)
        .within(in.rac, -1.0, 1.0, "Correlation must range from -1.00 thru +1.00", f::n2);
    if (checks.failed()) return checks.refusal();
    return in;
}

constexpr VariantFunctions correlationsIndependent =
    variantFunctions<readCorrelationsIndependent, independentResults,
                     correlationsIndependentDetails>();
constexpr VariantFunctions correlationsRelated =
    variantFunctions<readCorrelationsRelated, relatedResults, correlationsRelatedDetails>();

}  // namespace calc
}  // namespace brevant
