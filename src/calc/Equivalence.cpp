// The equivalence test of each variant: two one-sided tests (TOST; Schuirmann
// 1987) against bounds the user gives, with the 90% interval that matches
// them (Westlake 1981), and the Bayes factors where a default exists. Each
// one-sided test is the variant's test moved to a null value at a bound:
//   p_lower tests H0: theta <= low (upper tail of a statistic that grows
//   with theta), p_upper tests H0: theta >= high (lower tail);
// the TOST p is the larger, below .05 exactly when the 90% interval lies
// inside (low, high).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <variant>

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include "DetailsCommon.h"
#include "Evidence.h"
#include "VariantFunctions.h"

namespace brevant::calc {
namespace {

namespace bm = boost::math;
using BK = BlockKind;
using VF = ValueFormat;

constexpr double kZ95 = 1.6448536269514722;  // Phi^-1(.95)

// The quantiles of the 90% limits to 12 significant digits rather than the
// last bit: well within the accuracy target of the details (1e-9 + 1e-7 |x|)
// and several times faster for the inverse incomplete beta behind them.
using Quantile12 = bm::policies::normalise<Policy, bm::policies::digits10<12>>::type;
double t95(double df) { return bm::quantile(bm::students_t_distribution<double, Quantile12>(df), 0.95); }
double fQuantile12(double q, double a, double b) {
    return bm::quantile(bm::fisher_f_distribution<double, Quantile12>(a, b), q);
}
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
double count(std::int64_t n) { return static_cast<double>(n); }

// ---- Bounds -----------------------------------------------------------------

enum class Scale { Difference, Ratio, ProportionDifference, ObservedMinusExpected };

struct Bounds {
    double low, high;
};

// The bounds on the scale, or why there are none (checked in this order).
std::variant<Bounds, std::string_view> resolveBounds(const EquivalenceBounds& b, Scale scale,
                                                     double expected) {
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
        return reason::boundOrder;
    }
    if (scale == Scale::Ratio && !(out.low > 0)) return reason::ratioBounds;
    if (scale == Scale::ProportionDifference && !(out.low > -1 && out.high < 1))
        return reason::proportionBounds;
    if (scale == Scale::ObservedMinusExpected && !(expected + out.low > 0 && expected + out.high < 1))
        return reason::expectedBounds;
    return out;
}

// The bounds as they read (also in an unavailable block): a single D
// becomes its pair.
Bounds boundsAsRead(const EquivalenceBounds& b, Scale scale) {
    if (!b.single) return {b.low, b.high};
    if (scale == Scale::Ratio) return {1 / b.low, b.low};
    return {-b.low, b.low};
}

// ---- The tests ----------------------------------------------------------------

struct Tost {
    double statLower = kNaN, pLower = kNaN, statUpper = kNaN, pUpper = kNaN;
    double df = kNaN, df1 = kNaN, df2 = kNaN;
    double estimate = kNaN, ciLower = kNaN, ciUpper = kNaN;
    std::string_view why = {};  // why some field is null, when one is
};

// What the variant's test is called in the block and the report, and what
// kind of statistic it has.
struct TestName {
    std::string_view test, scale, label;
    BK kind;
    bool welchDf = false;
    bool boundedByOne = false;  // report numbers without a leading zero
};

Tost tests(double statLower, double pLower, double statUpper, double pUpper) {
    Tost r;
    r.statLower = statLower;
    r.pLower = pLower;
    r.statUpper = statUpper;
    r.pUpper = pUpper;
    return r;
}

using Compute = std::function<std::variant<Tost, std::string_view>(Bounds)>;

// Tails of a statistic at the two bounds: the upper tail at the lower bound,
// the lower tail at the upper bound.
Tost tTost(double tLow, double tHigh, double df) {
    const StudentsT dist(df);
    Tost r = tests(tLow, bm::cdf(bm::complement(dist, tLow)), tHigh, bm::cdf(dist, tHigh));
    r.df = df;
    return r;
}
Tost zTost(double zLow, double zHigh) {
    const Normal dist;
    return tests(zLow, bm::cdf(bm::complement(dist, zLow)), zHigh, bm::cdf(dist, zHigh));
}

// The exact noncentral-t TOST on standardized bounds: t observed on df,
// noncentrality bound x sqrt(nEff); the 90% interval of the noncentrality
// times `toD` (Wellek 2010; Berger & Hsu 1996).
std::variant<Tost, std::string_view> nctTost(double t, double df, double nEff, double toD,
                                             double estimate, Bounds b) {
    const double root = std::sqrt(nEff);
    if (!(std::fabs(t) <= 10000) || !(std::fabs(b.low) * root <= 20000) ||
        !(std::fabs(b.high) * root <= 20000))
        return reason::nctRange;
    Tost r = tests(t, nctAbove(t, df, b.low * root), t, nctBelow(t, df, b.high * root));
    // A tail that is NaN here is a direct integral that missed its target.
    if (std::isnan(r.pLower) || std::isnan(r.pUpper)) r.why = reason::noConvergence;
    r.df = df;
    r.estimate = estimate;
    std::string_view why;
    const auto ci = nctInterval(t, df, Precision::Fast, 0.90, &why);
    if (!ci) return why == reason::noConvergence ? why : reason::nctRange;
    r.ciLower = ci->lower * toD;
    r.ciUpper = ci->upper * toD;
    return r;
}

// The Pitman-Morgan t of a ratio of two dependent variances v1/v2 at the
// null ratio rho0: the first variable scaled by 1/sqrt(rho0).
double pitmanMorganT(double v1, double v2, double r, std::int64_t n, double rho0) {
    const double w1 = v1 / rho0;
    return (w1 - v2) * std::sqrt(count(n - 2)) / std::sqrt(4 * w1 * v2 * (1 - r * r));
}

Interval pitmanMorganRatio90(double ratio, double r, std::int64_t n) {
    const double df = count(n - 2);
    const double t = t95(df);
    const double k = t * t * (1 - r * r) / df;
    const double a = std::sqrt(1 + k), b = std::sqrt(k);
    return {ratio * (a - b) * (a - b), ratio * (a + b) * (a + b)};
}

std::variant<Tost, std::string_view> pitmanMorganTost(double v1, double v2, double r,
                                                      std::int64_t n, Bounds b) {
    Tost res = tTost(pitmanMorganT(v1, v2, r, n, b.low), pitmanMorganT(v1, v2, r, n, b.high),
                     count(n - 2));
    const double ratio = v1 / v2;
    const Interval ci = pitmanMorganRatio90(ratio, r, n);
    res.estimate = ratio;
    res.ciLower = ci.lower;
    res.ciUpper = ci.upper;
    return res;
}

// F at a ratio: ratio/rho0 ~ F(a, b).
std::variant<Tost, std::string_view> fTost(double ratio, double a, double b, Bounds bounds) {
    const double fLow = ratio / bounds.low, fHigh = ratio / bounds.high;
    const Tails low = tailsF(fLow, a, b), high = tailsF(fHigh, a, b);
    Tost res = tests(fLow, low.greater, fHigh, high.less);
    res.df1 = a;
    res.df2 = b;
    res.estimate = ratio;
    res.ciLower = ratio / fQuantile12(0.95, a, b);
    res.ciUpper = ratio / fQuantile12(0.05, a, b);
    return res;
}

// A Wald-type z: (estimate - bound)/se, interval estimate -+ z.95 se.
Tost waldTost(double estimate, double se, Bounds b) {
    Tost res = zTost((estimate - b.low) / se, (estimate - b.high) / se);
    res.estimate = estimate;
    res.ciLower = estimate - kZ95 * se;
    res.ciUpper = estimate + kZ95 * se;
    return res;
}

// ---- Miettinen-Nurminen score test of p1 - p2 = delta0 ----------------------

// The score z at delta0 (Miettinen & Nurminen 1985, with the restricted
// maximum likelihood estimate in closed form as Farrington & Manning 1990
// give it). NaN where the closed form fails.
double mnScoreZ(const ProportionsIndependentInputs& in, double delta0) {
    const double n1 = count(in.n1), n2 = count(in.n2), n = n1 + n2;
    double q1, q2;  // restricted estimates of p1, p2
    if (delta0 == 0) {
        q1 = q2 = (n1 * in.p1 + n2 * in.p2) / n;
    } else {
        const double a = n;
        const double b = (n1 + 2 * n2) * delta0 - n - (n1 * in.p1 + n2 * in.p2);
        const double c = (n2 * in.p2 * delta0 - n - 2 * n2 * in.p2) * delta0 +
                         (n1 * in.p1 + n2 * in.p2);
        const double d = n2 * in.p2 * delta0 * (1 - delta0);
        const double b3a = b / (3 * a);
        const double q = b3a * b3a * b3a - b * c / (6 * a * a) + d / (2 * a);
        const double s = std::copysign(std::sqrt(b3a * b3a - c / (3 * a)), q);
        if (s == 0) {
            q2 = -b3a;
        } else {
            const double w = (M_PI + std::acos(std::clamp(q / (s * s * s), -1.0, 1.0))) / 3;
            q2 = 2 * s * std::cos(w) - b3a;
        }
        q1 = q2 + delta0;
        q1 = std::clamp(q1, 0.0, 1.0);
        q2 = std::clamp(q2, 0.0, 1.0);
    }
    const double v = (q1 * (1 - q1) / n1 + q2 * (1 - q2) / n2) * n / (n - 1);
    return (in.p1 - in.p2 - delta0) / std::sqrt(v);
}

// The root of z(delta0) = target beyond the estimate in the direction
// `direction` (-1: lower limit, +1: upper), or NaN when no finite z beyond
// the target brackets it.
double mnLimit(const ProportionsIndependentInputs& in, double target, double direction) {
    const double estimate = in.p1 - in.p2;
    const double end = direction < 0 ? -1 + 1e-12 : 1 - 1e-12;
    auto f = [&](double delta0) { return mnScoreZ(in, delta0) - target; };
    // f is 0 - target at the estimate; beyond the root it has the other sign.
    double near = estimate, fNear = -target;
    // The first step reaches about as far as the Wald interval, which mostly
    // brackets the root at once.
    const double waldSe = std::sqrt(in.p1 * (1 - in.p1) / count(in.n1) +
                                    in.p2 * (1 - in.p2) / count(in.n2));
    double step = std::max(1e-6, 1.2 * kZ95 * waldSe);
    for (int i = 0; i < 200; ++i) {
        double far = near + direction * step;
        if (direction < 0 ? far < end : far > end) far = end;
        const double fFar = f(far);
        if (std::isfinite(fFar)) {
            if (fFar == 0) return far;
            if ((fFar > 0) != (fNear > 0)) {
                double a = near, b = far, fa = fNear, fb = fFar;
                if (a > b) {
                    std::swap(a, b);
                    std::swap(fa, fb);
                }
                const std::uintmax_t cap = rootIterations();
                std::uintmax_t iterations = cap;
                // A z that is not finite inside the bracket ends the search.
                const auto checked = [&](double delta0) {
                    const double v = f(delta0);
                    if (!std::isfinite(v)) throw std::domain_error("score z beyond its range");
                    return v;
                };
                try {
                    const auto root = bm::tools::toms748_solve(
                        checked, a, b, fa, fb, bm::tools::eps_tolerance<double>(50), iterations,
                        Policy());
                    if (searchExhausted(iterations, cap)) return kNaN;
                    return root.first + (root.second - root.first) / 2;
                } catch (const std::domain_error&) {
                    return kNaN;
                }
            }
            near = far;
            fNear = fFar;
        }
        if (far == end) break;
        step *= 2;
    }
    return kNaN;
}

std::variant<Tost, std::string_view> mnTost(const ProportionsIndependentInputs& in, Bounds b) {
    Tost res = zTost(mnScoreZ(in, b.low), mnScoreZ(in, b.high));
    res.estimate = in.p1 - in.p2;
    res.ciLower = mnLimit(in, kZ95, -1);
    res.ciUpper = mnLimit(in, -kZ95, +1);
    if (!std::isfinite(res.ciLower) || !std::isfinite(res.ciUpper)) res.why = reason::scoreInterval;
    return res;
}

// ---- The block ----------------------------------------------------------------

DetailField number(std::string_view name, VF format, double value) {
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
    const Tost none{};
    const Tost& r = tost ? *tost : none;
    // max() would pass over a NaN in its second place.
    const double p = std::isnan(r.pLower) || std::isnan(r.pUpper) ? kNaN
                                                                 : std::max(r.pLower, r.pUpper);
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
    const bool known = std::isfinite(p);
    const bool equivalent = known && p < 0.05;
    f.push_back(number(fieldKey::equivalent, VF::YesNo, known ? (equivalent ? 1.0 : 0.0) : kNaN));
    f.push_back(label(fieldKey::decision, VF::Sentence,
                      known ? (equivalent ? "equivalent within " : "not shown equivalent within ") +
                                  boundsText(bounds)
                            : std::string()));
    block.reason = why;
    if (block.reason.empty() && !block.complete()) block.reason = reason::outOfRange;
    return block;
}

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
    const auto pLower = block.value(fieldKey::pLower), pUpper = block.value(fieldKey::pUpper);
    const auto p = block.value(fieldKey::p);
    if (!pLower || !pUpper || !p) return std::nullopt;
    const bool upper = *pUpper >= *pLower;
    const auto stat = block.value(upper ? fieldKey::statisticUpper : fieldKey::statisticLower);
    if (!stat) return std::nullopt;
    const auto num = [&](double v, bool dropZero) {
        std::string s = fixedText(v, 2);
        if (dropZero) {
            const std::size_t at = !s.empty() && s[0] == '-' ? 1 : 0;
            if (s.size() > at + 1 && s[at] == '0' && s[at + 1] == '.') s.erase(at, 1);
        }
        return s;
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
        s += "t(" + fixedText(*df, name.welchDf ? 2 : 0) + ")";
        break;
    }
    }
    s += " = " + num(*stat, false);
    const std::string pText = fixedText(*p, 3);
    s += pText == "0.000" ? std::string(", p < .001")
                          : ", p = " + (pText[0] == '0' ? pText.substr(1) : pText);
    const auto lower = block.value(fieldKey::ciLower), upper90 = block.value(fieldKey::ciUpper);
    if (lower && upper90)
        s += ", 90% CI [" + num(*lower, name.boundedByOne) + ", " + num(*upper90, name.boundedByOne) +
             "]";
    s += *p < 0.05 ? ", equivalent within " : ", not shown equivalent within ";
    return s + boundsText(bounds);
}

