// The details of the test of two AUCs: the exact normal tails and the Wald
// interval of the difference, the dual of the page's z.
#include <cmath>

#include "Equivalence.h"
#include "Evidence.h"
#include "VariantFunctions.h"
#include "DetailsCommon.h"
#include "Inputs.h"

namespace brevant::calc {

using namespace tost;

Details aucsDetails(const AucsInputs& in) {
    Details details;
    details.blocks.push_back(testZ(block::exactZ, pageZ(in)));
    const double d = in.auc1 - in.auc2;
    const double se = differenceSe(in);
    details.blocks.push_back(estSeCi(block::differenceSe, d, se, {d - kZ975 * se, d + kZ975 * se}));

    finishDetails(details, {blockKey::difference, "AUC1 - AUC2", true});
    return details;
}

// ---- The equivalence test and the Bayes factor ----------------------------

void addEvidence(Details& details, const AucsInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"wald_z", "difference", "z", BlockKind::TostZ, false, true};
    plan.scale = Scale::ProportionDifference;
    plan.compute = [&in](Bounds b) -> std::variant<Tost, std::string_view> {
        return waldTost(in.auc1 - in.auc2, differenceSe(in), b);
    };
    append(details, o, plan);
}

}  // namespace brevant::calc
