// The details of the two tests of proportions: Wilson intervals, Newcombe's
// interval of a difference, Cohen's h, and the exact binomial test where the
// typed proportion gives a whole number of cases.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Equivalence.h"
#include "Evidence.h"
#include "VariantFunctions.h"
#include "DetailsCommon.h"
#include "NumberText.h"
#include "Inputs.h"

namespace brevant::calc {

using namespace tost;
namespace {

namespace bm = boost::math;
// Returned by the interval search when it finds no limit; mnTost turns a non-finite limit into a
// reason.
constexpr double kNaN = Tost::kNaN;

// Difference of the arcsine-square-root transforms. Example: p1 = .5 and p2 = .25 give 2(0.7854) -
// 2(0.5236) = 0.524.
double cohensH(double p1, double p2) {
    return 2 * std::asin(std::sqrt(p1)) - 2 * std::asin(std::sqrt(p2));
}

DetailBlock binomialBlock(const ProportionsObservedInputs& in) {
    // Without a whole number of cases the exact test is reported unavailable rather than run on a
    // rounded count.
    const std::optional<std::int64_t> k = casesOf(in.observed, in.n, in.observedDecimals);
    if (!k) return unavailableBlock(block::binomial, reason::count);
    const double kd = count(*k), n = count(in.n);
    const Binomial dist(n, in.expected);
    // P(X >= k) is the complement of the cdf at k - 1. At k = 0 that tail is the whole
    // distribution, and k - 1 = -1 would lie outside the support.
    const double greater = *k == 0 ? 1.0 : bm::cdf(bm::complement(dist, kd - 1));
    const double less = bm::cdf(dist, kd);
    // Exact limits on p from k successes in n trials, each with 0.025 in its tail, which together
    // give a 95% interval.
    const double lower = Binomial::find_lower_bound_on_p(n, kd, 0.025);
    const double upper = Binomial::find_upper_bound_on_p(n, kd, 0.025);
    // The two-sided p doubles the smaller tail and is capped at 1. Example: tails .03 and .98 give
    // .06.
    return makeBlock(block::binomial,
                     {kd, std::min(1.0, 2 * std::min(greater, less)), greater, less, lower, upper});
}

// The Miettinen-Nurminen score test of p1 - p2 = delta0 (equivalence).

// The score z at delta0 (Miettinen & Nurminen 1985, with the restricted
// maximum likelihood estimate in closed form as Farrington & Manning 1990
// give it). NaN where the closed form fails.
double mnScoreZ(const ProportionsIndependentInputs& in, double delta0) {
    // n is the total of both samples. q1 and q2 maximise the likelihood under the restriction p1 -
    // p2 = delta0.
    const double n1 = count(in.n1), n2 = count(in.n2), n = n1 + n2;
    double q1, q2;  // restricted estimates of p1, p2
    if (delta0 == 0) {
        // At delta0 = 0 the restriction is p1 = p2, and its estimate is the pooled proportion.
        // Example: .4 of 50 and .6 of 50 give .5.
        q1 = q2 = (n1 * in.p1 + n2 * in.p2) / n;
    } else {
        // a, b, c and d are the coefficients of the cubic that the lines below solve for q2 in
        // trigonometric form.
        const double a = n;
        const double b = (n1 + 2 * n2) * delta0 - n - (n1 * in.p1 + n2 * in.p2);
        const double c =
            (n2 * in.p2 * delta0 - n - 2 * n2 * in.p2) * delta0 + (n1 * in.p1 + n2 * in.p2);
        const double d = n2 * in.p2 * delta0 * (1 - delta0);
        const double b3a = b / (3 * a);
        const double q = b3a * b3a * b3a - b * c / (6 * a * a) + d / (2 * a);
        // Giving s the sign of q makes q/s^3 non-negative. The clamp below keeps rounding from
        // pushing that ratio past 1, which would make acos return NaN.
        const double s = std::copysign(std::sqrt(b3a * b3a - c / (3 * a)), q);
        // With s = 0 the division below would be by zero, so q2 is taken as -b/(3a) directly.
        if (s == 0) {
            q2 = -b3a;
        } else {
            const double w = (M_PI + std::acos(std::clamp(q / (s * s * s), -1.0, 1.0))) / 3;
            q2 = 2 * s * std::cos(w) - b3a;
        }
        q1 = q2 + delta0;
        // Rounding can leave an estimate just outside [0, 1]. Clamping keeps each q(1 - q) term
        // non-negative.
        q1 = std::clamp(q1, 0.0, 1.0);
        q2 = std::clamp(q2, 0.0, 1.0);
    }
    // The variance uses the restricted estimates and the n/(n - 1) factor. If both estimates sit
    // at 0 or 1, v is 0 and z is infinite or NaN; mnLimit and mnTost test for that with isfinite.
    const double v = (q1 * (1 - q1) / n1 + q2 * (1 - q2) / n2) * n / (n - 1);
    return (in.p1 - in.p2 - delta0) / std::sqrt(v);
}

// The root of z(delta0) = target beyond the estimate in the direction
// `direction` (-1: lower limit, +1: upper), or NaN when no finite z beyond
// the target brackets it.
double mnLimit(const ProportionsIndependentInputs& in, double target, double direction) {
    // The search starts at the observed difference, where z is 0, and steps outward toward -1 or
    // +1.
    const double estimate = in.p1 - in.p2;
    // The search never passes this point, which is kept 1e-12 inside the ends of a difference of
    // proportions.
    const double end = direction < 0 ? -1 + 1e-12 : 1 - 1e-12;
    auto f = [&](double delta0) { return mnScoreZ(in, delta0) - target; };
    // f is 0 - target at the estimate; beyond the root it has the other sign.
    double near = estimate, fNear = -target;
    // The first step reaches about as far as the Wald interval, which mostly
    // brackets the root at once.
    const double waldSe =
        std::sqrt(in.p1 * (1 - in.p1) / count(in.n1) + in.p2 * (1 - in.p2) / count(in.n2));
    // The 1e-6 floor keeps the step positive when both Wald variances are near 0. Example: p1 =
    // .5, p2 = .3 and 100 in each sample give se = sqrt(.0025 + .0021) = 0.0678, so the step is
    // 1.2 × kZ95 × 0.0678.
    double step = std::max(1e-6, 1.2 * kZ95 * waldSe);
    // The step doubles from at least 1e-6, so it reaches the end within about two dozen passes;
    // the break there ends the loop before the cap of 200.
    for (int i = 0; i < 200; ++i) {
        double far = near + direction * step;
        if (direction < 0 ? far < end : far > end) far = end;
        const double fFar = f(far);
        // A non-finite z is stepped over without moving near. Any bracket therefore starts from
        // the last point where z was finite.
        if (std::isfinite(fFar)) {
            if (fFar == 0) return far;
            // A sign change between near and far brackets the root. toms748 needs a < b, which the
            // swap provides when searching downward.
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
                    const auto root = bm::tools::toms748_solve(checked, a, b, fa, fb,
                                                               bm::tools::eps_tolerance<double>(50),
                                                               iterations, Policy());
                    // Running out of iterations gives NaN rather than the last guess.
                    if (searchExhausted(iterations, cap)) return kNaN;
                    // The limit reported is the midpoint of the final bracket.
                    return root.first + (root.second - root.first) / 2;
                } catch (const std::domain_error&) { return kNaN; }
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
    // The lower limit solves z = +kZ95 below the estimate, where p1 - p2 - delta0 is positive. The
    // upper limit solves z = -kZ95 above the estimate.
    Tost res = zTost(mnScoreZ(in, b.low), mnScoreZ(in, b.high));
    res.estimate = in.p1 - in.p2;
    res.ciLower = mnLimit(in, kZ95, -1);
    res.ciUpper = mnLimit(in, -kZ95, +1);
    // The test results are kept even when a limit is missing; why records the reason for the
    // missing interval.
    if (!std::isfinite(res.ciLower) || !std::isfinite(res.ciUpper)) res.why = reason::scoreInterval;
    return res;
}

}  // namespace

std::optional<std::int64_t> casesOf(double proportion, std::int64_t n, int decimals) {
    // Rounds p × n to the nearest count, then accepts it only if k/n matches the typed proportion
    // within half a unit of its last typed decimal. Example: .33 of 100 gives 33. For .33 of 10 it
    // gives 3, but |.33 - .3| = .03 exceeds .005, so there is no count.
    const double k = std::floor(proportion * count(n) + 0.5);
    // The negated comparison also refuses NaN.
    if (!(k >= 0 && k <= count(n))) return std::nullopt;
    // The 1e-12 absorbs binary rounding at the exact half-way edge of the tolerance.
    const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-12;
    if (!(std::fabs(proportion - k / count(n)) <= tolerance)) return std::nullopt;
    return static_cast<std::int64_t>(k);
}

Details proportionsIndependentDetails(const ProportionsIndependentInputs& in) {
    Details details;
    details.blocks.push_back(testZ(block::exactZ, pageZ(in)));
    const Interval ci1 = wilsonInterval(in.p1, in.n1);
    const Interval ci2 = wilsonInterval(in.p2, in.n2);
    details.blocks.push_back(estCi(block::p1, in.p1, ci1));
    details.blocks.push_back(estCi(block::p2, in.p2, ci2));
    // The interval of the difference is built from the two Wilson intervals, not from a standard
    // error of the difference.
    details.blocks.push_back(
        estCi(block::difference, in.p1 - in.p2, moverInterval(in.p1, ci1, in.p2, ci2, 0)));
    const double h = cohensH(in.p1, in.p2);
    // Example: n1 = n2 = 50 gives se = sqrt(.02 + .02) = 0.2, so the interval is h ± kZ975 × 0.2.
    const double se = std::sqrt(1 / count(in.n1) + 1 / count(in.n2));
    details.blocks.push_back(estSeCi(block::cohensH, h, se, {h - kZ975 * se, h + kZ975 * se}));

    finishDetails(details, {blockKey::difference, "difference", true});
    return details;
}

Details proportionsObservedDetails(const ProportionsObservedInputs& in) {
    Details details;
    details.blocks.push_back(testZ(block::exactZ, pageZ(in)));
    const Interval ci = wilsonInterval(in.observed, in.n);
    details.blocks.push_back(estCi(block::observed, in.observed, ci));
    // The expected proportion is a fixed value, so the interval of the difference is the Wilson
    // interval shifted down by it.
    details.blocks.push_back(estCi(block::difference, in.observed - in.expected,
                                   {ci.lower - in.expected, ci.upper - in.expected}));
    const double h = cohensH(in.observed, in.expected);
    // With one sample the standard error is 1/sqrt(n). Example: n = 100 gives 0.1.
    const double se = 1 / std::sqrt(count(in.n));
    details.blocks.push_back(estSeCi(block::cohensH, h, se, {h - kZ975 * se, h + kZ975 * se}));
    details.blocks.push_back(binomialBlock(in));

    finishDetails(details, {blockKey::difference, "difference", true});
    return details;
}

// ---- The equivalence test and the Bayes factor ----------------------------

void addEvidence(Details& details, const ProportionsIndependentInputs& in, const DetailOptions& o) {
    // Nothing is built when neither block is asked for.
    if (!o.equivalence && !o.bayes) return;
    EvidencePlan plan;
    plan.name = {"mn_score", "difference", "score", BlockKind::TostZ, false, true};
    plan.scale = Scale::ProportionDifference;
    plan.compute = [&in](Bounds b) { return mnTost(in, b); };
    plan.uniformPriors = true;
    plan.bayes = [&in] {
        // The Bayes factor needs whole counts in both samples. If either proportion does not
        // rebuild to a count, the block is reported unavailable.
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
    plan.name = {"score_z", "difference", "score", BlockKind::TostZ, false, true};
    plan.scale = Scale::ObservedMinusExpected;
    plan.expected = in.expected;
    plan.compute = [&in](Bounds b) -> std::variant<Tost, std::string_view> {
        const double n = count(in.n);
        // The score z takes its variance at the null proportion p0 = expected + bound. Example:
        // observed .6, expected .5 and bound -.1 give p0 = .4 and z = .2/sqrt(.24/n).
        const auto z = [&](double p0) { return (in.observed - p0) / std::sqrt(p0 * (1 - p0) / n); };
        Tost res = zTost(z(in.expected + b.low), z(in.expected + b.high));
        // The 90% Wilson interval of observed, minus expected.
        const Interval ci = wilsonInterval(in.observed, in.n, 0.90);
        res.estimate = in.observed - in.expected;
        res.ciLower = ci.lower - in.expected;
        res.ciUpper = ci.upper - in.expected;
        return res;
    };
    plan.uniformPriors = true;
    plan.bayes = [&in] {
        // The count comes from the observed proportion and its typed decimals, as in the binomial
        // block.
        const auto k = casesOf(in.observed, in.n, in.observedDecimals);
        if (!k) return unavailableBayesFactorBlock(reason::bayesCount);
        return bayesFactorBlock(oneProportionBayesFactors(*k, in.n, in.expected), std::nullopt,
                                {{fieldKey::count, count(*k)}});
    };
    append(details, o, plan);
}

}  // namespace brevant::calc
