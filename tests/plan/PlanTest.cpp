// Planning: the reference figures (outside packages, and the formulas
// recomputed apart from this program with scipy), the monotonicity of each
// power in n, the limit of N 1,000,000, the inverses, refusals and usage
// errors.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Plan.h"
#include "PlanFailure.h"
#include "PlanPower.h"
#include "Variants.h"

using namespace brevant::plan;

namespace {

// Builds a PlanQuery from its four parts in the order the aggregate takes them, so the reference
// tables below can list each query inline on one line.
PlanQuery query(std::string test, std::string variant, Mode mode,
                std::vector<std::pair<std::string, std::string>> options) {
    return {std::move(test), std::move(variant), mode, std::move(options)};
}

// Unwraps a solve or curve outcome that is expected to be a result. A refusal or usage error
// records a non-fatal test failure carrying its message, and the caller still gets a
// default-constructed PlanResult, so the test goes on to its next case.
PlanResult resultOf(const PlanOutcome& outcome) {
    if (const auto* r = std::get_if<PlanResult>(&outcome)) return *r;
    PlanResult none;
    // The outcome holds exactly one of the three alternatives, so if it is not a refusal here it
    // must be a usage error.
    ADD_FAILURE() << "no result: "
                  << (std::holds_alternative<PlanRefusal>(outcome)
                          ? std::get<PlanRefusal>(outcome).message
                          : std::get<PlanUsageError>(outcome).message);
    return none;
}

// One row of the reference table: run the query through solve, require each listed size exactly,
// then compare the figure named by `figure` (the power, or the effect in mode effect) within
// `tolerance`. The binomial figure is checked as well where one is given.
struct Reference {
    const char* source;  // the outside figure, or the row of the Monte Carlo table
    PlanQuery query;
    // Names and values of the solved sizes, compared with ==. Empty for modes power and effect,
    // where the sizes are inputs.
    std::vector<std::pair<std::string, double>> sizes;  // exact
    const char* figure;                                 // "power" or "effect"
    // The reference value of the figure named by `figure`, compared within `tolerance`.
    double value;
    double tolerance;      // half a unit of the last printed digit
    // Negative means the source prints no binomial power. Only the proportions rows set it.
    double binomial = -1;  // power_binomial where printed
};

// Half a unit in the sixth decimal: the references are printed to six places, e.g. 0.801460 must
// come out within 0.8014595 to 0.8014605.
constexpr double k6 = 5e-7;

// clang-format off
const Reference kReferences[] = {
    {"MI1 pwr.t.test(d=.5, n=64)$power 0.801460",
     query("means", "independent", Mode::N, {{"d", ".5"}}), {{"n1", 64}, {"n2", 64}}, "power", 0.801460, k6},
    {"MI2 pwr.t2n.test(n1=81, n2=162, d=.4, alternative='greater') 0.900825",
     query("means", "independent", Mode::N, {{"d", ".4"}, {"power", ".9"}, {"ratio", "2"}, {"tails", "one"}}),
     {{"n1", 81}, {"n2", 162}}, "power", 0.900825, k6},
    {"MI3 pwr.t2n.test(n1=12, n2=14, d=-2.33/13.94) 0.069291",
     query("means", "independent", Mode::Power, {{"m1", "99.67"}, {"m2", "102.0"}, {"sd", "13.94"}, {"n1", "12"}, {"n2", "14"}}),
     {}, "power", 0.069291, k6},
    {"MI4 statsmodels TTestIndPower solve_power(nobs1=20, power=.8) 0.909129",
     query("means", "independent", Mode::Effect, {{"n1", "20"}, {"n2", "20"}}), {}, "effect", 0.909129, k6},
    {"MR1 pwr.t.test(d=.3, power=.8, type='paired')$n 89.1494 -> 90, scipy 0.803794",
     query("means", "related", Mode::N, {{"dz", ".3"}}), {{"n", 90}}, "power", 0.803794, k6},
    {"MR2 pwr.t.test(n=14, d=dz, type='paired') 0.992045",
     query("means", "related", Mode::Power, {{"m1", "93.5"}, {"sd1", "8.15"}, {"m2", "97.14"}, {"sd2", "9.566"}, {"r", ".96"}, {"n", "14"}}),
     {}, "power", 0.992045, k6},
    {"MR3 statsmodels TTestPower (n=30, power=.9) 0.612445",
     query("means", "related", Mode::Effect, {{"n", "30"}, {"power", ".9"}}), {}, "effect", 0.612445, k6},
    {"MS1 pwr.t.test(d=2.2/10.94, power=.8, type='one.sample')$n 196.016 -> 197, scipy 0.801980",
     query("means", "sample-population", Mode::N, {{"mean", "112.2"}, {"pop-mean", "110"}, {"sd", "10.94"}}),
     {{"n", 197}}, "power", 0.801980, k6},
    {"MS2 pwr.t.test(n=10, alternative='greater') 0.145550",
     query("means", "sample-population", Mode::Power, {{"mean", "112.2"}, {"pop-mean", "110"}, {"sd", "10.94"}, {"n", "10"}, {"tails", "one"}}),
     {}, "power", 0.145550, k6},
    {"MS3 pwr.t.test(n=25, power=.8, type='one.sample')$d 0.584027",
     query("means", "sample-population", Mode::Effect, {{"n", "25"}}), {}, "effect", 0.584027, k6},
    {"VI1 R pf/qf 0.804031 (67/67: 0.798052)",
     query("variances", "independent", Mode::N, {{"var1", "2"}, {"var2", "1"}}), {{"n1", 68}, {"n2", 68}}, "power", 0.804031, k6},
    {"VI2 R pf/qf 0.205423",
     query("variances", "independent", Mode::Power, {{"var1", "150"}, {"var2", "100"}, {"n1", "41"}, {"n2", "31"}}), {}, "power", 0.205423, k6},
    {"VI3 R pf/qf: 0.800000 at 2.244629",
     query("variances", "independent", Mode::Effect, {{"n1", "50"}, {"n2", "50"}}), {}, "effect", 2.244629, k6},
    {"VI3 less side, R pf/qf 0.445508",
     query("variances", "independent", Mode::Effect, {{"n1", "50"}, {"n2", "50"}, {"direction", "less"}}), {}, "effect", 0.445508, k6},
    {"VR1 scipy CorrPow 0.800378 (MC 0.8008)",
     query("variances", "related", Mode::N, {{"var1", "1.5"}, {"var2", "1"}, {"r", ".5"}}), {{"n", 146}}, "power", 0.800378, k6},
    {"VR2 scipy CorrPow 0.331568 (MC 0.3326)",
     query("variances", "related", Mode::Power, {{"var1", "100"}, {"var2", "150"}, {"r", ".64"}, {"n", "36"}}), {}, "power", 0.331568, k6},
    {"VR3 scipy CorrPow 2.167112 (MC 0.8013)",
     query("variances", "related", Mode::Effect, {{"r", ".3"}, {"n", "50"}}), {}, "effect", 2.167112, k6},
    {"CI1 pwr.norm.test(d=q, n=48*203/251) 0.708779",
     query("correlations", "independent", Mode::Power, {{"r1", ".75"}, {"n1", "51"}, {"r2", ".88"}, {"n2", "206"}}), {}, "power", 0.708779, k6},
    {"CI2 2 x pwr.norm.test(d=q, power=.8)$n + 3 = 276.015 -> 277, 0.801410",
     query("correlations", "independent", Mode::N, {{"r1", ".5"}, {"r2", ".3"}}), {{"n1", 277}, {"n2", 277}}, "power", 0.801410, k6},
    {"CI3 pwr.norm.test: 0.800000 at r1 0.742877",
     query("correlations", "independent", Mode::Effect, {{"r2", ".36"}, {"n1", "38"}, {"n2", "73"}}), {}, "effect", 0.742877, k6},
    {"CR1 scipy Steiger Z 0.800159 (MC 0.8034)",
     query("correlations", "related", Mode::N, {{"rab", ".5"}, {"rbc", ".3"}, {"rac", ".3"}}), {{"n", 215}}, "power", 0.800159, k6},
    {"CR2 scipy Steiger Z 0.805106 (MC 0.8166)",
     query("correlations", "related", Mode::Power, {{"rab", ".5"}, {"rbc", ".2"}, {"rac", ".3"}, {"n", "103"}}), {}, "power", 0.805106, k6},
    {"CR3 scipy Steiger Z rab 0.502336 (MC 0.8107)",
     query("correlations", "related", Mode::Effect, {{"rbc", ".2"}, {"rac", ".3"}, {"n", "100"}}), {}, "effect", 0.502336, k6},
    {"PI1 statsmodels power_proportions_2indep(.2, .4, 97) 0.800314; enumeration 0.806708",
     query("proportions", "independent", Mode::N, {{"p1", ".6"}, {"p2", ".4"}}), {{"n1", 97}, {"n2", 97}}, "power", 0.800314, k6, 0.806708},
    {"PI2 statsmodels power_proportions_2indep(.15, .15, 100, ratio=2) 0.848904; enumeration 0.852700",
     query("proportions", "independent", Mode::Power, {{"p1", ".3"}, {"n1", "100"}, {"p2", ".15"}, {"n2", "200"}}), {}, "power", 0.848904, k6, 0.852700},
    {"PI3 statsmodels: 0.800000 at p1 0.819545; enumeration 0.804075",
     query("proportions", "independent", Mode::Effect, {{"p2", ".4"}, {"n1", "20"}, {"n2", "20"}}), {}, "effect", 0.819545, k6, 0.804075},
    {"PO1 scipy score z 0.802137; enumeration 0.837997 (MC 0.8382)",
     query("proportions", "observed-expected", Mode::N, {{"observed", ".6"}, {"expected", ".8"}}), {{"n", 36}}, "power", 0.802137, k6, 0.837997},
    {"PO2 scipy score z 0.516323; enumeration 0.543337 (MC 0.5454)",
     query("proportions", "observed-expected", Mode::Power, {{"observed", ".6"}, {"expected", ".5"}, {"n", "100"}}), {}, "power", 0.516323, k6, 0.543337},
    {"PO3 scipy observed 0.693466; enumeration 0.835190",
     query("proportions", "observed-expected", Mode::Effect, {{"expected", ".5"}, {"n", "50"}}), {}, "effect", 0.693466, k6, 0.835190},
    {"AI1 scipy Feldt model, 10 items (MC 0.8027)",
     query("alphas", "independent", Mode::N, {{"a1", ".8"}, {"a2", ".7"}, {"items1", "10"}, {"items2", "10"}}), {{"n1", 200}, {"n2", 200}}, "power", 0.801541, k6},
    {"AI1inf scipy F(a, b) (MC 0.7989)",
     query("alphas", "independent", Mode::N, {{"a1", ".8"}, {"a2", ".7"}}), {{"n1", 193}, {"n2", 193}}, "power", 0.800105, k6},
    {"AI2 scipy Feldt model, 26 items (MC 0.2194)",
     query("alphas", "independent", Mode::Power, {{"a1", ".78"}, {"n1", "41"}, {"a2", ".71"}, {"n2", "151"}, {"items1", "26"}, {"items2", "26"}}), {}, "power", 0.219370, k6},
    {"AI3 scipy Feldt model, 5 items (MC 0.7986)",
     query("alphas", "independent", Mode::Effect, {{"a2", ".7"}, {"items1", "5"}, {"items2", "5"}, {"n1", "100"}, {"n2", "100"}}), {}, "effect", 0.833028, k6},
    {"AR1 scipy plug-in t (MC 0.7846)",
     query("alphas", "related", Mode::N, {{"a1", ".8"}, {"a2", ".7"}, {"r", ".5"}}), {{"n", 146}}, "power", 0.802214, k6},
    {"AR2 scipy plug-in t (MC 0.4429)",
     query("alphas", "related", Mode::Power, {{"a1", ".82"}, {"a2", ".89"}, {"r", ".74"}, {"n", "27"}}), {}, "power", 0.427880, k6},
    {"AR3 scipy plug-in t (MC 0.7779)",
     query("alphas", "related", Mode::Effect, {{"a2", ".7"}, {"r", ".6"}, {"n", "100"}}), {}, "effect", 0.809362, k6},
    {"AUI1 scipy Hanley-McNeil (MC 0.8041 binormal)",
     query("aucs", "independent", Mode::N, {{"auc1", ".8"}, {"auc2", ".7"}}),
     {{"pos1", 184}, {"neg1", 184}, {"pos2", 184}, {"neg2", 184}}, "power", 0.801629, k6},
    {"AUI2 scipy Hanley-McNeil (MC 0.1777 exponential)",
     query("aucs", "independent", Mode::Power, {{"auc1", ".8945"}, {"auc2", ".9382"}, {"pos1", "50"}, {"neg1", "50"}, {"pos2", "50"}, {"neg2", "50"}}),
     {}, "power", 0.183132, k6},
    {"AUI3 scipy Hanley-McNeil (MC 0.8069 exponential)",
     query("aucs", "independent", Mode::Effect, {{"auc2", ".75"}, {"pos1", "40"}, {"neg1", "120"}, {"pos2", "40"}, {"neg2", "120"}}),
     {}, "effect", 0.912208, k6},
    {"AUR1 scipy Hanley-McNeil with r (MC 0.8188)",
     query("aucs", "related", Mode::N, {{"auc1", ".85"}, {"auc2", ".75"}, {"r", ".5"}}), {{"pos", 79}, {"neg", 79}}, "power", 0.803730, k6},
    {"AUR2 scipy Hanley-McNeil with r (MC 0.2931)",
     query("aucs", "related", Mode::Power, {{"auc1", ".8945"}, {"auc2", ".9382"}, {"r", ".4"}, {"pos", "60"}, {"neg", "90"}}), {}, "power", 0.327937, k6},
    {"AUR3 scipy Hanley-McNeil with r (MC 0.8131)",
     query("aucs", "related", Mode::Effect, {{"auc2", ".7"}, {"r", ".6"}, {"pos", "50"}, {"neg", "50"}}), {}, "effect", 0.821074, k6},
};
// clang-format on

TEST(PlanReference, ReproducesTheReferenceRows) {
    // Each row is traced by its source text, so a failure names the outside figure it missed.
    for (const auto& row : kReferences) {
        SCOPED_TRACE(row.source);
        // resultOf returns by value, and binding the temporary to a const reference extends its
        // life to the end of the loop body.
        const PlanResult& r = resultOf(solve(row.query));
        // A result without a variant is not checked further. resultOf has already recorded why the
        // solve gave no result.
        if (!r.variant) continue;
        // A listed size that is absent from the result fails as well as a wrong one. `found` tells
        // the two apart.
        for (const auto& [name, n] : row.sizes) {
            bool found = false;
            for (const auto& s : r.sizes)
                if (s.name == name) {
                    found = true;
                    // A size listed for the row must carry a value, not just its name. Without one
                    // the solve reached no N.
                    ASSERT_TRUE(s.value);
                    EXPECT_EQ(*s.value, n) << name;
                }
            EXPECT_TRUE(found) << name;
        }
        // Picks the figure this row is checked on: the power for rows marked "power", otherwise
        // the solved effect.
        const auto& figure = std::string(row.figure) == "power" ? r.power : r.effect;
        ASSERT_TRUE(figure.value);
        EXPECT_NEAR(*figure.value, row.value, row.tolerance);
        // In mode effect the power reported is the target the effect was solved for. That is .8
        // unless the query sets it, and only the means related row (MR3) passes power .9, so it
        // alone expects 0.9.
        if (row.query.mode == Mode::Effect) {
            ASSERT_TRUE(r.power.value);
            EXPECT_NEAR(
                *r.power.value,
                0.8 + (row.query.test == "means" && row.query.variant == "related" ? 0.1 : 0),
                1e-9);
        }
        // Only rows that print a power_binomial carry a value of 0 or more, and their result must
        // then give the binomial figure, with a value, within the same tolerance.
        if (row.binomial >= 0) {
            ASSERT_TRUE(r.powerBinomial && r.powerBinomial->value);
            EXPECT_NEAR(*r.powerBinomial->value, row.binomial, row.tolerance);
        }
    }
}

// Means Independent, two-sided, power .8 (scipy): the edge of N 1,000,000.
TEST(PlanReference, TheLargestNIsAnAnswer) {
    // At d .003 even 1,000,000 a group falls short of .8, so the answer names n as unavailable and
    // gives no size and no power, rather than refusing.
    const PlanResult& none =
        resultOf(solve(query("means", "independent", Mode::N, {{"d", ".003"}})));
    EXPECT_EQ(none.unavailable, "n");
    EXPECT_EQ(none.reason, "power 0.8000 is not reached below N 1,000,000");
    EXPECT_FALSE(none.sizes[0].value);
    EXPECT_FALSE(none.power.value);
    // Confirms the shortfall directly: the two-sided power at 1,000,000 a group is about .5641,
    // well under the .8 target.
    EXPECT_NEAR(meansIndependentPower(0.003, {1000000, 1000000}, {}), 0.5641, 5e-5);

    // Just inside the limit: d .004 needs 981,109 a group. Since n scales about as 1/d^2, d .005
    // gives 981109 x (.004/.005)^2 = 981109 x .64, about 627,910. Both groups get the same n.
    for (const auto& [d, n] : {std::pair{".004", 981109.0}, {".005", 627910.0}}) {
        const PlanResult& r = resultOf(solve(query("means", "independent", Mode::N, {{"d", d}})));
        ASSERT_TRUE(r.sizes[0].value);
        EXPECT_EQ(*r.sizes[0].value, n);
        EXPECT_EQ(*r.sizes[1].value, n);
    }
}

// One power of each family over n from its least to 2,000: never falls.
TEST(PlanProperties, PowerDoesNotFallAsNGrows) {
    // Alpha .05, two-sided, the same shape as the Level{0.05, r.twoSided} used further down.
    const Level two{0.05, true};
    struct Family {
        const char* name;
        std::int64_t least;
        // How far n advances once it reaches 60. The families integrated numerically use 13 to
        // keep the sweep short, and every n below 60 is checked.
        int stride;  // the quadratures every few n
        // A plain function pointer, so each captureless lambda below converts to it. Sizes are
        // built from n inside each lambda, e.g. {n, 2 * n} for the F family.
        double (*power)(std::int64_t n, const Level&);
    };
    // clang-format off
    const Family families[] = {
        {"noncentral t", 2, 1, [](std::int64_t n, const Level& l) { return meansIndependentPower(0.2, {n, n}, l); }},
        {"F", 2, 1, [](std::int64_t n, const Level& l) { return variancesIndependentPower(1.2, {n, 2 * n}, l); }},
        {"CorrPow", 3, 13, [](std::int64_t n, const Level& l) { return variancesRelatedPower(1.1, 0.5, {n}, l); }},
        {"Fisher z", 4, 1, [](std::int64_t n, const Level& l) { return correlationsIndependentPower(0.3, 0.2, {n, n}, l); }},
        {"Steiger", 4, 1, [](std::int64_t n, const Level& l) { return correlationsRelatedPower(0.4, 0.3, 0.3, {n}, l); }},
        {"two proportions", 2, 1, [](std::int64_t n, const Level& l) { return proportionsIndependentPower(0.05, 0.1, {n, n}, l); }},
        {"one proportion", 2, 1, [](std::int64_t n, const Level& l) { return proportionsObservedExpectedPower(0.9, 0.97, {n}, l); }},
        {"Feldt model, items", 2, 13, [](std::int64_t n, const Level& l) { return alphasIndependentPower(0.8, 0.75, 10, 3, {n, n}, l); }},
        {"Feldt t", 3, 1, [](std::int64_t n, const Level& l) { return alphasRelatedPower(0.8, 0.78, 0.5, {n}, l); }},
        {"Hanley-McNeil", 2, 1, [](std::int64_t n, const Level& l) { return aucsIndependentPower(0.95, 0.9, {n, n, n, 3 * n}, l); }},
    };
    // clang-format on
    for (const auto& f : families) {
        SCOPED_TRACE(f.name);
        double previous = 0;
        // Steps by 1 while n is below 60 and by the family's stride after, up to 2,000. For stride
        // 13 that runs 60, 73, 86 and so on.
        for (std::int64_t n = f.least; n <= 2000; n += (n < 60 ? 1 : f.stride)) {
            const double p = f.power(n, two);
            // The 1e-12 slack lets a flat stretch wobble in the last bits without counting as a
            // fall. Any real drop stops the family at the n printed.
            ASSERT_GE(p, previous - 1e-12) << "n " << n;
            ASSERT_LE(p, 1.0);
            previous = p;
        }
    }
}

// The inverses: the solved n reaches the target and n - 1 does not; the
// power at the solved effect is the target.
TEST(PlanProperties, InversesRoundTrip) {
    // One mode-n query per variant, with unequal ratios, one-sided tails, alpha .01, negative
    // effects and neg-per-pos to cover each allocation rule.
    const std::vector<PlanQuery> nQueries = {
        query("means", "independent", Mode::N, {{"d", ".35"}, {"ratio", "1.5"}, {"power", ".9"}}),
        query("means", "related", Mode::N, {{"dz", "-.2"}, {"tails", "one"}}),
        query("variances", "independent", Mode::N,
              {{"var1", "1"}, {"var2", "1.7"}, {"ratio", ".5"}}),
        query("variances", "related", Mode::N, {{"var1", "2"}, {"var2", "1"}, {"r", "-.4"}}),
        query("correlations", "independent", Mode::N,
              {{"r1", "-.2"}, {"r2", ".1"}, {"alpha", ".01"}}),
        query("correlations", "related", Mode::N, {{"rab", ".6"}, {"rbc", ".4"}, {"rac", ".5"}}),
        query("proportions", "independent", Mode::N, {{"p1", ".12"}, {"p2", ".2"}, {"ratio", "3"}}),
        query("proportions", "observed-expected", Mode::N,
              {{"observed", ".3"}, {"expected", ".2"}}),
        query("alphas", "independent", Mode::N, {{"a1", ".9"}, {"a2", ".8"}, {"items1", "4"}}),
        // Unequal items: the search starts at N = 2, where F(1, 6) has a
        // lower tail that Boost's inverse beta cannot reach at 1e-15.
        query("alphas", "independent", Mode::N,
              {{"a1", ".8"}, {"a2", ".7"}, {"items1", "5"}, {"items2", "7"}}),
        query("alphas", "related", Mode::N, {{"a1", ".7"}, {"a2", ".8"}, {"r", ".3"}}),
        query("aucs", "independent", Mode::N,
              {{"auc1", ".9"}, {"auc2", ".8"}, {"neg-per-pos", "2.5"}, {"ratio", ".7"}}),
        query("aucs", "related", Mode::N,
              {{"auc1", ".7"}, {"auc2", ".78"}, {"r", ".3"}, {"neg-per-pos", ".5"}}),
    };
    for (const auto& q : nQueries) {
        SCOPED_TRACE(q.test + " " + q.variant);
        const PlanResult& r = resultOf(solve(q));
        // Both the reached power and the target it was solved for must be present, or the round
        // trip has nothing to compare.
        ASSERT_TRUE(r.power.value && r.powerTarget);
        // The solved n must reach the target, with the same 1e-12 slack as the monotonicity sweep.
        EXPECT_GE(*r.power.value, *r.powerTarget - 1e-12);
        // The same sizes less one case in the first group, through mode power.
        PlanQuery smaller = q;
        smaller.mode = Mode::Power;
        smaller.options.clear();
        for (const auto& [name, text] : q.options)
            if (name != "power" && name != "ratio" && name != "neg-per-pos")
                smaller.options.emplace_back(name, text);
        // The first solved size, e.g. n1 or pos1. Its value is known to be present because the
        // solve reached the target.
        const auto first = static_cast<std::int64_t>(*r.sizes[0].value);
        // One less than 2 would be below every family's least n, so there is no smaller size to
        // try.
        if (first == 2) continue;
        // n1 - 1 with the allocation rule of ratio and neg-per-pos.
        std::vector<std::int64_t> sizes;
        // Unset ratio and neg-per-pos mean equal groups, so each factor defaults to 1.
        double ratio = 1, q2 = 1;
        for (const auto& [name, text] : q.options) {
            if (name == "ratio") ratio = std::stod(text);
            if (name == "neg-per-pos") q2 = std::stod(text);
        }
        // Rounds k x n up to a whole count. The 1e-9 keeps an exact product from being pushed to
        // the next integer, e.g. 1.5 x 40 = 60 stays 60, while 1.5 x 39 = 58.5 becomes 59.
        const auto up = [](double k, std::int64_t n) {
            return static_cast<std::int64_t>(std::ceil(k * static_cast<double>(n) - 1e-9));
        };
        const std::int64_t n1 = first - 1;
        // AUCs Independent has four counts, in the order pos1, neg1, pos2, neg2: negatives follow
        // positives by neg-per-pos, and group 2 follows group 1 by ratio. Related AUCs have pos
        // and neg, other independent variants n1 and n2, and the rest a single n.
        if (q.variant == "independent" && q.test == "aucs")
            sizes = {n1, up(q2, n1), up(ratio, n1), up(q2, up(ratio, n1))};
        else if (q.test == "aucs")
            sizes = {n1, up(q2, n1)};
        else if (q.variant == "independent")
            sizes = {n1, up(ratio, n1)};
        else
            sizes = {n1};
        // If the allocation would give any group fewer than 2, the smaller design cannot be built,
        // so the case is skipped.
        if (std::any_of(sizes.begin(), sizes.end(), [&](std::int64_t s) { return s < 2; }))
            continue;
        // The size names are taken from the solved result, in the same order as the vector built
        // above, so each count goes to its own option.
        for (std::size_t i = 0; i < sizes.size(); ++i)
            smaller.options.emplace_back(r.sizes[i].name, std::to_string(sizes[i]));
        const PlanOutcome lessOutcome = solve(smaller);
        // A refusal is accepted only when it concerns the first size, e.g. n below a least n of 3.
        // The first letters must match, n against n1 or p against pos1.
        if (const auto* refused = std::get_if<PlanRefusal>(&lessOutcome)) {
            EXPECT_EQ(refused->option.substr(0, 1),
                      r.sizes[0].name.substr(0, 1));  // below the least n
            continue;
        }
        const PlanResult& less = resultOf(lessOutcome);
        ASSERT_TRUE(less.power.value);
        // The design one case smaller must fall short of the target, which shows the solved n is
        // the least that reaches it.
        EXPECT_LT(*less.power.value, *r.powerTarget - 1e-12);
    }

    // One mode-effect query per kind of inverse, mostly with direction less, one-sided tails or a
    // power other than .8, so the search is tried off its default settings.
    const std::vector<PlanQuery> effectQueries = {
        query("means", "independent", Mode::Effect,
              {{"n1", "33"}, {"n2", "17"}, {"direction", "less"}}),
        query("variances", "related", Mode::Effect,
              {{"r", ".8"}, {"n", "40"}, {"tails", "one"}, {"direction", "less"}}),
        query("correlations", "related", Mode::Effect,
              {{"rbc", "-.3"}, {"rac", ".6"}, {"n", "80"}, {"direction", "less"}}),
        query("proportions", "observed-expected", Mode::Effect,
              {{"expected", ".1"}, {"n", "200"}, {"power", ".95"}}),
        query("alphas", "independent", Mode::Effect,
              {{"a2", ".6"}, {"items2", "3"}, {"n1", "60"}, {"n2", "90"}}),
        query("aucs", "related", Mode::Effect,
              {{"auc2", ".85"}, {"r", ".5"}, {"pos", "70"}, {"neg", "150"}, {"direction", "less"}}),
    };
    for (const auto& q : effectQueries) {
        SCOPED_TRACE(q.test + " " + q.variant);
        const PlanResult& r = resultOf(solve(q));
        ASSERT_TRUE(r.effect.value && r.power.value);
        // At the solved effect the power must equal the target to 1e-9. A looser match would mean
        // the root search stopped early.
        EXPECT_NEAR(*r.power.value, *r.powerTarget, 1e-9);
    }
}

// With r2 .9 and only 4 a group, no r1 up to .9999 gives enough power. The answer is a result
// naming the effect as unavailable, with neither effect nor power, not a refusal.
TEST(PlanProperties, EffectBeyondItsRangeIsAnAnswer) {
    const PlanResult& r = resultOf(solve(query("correlations", "independent", Mode::Effect,
                                               {{"r2", ".9"}, {"n1", "4"}, {"n2", "4"}})));
    EXPECT_EQ(r.unavailable, "effect");
    EXPECT_EQ(r.reason, "no correlation up to .9999 reaches the power");
    EXPECT_FALSE(r.effect.value);
    EXPECT_FALSE(r.power.value);
    // The printed answer leads with the unavailable figure followed by its reason.
    EXPECT_EQ(planLines(r).front(),
              "effect unavailable: no correlation up to .9999 reaches the power");
}

// An enormous noncentrality must give a power of exactly 1.0, not a value just under it or a NaN.
TEST(PlanProperties, HugeNoncentralityIsPowerOne) {
    const PlanResult& r = resultOf(solve(query("means", "independent", Mode::Power,
                                               {{"d", "1000"}, {"n1", "10000"}, {"n2", "10000"}})));
    ASSERT_TRUE(r.power.value);
    EXPECT_EQ(*r.power.value, 1.0);
}

// d = 1e308 with n 10 a group: the noncentrality d * sqrt(5) is beyond the
// doubles (1.8e308); the power is 1, the ncp says why it is not given.
TEST(PlanText, ANoncentralityBeyondTheDoublesSaysSo) {
    // The d is typed as 1 followed by 308 zeros, because --d takes only digits, '.' and '-' and
    // would refuse 1e308.
    const PlanResult& r =
        resultOf(solve(query("means", "independent", Mode::Power,
                             {{"d", "1" + std::string(308, '0')}, {"n1", "10"}, {"n2", "10"}})));
    ASSERT_TRUE(r.power.value);
    EXPECT_EQ(*r.power.value, 1.0);
    EXPECT_FALSE(r.ncp);
    // The method line still gives df 18 (10 + 10 - 2) and says why the ncp is missing, rather than
    // printing an overflowed number.
    EXPECT_EQ(planLines(r).back(),
              "method noncentral t, df 18, ncp unavailable (the noncentrality is beyond the "
              "largest double)");
}

TEST(PlanText, LinesAsPrinted) {
    // Shorthand that solves a query and returns the lines it would print, one figure per line.
    const auto lines = [](const PlanQuery& q) { return planLines(resultOf(solve(q))); };
    // For d .5 the solved n is 64 a group, giving df 64 + 64 - 2 = 126 and ncp .5 x sqrt(64 x 64 /
    // 128) = .5 x sqrt(32) = 2.8284. Each figure is printed to four places.
    EXPECT_EQ(lines(query("means", "independent", Mode::N, {{"d", ".5"}})),
              (std::vector<std::string>{"n1 64", "n2 64", "power 0.8015", "d 0.5000",
                                        "method noncentral t, df 126, ncp 2.8284"}));
    EXPECT_EQ(
        lines(query("proportions", "observed-expected", Mode::N,
                    {{"observed", ".6"}, {"expected", ".8"}})),
        (std::vector<std::string>{
            "n 36", "power 0.8021", "power_binomial 0.8380", "difference -0.2000",
            "method normal approximation (null SE at expected, alternative SE at observed)"}));
    // The same query as reference VI3, whose 2.244629 prints as 2.2446. With 50 a group the F has
    // 49 and 49 degrees of freedom.
    EXPECT_EQ(
        lines(query("variances", "independent", Mode::Effect, {{"n1", "50"}, {"n2", "50"}})),
        (std::vector<std::string>{"ratio 2.2446", "power 0.8000", "method F(49, 49), exact"}));
}

// A query that must not give a result, the exact message it must give, and the option a refusal
// points to.
struct Bad {
    PlanQuery query;
    const char* message;
    const char* option;  // empty for a usage error
};

// Refusals give a message tied to one option. Usage errors, for malformed or misplaced options and
// unknown variants, have no option and are told apart by the empty `option`.
TEST(PlanRefusals, MessagesAndOptions) {
    // clang-format off
    const Bad cases[] = {
        {query("means", "independent", Mode::N, {{"d", ".5"}, {"alpha", ".5"}}), "alpha must lie between 0 and .5", "alpha"},
        {query("means", "independent", Mode::N, {{"d", ".5"}, {"alpha", "0"}}), "alpha must lie between 0 and .5", "alpha"},
        {query("means", "independent", Mode::N, {{"d", ".5"}, {"power", ".05"}}), "power must lie between alpha and 1", "power"},
        {query("means", "independent", Mode::Effect, {{"n1", "9"}, {"n2", "9"}, {"power", "1"}}), "power must lie between alpha and 1", "power"},
        {query("means", "independent", Mode::N, {{"d", "0"}}), "the effect is zero: no N reaches the power", "d"},
        {query("means", "independent", Mode::N, {{"m1", "3"}, {"m2", "3"}, {"sd", "2"}}), "the effect is zero: no N reaches the power", "m1"},
        {query("means", "independent", Mode::N, {{"m1", "3"}, {"m2", "2"}, {"sd", "0"}}), "the standard deviation is 0", "sd"},
        {query("means", "independent", Mode::N, {{"d", ".5"}, {"ratio", "101"}}), "ratio must lie between .01 and 100", "ratio"},
        {query("means", "independent", Mode::Power, {{"d", ".5"}, {"n1", "1"}, {"n2", "5"}}), "n1 must range from 2-1000000", "n1"},
        {query("means", "related", Mode::N, {{"m1", "3"}, {"sd1", "1"}, {"m2", "2"}, {"sd2", "1"}, {"r", "1"}}), "the standard deviation of the differences is 0", "sd1"},
        {query("means", "related", Mode::N, {{"m1", "3"}, {"sd1", "1"}, {"m2", "2"}, {"sd2", "1"}, {"r", "1.1"}}), "Correlation must range from -1.00 thru +1.00", "r"},
        {query("variances", "independent", Mode::N, {{"var1", "0"}, {"var2", "1"}}), "both variances must be positive", "var1"},
        {query("variances", "related", Mode::N, {{"var1", "2"}, {"var2", "1"}, {"r", "-1"}}), "the correlation is -1 or +1", "r"},
        {query("variances", "related", Mode::Power, {{"var1", "2"}, {"var2", "1"}, {"r", ".1"}, {"n", "2"}}), "n must range from 3-1000000", "n"},
        {query("correlations", "independent", Mode::N, {{"r1", "1"}, {"r2", ".1"}}), "r for each sample must range from -.9999 to +.9999", "r1"},
        {query("correlations", "related", Mode::N, {{"rab", ".9"}, {"rbc", "-.9"}, {"rac", ".5"}}), "the three correlations cannot occur together: with rab .9 and rbc -.9, rac must lie between -1.0000 and -0.6200", "rac"},
        // rab = rbc = .9 (the null point of mode effect): rac within .81 -+ .19 by hand.
        {query("correlations", "related", Mode::Effect, {{"rbc", ".9"}, {"rac", ".5"}, {"n", "50"}}), "the three correlations cannot occur together: with rab = rbc = .9 (no effect), rac must lie between 0.6200 and 1.0000", "rac"},
        {query("proportions", "independent", Mode::N, {{"p1", ".5"}, {"p2", ".5"}}), "the effect is zero: no N reaches the power", "p1"},
        {query("proportions", "observed-expected", Mode::N, {{"observed", "1"}, {"expected", ".5"}}), "observed proportion must range from .0001 to .9999", "observed"},
        {query("alphas", "independent", Mode::N, {{"a1", ".8"}, {"a2", ".7"}, {"items1", "1"}}), "the number of items must range from 2-9999", "items1"},
        {query("aucs", "independent", Mode::N, {{"auc1", ".5"}, {"auc2", ".7"}}), "an AUC must lie between .5 and 1", "auc1"},
        {query("aucs", "related", Mode::N, {{"auc1", ".8"}, {"auc2", ".7"}, {"r", "1"}}), "the correlation must range from -.9999 to +.9999", "r"},
        {query("aucs", "independent", Mode::N, {{"auc1", ".8"}, {"auc2", ".7"}, {"neg-per-pos", "0"}}), "neg-per-pos must lie between .01 and 100", "neg-per-pos"},
        // Usage errors.
        {query("means", "independent", Mode::Power, {{"d", ".5"}, {"power", ".9"}, {"n1", "5"}, {"n2", "5"}}),
         "--power is not an option of plan means independent --solve power (its options: --alpha --tails --d --m1 --m2 --sd --n1 --n2)", ""},
        {query("means", "related", Mode::N, {{"dz", ".5"}, {"ratio", "2"}}),
         "--ratio is not an option of plan means related --solve n (its options: --alpha --power --tails --dz --m1 --sd1 --m2 --sd2 --r)", ""},
        {query("means", "independent", Mode::N, {{"d", "1e3"}}), "--d takes only digits, '.' and '-', not '1e3'", ""},
        {query("means", "independent", Mode::N, {{"d", ".5"}, {"tails", "both"}}), "--tails takes two or one, not 'both'", ""},
        {query("means", "independent", Mode::Effect, {{"n1", "5"}, {"n2", "5"}, {"direction", "up"}}), "--direction takes greater or less, not 'up'", ""},
        {query("means", "independent", Mode::N, {}), "plan means independent --solve n needs --d, or --m1, --m2 and --sd", ""},
        {query("means", "independent", Mode::N, {{"d", ".5"}, {"m1", "2"}}), "--d and --m1, --m2 and --sd cannot be given together", ""},
        {query("means", "independent", Mode::N, {{"m1", "2"}, {"sd", "1"}}), "plan means independent --solve n needs --d, or --m1, --m2 and --sd", ""},
        {query("correlations", "related", Mode::Power, {{"rab", ".5"}, {"n", "50"}}), "plan correlations related --solve power needs --rbc and --rac", ""},
        {query("means", "everything", Mode::N, {}), "unknown variant 'everything' for means; its variants are independent, related, sample-population", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const PlanOutcome outcome = solve(c.query);
        // A non-empty option means the outcome must be a refusal with that message and that
        // option. Otherwise it must be a usage error, and only its message is compared.
        if (*c.option) {
            const auto* refusal = std::get_if<PlanRefusal>(&outcome);
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->message, c.message);
            EXPECT_EQ(refusal->option, c.option);
        } else {
            const auto* usage = std::get_if<PlanUsageError>(&outcome);
            ASSERT_TRUE(usage);
            EXPECT_EQ(usage->message, c.message);
        }
    }
}

// In mode n the AUCs Independent options are the settings alpha, power, tails and ratio, then the
// two AUCs and neg-per-pos, with no case counts because those are solved.
TEST(PlanOptions, EachModeListsWhatItTakes) {
    const brevant::Variant* v = brevant::findVariant("aucs", "independent");
    ASSERT_TRUE(v);
    std::vector<std::string> names;
    for (const auto& o : planOptions(*v, Mode::N)) names.emplace_back(o.name);
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "power", "tails", "ratio", "auc1", "auc2",
                                               "neg-per-pos"}));
    names.clear();
    // Settings are left out here, so what remains is what mode effect needs: auc2 (auc1 is solved)
    // and the four counts.
    for (const auto& o : planOptions(*v, Mode::Effect))
        if (o.role != OptionRole::Setting) names.emplace_back(o.name);
    EXPECT_EQ(names, (std::vector<std::string>{"auc2", "pos1", "neg1", "pos2", "neg2"}));
}