// Appends the blocks and the clauses.
struct EvidencePlan {
    TestName name;
    Scale scale = Scale::Difference;
    double expected = 0;
    Compute compute;
    // Bayes factor: absent when the variant has none.
    std::function<DetailBlock()> bayes;
    bool uniformPriors = false;
};

void append(Details& details, const DetailOptions& options, const EvidencePlan& plan) {
    std::optional<std::string> eqClause, bfClause;
    if (options.equivalence) {
        Bounds used{};
        DetailBlock block = equivalenceBlock(details, *options.equivalence, plan.name, plan.scale,
                                             plan.expected, plan.compute, &used);
        eqClause = tostClause(block, plan.name, used);
        details.blocks.push_back(std::move(block));
    }
    if (options.bayes && plan.bayes) {
        const DetailBlock* exact = details.block(blockKey::exact);
        DetailBlock block = exact && exact->unavailable()
                                ? unavailableBayesFactorBlock(exact->reason)
                                : plan.bayes();
        bfClause = bayesFactorClause(block, plan.uniformPriors, options.priorScale);
        details.blocks.push_back(std::move(block));
    }
    if (!details.report) return;
    if (eqClause) *details.report += "; " + *eqClause;
    if (bfClause) *details.report += "; " + *bfClause;
}

// The JZS block of a t test of means.
std::function<DetailBlock()> jzsBlock(double t, double n, double nu, double r) {
    return [=] { return bayesFactorBlock(jzsBayesFactors(t, n, nu, r), r, {}); };
}

}  // namespace

