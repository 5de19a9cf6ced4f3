// The details of the test of two AUCs: the exact normal tails and the Wald
// interval of the difference, the dual of the page's z.
#include <cmath>

#include "DetailsCommon.h"
#include "PageInputs.h"

namespace brevant::detail {

Details aucsDetails(const AucsInputs& in) {
    using BK = BlockKind;
    Details details;
    details.blocks.push_back(guarded("exact", BK::TestZ, [&] { return testZ("exact", pageZ(in)); }));
    const double d = in.auc1 - in.auc2;
    const double se = differenceSe(in);
    details.blocks.push_back(estSeCi("difference", d, se, {d - kZ975 * se, d + kZ975 * se}));

    details.inputs = {{"auc1", in.auc1, false}, {"se1", in.se1, false},
                      {"auc2", in.auc2, false}, {"se2", in.se2, false}};
    if (in.related) details.inputs.push_back({"r", in.r, false});
    details.greaterMeans = "AUC 1 > AUC 2";
    details.lessMeans = "AUC 1 < AUC 2";
    finishDetails(details, {"difference", "AUC1 - AUC2", true});
    return details;
}

}  // namespace brevant::detail