TEST(PlanCurve, PointsAroundTheAnswer) {
    // The curve around the d .5 answer must mark the same solved n1 of 64 that the plain solve
    // gives.
    const auto outcome = powerCurve(query("means", "independent", Mode::N, {{"d", ".5"}}), 40);
    const auto* curve = std::get_if<PowerCurve>(&outcome);
    ASSERT_TRUE(curve);
    ASSERT_TRUE(curve->solved);
    EXPECT_EQ(curve->solved->x, 64);
    EXPECT_EQ(curve->xName, "n1");
    ASSERT_GE(curve->points.size(), 20u);
    // Points run in strictly increasing x, each has a power, and the power never falls from one
    // point to the next.
    for (std::size_t i = 1; i < curve->points.size(); ++i) {
        EXPECT_GT(curve->points[i].x, curve->points[i - 1].x);
        ASSERT_TRUE(curve->points[i].power && curve->points[i - 1].power);
        EXPECT_GE(*curve->points[i].power, *curve->points[i - 1].power);
    }
    const auto effect =
        powerCurve(query("means", "independent", Mode::Effect, {{"n1", "20"}, {"n2", "20"}}), 30);
    const auto* byEffect = std::get_if<PowerCurve>(&effect);
    ASSERT_TRUE(byEffect && byEffect->solved);
    // The effect curve starts where power equals alpha .05, and its last point lies beyond the
    // solved effect, so the solution sits inside the curve.
    EXPECT_NEAR(byEffect->points.front().power.value_or(-1), 0.05, 1e-9);
    EXPECT_GT(byEffect->points.back().x, byEffect->solved->x);
}