// ---- Means ----------------------------------------------------------------------

void addEvidence(Details& details, const MeansIndependentInputs& in, const DetailOptions& o) {
    if (!o.equivalence && !o.bayes) return;
    const double d = in.m1 - in.m2;
    const double n1 = count(in.n1), n2 = count(in.n2);
    const double df = n1 + n2 - 2;
    const double nEff = n1 * n2 / (n1 + n2);
    const double t = pageT(in);
    EvidencePlan plan;
    if (o.equivalence && o.equivalence->standardized) {
        plan.name = {"nct_d", "d", "noncentral t, d", BK::TostNct};
        const double ds = d / std::sqrt(pooledVariance(in));
        plan.compute = [=](Bounds b) {
            return nctTost(t, df, nEff, std::sqrt(inverseNSum(in)), ds, b);
        };
    } else {
        plan.name = {"welch", "raw", "Welch", BK::TostT, true};
        plan.compute = [&in, d](Bounds b) -> std::variant<Tost, std::string_view> {
            const double q1 = in.sd1 * in.sd1 / count(in.n1);
            const double q2 = in.sd2 * in.sd2 / count(in.n2);
            const double se = std::sqrt(q1 + q2);
            const double dfW =
                (q1 + q2) * (q1 + q2) / (q1 * q1 / count(in.n1 - 1) + q2 * q2 / count(in.n2 - 1));
            Tost res = tTost((d - b.low) / se, (d - b.high) / se, dfW);
            const double half = t95(dfW) * se;
            res.estimate = d;
            res.ciLower = d - half;
            res.ciUpper = d + half;
            return res;
        };
    }
    plan.bayes = jzsBlock(t, nEff, df, o.priorScale);
    append(details, o, plan);
}

