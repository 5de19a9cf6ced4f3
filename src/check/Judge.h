// Judging a reported test: the p its printed statistic gives, the range of p
// that the statistic's rounding allows, and whether the reported p fits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Found.h"

namespace brevant::check {

enum class Verdict { Consistent, Inconsistent, DecisionInconsistent };
enum class Tail { Two, One, Upper };

struct TestRecord {
    FoundTest found;
    double p = 0, pMin = 0, pMax = 0;  // as used: one-sided when tail is One
    Tail tail = Tail::Two;
    Verdict verdict = Verdict::Consistent;
    std::vector<std::string> notes;     // fixed texts, in their fixed order
    std::optional<std::string> report;  // absent for a statistic compared with < or >
    // t, z with "=": the one-sided p of each direction at the printed value.
    std::optional<double> pGreater, pLess;
    // r with "=" and a whole df >= 2: Fisher's 95% interval.
    std::optional<double> ciLower, ciUpper;
    // a chi-square with N and "=": Cohen's w.
    std::optional<double> w;
};

namespace note {
inline constexpr const char* pZero = "p = .000: p is never 0; APA style writes p < .001";
inline constexpr const char* oneSided = "p checked as one-sided (named in the sentence)";
inline constexpr const char* oneSidedUnnamed =
    "consistent with a one-sided test, but none is named";
}  // namespace note

// The p of a family at a statistic value x: two-sided for t, z and r (r
// through t on df[0] degrees of freedom), the upper tail for F, chi-square
// and Q. Each tail is computed directly.
double pOf(Family family, double x, const std::vector<double>& df);

// The closed interval a printed number stands for, from its decimal text
// (the ends correctly rounded from the exact decimals): signed.
struct Range {
    double lower, upper;
};
Range printedRange(const PrintedNumber& n);
// Its value, correctly rounded.
double printedValue(const PrintedNumber& n);

// The verdict of a found test at alpha; absent where no p could be computed.
std::optional<TestRecord> judge(FoundTest found, double alpha);

}  // namespace brevant::check
