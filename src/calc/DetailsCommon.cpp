/*
 * Holds the numeric parts that every page's details share: the tails of the t, normal, F and
 * noncentral t distributions, the noncentral t confidence limits, the closed-form interval
 * procedures and the builders that lay values into each block kind's fixed field order. A
 * noncentral t tail that Boost puts below 1e-6 is integrated directly. Each noncentral t limit is
 * bracketed outward from a start and then solved by TOMS 748. The iteration cap and an integral
 * error limit are thread-local overrides, set by guards that restore the earlier value when they
 * end. finishDetails runs once all blocks are built: it fills missing reasons first and then
 * writes the report from the exact block.
 */
#include "DetailsCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "NumberText.h"

namespace brevant::calc {
namespace {

namespace bm = boost::math;

// Failed computations yield NaN, and makeBlock turns any non-finite value into a null field.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The two-sided p is twice the smaller tail, capped at 1. For example, greater .3 and less .7 give
// p .6. Tails of .6 and .6 give 1.2, which is capped to 1.
Tails fromTails(double greater, double less) {
    return {std::min(1.0, 2 * std::min(greater, less)), greater, less};
}

// ---- The tails of the noncentral t ----

// Below this, a tail of Boost's noncentral t may be a difference of terms
// near 1 with more error than value; it is then integrated directly.
constexpr double kDirectNctTail = 1e-6;

// The tail of T' = W / sqrt(X / df) beyond t > 0 from its positive terms,
// W = Z + ncp: upper, P(T' >= t); else P(T' <= t) (see nctAbove).
double nctTailIntegral(double t, double df, double ncp, bool upper) {
    const double halfDf = df / 2;
    // X <= df w^2 / t^2 is the event w / sqrt(X / df) >= t. gamma_p(df/2, x) is the chi-squared
    // cdf at 2x, so x = df w^2 / (2 t^2).
    const double scale = df / (2 * t * t);
    const auto integrand = [&](double w) {
        const double density = std::exp(-0.5 * (w - ncp) * (w - ncp)) / std::sqrt(2 * M_PI);
        // Where phi underflows to zero, the point adds nothing and the gamma evaluation is
        // skipped.
        if (!(density > 0)) return 0.0;
        const double x = scale * w * w;
        // The upper tail needs P(X <= df w^2 / t^2), which is gamma_p. The lower tail needs the
        // complement, which is gamma_q.
        const double chi2 =
            upper ? bm::gamma_p(halfDf, x, Policy()) : bm::gamma_q(halfDf, x, Policy());
        return density * chi2;
    };
    // phi(w - ncp) is below the smallest double beyond 39 of ncp.
    const double from = std::max(0.0, ncp - 39), to = std::max(0.0, ncp) + 39;
    double error = 0, l1 = 0;
    // The rule is a 31-point Gauss-Kronrod with at most 15 levels of bisection and a 1e-10
    // tolerance. It also reports its error estimate and the L1 norm of the integrand.
    const double integral = bm::quadrature::gauss_kronrod<double, 31>::integrate(
        integrand, from, to, 15, 1e-10, &error, &l1);
    // The result is accepted only when the error is within 1e-8 of the L1 norm. A NaN error fails
    // this comparison too.
    if (!std::isfinite(integral) || !(error <= 1e-8 * l1)) return kNaN;
    if (upper) return integral;
    // Every negative W gives a negative T', which lies below any t > 0, so the lower tail adds P(W
    // < 0) = Phi(-ncp).
    return bm::cdf(Normal(), -ncp) + integral;
}

// The tail at t >= 0: Boost's, unless it is small enough to be a difference.
double nctTail(double t, double df, double ncp, bool upper) {
    const NoncentralT dist(df, ncp);
    const double boost = upper ? bm::cdf(bm::complement(dist, t)) : bm::cdf(dist, t);
    // A NaN from Boost, or a tail of at least 1e-6, is kept as it is, capped at 1.
    if (std::isnan(boost) || boost >= kDirectNctTail) return std::min(boost, 1.0);
    // At t = 0 the integral's scale would divide by zero. The tail there is just P(W >= 0) =
    // Phi(ncp), or P(W <= 0) = Phi(-ncp).
    if (t == 0) return bm::cdf(Normal(), upper ? ncp : -ncp);
    return nctTailIntegral(t, df, ncp, upper);
}

// ---- The noncentral t interval ----

// A search that ran out of iterations (rootIterations), bracketing or
// solving: nctInterval gives the noConvergence reason.
struct SearchExhausted : std::runtime_error {
    SearchExhausted() : std::runtime_error("noncentral t limit: out of iterations") {}
};

// The accuracy target of the details, 1e-9 + 1e-7 |x|, with a margin: the
// midpoint of a bracket lies within half its width of the root.
struct TargetTolerance {
    bool operator()(double a, double b) const {
        // A bracket this narrow puts its midpoint within 1e-10 + 1e-8 |x| of the root, a tenth of
        // the target. For example, at ncp 5 the width is at most about 1.0e-7 and the target is
        // about 5.0e-7.
        return std::fabs(b - a) <= 2e-10 + 2e-8 * std::min(std::fabs(a), std::fabs(b));
    }
};

// The root of cdf(nct(df, ncp), t) = target for t >= 0. g(ncp) falls as ncp
// grows. The bracket starts at `start` and steps outward, doubling its step,
// until g - target changes sign; each step counts against the cap.
template <typename Tol>
double nctLimit(double t, double df, double target, double start, double step, Tol tol) {
    // A value that is not finite ends the search (nctInterval catches it):
    // neither the bracketing nor TOMS 748 could go on from it.
    auto f = [&](double ncp) {
        const double g = bm::cdf(NoncentralT(df, ncp), t) - target;
        // Throwing here leaves the bracketing and the solver with no bad value to continue from.
        if (!std::isfinite(g)) throw std::domain_error("noncentral t beyond its range");
        return g;
    };
    double near = start;
    double fNear = f(near);
    // Below the root g - target is positive, above it negative.
    const double direction = fNear > 0 ? 1.0 : -1.0;
    double far = near + direction * step;
    double fFar = f(far);
    const std::uintmax_t cap = rootIterations();
    std::uintmax_t steps = 1;
    // The loop stops at a sign change or an exact zero. From start 2 with step 0.5 going up, the
    // far end visits 2.5, 3.5, 5.5 and then 9.5.
    while ((fFar > 0) == (fNear > 0) && fFar != 0) {
        if (searchExhausted(steps++, cap)) throw SearchExhausted();
        near = far;
        fNear = fFar;
        step *= 2;
        far = near + direction * step;
        fFar = f(far);
    }
    // An exact zero is already the root, so no solve is needed.
    if (fFar == 0) return far;
    double a = near, b = far, fa = fNear, fb = fFar;
    // TOMS 748 requires a < b, and a downward search leaves far below near.
    if (a > b) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    // The count is passed in as the allowance, and on return it holds the iterations actually
    // used.
    std::uintmax_t iterations = cap;
    const auto root = bm::tools::toms748_solve(f, a, b, fa, fb, tol, iterations, Policy());
    if (searchExhausted(iterations, cap)) throw SearchExhausted();
    // The midpoint of the final bracket is returned, which TargetTolerance's margin relies on.
    return root.first + (root.second - root.first) / 2;
}

template <typename Tol>
Interval nctLimits(double t, double df, double confidence, Tol tol, bool fromNormalStart) {
    const double tail = (1 - confidence) / 2;
    // The normal approximation of the noncentral t: t has about the variance
    // 1 + ncp^2 / (2 df) around ncp, which puts the limits near t -+ z sd.
    double lowStart = t, highStart = t;
    // Without the normal start (Full precision), both searches start at t itself with step max(1,
    // 0.1 t).
    double step = std::max(1.0, 0.1 * t);
    if (fromNormalStart) {
        // Worked example: t 2, df 10 and 95% give sd sqrt(1.2) = 1.095 and z 1.96. The starts are
        // then -0.147 and 4.147, with step 0.1095.
        const double sd = std::sqrt(1 + t * t / (2 * df));
        const double z = bm::quantile(bm::complement(Normal(), tail));
        lowStart = t - z * sd;
        highStart = t + z * sd;
        step = std::max(0.05, 0.1 * sd);
    }
    // A smaller ncp raises the cdf at t. So the lower limit is where the cdf equals 1 - tail
    // (.975), and the upper limit is where it equals tail (.025).
    return {nctLimit(t, df, 1 - tail, lowStart, step, tol),
            nctLimit(t, df, tail, highStart, step, tol)};
}

// ---- Fields of the kinds ----

struct KindField {
    std::string_view name;
    ValueFormat format;
    bool optional = false;  // null when the user left it out (DetailField::optional)
};

using VF = ValueFormat;
namespace fk = fieldKey;
// Each table must match the order in which callers pass values to makeBlock. The kinds without a
// table get estCi back; those blocks build their own fields.
const std::vector<KindField>& fieldsOf(BlockKind kind) {
    static const std::vector<KindField> testT = {{fk::statistic, VF::Statistic},
                                                 {fk::df, VF::Integer},
                                                 {fk::p, VF::Probability},
                                                 {fk::pGreater, VF::Probability},
                                                 {fk::pLess, VF::Probability}};
    static const std::vector<KindField> testZ = {{fk::statistic, VF::Statistic},
                                                 {fk::p, VF::Probability},
                                                 {fk::pGreater, VF::Probability},
                                                 {fk::pLess, VF::Probability}};
    static const std::vector<KindField> testF = {
        {fk::statistic, VF::Statistic},  {fk::df1, VF::Integer},
        {fk::df2, VF::Integer},          {fk::p, VF::Probability},
        {fk::pGreater, VF::Probability}, {fk::pLess, VF::Probability}};
    static const std::vector<KindField> welch = {
        {fk::statistic, VF::Statistic},  {fk::df, VF::WelchDf},        {fk::p, VF::Probability},
        {fk::pGreater, VF::Probability}, {fk::pLess, VF::Probability}, {fk::se, VF::Number},
        {fk::ciLower, VF::Number},       {fk::ciUpper, VF::Number}};
    static const std::vector<KindField> meng = {
        {fk::statistic, VF::Statistic},  {fk::p, VF::Probability},
        {fk::pGreater, VF::Probability}, {fk::pLess, VF::Probability},
        {fk::zDifference, VF::Number},   {fk::ciLower, VF::Number},
        {fk::ciUpper, VF::Number}};
    static const std::vector<KindField> estSeCi = {{fk::estimate, VF::Number},
                                                   {fk::se, VF::Number},
                                                   {fk::ciLower, VF::Number},
                                                   {fk::ciUpper, VF::Number}};
    static const std::vector<KindField> estCi = {
        {fk::estimate, VF::Number}, {fk::ciLower, VF::Number}, {fk::ciUpper, VF::Number}};
    static const std::vector<KindField> alphaCi = {{fk::estimate, VF::Number},
                                                   {fk::items, VF::Integer, true},
                                                   {fk::ciLower, VF::Number},
                                                   {fk::ciUpper, VF::Number}};
    static const std::vector<KindField> binomial = {
        {fk::count, VF::Integer},     {fk::p, VF::Probability},  {fk::pGreater, VF::Probability},
        {fk::pLess, VF::Probability}, {fk::ciLower, VF::Number}, {fk::ciUpper, VF::Number}};
    switch (kind) {
    case BlockKind::TestT: return testT;
    case BlockKind::TestZ: return testZ;
    case BlockKind::TestF: return testF;
    case BlockKind::Welch: return welch;
    case BlockKind::Meng: return meng;
    case BlockKind::EstSeCi: return estSeCi;
    case BlockKind::EstCi: return estCi;
    case BlockKind::AlphaCi: return alphaCi;
    case BlockKind::Binomial: return binomial;
    default: break;  // the equivalence and Bayes factor blocks build their own fields
    }
    return estCi;
}

}  // namespace

// ---- Searches ----

namespace {
// Being thread-local, a guard on one thread leaves the searches of other threads at their own cap.
thread_local std::uintmax_t tRootIterationCap = 0;  // 0: Boost's own
}  // namespace

std::uintmax_t rootIterations() {
    return tRootIterationCap != 0 ? tRootIterationCap : bmp::get_max_root_iterations<Policy>();
}

// The guard keeps the cap it replaced, so guards can nest and each restores the one before it.
RootIterationCap::RootIterationCap(std::uintmax_t cap) : previous_(tRootIterationCap) {
    tRootIterationCap = cap;
}
RootIterationCap::~RootIterationCap() { tRootIterationCap = previous_; }

namespace {
thread_local double tQuadratureErrorLimit = 0;  // 0: the integral's own
}  // namespace

double quadratureErrorLimit(double own) {
    // The set limit can only tighten the error limit. With own 1e-8, a limit of 1e-12 gives 1e-12,
    // while a limit of 1e-6 leaves 1e-8.
    return tQuadratureErrorLimit > 0 && tQuadratureErrorLimit < own ? tQuadratureErrorLimit : own;
}

QuadratureErrorLimit::QuadratureErrorLimit(double limit) : previous_(tQuadratureErrorLimit) {
    tQuadratureErrorLimit = limit;
}
QuadratureErrorLimit::~QuadratureErrorLimit() { tQuadratureErrorLimit = previous_; }

// ---- Distributions ----

Tails tailsT(double t, double df) {
    // Written as !(df > 0), the test also turns away a NaN df.
    if (!std::isfinite(t) || !(df > 0)) return {kNaN, kNaN, kNaN};
    const StudentsT dist(df);
    return fromTails(bm::cdf(bm::complement(dist, t)), bm::cdf(dist, t));
}

Tails tailsZ(double z) {
    if (!std::isfinite(z)) return {kNaN, kNaN, kNaN};
    const Normal dist;
    return fromTails(bm::cdf(bm::complement(dist, z)), bm::cdf(dist, z));
}

Tails tailsF(double x, double df1, double df2) {
    // F is defined only for x >= 0, so a negative or NaN x gives NaN tails.
    if (!std::isfinite(x) || !(x >= 0) || !(df1 > 0) || !(df2 > 0)) return {kNaN, kNaN, kNaN};
    const FisherF dist(df1, df2);
    return fromTails(bm::cdf(bm::complement(dist, x)), bm::cdf(dist, x));
}

double nctAbove(double t, double df, double ncp) {
    if (std::isnan(t) || !(df > 0) || !std::isfinite(ncp)) return kNaN;
    // Reflection: P(T'(df, ncp) >= t) for t < 0 equals P(T'(df, -ncp) <= -t). This way nctTail
    // sees only t >= 0.
    return t >= 0 ? nctTail(t, df, ncp, true) : nctTail(-t, df, -ncp, false);
}

double nctBelow(double t, double df, double ncp) {
    if (std::isnan(t) || !(df > 0) || !std::isfinite(ncp)) return kNaN;
    return t >= 0 ? nctTail(t, df, ncp, false) : nctTail(-t, df, -ncp, true);
}

double tQuantile(double q, double df) { return bm::quantile(StudentsT(df), q); }
double fQuantile(double q, double df1, double df2) { return bm::quantile(FisherF(df1, df2), q); }
double chiSquaredQuantile(double q, double df) { return bm::quantile(ChiSquared(df), q); }

// ---- Intervals ----

std::optional<Interval> nctInterval(double t, double df, Precision precision, double confidence,
                                    std::string_view* why) {
    // The reason is written only when the caller passed a place for it.
    const auto fail = [&](std::string_view reason) -> std::optional<Interval> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!std::isfinite(t) || !(df > 0)) return fail(reason::outOfRange);
    if (std::fabs(t) > kNctLargestT) return fail(reason::largeT);
    // The left tail of Boost's noncentral t is the less accurate one: work
    // with t >= 0 and reflect.
    const double a = std::fabs(t);
    try {
        // Full precision solves to 50 bits and starts at |t|. Fast precision stops at the details'
        // target and starts from the normal approximation.
        const Interval i =
            precision == Precision::Full
                ? nctLimits(a, df, confidence, bm::tools::eps_tolerance<double>(50), false)
                : nctLimits(a, df, confidence, TargetTolerance{}, true);
        // A failure of Boost's noncentral t reads as the range of |t|.
        if (!std::isfinite(i.lower) || !std::isfinite(i.upper)) return fail(reason::largeT);
        // Limits for a negative t are the limits for |t|, negated and swapped. For example, (0.1,
        // 3.9) becomes (-3.9, -0.1).
        if (t < 0) return Interval{-i.upper, -i.lower};
        return i;
    } catch (const SearchExhausted&) {
        return fail(reason::noConvergence);
    } catch (const std::domain_error&) { return fail(reason::largeT); }
}

