// The details of the three t tests of two means: the exact p, the interval of
// the mean difference, Welch's test, and standardized differences with their
// noncentral t intervals.
#include <cmath>
#include <limits>

#include "DetailsCommon.h"
#include "NumberText.h"
#include "Inputs.h"

namespace brevant::calc {
namespace {


// Limits of the noncentrality parameter, times a scale: (L s, U s).
std::optional<Interval> scaled(const std::optional<Interval>& i, double scale) {
    if (!i) return std::nullopt;
    return Interval{i->lower * scale, i->upper * scale};
}

// A positive SD whose square falls below the smallest normal double.
bool squareUnderflows(double sd) {
    return sd > 0 && sd * sd < std::numeric_limits<double>::min();
}

// Why a noncentral t interval is missing: |t| too large (a failure of
// Boost's noncentral t reads the same), or a t that is not finite, which
// figures too large or too small give.
std::string_view noIntervalReason(double t) {
    return std::isfinite(t) ? reason::largeT : reason::outOfRange;
}

}  // namespace

Details meansIndependentDetails(const MeansIndependentInputs& in) {
    const auto blocks = {block::exactT, block::meanDifference, block::welch, block::cohensD,
                         block::hedgesG};
    Details details;
    if (in.sd1 < 0 || in.sd2 < 0)
        details = allUnavailable(blocks, reason::negativeSd);
    else if (in.sd1 == 0 && in.sd2 == 0)
        details = allUnavailable(blocks, reason::bothSdZero);
    else {
        const double d = in.m1 - in.m2;
        const double v = pooledVariance(in);
        const double w = inverseNSum(in);
        const double df = count(in.n1 + in.n2 - 2);
        const double t = pageT(in);
        const double se = std::sqrt(v * w);

        details.blocks.push_back(testT(block::exactT, t, df));
        const double half = tQuantile(0.975, df) * se;
        details.blocks.push_back(estSeCi(block::meanDifference, d, se, {d - half, d + half}));
        const double q1 = in.sd1 * in.sd1 / count(in.n1);
        const double q2 = in.sd2 * in.sd2 / count(in.n2);
        const double seW = std::sqrt(q1 + q2);
        const double tW = d / seW;
        // Welch (1947), Satterthwaite (1946): the df of the unpooled t.
        const double dfW =
            (q1 + q2) * (q1 + q2) / (q1 * q1 / count(in.n1 - 1) + q2 * q2 / count(in.n2 - 1));
        const Tails tails = tailsT(tW, dfW);
        const double halfW = tQuantile(0.975, dfW) * seW;
        details.blocks.push_back(makeBlock(block::welch,
            {tW, dfW, tails.p, tails.greater, tails.less, seW, d - halfW, d + halfW}));
        const double ds = d / std::sqrt(v);
        const auto limits = scaled(nctInterval(t, df), std::sqrt(w));
        const std::string_view why = noIntervalReason(t);
        details.blocks.push_back(estCi(block::cohensD, ds, limits, why));
        const double j = hedgesJ(df);
        details.blocks.push_back(estCi(block::hedgesG, j * ds, scaled(limits, j), why));
    }
    finishDetails(details, {blockKey::cohensD, "d", false});
    return details;
}

Details meansRelatedDetails(const MeansRelatedInputs& in) {
    const auto blocks = {block::exactT, block::meanDifference, block::cohensDz, block::cohensDav};
    Details details;
    const double sc = differenceVariance(in);
    if (in.sd1 < 0 || in.sd2 < 0)
        details = allUnavailable(blocks, reason::negativeSd);
    else if (std::isnan(sc) || (sc == 0 && (squareUnderflows(in.sd1) || squareUnderflows(in.sd2))))
        // SDs so large that their squares overflow, or so small that they
        // vanish: the variance of the differences is not known
        details = allUnavailable(blocks, reason::outOfRange);
    else if (!(sc > 0))
        details = allUnavailable(blocks, reason::differenceSdZero);
    else {
        const double d = in.m1 - in.m2;
        const double n = count(in.n);
        const double df = count(in.n - 1);
        const double t = pageT(in);
        const double se = std::sqrt(sc / n);

        details.blocks.push_back(testT(block::exactT, t, df));
        const double half = tQuantile(0.975, df) * se;
        details.blocks.push_back(estSeCi(block::meanDifference, d, se, {d - half, d + half}));
        const auto ncp = nctInterval(t, df);
        const double squares = in.sd1 * in.sd1 + in.sd2 * in.sd2;
        details.blocks.push_back(
            estCi(block::cohensDz, d / std::sqrt(sc), scaled(ncp, 1 / std::sqrt(n)),
                  noIntervalReason(t)));
        details.blocks.push_back(estCi(block::cohensDav, d / std::sqrt(squares / 2),
                                       scaled(ncp, std::sqrt(2 * sc / (n * squares))),
                                       noIntervalReason(t)));
    }
    finishDetails(details, {blockKey::cohensDz, "dz", false});
    return details;
}

Details meansSampleDetails(const MeansSampleInputs& in) {
    const auto blocks = {block::exactT, block::meanDifference, block::mean, block::cohensD,
                         block::hedgesG};
    Details details;
    if (in.sd < 0)
        details = allUnavailable(blocks, reason::negativeSd);
    else if (in.sd == 0)
        details = allUnavailable(blocks, reason::sdZero);
    else {
        const double d = in.mean - in.popMean;
        const double n = count(in.n);
        const double df = count(in.n - 1);
        const double t = pageT(in);
        const double se = in.sd / std::sqrt(n);

        details.blocks.push_back(testT(block::exactT, t, df));
        const double half = tQuantile(0.975, df) * se;
        details.blocks.push_back(estSeCi(block::meanDifference, d, se, {d - half, d + half}));
        details.blocks.push_back(estCi(block::mean, in.mean, {in.mean - half, in.mean + half}));
        const double dOverSd = d / in.sd;
        const auto limits = scaled(nctInterval(t, df), 1 / std::sqrt(n));
        details.blocks.push_back(estCi(block::cohensD, dOverSd, limits, noIntervalReason(t)));
        if (in.n - 1 < 2) {
            details.blocks.push_back(unavailableBlock(block::hedgesG, reason::hedgesDf));
        } else {
            const double j = hedgesJ(df);
            details.blocks.push_back(
                estCi(block::hedgesG, j * dOverSd, scaled(limits, j), noIntervalReason(t)));
        }
    }
    finishDetails(details, {blockKey::cohensD, "d", false});
    return details;
}

}  // namespace brevant::calc
