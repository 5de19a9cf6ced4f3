// The details of the test of two AUCs: the exact normal tails and the Wald
// interval of the difference, the dual of the page's z.
#include <cmath>

#include "DetailsCommon.h"
#include "Inputs.h"

namespace brevant::calc {

Details aucsDetails(const AucsInputs& in) {
    Details details;
    details.blocks.push_back(testZ(block::exactZ, pageZ(in)));
    const double d = in.auc1 - in.auc2;
    const double se = differenceSe(in);
    details.blocks.push_back(estSeCi(block::differenceSe, d, se, {d - kZ975 * se, d + kZ975 * se}));

    finishDetails(details, {blockKey::difference, "AUC1 - AUC2", true});
    return details;
}

}  // namespace brevant::calc
