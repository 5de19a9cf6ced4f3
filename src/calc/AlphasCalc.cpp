// Coefficient alphas: Feldt's F for two independent samples (the larger
// 1 - alpha on top, doubled upper tail) and Feldt's t for two tests given to
// one sample.
#include <cmath>

#include "Calculations.h"
#include "Checks.h"
#include "NumberText.h"
#include "ProbModule.h"

namespace brevant {
namespace {

using detail::Checks;
using detail::makeResults;

constexpr double kMin = 0.0001;
constexpr double kMax = 0.9999;

Outcome independent(const Entries& e) {
    Checks checks(e);
    checks.filled("a1fld", "Please enter the coefficient alpha of the 1st Test")
        .filled("a2fld", "Please enter the coefficient alpha of the 2nd Test")
        .filled("n4fld1", "Please enter the N of the 1st sample")
        .filled("n4fld2", "Please enter the N of the 2nd sample");
    if (checks.failed()) return checks.refusal();

    const double a1 = readNumber(e.text("a1fld"));
    const double a2 = readNumber(e.text("a2fld"));
    const std::int64_t n1 = readCount(e.text("n4fld1"));
    const std::int64_t n2 = readCount(e.text("n4fld2"));

    checks.within(n1, 2, 9999, "N for each sample must range from 2-9999", "n4fld1")
        .within(n2, 2, 9999, "N for each sample must range from 2-9999", "n4fld2")
        .within(a1, kMin, kMax, "Coefficient alpha for each test must range from .0001 to .9999", "a1fld")
        .within(a2, kMin, kMax, "Coefficient alpha for each test must range from .0001 to .9999", "a2fld");
    if (checks.failed()) return checks.refusal();

    // The numerator df belong to the test whose 1 - alpha is the denominator.
    double f;
    std::int64_t dfA, dfB;
    if (a1 > a2) {
        f = (1 - a2) / (1 - a1); dfA = n1 - 1; dfB = n2 - 1;
    } else {
        f = (1 - a1) / (1 - a2); dfA = n2 - 1; dfB = n1 - 1;
    }
    double p = 2 * ProbModule::fprob(f, static_cast<double>(dfA), static_cast<double>(dfB));
    if (p > kMax) p = kMax;  // a doubled tail is still a probability
    return makeResults(detail::dfPair(dfA, dfB), f, "F", p, /*pDoubled=*/true);
}

Outcome related(const Entries& e) {
    Checks checks(e);
    checks.filled("a1fld", "Please enter the coefficient alpha of the 1st sample")
        .filled("a2fld", "Please enter the coefficient alpha of the 2nd sample")
        .filled("n4fld1", "Please enter the N of the 1st sample")
        .filled("n4fld2", "Please enter the correlation between the two tests");
    if (checks.failed()) return checks.refusal();

    const double a1 = readNumber(e.text("a1fld"));
    const double a2 = readNumber(e.text("a2fld"));
    const std::int64_t n = readCount(e.text("n4fld1"));
    const double r = readNumber(e.text("n4fld2"));

    checks.within(n, 2, 9999, "N for each sample must range from 2-9999", "n4fld1")
        .within(a1, kMin, kMax, "Coefficient alpha for each sample must range from .0001 to .9999", "a1fld")
        .within(a2, kMin, kMax, "Coefficient alpha for each sample must range from .0001 to .9999", "a2fld")
        .within(std::fabs(r), kMin, kMax, "Absolute value of correlation must range from .0001 to .9999", "n4fld2");
    if (checks.failed()) return checks.refusal();

    const double t = (a1 - a2) * std::sqrt(static_cast<double>(n - 2)) /
                     std::sqrt(4 * (1 - a1) * (1 - a2) * (1 - std::pow(r, 2)));
    const std::int64_t df = n - 2;
    return makeResults(std::to_string(df), t, "t",
                       ProbModule::tprob(t, static_cast<double>(df)));
}

}  // namespace

Outcome calculateAlphas(int variant, const Entries& entries) {
    return variant == variant::Related ? related(entries) : independent(entries);
}

}  // namespace brevant
