// Areas under ROC curves (Hanley and McNeil): z from the two areas and their
// standard errors, with the correlation between the areas for related ones.
#include <cmath>
#include <limits>

#include "Calculations.h"
#include "Checks.h"
#include "Fields.h"
#include "NumberText.h"
#include "VariantFunctions.h"
#include "ProbModule.h"

namespace brevant {
namespace calc {
namespace {

namespace f = fields::aucs;

// Bounds for each AUC and for the magnitude of the correlation.
constexpr double kMin = 0.0001;
constexpr double kMax = 0.9999;
// An infinite upper bound leaves only the lower limit on each SE.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

Results aucsResults(const AucsInputs& in) {
    const double z = pageZ(in);
    // A z has no degrees of freedom, so none is given.
    return makeResults(std::nullopt, z, "z", ProbModule::zprob(z));
}

}  // namespace

Read<AucsInputs> readAucs(bool related, const Entries& e) {
    Checks checks(e);
    checks.filled(f::auc1, "Please enter the AUC of the 1st sample")
        .filled(f::auc2, "Please enter the AUC of the 2nd sample")
        .filled(f::se1, "Please enter the standard error of the 1st AUC")
        .filled(f::se2, "Please enter the standard error of the 2nd AUC");
    // The correlation must be filled only for related AUCs.
    if (related) checks.filled(f::r, "Please enter the correlation between AUCs");
    if (checks.failed()) return checks.refusal();

    AucsInputs in{related,
                  readNumber(e.text(f::auc1)),
                  readNumber(e.text(f::se1)),
                  readNumber(e.text(f::auc2)),
                  readNumber(e.text(f::se2)),
                  related ? readNumber(e.text(f::r)) : 0.0};

    checks.within(in.se1, kMin, kNoLimit, "SE for each sample must > 0.0001", f::se1)
        .within(in.se2, kMin, kNoLimit, "SE for each sample must > 0.0001", f::se2)
        .within(in.auc1, kMin, kMax, "AUC for each sample must range from .0001 to .9999", f::auc1)
        .within(in.auc2, kMin, kMax, "AUC for each sample must range from .0001 to .9999", f::auc2);
    // Only the size of r is checked, so a negative correlation passes.
    if (related)
        checks.within(std::fabs(in.r), kMin, kMax,
                      "Absolute value of correlation must range from .0001 to .9999", f::r);
    if (checks.failed()) return checks.refusal();
    return in;
}

// The two variants share the results and the details and differ only in their reader.
constexpr VariantFunctions aucsIndependent =
    variantFunctions<readAucsIndependent, aucsResults, aucsDetails>();
constexpr VariantFunctions aucsRelated =
    variantFunctions<readAucsRelated, aucsResults, aucsDetails>();

}  // namespace calc
}  // namespace brevant
