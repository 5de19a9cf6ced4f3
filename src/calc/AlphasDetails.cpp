// The details of the two tests of coefficient alphas: Feldt's interval of
// each alpha (with the number of items when given, its k -> infinity limit
// otherwise), the MOVER interval of a1 - a2, and the interval of the ratio
// (1 - a1)/(1 - a2) that inverts the page's test.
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

// The block of one alpha; its interval when the items are usable.
DetailBlock alphaBlock(const BlockId& id, double a, std::int64_t n, const ItemsCount& items,
                       Interval* interval) {
    // With an unusable item count the caller's interval keeps the NaN it was given.
    if (!items.valid) return unavailableBlock(id, reason::items);
    *interval = feldtInterval(a, n, items.k);
    // Without a count of items the items field is left empty, and the interval is the k ->
    // infinity form.
    return makeBlock(id, {a, items.k ? std::optional<double>(count(*items.k)) : std::nullopt,
                          interval->lower, interval->upper});
}

void addItems(Details& details, const ItemsCount& items1, const ItemsCount& items2) {
    // An items row appears only for a test whose count was given.
    if (items1.k) details.inputs.push_back({"items1", count(*items1.k), true, "Items, test 1"});
    if (items2.k) details.inputs.push_back({"items2", count(*items2.k), true, "Items, test 2"});
}

}  // namespace

Details alphasIndependentDetails(const AlphasIndependentInputs& in, const DetailOptions& options) {
    const ItemsCount items1 = readItems(options.items1);
    const ItemsCount items2 = readItems(options.items2);
    Details details;
    const PageF pf = pageF(in);
    // The degrees of freedom of each sample, N - 1.
    const double a = count(in.n1 - 1), b = count(in.n2 - 1);
    details.blocks.push_back(
        testF(block::exactF, pf.f, pf.df1, pf.df2, tailsF((1 - in.a2) / (1 - in.a1), a, b)));
    // NaN until alphaBlock fills each one.
    Interval ci1{NAN, NAN}, ci2{NAN, NAN};
    details.blocks.push_back(alphaBlock(block::a1, in.a1, in.n1, items1, &ci1));
    details.blocks.push_back(alphaBlock(block::a2, in.a2, in.n2, items2, &ci2));
    // The difference needs both alpha intervals, so one unusable count makes it unavailable.
    if (!items1.valid || !items2.valid)
        details.blocks.push_back(unavailableBlock(block::difference, reason::items));
    else
        details.blocks.push_back(
            estCi(block::difference, in.a1 - in.a2, moverInterval(in.a1, ci1, in.a2, ci2, 0)));
    const double kappa = (1 - in.a1) / (1 - in.a2);
    // The lower bound divides by the upper quantile and the upper bound by the lower one; with
    // quantiles 2 and 0.5, kappa 0.8 gives the interval 0.4 to 1.6.
    const Interval ratioCi{kappa / fQuantile(0.975, b, a), kappa / fQuantile(0.025, b, a)};
    details.blocks.push_back(estCi(block::ratio, kappa, ratioCi));

    addItems(details, items1, items2);
    // The summary is keyed to the difference block, labelled "a1 - a2".
    finishDetails(details, {blockKey::difference, "a1 - a2", true});
    return details;
}

Details alphasRelatedDetails(const AlphasRelatedInputs& in, const DetailOptions& options) {
    const ItemsCount items1 = readItems(options.items1);
    const ItemsCount items2 = readItems(options.items2);
    Details details;
    // N = 2 leaves N - 2 = 0 degrees of freedom: the t block and the ratio block are then
    // unavailable, while the two alpha intervals are still computed.
    const bool noDf = in.n == 2;
    const double kappa = (1 - in.a1) / (1 - in.a2);
    if (noDf)
        details.blocks.push_back(unavailableBlock(block::exactT, reason::noDf));
    else
        details.blocks.push_back(testT(block::exactT, pageT(in), count(in.n - 2)));
    Interval ci1{NAN, NAN}, ci2{NAN, NAN};
    details.blocks.push_back(alphaBlock(block::a1, in.a1, in.n, items1, &ci1));
    details.blocks.push_back(alphaBlock(block::a2, in.a2, in.n, items2, &ci2));
    if (noDf)
        details.blocks.push_back(unavailableBlock(block::ratio, reason::noDf));
    else
        details.blocks.push_back(estCi(block::ratio, kappa, pitmanMorganRatio(kappa, in.r, in.n)));

    addItems(details, items1, items2);
    // For related tests the summary is keyed to the ratio block instead.
    finishDetails(details, {blockKey::ratio, "(1 - a1)/(1 - a2)", false});
    return details;
}

// ---- The equivalence test and the Bayes factor ----------------------------

void addEvidence(Details& details, const AlphasIndependentInputs& in, const DetailOptions& o) {
    // Without the equivalence option nothing is added.
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"F", "ratio", "F", BlockKind::TostF};
    plan.scale = Scale::Ratio;
    // kappa/kappa0 ~ F(n2 - 1, n1 - 1) (Feldt 1969).
    plan.compute = [&in](Bounds b) {
        // The same kappa as in the details, with df n2 - 1 over n1 - 1, as the note above states.
        return fTost((1 - in.a1) / (1 - in.a2), count(in.n2 - 1), count(in.n1 - 1), b);
    };
    append(details, o, plan);
}

void addEvidence(Details& details, const AlphasRelatedInputs& in, const DetailOptions& o) {
    if (!o.equivalence) return;
    EvidencePlan plan;
    plan.name = {"feldt_t", "ratio", "Feldt", BlockKind::TostT};
    plan.scale = Scale::Ratio;
    // Feldt (1980): the Pitman-Morgan t of 1 - a1 and 1 - a2.
    plan.compute = [&in](Bounds b) {
        // The two complements, 1 - a1 and 1 - a2, are passed, not the alphas.
        return pitmanMorganTost(1 - in.a1, 1 - in.a2, in.r, in.n, b);
    };
    append(details, o, plan);
}

}  // namespace brevant::calc