void addEvidence(Details& details, const MeansRelatedInputs& in, const DetailOptions& o) {
    if (!o.equivalence && !o.bayes) return;
    const double d = in.m1 - in.m2;
    const double n = count(in.n), df = n - 1;
    const double sc = differenceVariance(in);
    const double t = pageT(in);
    EvidencePlan plan;
    if (o.equivalence && o.equivalence->standardized) {
        plan.name = {"nct_dz", "dz", "noncentral t, d", BK::TostNct};
        plan.compute = [=](Bounds b) {
            return nctTost(t, df, n, 1 / std::sqrt(n), d / std::sqrt(sc), b);
        };
    } else {
        plan.name = {"paired_t", "raw", "paired t", BK::TostT};
        plan.compute = [=](Bounds b) -> std::variant<Tost, std::string_view> {
            const double se = std::sqrt(sc / n);
            Tost res = tTost((d - b.low) / se, (d - b.high) / se, df);
            const double half = t95(df) * se;
            res.estimate = d;
            res.ciLower = d - half;
            res.ciUpper = d + half;
            return res;
        };
    }
    plan.bayes = jzsBlock(t, n, df, o.priorScale);
    append(details, o, plan);
}

void addEvidence(Details& details, const MeansSampleInputs& in, const DetailOptions& o) {
    if (!o.equivalence && !o.bayes) return;
    const double d = in.mean - in.popMean;
    const double n = count(in.n), df = n - 1;
    const double t = pageT(in);
    EvidencePlan plan;
    if (o.equivalence && o.equivalence->standardized) {
        plan.name = {"nct_d1", "d", "noncentral t, d", BK::TostNct};
        plan.compute = [=](Bounds b) {
            return nctTost(t, df, n, 1 / std::sqrt(n), d / in.sd, b);
        };
    } else {
        plan.name = {"one_sample_t", "raw", "t", BK::TostT};
        plan.compute = [=](Bounds b) -> std::variant<Tost, std::string_view> {
            const double se = in.sd / std::sqrt(n);
            Tost res = tTost((d - b.low) / se, (d - b.high) / se, df);
            const double half = t95(df) * se;
            res.estimate = d;
            res.ciLower = d - half;
            res.ciUpper = d + half;
            return res;
        };
    }
    plan.bayes = jzsBlock(t, n, df, o.priorScale);
    append(details, o, plan);
}