Interval feldtInterval(double a, std::int64_t n, std::optional<std::int64_t> items,
                       double confidence) {
    const double tail = (1 - confidence) / 2;
    // The F pivot uses N - 1 and (N - 1)(k - 1) degrees of freedom. With no item count, chi2(N -
    // 1) / (N - 1) is used instead.
    const double df1 = static_cast<double>(n - 1);
    auto quantile = [&](double q) {
        if (!items) return chiSquaredQuantile(q, df1) / df1;
        return fQuantile(q, df1, df1 * static_cast<double>(*items - 1));
    };
    // The upper quantile gives the lower limit. For example, a .8 with quantile(.975) 1.5 gives 1
    // - .2 * 1.5 = .7.
    return {1 - (1 - a) * quantile(1 - tail), 1 - (1 - a) * quantile(tail)};
}

double hedgesJ(double df) {
    // tgamma_ratio forms Gamma(df/2) / Gamma((df-1)/2) without forming either gamma, which would
    // overflow for large df. For example, df 2 gives 1 / 1.7725 = 0.5642.
    return bm::tgamma_ratio(df / 2, (df - 1) / 2, Policy()) / std::sqrt(df / 2);
}

double zCritical(double confidence) {
    // The exact comparisons let 95% and 90% use the stored constants. Any other confidence, such
    // as .99, calls the quantile, here at .995, which is about 2.576.
    if (confidence == 0.95) return kZ975;
    if (confidence == 0.90) return kZ95;
    return bm::quantile(Normal(), (1 + confidence) / 2);
}

