// The engine of the equivalence test (Equivalence.h): the bounds, the
// one-sided tests of each kind of statistic, the equivalence block and the
// report clauses.
#include "Equivalence.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <variant>

#include "DetailsCommon.h"
#include "Evidence.h"
#include "NumberText.h"

namespace brevant::calc::tost {
namespace {

namespace bm = boost::math;
using BK = BlockKind;
using VF = ValueFormat;
constexpr double kNaN = Tost::kNaN;

// The quantiles of the 90% limits to 12 significant digits rather than the
// last bit: well within the accuracy target of the details (1e-9 + 1e-7 |x|)
// and several times faster for the inverse incomplete beta behind them.
using Quantile12 = bm::policies::normalise<Policy, bm::policies::digits10<12>>::type;
double fQuantile12(double q, double a, double b) {
    return bm::quantile(bm::fisher_f_distribution<double, Quantile12>(a, b), q);
}

// ---- Bounds -----------------------------------------------------------------

// The bounds on the scale, or why there are none (checked in this order).
std::variant<Bounds, std::string_view> resolveBounds(const EquivalenceBounds& b, Scale scale,
                                                     double expected) {
    // The given pair is the default, and a single D replaces it: D = 1.25 on the ratio scale gives
    // [0.8, 1.25], and D = 0.384 on any other scale gives [-0.384, 0.384]. Each test is written as
    // !(x > y), so a NaN bound fails it too.
    Bounds out{b.low, b.high};
    if (b.single) {
        const double d = b.low;
        if (scale == Scale::Ratio) {
            if (!(d > 1)) return reason::singleBound;
            out = {1 / d, d};
        } else {
            if (!(d > 0)) return reason::singleBound;
            out = {-d, d};
        }
    } else if (!(b.low < b.high)) {
        // Only a given pair is checked for order, because a single D that passes its own test
        // always yields low < high.
        return reason::boundOrder;
    }
    // A ratio pair needs low > 0 (high then exceeds it), and a difference of proportions needs
    // both bounds inside (-1, 1). For observed minus expected, expected 0.3 with [-0.1, 0.1]
    // passes because 0.2 and 0.4 lie inside (0, 1).
    if (scale == Scale::Ratio && !(out.low > 0)) return reason::ratioBounds;
    if (scale == Scale::ProportionDifference && !(out.low > -1 && out.high < 1))
        return reason::proportionBounds;
    if (scale == Scale::ObservedMinusExpected &&
        !(expected + out.low > 0 && expected + out.high < 1))
        return reason::expectedBounds;
    return out;
}

// The bounds as they read (also in an unavailable block): a single D
// becomes its pair.
Bounds boundsAsRead(const EquivalenceBounds& b, Scale scale) {
    // Nothing is checked here, because this pair is what the block shows when the bounds are
    // refused or the test is unavailable. A single D of 0 therefore reads as [-0, 0], or as [inf,
    // 0] on the ratio scale, and number() leaves an infinite bound null.
    if (!b.single) return {b.low, b.high};
    if (scale == Scale::Ratio) return {1 / b.low, b.low};
    return {-b.low, b.low};
}

// The Pitman-Morgan t of a ratio of two dependent variances v1/v2 at the
// null ratio rho0: the first variable scaled by 1/sqrt(rho0).
double pitmanMorganT(double v1, double v2, double r, std::int64_t n, double rho0) {
    // Dividing v1 by rho0 makes the null ratio one, so t is zero when v1/v2 equals rho0 and grows
    // as v1/v2 rises above it; this is why the lower bound takes the upper tail.
    const double w1 = v1 / rho0;
    return (w1 - v2) * std::sqrt(count(n - 2)) / std::sqrt(4 * w1 * v2 * (1 - r * r));
}

// ---- The block ----------------------------------------------------------------

DetailField number(std::string_view name, VF format, double value) {
    // A non-finite value, such as the NaN that marks an unset Tost field, gets no value, so the
    // field reads as null.
    DetailField f{name, format, std::nullopt};
    if (std::isfinite(value)) f.value = value;
    return f;
}
DetailField label(std::string_view name, VF format, std::string text) {
    DetailField f{name, format, std::nullopt};
    f.text = std::move(text);
    return f;
}

// The shortest text that reads back as the same double: "-0.384".
std::string shortest(double v) {
    // With no format, to_chars writes the shortest text that reads back to the same double. A
    // negative zero, as -b.low gives for a single D of 0, would print "-0", so it is shown as "0".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    return s == "-0" ? "0" : s;
}

std::string boundsText(Bounds b) {
    std::string s = "[";
    s += shortest(b.low);
    s += ", ";
    s += shortest(b.high);
    s += ']';
    return s;
}

DetailBlock tostBlock(const TestName& name, Bounds bounds, const Tost* tost, std::string_view why) {
    // A null tost means a block with no tests: every statistic, p and interval field comes from an
    // all-NaN Tost and reads null, and the test and scale labels are empty.
    const Tost none{};
    const Tost& r = tost ? *tost : none;
    // max() would pass over a NaN in its second place.
    const double p =
        std::isnan(r.pLower) || std::isnan(r.pUpper) ? kNaN : std::max(r.pLower, r.pUpper);
    DetailBlock block{blockKey::equivalence, name.kind, {}, {}};
    auto& f = block.fields;
    f.push_back(label(fieldKey::test, VF::Label, tost ? std::string(name.test) : std::string()));
    f.push_back(label(fieldKey::scale, VF::Label, tost ? std::string(name.scale) : std::string()));
    f.push_back(number(fieldKey::low, VF::Number, bounds.low));
    f.push_back(number(fieldKey::high, VF::Number, bounds.high));
    f.push_back(number(fieldKey::statisticLower, VF::Statistic, r.statLower));
    f.push_back(number(fieldKey::pLower, VF::Probability, r.pLower));
    f.push_back(number(fieldKey::statisticUpper, VF::Statistic, r.statUpper));
    f.push_back(number(fieldKey::pUpper, VF::Probability, r.pUpper));
    // The df fields follow the kind of statistic: F has two, z has none, and every other kind has
    // one, written with decimals when it is a Welch df.
    if (name.kind == BK::TostF) {
        f.push_back(number(fieldKey::df1, VF::Integer, r.df1));
        f.push_back(number(fieldKey::df2, VF::Integer, r.df2));
    } else if (name.kind != BK::TostZ) {
        f.push_back(number(fieldKey::df, name.welchDf ? VF::WelchDf : VF::Integer, r.df));
    }
    f.push_back(number(fieldKey::p, VF::Probability, p));
    f.push_back(number(fieldKey::estimate, VF::Number, r.estimate));
    f.push_back(number(fieldKey::ciLower, VF::Number, r.ciLower));
    f.push_back(number(fieldKey::ciUpper, VF::Number, r.ciUpper));
    // The decision needs a finite TOST p. For example, pLower .004 and pUpper .001 give p = .004
    // and "equivalent within" the bounds, while a null p leaves both equivalent and decision null.
    const bool known = std::isfinite(p);
    const bool equivalent = known && p < 0.05;
    f.push_back(number(fieldKey::equivalent, VF::YesNo, known ? (equivalent ? 1.0 : 0.0) : kNaN));
    f.push_back(label(fieldKey::decision, VF::Sentence,
                      known ? (equivalent ? "equivalent within " : "not shown equivalent within ") +
                                  boundsText(bounds)
                            : std::string()));
    block.reason = why;
    // A reason from the caller is kept; otherwise a block that reports itself incomplete is given
    // the out-of-range reason.
    if (block.reason.empty() && !block.complete()) block.reason = reason::outOfRange;
    return block;
}

// *used is set to the bounds as read before anything can fail, so the caller always has bounds for
// the clause. An unavailable exact block takes precedence over a bound error, which takes
// precedence over a failed compute, and only a Tost from compute fills in the tests.
DetailBlock equivalenceBlock(const Details& details, const EquivalenceBounds& asked,
                             const TestName& name, Scale scale, double expected,
                             const Compute& compute, Bounds* used) {
    *used = boundsAsRead(asked, scale);
    const DetailBlock* exact = details.block(blockKey::exact);
    if (exact && exact->unavailable()) return tostBlock(name, *used, nullptr, exact->reason);
    const auto resolved = resolveBounds(asked, scale, expected);
    if (const auto* why = std::get_if<std::string_view>(&resolved))
        return tostBlock(name, *used, nullptr, *why);
    *used = std::get<Bounds>(resolved);
    const auto result = compute(*used);
    if (const auto* why = std::get_if<std::string_view>(&result))
        return tostBlock(name, *used, nullptr, *why);
    const Tost& tost = std::get<Tost>(result);
    return tostBlock(name, *used, &tost, tost.why);
}

// "equivalence (Welch) t(181.13) = -2.70, p = .004, 90% CI [-0.19, 0.25],
// equivalent within [-0.384, 0.384]"; none when the test part is missing.
std::optional<std::string> tostClause(const DetailBlock& block, const TestName& name,
                                      Bounds bounds) {
    // A clause needs both one-sided p's and the TOST p. It reports the statistic of the test with
    // the larger p, the one that decides: pLower .004 with pUpper .001 shows the lower statistic,
    // and a tie shows the upper one.
    const auto pLower = block.value(fieldKey::pLower), pUpper = block.value(fieldKey::pUpper);
    const auto p = block.value(fieldKey::p);
    if (!pLower || !pUpper || !p) return std::nullopt;
    const bool upper = *pUpper >= *pLower;
    const auto stat = block.value(upper ? fieldKey::statisticUpper : fieldKey::statisticLower);
    if (!stat) return std::nullopt;
    // With boundedByOne the leading zero is dropped, giving .25 rather than 0.25.
    const auto num = [&](double v, bool dropZero) {
        return dropZero ? dropLeadingZero(fixedText(v, 2)) : fixedText(v, 2);
    };
    std::string s = "equivalence (" + std::string(name.label) + ") ";
    switch (name.kind) {
    case BK::TostF:
        s += "F(" + fixedText(*block.value(fieldKey::df1), 0) + ", " +
             fixedText(*block.value(fieldKey::df2), 0) + ")";
        break;
    case BK::TostZ: s += "z"; break;
    default: {
        const auto df = block.value(fieldKey::df);
        if (!df) return std::nullopt;
        // A Welch df keeps two decimals, as in t(181.13); any other df is whole, as in t(40).
        s += "t(" + fixedText(*df, name.welchDf ? 2 : 0) + ")";
        break;
    }
    }
    s += " = " + num(*stat, false);
    s += ", " + apaPClause(*p);
    const auto lower = block.value(fieldKey::ciLower), upper90 = block.value(fieldKey::ciUpper);
    // The interval is left out of the clause when either limit is null.
    if (lower && upper90)
        s += ", 90% CI [" + num(*lower, name.boundedByOne) + ", " +
             num(*upper90, name.boundedByOne) + "]";
    s += *p < 0.05 ? ", equivalent within " : ", not shown equivalent within ";
    return s + boundsText(bounds);
}

}  // namespace

double t95(double df) {
    return bm::quantile(bm::students_t_distribution<double, Quantile12>(df), 0.95);
}

// ---- The tests ----------------------------------------------------------------

Tost tests(double statLower, double pLower, double statUpper, double pUpper) {
    // Only the four test fields are set here; df, estimate and the interval stay NaN until the
    // caller fills them.
    Tost r;
    r.statLower = statLower;
    r.pLower = pLower;
    r.statUpper = statUpper;
    r.pUpper = pUpper;
    return r;
}

Tost tTost(double tLow, double tHigh, double df) {
    const StudentsT dist(df);
    // The lower bound is tested by the upper tail of tLow and the upper bound by the lower tail of
    // tHigh, so both p's are small only when the statistic sits well inside both bounds.
    Tost r = tests(tLow, bm::cdf(bm::complement(dist, tLow)), tHigh, bm::cdf(dist, tHigh));
    r.df = df;
    return r;
}
Tost zTost(double zLow, double zHigh) {
    const Normal dist;
    return tests(zLow, bm::cdf(bm::complement(dist, zLow)), zHigh, bm::cdf(dist, zHigh));
}

std::variant<Tost, std::string_view> nctTost(double t, double df, double nEff, double toD,
                                             double estimate, Bounds b) {
    // The noncentralities are the standardized bounds times sqrt(nEff): nEff 25 with bounds [-0.5,
    // 0.5] gives -2.5 and 2.5. The limits are tested as !(x <= limit), so a NaN t or bound is
    // refused too.
    const double root = std::sqrt(nEff);
    if (!(std::fabs(t) <= kNctLargestT) || !(std::fabs(b.low) * root <= kNctLargestNcp) ||
        !(std::fabs(b.high) * root <= kNctLargestNcp))
        return reason::nctRange;
    // Both tails use the same observed t and differ only in noncentrality.
    Tost r = tests(t, nctAbove(t, df, b.low * root), t, nctBelow(t, df, b.high * root));
    // A tail that is NaN here is a direct integral that missed its target.
    if (std::isnan(r.pLower) || std::isnan(r.pUpper)) r.why = reason::noConvergence;
    r.df = df;
    r.estimate = estimate;
    std::string_view why;
    const auto ci = nctInterval(t, df, Precision::Fast, 0.90, &why);
    // A failed interval discards the tests: a convergence failure keeps its own reason, and any
    // other failure reads as outside the noncentral t's range.
    if (!ci) return why == reason::noConvergence ? why : reason::nctRange;
    // The interval is on the noncentrality scale, and toD carries it to the scale of the estimate.
    r.ciLower = ci->lower * toD;
    r.ciUpper = ci->upper * toD;
    return r;
}

std::variant<Tost, std::string_view> pitmanMorganTost(double v1, double v2, double r,
                                                      std::int64_t n, Bounds b) {
    // Each bound serves as the null ratio of its own Pitman-Morgan t, on n - 2 degrees of freedom.
    Tost res = tTost(pitmanMorganT(v1, v2, r, n, b.low), pitmanMorganT(v1, v2, r, n, b.high),
                     count(n - 2));
    const double ratio = v1 / v2;
    const Interval ci = pitmanMorganRatio(ratio, r, n, 0.90);
    res.estimate = ratio;
    res.ciLower = ci.lower;
    res.ciUpper = ci.upper;
    return res;
}

std::variant<Tost, std::string_view> fTost(double ratio, double a, double b, Bounds bounds) {
    // Under a null ratio rho0, ratio/rho0 follows F(a, b). For example, ratio 1.2 with bounds
    // [0.8, 1.25] gives fLow 1.5 and fHigh 0.96, tested by the upper tail at 1.5 and the lower
    // tail at 0.96.
    const double fLow = ratio / bounds.low, fHigh = ratio / bounds.high;
    const Tails low = tailsF(fLow, a, b), high = tailsF(fHigh, a, b);
    Tost res = tests(fLow, low.greater, fHigh, high.less);
    res.df1 = a;
    res.df2 = b;
    res.estimate = ratio;
    // Inverting the F limits gives the interval: the .95 quantile yields the lower limit and the
    // .05 quantile the upper one.
    res.ciLower = ratio / fQuantile12(0.95, a, b);
    res.ciUpper = ratio / fQuantile12(0.05, a, b);
    return res;
}

Tost waldTost(double estimate, double se, Bounds b) {
    // For example, estimate 0.1, se 0.05 and bounds [-0.2, 0.2] give z = 6 and z = -2, so pLower
    // is tiny, pUpper is about .023, and the TOST p is .023.
    Tost res = zTost((estimate - b.low) / se, (estimate - b.high) / se);
    res.estimate = estimate;
    res.ciLower = estimate - kZ95 * se;
    res.ciUpper = estimate + kZ95 * se;
    return res;
}

// ---- Assembly ------------------------------------------------------------------

void append(Details& details, const DetailOptions& options, const EvidencePlan& plan) {
    // The equivalence block is built and pushed before the Bayes factor block, so its clause comes
    // first in the report. Each clause is read from its block before the block is moved into
    // details.
    std::optional<std::string> eqClause, bfClause;
    if (options.equivalence) {
        Bounds used{};
        DetailBlock block = equivalenceBlock(details, *options.equivalence, plan.name, plan.scale,
                                             plan.expected, plan.compute, &used);
        eqClause = tostClause(block, plan.name, used);
        details.blocks.push_back(std::move(block));
    }
    // A Bayes factor needs both the option and a plan that offers one. When the exact block is
    // unavailable, an unavailable Bayes factor block with the same reason is used instead of
    // calling plan.bayes.
    if (options.bayes && plan.bayes) {
        const DetailBlock* exact = details.block(blockKey::exact);
        DetailBlock block = exact && exact->unavailable()
                                ? unavailableBayesFactorBlock(exact->reason)
                                : plan.bayes();
        bfClause = bayesFactorClause(block, plan.uniformPriors, options.priorScale);
        details.blocks.push_back(std::move(block));
    }
    // Blocks are added even without a report, but clauses are joined on with "; " only when a
    // report exists.
    if (!details.report) return;
    if (eqClause) *details.report += "; " + *eqClause;
    if (bfClause) *details.report += "; " + *bfClause;
}

std::function<DetailBlock()> jzsBlock(double t, double n, double nu, double r) {
    // The lambda captures its arguments by value and computes the Bayes factors only when called,
    // with r as the prior scale and no counts.
    return [=] { return bayesFactorBlock(jzsBayesFactors(t, n, nu, r), r, {}); };
}

}  // namespace brevant::calc::tost
