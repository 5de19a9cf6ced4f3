// Two variances: the F ratio of independent samples (larger variance on top,
// doubled upper tail) and Pitman's t for two variances of one sample.
#include <algorithm>
#include <cmath>

#include "Calculations.h"
#include "Checks.h"
#include "NumberText.h"
#include "ProbModule.h"

namespace brevant {
namespace {

using detail::Checks;
using detail::makeResults;

constexpr double kLargestP = 0.9999;

Outcome independent(const Entries& e) {
    Checks checks(e);
    checks.filled("var1Fld", "Please enter the variance of the 1st sample")
        .filled("var2Fld", "Please enter the variance of the 2nd sample")
        .filled("n1fld1", "Please enter the N of the 1st sample")
        .filled("n2fld1", "Please enter the N of the 2nd sample");
    if (checks.failed()) return checks.refusal();

    const double v1 = readNumber(e.text("var1Fld"));
    const double v2 = readNumber(e.text("var2Fld"));
    const std::int64_t n1 = readCount(e.text("n1fld1"));
    const std::int64_t n2 = readCount(e.text("n2fld1"));

    checks.within(n1, 2, 9999, "N for each sample must range from 2-9999", "n1fld1")
        .within(n2, 2, 9999, "N for each sample must range from 2-9999", "n2fld1");
    if (checks.failed()) return checks.refusal();

    // The sample whose variance is on top gives the first df.
    double f;
    std::int64_t df1, df2;
    if (v1 > v2) {
        f = v1 / v2; df1 = n1 - 1; df2 = n2 - 1;
    } else {
        f = v2 / v1; df1 = n2 - 1; df2 = n1 - 1;
    }
    // Two-tailed: the one-tailed probability doubled, and kept a probability.
    double p = 2 * ProbModule::fprob(f, static_cast<double>(df1), static_cast<double>(df2));
    if (p > kLargestP) p = kLargestP;
    return makeResults(detail::dfPair(df1, df2), f, "F", p, /*pDoubled=*/true);
}

Outcome related(const Entries& e) {
    Checks checks(e);
    checks.filled("var1Fld", "Please enter the variance of the 1st sample")
        .filled("var2Fld", "Please enter the variance of the 2nd sample")
        .filled("n1fld1", "Please enter the sample size")
        .filled("n2fld1", "Please enter the correlation between the two samples");
    if (checks.failed()) return checks.refusal();

    const double v1 = readNumber(e.text("var1Fld"));
    const double v2 = readNumber(e.text("var2Fld"));
    const std::int64_t n = readCount(e.text("n1fld1"));
    const double r = readNumber(e.text("n2fld1"));

    checks.within(n, 2, 9999, "N must range from 2-9999", "n1fld1")
        .within(r, -1.0, 1.0, "Correlation must range from -1.00 thru +1.00", "n2fld1");
    if (checks.failed()) return checks.refusal();

    // Pitman's test: t = sqrt(N - 2) D / sqrt(4 V1 V2 (1 - r^2)).
    const double d = v1 > v2 ? v1 - v2 : v2 - v1;
    const double t = std::sqrt(static_cast<double>(n - 2)) * d /
                     std::sqrt(4 * v1 * v2 * (1 - std::pow(r, 2)));
    const std::int64_t df = n - 2;
    return makeResults(std::to_string(df), t, "t",
                       ProbModule::tprob(t, static_cast<double>(df)));
}

}  // namespace

Outcome calculateVariances(int variant, const Entries& entries) {
    return variant == variant::Related ? related(entries) : independent(entries);
}

}  // namespace brevant