// ---- Failures: no figure, and the step that failed -----------------------------

// The effect search (TOMS 748) allowed too few iterations to converge, as a
// search that runs out would: the answer names the method and the step and
// gives no effect and no power.
TEST(PlanFailure, ASearchThatRunsOutGivesNoFigure) {
    // The limit object lives to the end of the test, so the solve below runs with the effect
    // search capped at 3 iterations.
    const EffectSearchLimit limit(3);
    const PlanResult r =
        resultOf(solve(query("means", "independent", Mode::Effect, {{"n1", "20"}, {"n2", "20"}})));
    EXPECT_EQ(r.unavailable, "effect");
    EXPECT_EQ(r.reason, "numerical failure while searching d");
    EXPECT_FALSE(r.effect.value);
    EXPECT_FALSE(r.power.value);
    // A failure prints the unavailable line and the bare method, with none of the figures a
    // successful solve would add.
    EXPECT_EQ(planLines(r),
              (std::vector<std::string>{"effect unavailable: numerical failure while searching d",
                                        "method noncentral t"}));
}

// The one gate: a power that is not a number is a failure naming its step.
TEST(PlanFailure, ThePowerGateNamesTheStep) {
    // A power above 1 passes the gate clamped to 1.0 and does not throw.
    EXPECT_EQ(checkedPower(1.5, "x"), 1.0);
    try {
        // A NaN must throw NumericalFailure. The next line records a failure if it returns
        // instead.
        checkedPower(std::nan(""), "while searching n1");
        ADD_FAILURE() << "no failure";
    } catch (const NumericalFailure& failure) {
        EXPECT_EQ(failure.step, "while searching n1");
        // The reason is the step prefixed with "numerical failure ", the same wording the
        // effect-search test above expects.
        EXPECT_EQ(numericalFailureReason(failure.step), "numerical failure while searching n1");
    }
}