Interval fisherInterval(double r, std::int64_t n, double confidence) {
    // The half-width lies on the z scale. For example, r .5 and N 28 give half 1.96 / 5 = .392
    // around atanh .5 = .549, and the limits are .156 and .736.
    const double half = zCritical(confidence) / std::sqrt(static_cast<double>(n - 3));
    const double z = std::atanh(r);
    return {std::tanh(z - half), std::tanh(z + half)};
}

Interval wilsonInterval(double p, std::int64_t n, double confidence) {
    const double nd = static_cast<double>(n);
    const double z = zCritical(confidence);
    const double z2 = z * z;
    const double denominator = 1 + z2 / nd;
    const double centre = (p + z2 / (2 * nd)) / denominator;
    // Worked example: p .5 and N 100 give denominator 1.0384 and centre .5. The half-width is
    // 1.8875 * .05095 = .096, so the interval is (.404, .596).
    const double half = z / denominator * std::sqrt(p * (1 - p) / nd + z2 / (4 * nd * nd));
    return {centre - half, centre + half};
}

Interval moverInterval(double e1, Interval i1, double e2, Interval i2, double c) {
    const double d = e1 - e2;
    // The lower limit of e1 - e2 pairs e1's distance down to its lower limit with e2's distance up
    // to its upper limit. The upper limit pairs the opposite distances.
    const double a1 = e1 - i1.lower, b2 = i2.upper - e2;
    const double b1 = i1.upper - e1, a2 = e2 - i2.lower;
    // For example, e1 .5 (.3, .7), e2 .2 (.1, .35) and c 0 give d .3. The interval is then (.3 -
    // .25, .3 + .2236) = (.05, .5236). A positive c narrows it.
    return {d - std::sqrt(a1 * a1 + b2 * b2 - 2 * c * a1 * b2),
            d + std::sqrt(b1 * b1 + a2 * a2 - 2 * c * b1 * a2)};
}

