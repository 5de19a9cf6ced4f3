// The details of the two tests of correlations: Fisher intervals of each r,
// Cohen's q, Zou's interval of the difference, and for related correlations
// the z tests of Steiger, Hittner et al. and Meng et al. beside Williams's t.
#include <cmath>

#include "Equivalence.h"
#include "Evidence.h"
#include "VariantFunctions.h"
#include "DetailsCommon.h"
#include "NumberText.h"
#include "Inputs.h"

namespace brevant::calc {

using namespace tost;
namespace {

// Dunn and Clark's z with a pooled correlation rb (Steiger 1980, eqs. 10 and
// 14).
DetailBlock pooledZ(const KindId<BlockKind::TestZ>& id, const CorrelationsRelatedInputs& in,
                    double rb) {
    const double c = steigerCovariance(in, rb);
    if (!(c < 1)) return unavailableBlock(id, reason::covariance);
    const double z =
        (fisherZ(in.rab) - fisherZ(in.rbc)) * std::sqrt(count(in.n - 3)) / std::sqrt(2 - 2 * c);
    return testZ(id, z);
}

}  // namespace

Details correlationsIndependentDetails(const CorrelationsIndependentInputs& in) {
    Details details;
    const double se = fisherZSe(in);
    details.blocks.push_back(testZ(block::exactZ, pageZ(in)));
    const Interval ci1 = fisherInterval(in.r1, in.n1);
    const Interval ci2 = fisherInterval(in.r2, in.n2);
    details.blocks.push_back(estCi(block::r1, in.r1, ci1));
    details.blocks.push_back(estCi(block::r2, in.r2, ci2));
    const double q = fisherZ(in.r1) - fisherZ(in.r2);
    details.blocks.push_back(estSeCi(block::cohensQ, q, se, {q - kZ975 * se, q + kZ975 * se}));
    details.blocks.push_back(
        estCi(block::difference, in.r1 - in.r2, moverInterval(in.r1, ci1, in.r2, ci2, 0)));

    finishDetails(details, {blockKey::difference, "r1 - r2", true});
    return details;
}

Details correlationsRelatedDetails(const CorrelationsRelatedInputs& in) {
    Details details;
    if (!(correlationDeterminant(in) > 0)) {
        details = allUnavailable({block::exactT, block::steiger, block::hittner, block::meng,
                                  block::rab, block::rbc, block::difference},
                                 reason::determinant);
    } else {
        const double zab = fisherZ(in.rab), zbc = fisherZ(in.rbc);
        const double m = count(in.n - 3);
        details.blocks.push_back(testT(block::exactT, pageT(in), m));
        details.blocks.push_back(pooledZ(block::steiger, in, (in.rab + in.rbc) / 2));
        details.blocks.push_back(pooledZ(block::hittner, in, std::tanh((zab + zbc) / 2)));

        const double spread = mengSe(in);
        const double z = (zab - zbc) / spread;
        const Tails tails = tailsZ(z);
        details.blocks.push_back(
            makeBlock(block::meng, {z, tails.p, tails.greater, tails.less, zab - zbc,
                                    zab - zbc - kZ975 * spread, zab - zbc + kZ975 * spread}));

        const Interval ciAb = fisherInterval(in.rab, in.n);
        const Interval ciBc = fisherInterval(in.rbc, in.n);
        details.blocks.push_back(estCi(block::rab, in.rab, ciAb));
        details.blocks.push_back(estCi(block::rbc, in.rbc, ciBc));
        // The correlation of the two estimates (Zou 2007, p. 409).
        const double rab2 = in.rab * in.rab, rbc2 = in.rbc * in.rbc;
        const double c = ((in.rac - in.rab * in.rbc / 2) * (1 - rab2 - rbc2 - in.rac * in.rac) +
                          in.rac * in.rac * in.rac) /
                         ((1 - rab2) * (1 - rbc2));
        details.blocks.push_back(estCi(block::difference, in.rab - in.rbc,
                                       moverInterval(in.rab, ciAb, in.rbc, ciBc, c)));
    }
    finishDetails(details, {blockKey::difference, "rab - rbc", true});
    return details;
}

// ---- The equivalence test and the Bayes factor ----------------------------

void addEvidence(Details& details, const CorrelationsIndependentInputs& in,
                 const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"fisher_z", "fisher_z", "Fisher z", BlockKind::TostZ};
    plan.compute = [&in](Bounds b) -> std::variant<Tost, std::string_view> {
        return waldTost(fisherZ(in.r1) - fisherZ(in.r2), fisherZSe(in), b);
    };
    append(details, o, plan);
}

void addEvidence(Details& details, const CorrelationsRelatedInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"meng_z", "fisher_z", "Meng", BlockKind::TostZ};
    plan.compute = [&in](Bounds b) -> std::variant<Tost, std::string_view> {
        return waldTost(fisherZ(in.rab) - fisherZ(in.rbc), mengSe(in), b);
    };
    append(details, o, plan);
}

}  // namespace brevant::calc