// ---- Variances Related at huge and tiny ratios ----------------------------------

// (theta + 1)^2 overflowed above about 1e154, which left rho at 0 and the
// power at alpha. Divided through by theta, rho tends to 1 (and to -1 as
// theta goes to 0): the power rises with |log theta| to 1 at both ends.
TEST(PlanEdges, VariancesRelatedOverTheWholeRangeOfRatios) {
    const Sizes n50{50};
    double previous = 0;
    // Ratios from 1 to 1e300 in steps of five decades. Each is paired with its reciprocal on the
    // next lines.
    for (int k = 0; k <= 300; k += 5) {
        SCOPED_TRACE(k);
        const double up = variancesRelatedPower(std::pow(10.0, k), .5, n50, Level{});
        const double down = variancesRelatedPower(std::pow(10.0, -k), .5, n50, Level{});
        ASSERT_TRUE(std::isfinite(up) && std::isfinite(down));
        // Power must not fall as the ratio moves away from 1, with the same 1e-12 slack as
        // elsewhere.
        EXPECT_GE(up, previous - 1e-12);
        EXPECT_NEAR(up, down, 1e-9);  // var1/var2 and var2/var1 alike
        previous = up;
    }
    // By 1e300 the power must have reached 1.
    EXPECT_NEAR(previous, 1.0, 1e-12);
    // The reproduction: var1 = 1e160 typed as digits.
    const std::string huge = "1" + std::string(160, '0');
    const PlanResult power =
        resultOf(solve(query("variances", "related", Mode::Power,
                             {{"var1", huge}, {"var2", "1"}, {"r", ".5"}, {"n", "50"}})));
    ASSERT_TRUE(power.power.value);
    EXPECT_NEAR(*power.power.value, 1.0, 1e-12);
    const PlanResult n = resultOf(solve(
        query("variances", "related", Mode::N, {{"var1", huge}, {"var2", "1"}, {"r", ".5"}})));
    ASSERT_TRUE(n.sizes.front().value) << n.reason;
    // Such a ratio reaches the power at once, so the solve returns the least N that variances
    // related allows, 3.
    EXPECT_EQ(*n.sizes.front().value, 3);  // the least N
}

