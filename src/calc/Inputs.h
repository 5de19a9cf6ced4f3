// The inputs of each variant as its page reads and checks them, shared by
// the page's result, its details, the equivalence test, the Bayes factor and
// the plan. Each variant has
//   read<Variant>(entries)     the one reading and check sequence: a refusal,
//                              or the inputs as read;
//   <variant>Details(inputs)   the details, from the very same inputs;
// and the page's statistic is one function of the inputs, used by the page's
// result and its details alike.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

#include "Calculations.h"
#include "Details.h"

namespace brevant::calc {

template <typename In>
using Read = std::variant<Refusal, In>;

// ---- Means ----------------------------------------------------------------

struct MeansIndependentInputs {
    double m1, sd1;
    std::int64_t n1;
    double m2, sd2;
    std::int64_t n2;
};
struct MeansRelatedInputs {
    double m1, sd1, m2, sd2;
    std::int64_t n;
    double r;
};
struct MeansSampleInputs {
    double mean, sd;
    std::int64_t n;
    double popMean;
};

// t = d / sqrt(V W), V the pooled variance, W = 1/n1 + 1/n2.
inline double pooledVariance(const MeansIndependentInputs& in) {
    const double ss1 = static_cast<double>(in.n1 - 1) * std::pow(in.sd1, 2);
    const double ss2 = static_cast<double>(in.n2 - 1) * std::pow(in.sd2, 2);
    return (ss1 + ss2) / static_cast<double>(in.n1 + in.n2 - 2);
}
inline double inverseNSum(const MeansIndependentInputs& in) {
    return 1.0 / static_cast<double>(in.n1) + 1.0 / static_cast<double>(in.n2);
}
inline double pageT(const MeansIndependentInputs& in) {
    return (in.m1 - in.m2) / std::sqrt(pooledVariance(in) * inverseNSum(in));
}
// Welch's unpooled standard error of m1 - m2 and its df (Welch 1947;
// Satterthwaite 1946), from q_i = sd_i^2 / n_i.
inline double welchSe(const MeansIndependentInputs& in) {
    const double q1 = in.sd1 * in.sd1 / static_cast<double>(in.n1);
    const double q2 = in.sd2 * in.sd2 / static_cast<double>(in.n2);
    return std::sqrt(q1 + q2);
}
inline double welchDf(const MeansIndependentInputs& in) {
    const double q1 = in.sd1 * in.sd1 / static_cast<double>(in.n1);
    const double q2 = in.sd2 * in.sd2 / static_cast<double>(in.n2);
    return (q1 + q2) * (q1 + q2) /
           (q1 * q1 / static_cast<double>(in.n1 - 1) + q2 * q2 / static_cast<double>(in.n2 - 1));
}
// S - C = sd1^2 + sd2^2 - 2 r sd1 sd2, the variance of the differences.
inline double differenceVariance(const MeansRelatedInputs& in) {
    const double s = in.sd1 * in.sd1 + in.sd2 * in.sd2;
    const double c = 2 * in.r * in.sd1 * in.sd2;
    return s - c;
}
inline double pageT(const MeansRelatedInputs& in) {
    return (in.m1 - in.m2) / std::sqrt(differenceVariance(in) / static_cast<double>(in.n));
}
inline double pageT(const MeansSampleInputs& in) {
    return (in.mean - in.popMean) / (in.sd / std::sqrt(static_cast<double>(in.n)));
}

Read<MeansIndependentInputs> readMeansIndependent(const Entries& e);
Read<MeansRelatedInputs> readMeansRelated(const Entries& e);
Read<MeansSampleInputs> readMeansSample(const Entries& e);
Details meansIndependentDetails(const MeansIndependentInputs& in);
Details meansRelatedDetails(const MeansRelatedInputs& in);
Details meansSampleDetails(const MeansSampleInputs& in);

// ---- Variances ------------------------------------------------------------

struct VariancesIndependentInputs {
    double var1;
    std::int64_t n1;
    double var2;
    std::int64_t n2;
};
struct VariancesRelatedInputs {
    double var1, var2;
    std::int64_t n;
    double r;
};

// The page's F: the larger variance on top, with its df first.
struct PageF {
    double f;
    std::int64_t df1, df2;
};
inline PageF pageF(const VariancesIndependentInputs& in) {
    if (in.var1 > in.var2) return {in.var1 / in.var2, in.n1 - 1, in.n2 - 1};
    return {in.var2 / in.var1, in.n2 - 1, in.n1 - 1};
}
// Pitman's t, signed: negative when var1 < var2. The page shows |t|.
inline double signedPitmanT(const VariancesRelatedInputs& in) {
    return std::sqrt(static_cast<double>(in.n - 2)) * (in.var1 - in.var2) /
           std::sqrt(4 * in.var1 * in.var2 * (1 - std::pow(in.r, 2)));
}

Read<VariancesIndependentInputs> readVariancesIndependent(const Entries& e);
Read<VariancesRelatedInputs> readVariancesRelated(const Entries& e);
Details variancesIndependentDetails(const VariancesIndependentInputs& in);
Details variancesRelatedDetails(const VariancesRelatedInputs& in);

// ---- Correlations ---------------------------------------------------------

struct CorrelationsIndependentInputs {
    double r1;
    std::int64_t n1;
    double r2;
    std::int64_t n2;
};
struct CorrelationsRelatedInputs {
    double rab, rbc, rac;
    std::int64_t n;
};

inline double fisherZ(double r) { return 0.5 * std::log((1 + r) / (1 - r)); }
// The standard error of z1 - z2, sqrt(1/(n1 - 3) + 1/(n2 - 3)).
inline double fisherZSe(const CorrelationsIndependentInputs& in) {
    return std::sqrt(1.0 / static_cast<double>(in.n1 - 3) + 1.0 / static_cast<double>(in.n2 - 3));
}
inline double pageZ(const CorrelationsIndependentInputs& in) {
    return (fisherZ(in.r1) - fisherZ(in.r2)) / fisherZSe(in);
}
// The determinant of the 3 x 3 correlation matrix.
inline double correlationDeterminant(const CorrelationsRelatedInputs& in) {
    return 1 - std::pow(in.rab, 2.0) - std::pow(in.rbc, 2.0) - std::pow(in.rac, 2.0) +
           2 * in.rab * in.rbc * in.rac;
}
// The covariance of the two z's at a pooled correlation rb, which must stay
// below 1 (Dunn & Clark; Steiger 1980, eqs. 10 and 14).
inline double steigerCovariance(const CorrelationsRelatedInputs& in, double rb) {
    const double rb2 = rb * rb;
    return (in.rac * (1 - 2 * rb2) - rb2 * (1 - 2 * rb2 - in.rac * in.rac) / 2) /
           ((1 - rb2) * (1 - rb2));
}
// The standard error of zab - zbc by Meng, Rosenthal & Rubin (1992),
// formulas 1-4.
inline double mengSe(const CorrelationsRelatedInputs& in) {
    const double r2 = (in.rab * in.rab + in.rbc * in.rbc) / 2;
    const double f = std::min(1.0, (1 - in.rac) / (2 * (1 - r2)));
    const double h = (1 - f * r2) / (1 - r2);
    return std::sqrt(2 * (1 - in.rac) * h / static_cast<double>(in.n - 3));
}
// Williams's t.
inline double pageT(const CorrelationsRelatedInputs& in) {
    const double nd = static_cast<double>(in.n);
    const double a = (nd - 1) * (1 + in.rac);
    const double b = 2 * ((nd - 1) / (nd - 3));
    const double rbar = (in.rab + in.rbc) / 2;
    return (in.rab - in.rbc) * std::sqrt(a / (b * correlationDeterminant(in) +
                                              std::pow(rbar, 2.0) * std::pow(1 - in.rac, 3.0)));
}

Read<CorrelationsIndependentInputs> readCorrelationsIndependent(const Entries& e);
Read<CorrelationsRelatedInputs> readCorrelationsRelated(const Entries& e);
Details correlationsIndependentDetails(const CorrelationsIndependentInputs& in);
Details correlationsRelatedDetails(const CorrelationsRelatedInputs& in);

// ---- Proportions ----------------------------------------------------------

struct ProportionsIndependentInputs {
    double p1;
    std::int64_t n1;
    double p2;
    std::int64_t n2;
    int p1Decimals = 0, p2Decimals = 0;  // digits after the point in the numbers read
};
struct ProportionsObservedInputs {
    double observed, expected;
    std::int64_t n;
    int observedDecimals;  // digits after the point in the number read
};

inline double pageZ(const ProportionsIndependentInputs& in) {
    const double d1 = static_cast<double>(in.n1);
    const double d2 = static_cast<double>(in.n2);
    const double pooled = (in.p1 * d1 + in.p2 * d2) / static_cast<double>(in.n1 + in.n2);
    const double pq = (1 - pooled) * pooled;
    return (in.p1 - in.p2) / std::sqrt(pq / d1 + pq / d2);
}
// The standard error comes from the expected proportion.
inline double pageZ(const ProportionsObservedInputs& in) {
    const double se = std::sqrt(in.expected * (1 - in.expected) / static_cast<double>(in.n));
    return (in.observed - in.expected) / se;
}

// The whole number of cases k of N that an observed proportion stands for:
// k = floor(p N + .5), taken when k/N lies within half a unit of the typed
// proportion's last decimal (+ 1e-12), so that it rounds to the proportion as
// typed. Absent otherwise.
std::optional<std::int64_t> casesOf(double proportion, std::int64_t n, int decimals);

Read<ProportionsIndependentInputs> readProportionsIndependent(const Entries& e);
Read<ProportionsObservedInputs> readProportionsObserved(const Entries& e);
Details proportionsIndependentDetails(const ProportionsIndependentInputs& in);
Details proportionsObservedDetails(const ProportionsObservedInputs& in);

// ---- Alphas ---------------------------------------------------------------

struct AlphasIndependentInputs {
    double a1;
    std::int64_t n1;
    double a2;
    std::int64_t n2;
};
struct AlphasRelatedInputs {
    double a1, a2;
    std::int64_t n;
    double r;
};

// Feldt's F: the larger 1 - alpha on top; the numerator df belong to the
// test whose 1 - alpha is the denominator.
inline PageF pageF(const AlphasIndependentInputs& in) {
    if (in.a1 > in.a2) return {(1 - in.a2) / (1 - in.a1), in.n1 - 1, in.n2 - 1};
    return {(1 - in.a1) / (1 - in.a2), in.n2 - 1, in.n1 - 1};
}
// Feldt's t, signed as a1 - a2.
inline double pageT(const AlphasRelatedInputs& in) {
    return (in.a1 - in.a2) * std::sqrt(static_cast<double>(in.n - 2)) /
           std::sqrt(4 * (1 - in.a1) * (1 - in.a2) * (1 - std::pow(in.r, 2)));
}

Read<AlphasIndependentInputs> readAlphasIndependent(const Entries& e);
Read<AlphasRelatedInputs> readAlphasRelated(const Entries& e);
Details alphasIndependentDetails(const AlphasIndependentInputs& in, const DetailOptions& options);
Details alphasRelatedDetails(const AlphasRelatedInputs& in, const DetailOptions& options);

// ---- AUCs -----------------------------------------------------------------

struct AucsInputs {
    bool related;
    double auc1, se1, auc2, se2;
    double r;  // 0 when independent
};

inline double differenceSe(const AucsInputs& in) {
    return std::sqrt(std::pow(in.se1, 2) + std::pow(in.se2, 2) - 2 * in.r * in.se1 * in.se2);
}
inline double pageZ(const AucsInputs& in) { return (in.auc1 - in.auc2) / differenceSe(in); }

Read<AucsInputs> readAucs(bool related, const Entries& e);
inline Read<AucsInputs> readAucsIndependent(const Entries& e) { return readAucs(false, e); }
inline Read<AucsInputs> readAucsRelated(const Entries& e) { return readAucs(true, e); }
Details aucsDetails(const AucsInputs& in);

}  // namespace brevant::calc
