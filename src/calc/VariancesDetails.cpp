// The details of the two tests of variances: the exact F tails of the ratio
// var1/var2 with its exact interval, and the Pitman-Morgan t, signed, with
// the interval of the ratio that inverts it.
#include <cmath>

#include "Equivalence.h"
#include "Evidence.h"
#include "VariantFunctions.h"
#include "DetailsCommon.h"
#include "NumberText.h"
#include "Inputs.h"

namespace brevant::calc {

using namespace tost;
namespace {}  // namespace

Details variancesIndependentDetails(const VariancesIndependentInputs& in) {
    Details details;
    // The negated comparisons also catch NaN. If either variance is not positive, both blocks are
    // reported unavailable with one reason.
    if (!(in.var1 > 0) || !(in.var2 > 0)) {
        details = allUnavailable({block::exactF, block::varianceRatio}, reason::variancesPositive);
    } else {
        const PageF pf = pageF(in);
        const double ratio = in.var1 / in.var2;
        // The degrees of freedom follow var1/var2, not pageF's ordering, so the details keep the
        // ratio's direction.
        const double a = count(in.n1 - 1), b = count(in.n2 - 1);
        details.blocks.push_back(testF(block::exactF, pf.f, pf.df1, pf.df2, tailsF(ratio, a, b)));
        // The limits divide the ratio by F quantiles, so the 97.5% quantile gives the lower limit.
        // Example: ratio 2 with that quantile at 2.5 gives a lower limit of 0.8.
        const Interval ci{ratio / fQuantile(0.975, a, b), ratio / fQuantile(0.025, a, b)};
        details.blocks.push_back(estCi(block::varianceRatio, ratio, ci));
    }
    finishDetails(details, {blockKey::varianceRatio, "ratio", false});
    return details;
}

Details variancesRelatedDetails(const VariancesRelatedInputs& in) {
    // Each unavailable case below reports this same pair of blocks.
    const std::initializer_list<BlockId> blocks = {block::exactT, block::varianceRatio};
    Details details;
    // The cases are tested in order and only the first that applies is reported. Example: N = 2
    // with r = 1 gives the no-df reason.
    if (!(in.var1 > 0) || !(in.var2 > 0))
        details = allUnavailable(blocks, reason::variancesPositive);
    else if (in.n == 2)
        details = allUnavailable(blocks, reason::noDf);
    else if (std::fabs(in.r) == 1)
        details = allUnavailable(blocks, reason::perfectR);
    else {
        const double ratio = in.var1 / in.var2;
        // The signed Pitman-Morgan t goes to the details, with N - 2 degrees of freedom.
        details.blocks.push_back(testT(block::exactT, signedPitmanT(in), count(in.n - 2)));
        details.blocks.push_back(
            estCi(block::varianceRatio, ratio, pitmanMorganRatio(ratio, in.r, in.n)));
    }
    finishDetails(details, {blockKey::varianceRatio, "ratio", false});
    return details;
}

// ---- The equivalence test and the Bayes factor ----------------------------

void addEvidence(Details& details, const VariancesIndependentInputs& in, const DetailOptions& o) {
    // Variances take only the equivalence test; the bayes option is not looked at.
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"F", "ratio", "F", BlockKind::TostF};
    plan.scale = Scale::Ratio;
    plan.compute = [&in](Bounds b) {
        // The TOST works on var1/var2 with n - 1 degrees of freedom for each sample, matching the
        // details' F interval.
        return fTost(in.var1 / in.var2, count(in.n1 - 1), count(in.n2 - 1), b);
    };
    append(details, o, plan);
}

void addEvidence(Details& details, const VariancesRelatedInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"pitman_morgan_t", "ratio", "Pitman-Morgan", BlockKind::TostT};
    plan.scale = Scale::Ratio;
    // The related TOST needs the correlation as well as both variances and N.
    plan.compute = [&in](Bounds b) { return pitmanMorganTost(in.var1, in.var2, in.r, in.n, b); };
    append(details, o, plan);
}

}  // namespace brevant::calc