Interval pitmanMorganRatio(double ratio, double r, std::int64_t n, double confidence) {
    const double df = static_cast<double>(n - 2);
    const double t = tQuantile((1 + confidence) / 2, df);
    const double k = t * t * (1 - r * r) / df;
    const double a = std::sqrt(1 + k), b = std::sqrt(k);
    // Since a^2 - b^2 = 1, the product of the two limits is ratio^2, so the interval is symmetric
    // around the ratio on a log scale. For example, ratio 1, r 0 and N 27 give k .1697 and limits
    // .448 and 2.231.
    return {ratio * (a - b) * (a - b), ratio * (a + b) * (a + b)};
}

// ---- Blocks ----

DetailBlock makeBlock(const BlockId& id, std::initializer_list<std::optional<double>> values) {
    DetailBlock block{id.name, id.kind, {}, {}};
    const auto& kindFields = fieldsOf(id.kind);
    auto value = values.begin();
    for (const KindField& kindField : kindFields) {
        // Values are taken in field order. Fields beyond the given values become null, and values
        // beyond the fields are never read.
        std::optional<double> v = value != values.end() ? *value++ : std::nullopt;
        if (v && !std::isfinite(*v)) v.reset();
        block.fields.push_back({kindField.name, kindField.format, v, {}, kindField.optional});
    }
    return block;
}

