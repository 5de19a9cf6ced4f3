// The details of the two tests of proportions: Wilson intervals, Newcombe's
// interval of a difference, Cohen's h, and the exact binomial test where the
// typed proportion gives a whole number of cases.
#include <cmath>

#include <boost/math/distributions/binomial.hpp>

#include "DetailsCommon.h"
#include "NumberText.h"
#include "Inputs.h"

namespace brevant::calc {
namespace {

namespace bm = boost::math;
double cohensH(double p1, double p2) {
    return 2 * std::asin(std::sqrt(p1)) - 2 * std::asin(std::sqrt(p2));
}

DetailBlock binomialBlock(const ProportionsObservedInputs& in) {
    const std::optional<std::int64_t> k = casesOf(in.observed, in.n, in.observedDecimals);
    if (!k) return unavailableBlock(block::binomial, reason::count);
    const double kd = count(*k), n = count(in.n);
    const Binomial dist(n, in.expected);
    const double greater = *k == 0 ? 1.0 : bm::cdf(bm::complement(dist, kd - 1));
    const double less = bm::cdf(dist, kd);
    const double lower = Binomial::find_lower_bound_on_p(n, kd, 0.025);
    const double upper = Binomial::find_upper_bound_on_p(n, kd, 0.025);
    return makeBlock(block::binomial,
                     {kd, std::min(1.0, 2 * std::min(greater, less)), greater, less, lower, upper});
}

}  // namespace

std::optional<std::int64_t> casesOf(double proportion, std::int64_t n, int decimals) {
    const double k = std::floor(proportion * count(n) + 0.5);
    if (!(k >= 0 && k <= count(n))) return std::nullopt;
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
    details.blocks.push_back(
        estCi(block::difference, in.p1 - in.p2, moverInterval(in.p1, ci1, in.p2, ci2, 0)));
    const double h = cohensH(in.p1, in.p2);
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
    details.blocks.push_back(estCi(block::difference, in.observed - in.expected,
                                   {ci.lower - in.expected, ci.upper - in.expected}));
    const double h = cohensH(in.observed, in.expected);
    const double se = 1 / std::sqrt(count(in.n));
    details.blocks.push_back(estSeCi(block::cohensH, h, se, {h - kZ975 * se, h + kZ975 * se}));
    details.blocks.push_back(binomialBlock(in));

    finishDetails(details, {blockKey::difference, "difference", true});
    return details;
}

}  // namespace brevant::calc