// ---- Variances ------------------------------------------------------------------

void addEvidence(Details& details, const VariancesIndependentInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"F", "ratio", "F", BK::TostF};
    plan.scale = Scale::Ratio;
    plan.compute = [&in](Bounds b) {
        return fTost(in.var1 / in.var2, count(in.n1 - 1), count(in.n2 - 1), b);
    };
    append(details, o, plan);
}

void addEvidence(Details& details, const VariancesRelatedInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"pitman_morgan_t", "ratio", "Pitman-Morgan", BK::TostT};
    plan.scale = Scale::Ratio;
    plan.compute = [&in](Bounds b) { return pitmanMorganTost(in.var1, in.var2, in.r, in.n, b); };
    append(details, o, plan);
}

// ---- Correlations ---------------------------------------------------------------

void addEvidence(Details& details, const CorrelationsIndependentInputs& in,
                 const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"fisher_z", "fisher_z", "Fisher z", BK::TostZ};
    plan.compute = [&in](Bounds b) -> std::variant<Tost, std::string_view> {
        const double se = std::sqrt(1.0 / count(in.n1 - 3) + 1.0 / count(in.n2 - 3));
        return waldTost(fisherZ(in.r1) - fisherZ(in.r2), se, b);
    };
    append(details, o, plan);
}

void addEvidence(Details& details, const CorrelationsRelatedInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"meng_z", "fisher_z", "Meng", BK::TostZ};
    plan.compute = [&in](Bounds b) -> std::variant<Tost, std::string_view> {
        // Meng, Rosenthal & Rubin (1992), formulas 1-4, as the meng block.
        const double r2 = (in.rab * in.rab + in.rbc * in.rbc) / 2;
        const double f = std::min(1.0, (1 - in.rac) / (2 * (1 - r2)));
        const double h = (1 - f * r2) / (1 - r2);
        const double se = std::sqrt(2 * (1 - in.rac) * h / count(in.n - 3));
        return waldTost(fisherZ(in.rab) - fisherZ(in.rbc), se, b);
    };
    append(details, o, plan);
}