// ---- Alphas Independent with items for very unequal groups ------------------------

// The power of Feldt's W with items where one group is 100 or more times the
// other. References: a brute-force midpoint rule with 2,000,000 points over
// the density of group 1's F on the log scale, group 2's F tails from Boost
// (the other order of integration from this program's), written apart from
// it; the first two rows agree with the reproduction's three integrations
// and simulation (0.1848) and with an item-level simulation (0.0937, SE
// 0.0007).
TEST(PlanEdges, AlphasIndependentWithItemsForVeryUnequalGroups) {
    // The inputs of one Feldt power and its reference value, with group sizes up to 10,000 against
    // 2.
    struct Row {
        double a1, a2;
        std::int64_t n1, n2, items1, items2;
        bool twoSided;
        double power;
    };
    // clang-format off
    const Row rows[] = {
        {.55, .7, 10000, 2, 3, 5, false, 0.1847619634},
        {.45, .5, 300, 2, 2, 10, false, 0.0941934450},
        {.7, .8, 500, 5, 4, 6, true, 0.1686930784},
        {.8, .7, 2000, 10, 10, 5, false, 0.1751980211},
        {.6, .75, 3, 1000, 5, 8, true, 0.0661034177},
        {.6, .8, 1000, 10, 2, 2, true, 0.4692933069},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.n1) + " and " + std::to_string(r.n2));
        const double p = alphasIndependentPower(r.a1, r.a2, r.items1, r.items2, {r.n1, r.n2},
                                                Level{0.05, r.twoSided});
        // The references agree to 1e-7, tighter than the six-place tolerance of the reference
        // table.
        EXPECT_NEAR(p, r.power, 1e-7);
    }
}

// A target that four decimals would round to 1 is printed as typed.
TEST(PlanText, ATargetIsPrintedAsTyped) {
    // A power target of .9999999 would round to 1.0000 at four places, so the reason echoes it as
    // typed.
    const PlanResult r = resultOf(
        solve(query("means", "independent", Mode::N, {{"d", ".01"}, {"power", ".9999999"}})));
    EXPECT_EQ(r.reason, "power .9999999 is not reached below N 1,000,000");
    // An ordinary target such as .9 is still printed to four places, as 0.9000.
    const PlanResult shown =
        resultOf(solve(query("means", "independent", Mode::N, {{"d", ".001"}, {"power", ".9"}})));
    EXPECT_EQ(shown.reason, "power 0.9000 is not reached below N 1,000,000");
}

}  // namespace
