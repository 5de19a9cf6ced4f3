// What the details of the six pages share: the tails and quantiles of the
// exact distributions (Boost.Math), the interval procedures, the building of
// blocks of each kind, the fixed reason texts and the report sentence.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "BoostMath.h"
#include "Details.h"
#include "NumberText.h"
#include "Reasons.h"

namespace brevant::calc {

// Phi^-1(.975), the critical value of every 95% interval on the normal scale.
inline constexpr double kZ975 = 1.959963984540054;
// Phi^-1(.95), that of the 90% intervals of the equivalence test.
inline constexpr double kZ95 = 1.6448536269514722;

// Phi^-1((1 + confidence) / 2): the constants above for 95% and 90%, Boost's
// quantile for any other confidence.
double zCritical(double confidence);

// The range of Boost's noncentral t in which the details evaluate and search
// it: |t| up to 10000, a noncentrality up to twice that (its Poisson index
// overflows near 65,000).
inline constexpr double kNctLargestT = 10000;
inline constexpr double kNctLargestNcp = 2 * kNctLargestT;

// ---- Searches -----------------------------------------------------------------

// The most iterations a root search or minimisation of the details may take:
// Boost's own cap under calc::Policy (max_root_iterations), or the lower one
// a RootIterationCap of the calling thread sets.
std::uintmax_t rootIterations();

// Whether a search that was allowed `cap` iterations used them all, i.e.
// stopped at its cap rather than at its tolerance: the test that
// boost::math::policies::check_root_iterations makes, read here because
// under calc::Policy that check raises nothing.
inline bool searchExhausted(std::uintmax_t used, std::uintmax_t cap) { return used >= cap; }

// Lowers the iteration cap of the searches of this thread while it lives, so
// that a test can make a search run out of iterations.
class RootIterationCap {
public:
    explicit RootIterationCap(std::uintmax_t cap);
    ~RootIterationCap();
    RootIterationCap(const RootIterationCap&) = delete;
    RootIterationCap& operator=(const RootIterationCap&) = delete;

private:
    std::uintmax_t previous_;
};

// The largest relative error an integral of the details may show (its error
// estimate over its L1 norm): the integral's own target, or the smaller one
// a QuadratureErrorLimit of the calling thread sets.
double quadratureErrorLimit(double own);

// Lowers the error an integral of this thread may show while it lives, so
// that a test can make an integral fall short of its accuracy.
class QuadratureErrorLimit {
public:
    explicit QuadratureErrorLimit(double limit);
    ~QuadratureErrorLimit();
    QuadratureErrorLimit(const QuadratureErrorLimit&) = delete;
    QuadratureErrorLimit& operator=(const QuadratureErrorLimit&) = delete;

private:
    double previous_;
};

// ---- Distributions ----------------------------------------------------------

// p_greater (upper tail of the signed statistic), p_less (lower tail) and
// p = min(1, 2 min(p_greater, p_less)). Each tail is computed directly.
// A statistic that is not finite gives NaN tails.
struct Tails {
    double p, greater, less;
};
Tails tailsT(double t, double df);
Tails tailsZ(double z);
Tails tailsF(double x, double df1, double df2);

// The tails of the noncentral t at t, P(T'(df, ncp) >= t) and
// P(T'(df, ncp) <= t), each right to its own relative accuracy: Boost's
// noncentral t forms a tail far from the noncentrality as a difference of
// terms near 1 (its error then exceeds the tail itself, which may read as a
// negative p), so a tail that it puts below 1e-6 is taken again directly, as
// an integral of positive terms over W = Z + ncp (T' = W / sqrt(X / df)):
//   P(T' >= t) = int_0^inf phi(w - ncp) P(X <= df w^2 / t^2) dw,
//   P(T' <= t) = Phi(-ncp) + int_0^inf phi(w - ncp) P(X >= df w^2 / t^2) dw
// for t > 0, X ~ chi2(df); a negative t by reflection. NaN where the
// integral does not reach its error target.
double nctAbove(double t, double df, double ncp);
double nctBelow(double t, double df, double ncp);

double tQuantile(double q, double df);
double fQuantile(double q, double df1, double df2);
double chiSquaredQuantile(double q, double df);

// ---- Intervals --------------------------------------------------------------

struct Interval {
    double lower, upper;
};

// The limits of the noncentrality parameter of a t observed on df degrees
// of freedom, 95% unless another confidence is asked for (Steiger & Fouladi
// 1997; Cumming & Finch 2001). Absent for |t| > 10000, wherever Boost's
// noncentral t fails and where a search runs out of iterations; `why`, when
// given, then receives the reason.
//
// Each limit is the root of cdf(nct(df, ncp), t) = .975 (lower) or .025
// (upper) at 95%, found by TOMS 748 in a bracket stepped out from a start near the
// root. `Precision::Fast` stops once the bracket is within the accuracy
// target of the details (1e-9 + 1e-7 |ncp|); `Precision::Full` runs to the
// last bits of a double (for tests of the fast one).
enum class Precision { Fast, Full };
std::optional<Interval> nctInterval(double t, double df, Precision precision = Precision::Fast,
                                    double confidence = 0.95, std::string_view* why = nullptr);

// Feldt's interval of a coefficient alpha a from N persons and k items
// (Feldt, Woodruff & Salih 1987): the pivot (1 - a)/(1 - a-hat) follows
// F(N - 1, (N - 1)(k - 1)); without k its limit F(N - 1, inf) = chi2(N - 1)/(N - 1).
Interval feldtInterval(double a, std::int64_t n, std::optional<std::int64_t> items,
                       double confidence = 0.95);

// Hedges' exact bias correction J(df) = Gamma(df/2) / (sqrt(df/2) Gamma((df-1)/2))
// (Hedges 1981, eq. 6e).
double hedgesJ(double df);

// Fisher's z interval of a correlation: tanh(atanh r -+ z / sqrt(N - 3))
// (Fisher 1921).
Interval fisherInterval(double r, std::int64_t n, double confidence = 0.95);

// Wilson's score interval of a proportion p of N (p need not be a multiple
// of 1/N) (Wilson 1927; Newcombe 1998, method 3).
Interval wilsonInterval(double p, std::int64_t n, double confidence = 0.95);

// The MOVER interval of e1 - e2 from the intervals of e1 and e2 and the
// correlation c of the two estimates (Zou & Donner 2008).
Interval moverInterval(double e1, Interval i1, double e2, Interval i2, double c);

// The interval of a ratio of two dependent variances (or 1 - alphas) by
// inverting the Pitman-Morgan t on N - 2 df (Pitman 1939; Morgan 1939): the
// t at a ratio rho0 is (R/rho0 - 1) sqrt(N - 2) / (2 sqrt((R/rho0)(1 - r^2))),
// and solving it for rho0 at the critical t gives, with
// k = t^2 (1 - r^2) / (N - 2), (R (sqrt(1 + k) - sqrt(k))^2, R (sqrt(1 + k) + sqrt(k))^2).
Interval pitmanMorganRatio(double ratio, double r, std::int64_t n, double confidence = 0.95);

// ---- Blocks -----------------------------------------------------------------

// A block's name and kind, given once: the variants pass these to the
// builders and to allUnavailable.
struct BlockId {
    std::string_view name;
    BlockKind kind;
};

// The same with its kind in its type: a builder of one kind (testT, estCi,
// ...) takes only ids of that kind, which the compiler checks.
template <BlockKind K>
struct KindId {
    std::string_view name;
    static constexpr BlockKind kind = K;
    constexpr operator BlockId() const { return {name, K}; }
};

namespace block {
using BK = BlockKind;
namespace bk = blockKey;
inline constexpr KindId<BK::TestT> exactT{bk::exact};
inline constexpr KindId<BK::TestZ> exactZ{bk::exact};
inline constexpr KindId<BK::TestF> exactF{bk::exact};
// Means
inline constexpr KindId<BK::EstSeCi> meanDifference{bk::meanDifference};
inline constexpr KindId<BK::Welch> welch{bk::welch};
inline constexpr KindId<BK::EstCi> cohensD{bk::cohensD};
inline constexpr KindId<BK::EstCi> hedgesG{bk::hedgesG};
inline constexpr KindId<BK::EstCi> cohensDz{bk::cohensDz};
inline constexpr KindId<BK::EstCi> cohensDav{bk::cohensDav};
inline constexpr KindId<BK::EstCi> mean{bk::mean};
// Variances
inline constexpr KindId<BK::EstCi> varianceRatio{bk::varianceRatio};
// Correlations
inline constexpr KindId<BK::EstCi> r1{bk::r1};
inline constexpr KindId<BK::EstCi> r2{bk::r2};
inline constexpr KindId<BK::EstSeCi> cohensQ{bk::cohensQ};
inline constexpr KindId<BK::TestZ> steiger{bk::steiger};
inline constexpr KindId<BK::TestZ> hittner{bk::hittner};
inline constexpr KindId<BK::Meng> meng{bk::meng};
inline constexpr KindId<BK::EstCi> rab{bk::rab};
inline constexpr KindId<BK::EstCi> rbc{bk::rbc};
// Correlations, proportions and alphas: an estimate and its interval
inline constexpr KindId<BK::EstCi> difference{bk::difference};
// Proportions
inline constexpr KindId<BK::EstCi> p1{bk::p1};
inline constexpr KindId<BK::EstCi> p2{bk::p2};
inline constexpr KindId<BK::EstSeCi> cohensH{bk::cohensH};
inline constexpr KindId<BK::EstCi> observed{bk::observed};
inline constexpr KindId<BK::Binomial> binomial{bk::binomial};
// Alphas
inline constexpr KindId<BK::AlphaCi> a1{bk::a1};
inline constexpr KindId<BK::AlphaCi> a2{bk::a2};
inline constexpr KindId<BK::EstCi> ratio{bk::ratio};
// AUCs: the difference with its standard error
inline constexpr KindId<BK::EstSeCi> differenceSe{bk::difference};
}  // namespace block

// A block of the kind with the given values in the kind's field order; a
// value that is absent or not finite is null.
DetailBlock makeBlock(const BlockId& id, std::initializer_list<std::optional<double>> values);
// A block with every field null.
DetailBlock unavailableBlock(const BlockId& id, std::string_view why);

// Blocks of one kind each, from ids of that kind.
DetailBlock testT(const KindId<BlockKind::TestT>& id, double statistic, double df);
DetailBlock testZ(const KindId<BlockKind::TestZ>& id, double statistic);
DetailBlock testF(const KindId<BlockKind::TestF>& id, double statistic, std::int64_t df1,
                  std::int64_t df2, const Tails& tails);
DetailBlock estSeCi(const KindId<BlockKind::EstSeCi>& id, double estimate, double se, Interval ci);
DetailBlock estCi(const KindId<BlockKind::EstCi>& id, double estimate, Interval ci);
// An estimate whose interval may be missing: then its limits are null.
DetailBlock estCi(const KindId<BlockKind::EstCi>& id, double estimate, std::optional<Interval> ci,
                  std::string_view whyNoInterval);

// ---- Assembly ---------------------------------------------------------------

// The block and label of a variant's headline effect in its report.
struct Headline {
    std::string_view block;
    std::string_view label;
    bool boundedByOne;  // correlations, proportions, alphas, AUCs: ".32"
};

// Details whose every block is unavailable for one reason.
Details allUnavailable(std::initializer_list<BlockId> blocks, std::string_view why);

// Gives any null field a reason and writes the report (from the exact block
// and the headline block).
void finishDetails(Details& details, const Headline& headline);

// The report sentence of finished blocks: "t(24) = -0.42, p = .675, d = -0.17,
// 95% CI [-0.94, 0.61]"; absent when the exact block is not complete.
std::optional<std::string> reportSentence(const Details& details, const Headline& headline);

}  // namespace brevant::calc