// ---- Proportions ----------------------------------------------------------------

void addEvidence(Details& details, const ProportionsIndependentInputs& in,
                 const DetailOptions& o) {
    if (!o.equivalence && !o.bayes) return;
    EvidencePlan plan;
    plan.name = {"mn_score", "difference", "score", BK::TostZ, false, true};
    plan.scale = Scale::ProportionDifference;
    plan.compute = [&in](Bounds b) { return mnTost(in, b); };
    plan.uniformPriors = true;
    plan.bayes = [&in] {
        const auto y1 = casesOf(in.p1, in.n1, in.p1Decimals);
        const auto y2 = casesOf(in.p2, in.n2, in.p2Decimals);
        if (!y1 || !y2) return unavailableBayesFactorBlock(reason::bayesCount);
        return bayesFactorBlock(twoProportionBayesFactors(*y1, in.n1, *y2, in.n2), std::nullopt,
                                {{fieldKey::count1, count(*y1)}, {fieldKey::count2, count(*y2)}});
    };
    append(details, o, plan);
}

void addEvidence(Details& details, const ProportionsObservedInputs& in, const DetailOptions& o) {
    if (!o.equivalence && !o.bayes) return;
    EvidencePlan plan;
    plan.name = {"score_z", "difference", "score", BK::TostZ, false, true};
    plan.scale = Scale::ObservedMinusExpected;
    plan.expected = in.expected;
    plan.compute = [&in](Bounds b) -> std::variant<Tost, std::string_view> {
        const double n = count(in.n);
        const auto z = [&](double p0) {
            return (in.observed - p0) / std::sqrt(p0 * (1 - p0) / n);
        };
        Tost res = zTost(z(in.expected + b.low), z(in.expected + b.high));
        // The 90% Wilson interval of observed, minus expected.
        const double z2 = kZ95 * kZ95;
        const double denominator = 1 + z2 / n;
        const double centre = (in.observed + z2 / (2 * n)) / denominator;
        const double half = kZ95 / denominator *
                            std::sqrt(in.observed * (1 - in.observed) / n + z2 / (4 * n * n));
        res.estimate = in.observed - in.expected;
        res.ciLower = centre - half - in.expected;
        res.ciUpper = centre + half - in.expected;
        return res;
    };
    plan.uniformPriors = true;
    plan.bayes = [&in] {
        const auto k = casesOf(in.observed, in.n, in.observedDecimals);
        if (!k) return unavailableBayesFactorBlock(reason::bayesCount);
        return bayesFactorBlock(oneProportionBayesFactors(*k, in.n, in.expected), std::nullopt,
                                {{fieldKey::count, count(*k)}});
    };
    append(details, o, plan);
}

// ---- Alphas -----------------------------------------------------------------------

void addEvidence(Details& details, const AlphasIndependentInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"F", "ratio", "F", BK::TostF};
    plan.scale = Scale::Ratio;
    // kappa/kappa0 ~ F(n2 - 1, n1 - 1) (Feldt 1969).
    plan.compute = [&in](Bounds b) {
        return fTost((1 - in.a1) / (1 - in.a2), count(in.n2 - 1), count(in.n1 - 1), b);
    };
    append(details, o, plan);
}

void addEvidence(Details& details, const AlphasRelatedInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"feldt_t", "ratio", "Feldt", BK::TostT};
    plan.scale = Scale::Ratio;
    // Feldt (1980): the Pitman-Morgan t of 1 - a1 and 1 - a2.
    plan.compute = [&in](Bounds b) {
        return pitmanMorganTost(1 - in.a1, 1 - in.a2, in.r, in.n, b);
    };
    append(details, o, plan);
}

// ---- AUCs -------------------------------------------------------------------------

void addEvidence(Details& details, const AucsInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"wald_z", "difference", "z", BK::TostZ, false, true};
    plan.scale = Scale::ProportionDifference;
    plan.compute = [&in](Bounds b) -> std::variant<Tost, std::string_view> {
        return waldTost(in.auc1 - in.auc2, differenceSe(in), b);
    };
    append(details, o, plan);
}

}  // namespace brevant::calc
