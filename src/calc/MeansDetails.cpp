// The details of the three t tests of two means: the exact p, the interval of
// the mean difference, Welch's test, and standardized differences with their
// noncentral t intervals.
#include <cmath>
#include <limits>

#include "Equivalence.h"
#include "Evidence.h"
#include "VariantFunctions.h"
#include "DetailsCommon.h"
#include "NumberText.h"
#include "Inputs.h"

namespace brevant::calc {

using namespace tost;
namespace {

// Limits of the noncentrality parameter, times a scale: (L s, U s).
std::optional<Interval> scaled(const std::optional<Interval>& i, double scale) {
    // When nctInterval found no interval, the effect size has no limits either.
    if (!i) return std::nullopt;
    // Because each effect size here equals t times the scale, the noncentrality limits times that
    // scale are the effect size's limits.
    return Interval{i->lower * scale, i->upper * scale};
}

// A positive SD whose square falls below the smallest normal double.
bool squareUnderflows(double sd) { return sd > 0 && sd * sd < std::numeric_limits<double>::min(); }

}  // namespace

// The block list is used only when every block is refused. A single zero SD is allowed, since the
// pooled variance stays positive: sd1 = 0, sd2 = 2 and n1 = n2 = 5 give v = (0 + 4·4)/8 = 2.
Details meansIndependentDetails(const MeansIndependentInputs& in) {
    const std::initializer_list<BlockId> blocks = {block::exactT, block::meanDifference,
                                                   block::welch, block::cohensD, block::hedgesG};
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
        // The 95% half width is the .975 t quantile at the pooled df times the pooled se.
        const double half = tQuantile(0.975, df) * se;
        details.blocks.push_back(estSeCi(block::meanDifference, d, se, {d - half, d + half}));
        // Welch's test uses its own unpooled se and df and its own interval. For example, sd1 = 1
        // and sd2 = 2 with n1 = n2 = 10 give q1 = .1 and q2 = .4, se = √.5 ≈ .707, and df =
        // .25/(.17/9) ≈ 13.24.
        const double seW = welchSe(in);
        const double tW = d / seW;
        const double dfW = welchDf(in);
        const Tails tails = tailsT(tW, dfW);
        const double halfW = tQuantile(0.975, dfW) * seW;
        details.blocks.push_back(makeBlock(block::welch, {tW, dfW, tails.p, tails.greater,
                                                          tails.less, seW, d - halfW, d + halfW}));
        // ds = d/√v equals t·√w, so the noncentrality limits of t scaled by √w are the limits of
        // d.
        const double ds = d / std::sqrt(v);
        std::string_view why;
        // If no interval is found, nctInterval leaves its reason in why, and both the d and g
        // blocks carry it.
        const auto limits = scaled(nctInterval(t, df, Precision::Fast, 0.95, &why), std::sqrt(w));
        details.blocks.push_back(estCi(block::cohensD, ds, limits, why));
        // Hedges' g and both of its limits are d's values times the same factor j at the pooled
        // df.
        const double j = hedgesJ(df);
        details.blocks.push_back(estCi(block::hedgesG, j * ds, scaled(limits, j), why));
    }
    finishDetails(details, {blockKey::cohensD, "d", false});
    return details;
}

// sc is computed before the checks because they test it.
Details meansRelatedDetails(const MeansRelatedInputs& in) {
    const std::initializer_list<BlockId> blocks = {block::exactT, block::meanDifference,
                                                   block::cohensDz, block::cohensDav};
    Details details;
    const double sc = differenceVariance(in);
    // Checks run in order: a negative SD; then an unknown variance (NaN, or 0 from underflow);
    // then any other sc that is not positive. With sd1 = sd2 = 1 and r = 1, sc = 1 + 1 − 2 = 0,
    // which gives differenceSdZero.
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
        // This is the same se that pageT divides by, so t = d/se.
        const double se = std::sqrt(sc / n);

        details.blocks.push_back(testT(block::exactT, t, df));
        const double half = tQuantile(0.975, df) * se;
        details.blocks.push_back(estSeCi(block::meanDifference, d, se, {d - half, d + half}));
        std::string_view why;
        const auto ncp = nctInterval(t, df, Precision::Fast, 0.95, &why);
        // Half of this sum is the average of the two variances, which dav divides by.
        const double squares = in.sd1 * in.sd1 + in.sd2 * in.sd2;
        // dz = d/√sc = t/√n, so the noncentrality limits times 1/√n are the limits of dz.
        details.blocks.push_back(
            estCi(block::cohensDz, d / std::sqrt(sc), scaled(ncp, 1 / std::sqrt(n)), why));
        // dav = d/√(squares/2) = t·√(sc/n)/√(squares/2) = t·√(2sc/(n·squares)), hence this scale
        // on the noncentrality limits.
        details.blocks.push_back(estCi(block::cohensDav, d / std::sqrt(squares / 2),
                                       scaled(ncp, std::sqrt(2 * sc / (n * squares))), why));
    }
    finishDetails(details, {blockKey::cohensDz, "dz", false});
    return details;
}

