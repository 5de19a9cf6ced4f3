// The equivalence test of the details: two one-sided tests (TOST; Schuirmann
// 1987) against bounds the user gives, with the 90% interval that matches
// them (Westlake 1981), and the Bayes factor block beside it. Each variant's
// addEvidence (beside its details) names its test and gives the two one-sided
// tests at the bounds; this engine reads and checks the bounds, builds the
// equivalence block and appends the report clauses. Each one-sided test is
// the variant's test moved to a null value at a bound:
//   p_lower tests H0: theta <= low (upper tail of a statistic that grows
//   with theta), p_upper tests H0: theta >= high (lower tail);
// the TOST p is the larger, below .05 exactly when the 90% interval lies
// inside (low, high).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <variant>

#include "Details.h"

namespace brevant::calc::tost {

// The scale of the bounds, which decides how they are read and checked.
enum class Scale { Difference, Ratio, ProportionDifference, ObservedMinusExpected };

struct Bounds {
    double low, high;
};

// The two one-sided tests and the 90% interval; a field left NaN is null.
struct Tost {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    double statLower = kNaN, pLower = kNaN, statUpper = kNaN, pUpper = kNaN;
    double df = kNaN, df1 = kNaN, df2 = kNaN;
    double estimate = kNaN, ciLower = kNaN, ciUpper = kNaN;
    std::string_view why = {};  // why some field is null, when one is
};

// What the variant's test is called in the block and the report, and what
// kind of statistic it has.
struct TestName {
    std::string_view test, scale, label;
    BlockKind kind;
    bool welchDf = false;
    bool boundedByOne = false;  // report numbers without a leading zero
};

// The tests at the bounds, or why there are none.
using Compute = std::function<std::variant<Tost, std::string_view>(Bounds)>;

// What a variant gives the engine.
struct EvidencePlan {
    TestName name;
    Scale scale = Scale::Difference;
    double expected = 0;  // the expected proportion (ObservedMinusExpected)
    Compute compute;
    // Bayes factor: absent when the variant has none.
    std::function<DetailBlock()> bayes;
    bool uniformPriors = false;
};

// Appends the equivalence and bayes_factor blocks that the options ask for,
// and their clauses to the report.
void append(Details& details, const DetailOptions& options, const EvidencePlan& plan);

// The t quantile of the 90% limits, .95, to 12 significant digits.
double t95(double df);

// Two one-sided tests from their statistics and p's.
Tost tests(double statLower, double pLower, double statUpper, double pUpper);
// Tails of a statistic at the two bounds: the upper tail at the lower bound,
// the lower tail at the upper bound.
Tost tTost(double tLow, double tHigh, double df);
Tost zTost(double zLow, double zHigh);
// The exact noncentral-t TOST on standardized bounds: t observed on df,
// noncentrality bound x sqrt(nEff); the 90% interval of the noncentrality
// times `toD` (Wellek 2010; Berger & Hsu 1996).
std::variant<Tost, std::string_view> nctTost(double t, double df, double nEff, double toD,
                                             double estimate, Bounds b);
// The Pitman-Morgan t of a ratio of two dependent variances v1/v2 at each
// bound (variances, and 1 - alphas by Feldt 1980).
std::variant<Tost, std::string_view> pitmanMorganTost(double v1, double v2, double r,
                                                      std::int64_t n, Bounds b);
// F at a ratio: ratio/rho0 ~ F(a, b).
std::variant<Tost, std::string_view> fTost(double ratio, double a, double b, Bounds bounds);
// A Wald-type z: (estimate - bound)/se, interval estimate -+ z.95 se.
Tost waldTost(double estimate, double se, Bounds b);

// The JZS block of a t test of means.
std::function<DetailBlock()> jzsBlock(double t, double n, double nu, double r);

}  // namespace brevant::calc::tost