DetailBlock unavailableBlock(const BlockId& id, std::string_view why) {
    // Passing no values makes every field null.
    DetailBlock block = makeBlock(id, {});
    block.reason = why;
    return block;
}

DetailBlock testT(const KindId<BlockKind::TestT>& id, double statistic, double df) {
    const Tails tails = tailsT(statistic, df);
    return makeBlock(id, {statistic, df, tails.p, tails.greater, tails.less});
}

DetailBlock testZ(const KindId<BlockKind::TestZ>& id, double statistic) {
    const Tails tails = tailsZ(statistic);
    return makeBlock(id, {statistic, tails.p, tails.greater, tails.less});
}

DetailBlock testF(const KindId<BlockKind::TestF>& id, double statistic, std::int64_t df1,
                  std::int64_t df2, const Tails& tails) {
    // The caller computes the tails, and this builder only places them.
    return makeBlock(id, {statistic, static_cast<double>(df1), static_cast<double>(df2), tails.p,
                          tails.greater, tails.less});
}

DetailBlock estSeCi(const KindId<BlockKind::EstSeCi>& id, double estimate, double se, Interval ci) {
    return makeBlock(id, {estimate, se, ci.lower, ci.upper});
}

DetailBlock estCi(const KindId<BlockKind::EstCi>& id, double estimate, Interval ci) {
    return makeBlock(id, {estimate, ci.lower, ci.upper});
}