// A zero SD is refused here because pageT would divide by zero.
Details meansSampleDetails(const MeansSampleInputs& in) {
    const std::initializer_list<BlockId> blocks = {block::exactT, block::meanDifference,
                                                   block::mean, block::cohensD, block::hedgesG};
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
        // The mean's interval uses the same half width as the difference, since popMean is a fixed
        // shift.
        details.blocks.push_back(estCi(block::mean, in.mean, {in.mean - half, in.mean + half}));
        // d/sd = t/√n, which is why the limits are scaled by 1/√n.
        const double dOverSd = d / in.sd;
        std::string_view why;
        const auto limits =
            scaled(nctInterval(t, df, Precision::Fast, 0.95, &why), 1 / std::sqrt(n));
        details.blocks.push_back(estCi(block::cohensD, dOverSd, limits, why));
        // At n = 2 the df is 1: g is reported unavailable while d is still given.
        if (in.n - 1 < 2) {
            details.blocks.push_back(unavailableBlock(block::hedgesG, reason::hedgesDf));
        } else {
            const double j = hedgesJ(df);
            details.blocks.push_back(estCi(block::hedgesG, j * dOverSd, scaled(limits, j), why));
        }
    }
    finishDetails(details, {blockKey::cohensD, "d", false});
    return details;
}

// ---- The equivalence test and the Bayes factor ----------------------------

void addEvidence(Details& details, const MeansIndependentInputs& in, const DetailOptions& o) {
    // Nothing is computed unless the equivalence test or the Bayes factor is asked for.
    if (!o.equivalence && !o.bayes) return;
    const double d = in.m1 - in.m2;
    const double n1 = count(in.n1), n2 = count(in.n2);
    const double df = n1 + n2 - 2;
    // The effective N, n1·n2/(n1 + n2), is the size the noncentral test and the Bayes factor take:
    // 10 and 15 give 150/25 = 6.
    const double nEff = n1 * n2 / (n1 + n2);
    const double t = pageT(in);
    EvidencePlan plan;
    // Standardized bounds test d through the noncentral t. Raw bounds use Welch's t, not the
    // page's pooled t.
    if (o.equivalence && o.equivalence->standardized) {
        plan.name = {"nct_d", "d", "noncentral t, d", BlockKind::TostNct};
        const double ds = d / std::sqrt(pooledVariance(in));
        plan.compute = [=](Bounds b) {
            return nctTost(t, df, nEff, std::sqrt(inverseNSum(in)), ds, b);
        };
    } else {
        plan.name = {"welch", "raw", "Welch", BlockKind::TostT, true};
        // This lambda captures in by reference, so plan.compute may only run while the caller's
        // inputs still exist.
        plan.compute = [&in, d](Bounds b) -> std::variant<Tost, std::string_view> {
            const double se = welchSe(in);
            const double dfW = welchDf(in);
            // The two one-sided t's against the lower and upper bounds: d = 1, bounds ±2 and se =
            // .5 give 6 and −2.
            Tost res = tTost((d - b.low) / se, (d - b.high) / se, dfW);
            // The reported interval is d ± t95 at the Welch df times the Welch se.
            const double half = t95(dfW) * se;
            res.estimate = d;
            res.ciLower = d - half;
            res.ciUpper = d + half;
            return res;
        };
    }
    // The Bayes factor always takes the page's pooled t, whichever equivalence branch was chosen.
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
        plan.name = {"nct_dz", "dz", "noncentral t, d", BlockKind::TostNct};
        // dz = d/√sc with n and scale 1/√n, as in meansRelatedDetails.
        plan.compute = [=](Bounds b) {
            return nctTost(t, df, n, 1 / std::sqrt(n), d / std::sqrt(sc), b);
        };
    } else {
        plan.name = {"paired_t", "raw", "paired t", BlockKind::TostT};
        // Raw bounds use the paired se √(sc/n) and df n − 1, matching the details.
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
    // The Bayes factor takes n itself as its size for paired samples.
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
        plan.name = {"nct_d1", "d", "noncentral t, d", BlockKind::TostNct};
        // Standardized by the sample SD, d/sd, with scale 1/√n as in meansSampleDetails.
        plan.compute = [=](Bounds b) { return nctTost(t, df, n, 1 / std::sqrt(n), d / in.sd, b); };
    } else {
        plan.name = {"one_sample_t", "raw", "t", BlockKind::TostT};
        plan.compute = [=](Bounds b) -> std::variant<Tost, std::string_view> {
            // The raw se sd/√n, the same as the page's t denominator.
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

}  // namespace brevant::calc