DetailBlock estCi(const KindId<BlockKind::EstCi>& id, double estimate, std::optional<Interval> ci,
                  std::string_view whyNoInterval) {
    if (ci) return estCi(id, estimate, *ci);
    // Only the estimate is given, so the limits fall to null, and the reason explains them.
    DetailBlock block = makeBlock(id, {estimate});
    block.reason = whyNoInterval;
    return block;
}

// ---- Assembly ----

Details allUnavailable(std::initializer_list<BlockId> blocks, std::string_view why) {
    Details details;
    for (const BlockId& id : blocks) details.blocks.push_back(unavailableBlock(id, why));
    return details;
}

std::optional<std::string> reportSentence(const Details& details, const Headline& headline) {
    const DetailBlock* exact = details.block(blockKey::exact);
    // The sentence needs every field of the exact block, so any null there leaves no report.
    if (!exact || !exact->complete()) return std::nullopt;

    const auto number = [](double v) { return fixedText(v, 2); };
    const auto integer = [](double v) { return fixedText(v, 0); };
    std::string s;
    switch (exact->kind) {
    case BlockKind::TestT: s = "t(" + integer(*exact->value(fk::df)) + ") = "; break;
    case BlockKind::TestF:
        s = "F(" + integer(*exact->value(fk::df1)) + ", " + integer(*exact->value(fk::df2)) +
            ") = ";
        break;
    // Kinds other than TestT and TestF are introduced as "z = ".
    default: s = "z = "; break;
    }
    s += number(*exact->value(fk::statistic));

    s += ", " + apaPClause(*exact->value(fk::p));

    const DetailBlock* effect = details.block(headline.block);
    // Without a headline estimate, the sentence ends after the p clause.
    if (!effect || !effect->value(fk::estimate)) return s;
    const auto effectNumber = [&](double v) {
        // Bounded effects are written without the leading zero, for example ".32".
        return headline.boundedByOne ? dropLeadingZero(number(v)) : number(v);
    };
    s += ", " + std::string(headline.label) + " = " + effectNumber(*effect->value(fk::estimate));
    const auto lower = effect->value(fk::ciLower);
    const auto upper = effect->value(fk::ciUpper);
    // The interval is added only when both limits exist.
    if (lower && upper)
        s += ", 95% CI [" + effectNumber(*lower) + ", " + effectNumber(*upper) + "]";
    return s;
}

void finishDetails(Details& details, const Headline& headline) {
    for (DetailBlock& block : details.blocks) {
        bool missing = false;
        // Optional fields that are null do not count as missing.
        for (const DetailField& field : block.fields) missing |= !field.value && !field.optional;
        // A reason a builder already gave is kept, and only blocks without one get the generic
        // range reason.
        if (missing && block.reason.empty()) block.reason = reason::outOfRange;
    }
    // The report is written after the reasons so that reportReason can take the exact block's
    // reason.
    details.report = reportSentence(details, headline);
    if (!details.report) {
        const DetailBlock* exact = details.block(blockKey::exact);
        // With no exact block, or an exact block without a reason, the range reason is used.
        details.reportReason =
            exact && !exact->reason.empty() ? exact->reason : std::string(reason::outOfRange);
    }
}

}  // namespace brevant::calc
