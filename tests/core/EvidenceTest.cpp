// The equivalence test (TOST) and the Bayes factors of the details: the
// published and cross-checked figures, the properties that tie them to the
// variant's own test, the strict reading of the options and the reasons of
// the blocks that cannot be given.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <boost/math/distributions/normal.hpp>

#include "DetailsSupport.h"
#include "Evidence.h"
#include "EvidenceOptions.h"
#include "Variants.h"

namespace {

using namespace detailtest;
using brevant::EquivalenceBounds;

// A figure as printed with its significant digits: "2.23e-8" must match to
// half a unit of its last digit (relative 1e-9 for one printed to 12 digits).
struct Printed {
    // Kept as text because its count of significant digits sets the tolerance in expectPrinted.
    const char* text;
};
// The tolerance is half a unit in the last printed significant digit. Example: "2.23e-8" has
// mantissa "2.23", three digits and exponent -8, giving 0.5 × 10^(-8-3+1) = 5e-11. ".0009" has one
// digit and exponent -4, giving 5e-5.
void expectPrinted(double actual, Printed expected, const std::string& what) {
    const double value = std::strtod(expected.text, nullptr);
    std::string mantissa = expected.text;
    // find_first_of gives npos when there is no exponent, and substr(0, npos) then keeps the whole
    // text.
    mantissa = mantissa.substr(0, mantissa.find_first_of("eE"));
    int digits = 0;
    bool leading = true;
    // Signs and points are skipped. Zeros before the first nonzero digit are not significant, but
    // zeros after it are, so ".31530" counts five digits and "1.0" counts two.
    for (char c : mantissa)
        if (c >= '0' && c <= '9') {
            if (c != '0') leading = false;
            if (!leading) ++digits;
        }
    // A zero value would make log10 return minus infinity, so its exponent is set to 0 instead.
    const int exponent =
        value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // The factor 1.0001 lets a figure sitting exactly on a rounding boundary pass despite
    // floating-point error, and 1e-15 adds a small absolute floor.
    const double tolerance = 0.5 * std::pow(10.0, exponent - digits + 1) * 1.0001 + 1e-15;
    EXPECT_NEAR(actual, value, tolerance) << what;
}

// Reads the text just as the option would be read and keeps only the bounds. std::get throws when
// the reader returns its error string, so every bounds text passed here must be one the reader
// accepts. d is handed on as the standardized-bounds flag.
DetailOptions bounds(const char* text, bool d = false) {
    DetailOptions o;
    o.equivalence = std::get<EquivalenceBounds>(brevant::readEquivalence(text, d, "--equivalence"));
    return o;
}

// ---- Section 5.2 and 5.1: TOST ----------------------------------------------------
// Sources: statsmodels ttost_ind/ttost_paired/ttost_mean/tost_proportions_2indep/
// proportions_ztost and R t.test (means, proportions); scipy f, t, norm, nct and R
// var.test, cor.test, pt(ncp) (the rest); Lakens (2017) for the last rows. All
// agree to their printed digits.
struct TostRow {
    const VariantCase* variant;
    std::vector<std::string_view> inputs;
    // Bounds in the reader's format: "LOW,HIGH", or one value that reading stores as both low and
    // high.
    const char* bounds;
    bool d;
    // Expected one-sided statistics and p values at the lower and upper bound, each checked to its
    // printed digits.
    Printed statLower, pLower, statUpper, pUpper;
    const char* df;       // "" when the test has none; "40,30" for F
    const char* ciLower;  // "" when not given
    const char* ciUpper;
};

// clang-format off
const std::vector<TostRow> kTostRows = {
    {&kMeansIndependent, exampleTexts(kMeansIndependent), "-5,5", false,
     {"0.4873"}, {".31530"}, {"-1.3377"}, {".096912"}, "23.458", "-11.714", "7.054"},
    {&kMeansIndependent, {"10", "2", "50", "10.5", "6", "15"}, "2", false, {"0.9525"}, {".17800"},
     {"-1.5875"}, {".066664"}, "14.944", "-3.261", "2.261"},
    {&kMeansIndependent, exampleTexts(kMeansIndependent), "-.5,.5", true,
     {"-0.4249"}, {".19797"}, {"-0.4249"}, {".045671"}, "24", "", ""},
    {&kMeansRelated, exampleTexts(kMeansRelated), "-5,5", false, {"1.7725"},
     {".049866"}, {"-11.261"}, {"2.23e-8"}, "13", "-4.999", "-2.281"},
    {&kMeansSample, exampleTexts(kMeansSample), "5", false, {"2.0812"}, {".033567"},
     {"-0.8094"}, {".21959"}, "9", "-4.14", "8.54"},
    {&kMeansSample, {"3.0", "1.0", "2", "2.5"}, "-10,10", false, {"14.849"}, {".021404"},
     {"-13.435"}, {".023649"}, "1", "", ""},
    {&kProportionsIndependent, exampleTexts(kProportionsIndependent), "-.1,.1", false, {"3.1833"},
     {".00072801"}, {"1.9216"}, {".97267"}, "", ".144", ""},
    {&kProportionsIndependent, {".45", "200", ".43", "200"}, ".1", false, {"2.4293"},
     {".0075634"}, {"-1.6193"}, {".052693"}, "", "-.0616", ""},
    {&kProportionsObserved, exampleTexts(kProportionsObserved), "-.1,.1", false, {"-0.8452"}, {".80099"},
     {"-3.8730"}, {"5.38e-5"}, "", "-.407", ""},
    {&kVariancesIndependent, exampleTexts(kVariancesIndependent), "0.5,2", false, {"7.1908"},
     {"1.36e-7"}, {"1.7977"}, {".95094"}, "40,30", "2.0066", ""},
    {&kVariancesRelated, exampleTexts(kVariancesRelated), "0.5,2", false, {"-2.4058"},
     {".98914"}, {"-8.9780"}, {"8.55e-11"}, "34", "0.1722", ""},
    {&kCorrelationsIndependent, exampleTexts(kCorrelationsIndependent), "-0.3,0.3", false, {"3.6336"},
     {".00013974"}, {"0.7353"}, {".76893"}, "", "0.1117", ""},
    {&kCorrelationsRelated, exampleTexts(kCorrelationsRelated), "0.2", false, {"4.4041"}, {"5.31e-6"},
     {"1.1810"}, {".88121"}, "", "0.1424", ""},
    {&kAlphasIndependent, exampleTexts(kAlphasIndependent), "2", false, {"1.5172"}, {".062338"},
     {"0.3793"}, {"1.25e-5"}, "150,40", "0.4851", ""},
    {&kAlphasRelated, exampleTexts(kAlphasRelated), "0.5,2", false, {"4.6695"}, {"4.39e-5"},
     {"-0.7471"}, {".23098"}, "25", "1.0376", ""},
    {&kAucsIndependent, exampleTexts(kAucsIndependent), "-.1,.1", false, {"1.4182"},
     {".078070"}, {"-3.6198"}, {".00014744"}, "", "-.1090", ""},
    {&kAucsRelated, exampleTexts(kAucsRelated), ".05", false, {"0.2042"},
     {".41910"}, {"-3.0368"}, {".0011954"}, "", "-.0945", ""},
    // Lakens (2017): raw +-0.384 by Welch; d +-0.43 by the exact noncentral t.
    {&kMeansIndependent, {"5.25", ".95", "95", "5.22", ".83", "89"}, "-.384,.384", false,
     {"3.153"}, {".0009"}, {"-2.6961"}, {".00384"}, "181.13", "", ""},
    {&kMeansIndependent, {"5.25", ".95", "95", "5.22", ".83", "89"}, ".43", true,
     {"0.2275"}, {".000840"}, {"0.2275"}, {".003599"}, "182", "", ""},
};
// clang-format on

TEST(Evidence, TostReproducesTheReferenceFigures) {
    // Each row runs its inputs with the bounds as the only option, so the equivalence block must
    // be present and complete.
    for (const TostRow& row : kTostRows) {
        const std::string what = std::string(row.variant->name) + " " + row.bounds;
        const Details d = detailsOf(*row.variant, row.inputs, bounds(row.bounds, row.d));
        const DetailBlock* b = d.block("equivalence");
        ASSERT_NE(b, nullptr) << what;
        // The block's reason is printed on failure, since an incomplete block carries its refusal
        // there.
        ASSERT_TRUE(b->complete()) << what << " " << b->reason;
        expectPrinted(*b->value("statistic_lower"), row.statLower, what + " statistic_lower");
        expectPrinted(*b->value("p_lower"), row.pLower, what + " p_lower");
        expectPrinted(*b->value("statistic_upper"), row.statUpper, what + " statistic_upper");
        expectPrinted(*b->value("p_upper"), row.pUpper, what + " p_upper");
        const std::string df = row.df;
        // A df text with a comma is an F test's pair. Both halves are compared exactly as df1 and
        // df2, being whole numbers, while any other nonempty df is compared to its printed digits.
        if (const auto comma = df.find(','); comma != std::string::npos) {
            EXPECT_EQ(*b->value("df1"), std::stod(df.substr(0, comma))) << what;
            EXPECT_EQ(*b->value("df2"), std::stod(df.substr(comma + 1))) << what;
        } else if (!df.empty()) {
            expectPrinted(*b->value("df"), {row.df}, what + " df");
        }
        // *ciLower is the text's first character, so an empty text skips the check.
        if (*row.ciLower) expectPrinted(*b->value("ci_lower"), {row.ciLower}, what + " ci_lower");
        if (*row.ciUpper) expectPrinted(*b->value("ci_upper"), {row.ciUpper}, what + " ci_upper");
        // The TOST p is the larger of the two one-sided p values and must equal it exactly.
        EXPECT_EQ(*b->value("p"), std::max(*b->value("p_lower"), *b->value("p_upper")));
    }
}

// ---- Section 5.3: Bayes factors ------------------------------------------------------
// Sources: R BayesFactor 0.9.12 ttest.tstat (two-sided; one-sided for |t| <= 5) and the
// direct delta-integral in R; for |t| > 5 the one-sided values of the method itself,
// checked by the identity test below. Rouder et al. (2009) for the first rows.
struct JzsRow {
    double t, n1, n2;  // n2 = 0: one sample of n1
    // Scale of the Cauchy prior on the effect size.
    double r;
    Printed bf10, greater, less;
};

TEST(Evidence, JzsBayesFactorsReproduceTheReferenceFigures) {
    // The medium scale sqrt(2)/2 ≈ 0.7071, also printed as scale=0.7071 in the Lakens line below.
    const double medium = std::sqrt(2.0) / 2;
    const std::vector<JzsRow> rows = {
        {2.03, 80, 0, 1, {"0.6420765"}, {"1.2539971"}, {"0.030155884"}},
        {2.03, 80, 0, medium, {"0.8611851"}, {"1.6798561"}, {"0.042514172"}},
        {2.5, 30, 30, medium, {"3.378739"}, {"6.673692"}, {"0.08378523"}},
        {3.5, 50, 60, 1, {"36.91397"}, {"73.79399"}, {"0.0339426"}},
        {0, 10, 10, medium, {"0.3973626"}, {"0.3973626"}, {"0.3973626"}},
        {-1.7, 2, 0, medium, {"0.9537174"}, {"0.3285208"}, {"1.578914"}},
        {4.9, 9999, 9999, medium, {"2567.51"}, {"5135.03"}, {"0.0025030"}},
        {8, 40, 0, medium, {"11984188.5"}, {"23968377.0"}, {"0.02788"}},
        {20, 100, 100, medium, {"5.50556e45"}, {"1.10111e46"}, {"0.010989"}},
        // The help examples of Means Related and Sample/Population, at t as printed.
        {-4.744, 14, 0, medium, {"89.27421"}, {"0.07502887"}, {"178.4734"}},
        {0.6359, 10, 0, medium, {"0.3663046"}, {"0.5235111"}, {"0.2090982"}},
    };
    for (const JzsRow& row : rows) {
        // Effective sample size and degrees of freedom. Two groups give n = n1 n2 / (n1 + n2) and
        // nu = n1 + n2 - 2, e.g. 30 and 30 give n = 15 and nu = 58. One sample of 80 gives n = 80
        // and nu = 79.
        const double n = row.n2 > 0 ? row.n1 * row.n2 / (row.n1 + row.n2) : row.n1;
        const double nu = row.n2 > 0 ? row.n1 + row.n2 - 2 : row.n1 - 1;
        // The factors come back as natural logarithms and are exponentiated only for comparison,
        // which keeps rows like 5.5e45 within reach.
        const auto bf = brevant::calc::jzsBayesFactors(row.t, n, nu, row.r);
        const std::string what = "t " + std::to_string(row.t) + " n " + std::to_string(row.n1);
        expectPrinted(std::exp(bf.bf10), row.bf10, what + " bf10");
        expectPrinted(std::exp(bf.greater), row.greater, what + " bf+0");
        expectPrinted(std::exp(bf.less), row.less, what + " bf-0");
    }
}

TEST(Evidence, BayesFactorBlocksOfTheHelpExamplesAndProportions) {
    struct Row {
        const VariantCase* variant;
        std::vector<std::string_view> inputs;
        Printed bf10, greater, less;  // proportions: P(p1 > p2), P(p > p0) in place of BF+0
    };
    // Means: BayesFactor ttest.tstat. Proportions: BayesFactor contingencyTableBF(
    // indepMulti, a = 1) and proportionBF(r = 1) at p0 = .5; the closed forms to 12
    // digits; the posterior P(p1 > p2) by R integrate. "-" when not given.
    const std::vector<Row> rows = {
        {&kMeansIndependent,
         exampleTexts(kMeansIndependent),
         {"0.3886971"},
         {"0.2796683"},
         {"0.4977260"}},
        {&kProportionsIndependent,
         exampleTexts(kProportionsIndependent),
         {"9.574237"},
         {".9945639"},
         {"-"}},
        {&kProportionsIndependent, {".8", "70", ".6", "80"}, {"6.251531"}, {"-"}, {"-"}},
        {&kProportionsIndependent, {".9", "10", ".3", "10"}, {"18.21880"}, {"-"}, {"-"}},
        {&kProportionsIndependent, {".2059", "34", ".0294", "34"}, {"2.276383"}, {"-"}, {"-"}},
        {&kProportionsIndependent, {".5", "100", ".5", "100"}, {"0.1752778"}, {"-"}, {"-"}},
        {&kProportionsIndependent, {".45", "1000", ".43", "1000"}, {"0.08337338"}, {"-"}, {"-"}},
        {&kProportionsObserved,
         exampleTexts(kProportionsObserved),
         {"1.453738"},
         {".02665733"},
         {"-"}},
        {&kProportionsObserved, {".60", ".5", "15"}, {"0.4091908"}, {"-"}, {"-"}},
        {&kProportionsObserved, {".6", ".5", "20"}, {"0.3963816"}, {"-"}, {"-"}},
        {&kProportionsObserved, {".60", ".5", "100"}, {"0.9130498"}, {"-"}, {"-"}},
        {&kProportionsObserved, {".825", ".6", "40"}, {"16.72153"}, {"-"}, {"-"}},
    };
    // One option set serves all rows: Bayes only, at DetailOptions' default prior scale.
    DetailOptions o;
    o.bayes = true;
    for (const Row& row : rows) {
        // Labels a row by its variant and first input, which is enough to tell the proportion rows
        // apart.
        const std::string what = std::string(row.variant->name) + " " + std::string(row.inputs[0]);
        const Details d = detailsOf(*row.variant, row.inputs, o);
        const DetailBlock* b = d.block("bayes_factor");
        ASSERT_NE(b, nullptr) << what;
        // Checked before any dereference; when bf10 is missing, the block's reason says why.
        ASSERT_TRUE(b->value("bf10")) << what << " " << b->reason;
        expectPrinted(*b->value("bf10"), row.bf10, what + " bf10");
        // Only means use a scaled Cauchy prior. Which kind of row this is follows from the test,
        // not from the variant.
        const bool means = row.variant->test == brevant::Test::Means;
        // For proportions the row holds a posterior probability instead of BF+0. With half the
        // prior on each direction, BF+0 = BF10 × P(+ | data) / 0.5, so P = BF+0 / (2 BF10). For
        // means the factor itself is compared.
        const double greater = *b->value("bf_greater") / (means ? 1 : 2 * *b->value("bf10"));
        // "-" marks a figure the sources did not give.
        if (row.greater.text[0] != '-') expectPrinted(greater, row.greater, what);
        if (row.less.text[0] != '-') expectPrinted(*b->value("bf_less"), row.less, what);
        // bf01 is the reciprocal of bf10.
        EXPECT_NEAR(*b->value("bf01") * *b->value("bf10"), 1, 1e-12) << what;
        // Uniform priors have no scale: that null field is optional, and the
        // block is complete without a reason.
        EXPECT_EQ(b->field("scale")->optional, !means) << what;
        EXPECT_TRUE(b->complete()) << what;
        EXPECT_EQ(b->reason, "") << what;
    }
}

TEST(Evidence, TwoProportionsWithNoSuccessesAtAll) {
    // 0/12 vs 0/15 (BayesFactor 0.1346154): no typed proportion is 0, so the
    // closed form itself is checked.
    const auto bf = brevant::calc::twoProportionBayesFactors(0, 12, 0, 15);
    expectPrinted(std::exp(bf.bf10), {"0.1346154"}, "0/12 vs 0/15");
    // One proportion: 0 successes of 10 against the null proportion .2.
    const auto one = brevant::calc::oneProportionBayesFactors(0, 10, 0.2);
    expectPrinted(std::exp(one.bf10), {"0.8466569"}, "0/10 vs .2");
}

// ---- Properties ------------------------------------------------------------------------

TEST(Evidence, LowerTestAtTheNullValueIsTheVariantsOwnOneSidedTest) {
    // Pairs a help example with bounds whose lower end sits at the null value, and names the block
    // of the variant's own test to compare with.
    struct Case {
        const Example* example;
        const char* bounds;
        bool d;
        const char* block;  // whose p_greater; "" for the score test of proportions
    };
    std::vector<Case> cases;
    for (const Example& e : kHelpExamples) {
        const brevant::Test t = e.variant->test;
        // Ratio scales (variances, alphas) have their null at 1, so their bounds are "1,3". The
        // others have it at 0 and use "0,.1".
        const bool ratio = t == brevant::Test::Variances || (t == brevant::Test::Alphas);
        // Means independent compares with Welch and correlations related with Meng. Proportions
        // independent gets no block name and is rebuilt from the score statistic below. Every
        // other variant compares with its exact block.
        const char* block = e.variant == &kMeansIndependent         ? "welch"
                            : e.variant == &kCorrelationsRelated    ? "meng"
                            : e.variant == &kProportionsIndependent ? ""
                                                                    : "exact";
        cases.push_back({&e, ratio ? "1,3" : "0,.1", false, block});
        // Means run a second time with standardized bounds, whose lower test must match the exact
        // block.
        if (t == brevant::Test::Means) cases.push_back({&e, "0,.3", true, "exact"});
    }
    for (const Case& c : cases) {
        const std::string what = std::string(c.example->variant->name) + (c.d ? " d" : "");
        // Runs the help example's own texts, so only the bounds differ between cases.
        const Details d = detailsOf(*c.example->variant, c.example->texts, bounds(c.bounds, c.d));
        const double pLower = d.block("equivalence")->value("p_lower").value();
        double expected;
        if (*c.block) {
            // Alphas: the exact test's "greater" is alpha 1 > alpha 2, which is
            // (1 - a1)/(1 - a2) below 1: the other tail of the ratio's scale.
            const bool alphas = c.example->variant->test == brevant::Test::Alphas;
            expected = d.block(c.block)->value(alphas ? "p_less" : "p_greater").value();
        } else {
            // The pooled z times sqrt((N - 1)/N), N = 40.
            const double z = *d.block("exact")->value("statistic") * std::sqrt(39.0 / 40.0);
            // One-sided upper-tail p of the rescaled z, 1 − Φ(z), computed as a complement to keep
            // precision for large z.
            expected = boost::math::cdf(boost::math::complement(boost::math::normal(), z));
        }
        // Relative tolerance of 1e-7, with an absolute floor of 1e-9 for p values near zero.
        EXPECT_NEAR(pLower, expected, 1e-9 + 1e-7 * expected) << what;
    }
}

TEST(Evidence, TostPIsBelowFivePercentExactlyWhenTheNinetyPercentIntervalIsInside) {
    // equivalent counts the results with p below .05 out of total, so the end can check that both
    // outcomes occur.
    int equivalent = 0, total = 0;
    for (const Example& e : kHelpExamples) {
        const bool ratio =
            e.variant->test == brevant::Test::Variances || e.variant->test == brevant::Test::Alphas;
        // Forty widths per example, run twice for means (raw and d).
        for (int i = 1; i <= 40; ++i) {
            for (bool d : {false, true}) {
                if (d && e.variant->test != brevant::Test::Means) continue;
                // Symmetric widths from narrow to wide, and a shifted interval.
                const double w = ratio ? 1 + 0.1 * i : (d ? 0.05 * i : 0.01 * i * i / 2);
                // Every fifth width on a difference scale becomes an asymmetric "-w/3,w". For
                // example, i = 5 raw gives w = 0.125 and the text "-0.041667,0.125000" from
                // std::to_string's six decimals. Ratio bounds always stay single.
                const std::string text = (i % 5 == 0 && !ratio)
                                             ? std::to_string(-w / 3) + "," + std::to_string(w)
                                             : std::to_string(w);
                const Details det = detailsOf(*e.variant, e.texts, bounds(text.c_str(), d));
                const DetailBlock& b = *det.block("equivalence");
                if (!b.complete()) continue;  // bounds beyond a proportion's range
                const double p = *b.value("p");
                // Results within 1e-7 of .05 are skipped, since there the interval limits and p
                // could round to opposite sides.
                if (std::fabs(p - 0.05) < 1e-7) continue;
                // Strictly inside on both sides; low and high are the bounds as the block read
                // them.
                const bool inside = *b.value("ci_lower") > *b.value("low") &&
                                    *b.value("ci_upper") < *b.value("high");
                EXPECT_EQ(inside, p < 0.05) << e.variant->name << " " << text << " p " << p;
                // The equivalent field is stored as a number, with 1 meaning yes.
                EXPECT_EQ(*b.value("equivalent") == 1, p < 0.05);
                equivalent += p < 0.05;
                ++total;
            }
        }
    }
    // Guards against a sweep that only ever lands on one side of .05.
    EXPECT_GT(equivalent, 0);
    EXPECT_LT(equivalent, total);
}

TEST(Evidence, OneSidedBayesFactorsAddUpToTwiceTheTwoSidedOne) {
    // A grid of t, effective n, degrees of freedom and prior scale. It covers negative, zero and
    // very large t, and a fractional n of 1.5 with nu = 1.
    for (double t : {-31.6, -8.0, -2.0, -0.3, 0.0, 0.7, 1.96, 5.5, 12.0}) {
        for (const auto& [n, nu] :
             {std::pair{7.0, 13.0}, {1.5, 1.0}, {20.0, 19.0}, {2500.0, 9998.0}}) {
            for (double r : {0.5, std::sqrt(0.5), std::sqrt(2.0)}) {
                const auto bf = brevant::calc::jzsBayesFactors(t, n, nu, r);
                // In logs, exp(greater − bf10) is BF+0 / BF10. The two-sided factor is the mean of
                // the two one-sided ones, so these ratios add up to 2.
                const double sum = std::exp(bf.greater - bf.bf10) + std::exp(bf.less - bf.bf10);
                EXPECT_NEAR(sum, 2, 1e-8) << t << " " << n << " " << r;
                // The smaller one is computed directly, never as a difference.
                EXPECT_TRUE(std::isfinite(bf.greater) && std::isfinite(bf.less));
                // At t = 0 the likelihood is symmetric, so both directions must equal the
                // two-sided factor exactly, not just within rounding.
                if (t == 0) {
                    EXPECT_EQ(bf.greater, bf.bf10);
                    EXPECT_EQ(bf.less, bf.bf10);
                }
                // Data on the positive side favour H+.
                if (t > 0) { EXPECT_GT(bf.greater, bf.less); }
            }
        }
    }
    // The same sum rule for two proportions, 16 of 20 against 8 of 20, to a tighter 1e-10.
    const auto p = brevant::calc::twoProportionBayesFactors(16, 20, 8, 20);
    EXPECT_NEAR(std::exp(p.greater - p.bf10) + std::exp(p.less - p.bf10), 2, 1e-10);
}

// ---- Reading --------------------------------------------------------------------------

TEST(Evidence, ReadingRuleOfTheBounds) {
    struct Case {
        const char* text;
        bool ok;
        bool single = false;
        double low = 0, high = 0;
    };
    // Accepted texts give single, low and high as read, keeping sign and order, so "-.5" and
    // "0.5,-0.5" pass here and are refused later by the block. Exponent notation, a leading plus,
    // surrounding spaces, empty parts and more than two parts are all refused by the reader
    // itself.
    const std::vector<Case> cases = {
        {"-.5", true, true, -0.5, -0.5},
        {"0.5", true, true, 0.5, 0.5},
        {"5", true, true, 5, 5},
        {".384", true, true, 0.384, 0.384},
        {"-0.5,0.5", true, false, -0.5, 0.5},
        {"0.5,-0.5", true, false, 0.5, -0.5},
        {"-0.5;0.5", false},
        {"0.5,", false},
        {",0.5", false},
        {"1e-1,2", false},
        {"a,b", false},
        {"1,2,3", false},
        {"+1", false},
        {" 1", false},
        {"1 ", false},
        {"1,,2", false},
        {"-", false},
        {".", false},
        {"", false},
        {"1..2", false},
        {"--1", false},
        {"1.2.3", false},
    };
    for (const Case& c : cases) {
        // The third argument names the option in the error message.
        const auto read = brevant::readEquivalence(c.text, false, "--equivalence");
        if (!c.ok) {
            ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
            // The refusal message is fixed apart from the quoted text, which is echoed exactly as
            // given, the empty text included.
            EXPECT_EQ(std::get<std::string>(read),
                      "--equivalence takes LOW,HIGH or D (decimal numbers), not '" +
                          std::string(c.text) + "'");
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<EquivalenceBounds>(read)) << c.text;
        const auto& b = std::get<EquivalenceBounds>(read);
        EXPECT_EQ(b.single, c.single) << c.text;
        EXPECT_EQ(b.low, c.low) << c.text;
        EXPECT_EQ(b.high, c.high) << c.text;
    }
}

// Reading is checked against the first variant of each page, so the option rules tested are those
// of that variant.
const brevant::Variant& firstVariantOf(brevant::Test page) {
    return brevant::variantsOf(page).front();
}

TEST(Evidence, ReadingTheOptionsOfAVariant) {
    using brevant::EvidenceTexts;
    struct Case {
        // Holds, in order, the --equivalence text, the --equivalence-d text, the --bayes flag and
        // the --prior-scale text, as the cases and their messages show.
        EvidenceTexts texts;
        brevant::Test test;
        const char* error;  // "" when read
        double scale = 0;   // read when there is no error
    };
    const double medium = std::sqrt(0.5);
    // Named scales: wide reads as 1, ultrawide as sqrt 2, and a number as itself. With --bayes and
    // no scale, Proportions still records the medium sqrt 0.5 in priorScale.
    const std::vector<Case> cases = {
        {{".3", std::nullopt, true, "wide"}, brevant::Test::Means, "", 1},
        {{std::nullopt, ".3", true, "ultrawide"}, brevant::Test::Means, "", std::sqrt(2.0)},
        {{std::nullopt, std::nullopt, true, "0.5"}, brevant::Test::Means, "", 0.5},
        {{std::nullopt, std::nullopt, true, std::nullopt}, brevant::Test::Proportions, "", medium},
        {{".3", ".3", false, std::nullopt},
         brevant::Test::Means,
         "--equivalence and --equivalence-d cannot be given together"},
        {{std::nullopt, ".3", false, std::nullopt},
         brevant::Test::Variances,
         "--equivalence-d is not an option of the variant"},
        {{std::nullopt, std::nullopt, true, std::nullopt},
         brevant::Test::Variances,
         "--bayes is not an option of the variant"},
        {{std::nullopt, std::nullopt, true, "wide"},
         brevant::Test::Proportions,
         "--prior-scale is not an option of the variant"},
        {{std::nullopt, std::nullopt, false, "wide"},
         brevant::Test::Means,
         "--prior-scale needs --bayes"},
        {{std::nullopt, std::nullopt, true, "0"},
         brevant::Test::Means,
         "--prior-scale takes a positive number or medium, wide or ultrawide, not '0'"},
        {{std::nullopt, std::nullopt, true, "Wide"},
         brevant::Test::Means,
         "--prior-scale takes a positive number or medium, wide or ultrawide, not 'Wide'"},
        {{std::nullopt, "1e1", false, std::nullopt},
         brevant::Test::Means,
         "--equivalence-d takes LOW,HIGH or D (decimal numbers), not '1e1'"},
    };
    for (const Case& c : cases) {
        // A fresh options object for each case, so nothing carries over between cases.
        DetailOptions o;
        const auto error =
            brevant::readEvidenceOptions(c.texts, firstVariantOf(c.test), "the variant", o);
        // value_or("") turns success into an empty message, so one comparison covers both
        // outcomes.
        EXPECT_EQ(error.value_or(""), c.error);
        // *c.error is the first character, and an empty message means the texts were read.
        if (!*c.error) {
            // Every case read here turns on at least one of the two detail options.
            EXPECT_TRUE(o.bayes || o.equivalence);
            EXPECT_DOUBLE_EQ(o.priorScale, c.scale);
        }
    }
    // The Details window's row: both fields, one field (a single D), none.
    const brevant::Variant& means = firstVariantOf(brevant::Test::Means);
    const brevant::Variant& aucs = firstVariantOf(brevant::Test::Aucs);
    DetailOptions o;
    // The row holds the low text, high text, d flag, Bayes flag and scale, and a successful read
    // returns no message. Two texts form LOW,HIGH; with d on, the bounds are standardized, and
    // wide sets the scale to 1.
    EXPECT_FALSE(brevant::readEvidenceRow({"-.2", ".3", true, true, "wide"}, means, o));
    EXPECT_TRUE(o.equivalence && o.equivalence->standardized && !o.equivalence->single);
    EXPECT_EQ(o.equivalence->low, -0.2);
    EXPECT_EQ(o.priorScale, 1);
    // The same o is reused. One text alone gives a single bound, and the cleared Bayes flag shows
    // that a row replaces earlier settings rather than adding to them.
    EXPECT_FALSE(brevant::readEvidenceRow({"", ".3", false, false, ""}, aucs, o));
    EXPECT_TRUE(o.equivalence && o.equivalence->single && !o.bayes);
    // With both texts empty, no equivalence bounds are left at all.
    EXPECT_FALSE(brevant::readEvidenceRow({"", "", false, false, ""}, aucs, o));
    EXPECT_FALSE(o.equivalence);
    // The two texts are joined with a comma before reading, so "1,2" and "3" become the refused
    // "1,2,3". The message names the row's label instead of an option.
    EXPECT_EQ(brevant::readEvidenceRow({"1,2", "3", false, false, ""}, aucs, o).value_or(""),
              "Equivalence bounds takes LOW,HIGH or D (decimal numbers), not '1,2,3'");
}

// ---- Unavailable blocks ----------------------------------------------------------------

TEST(Evidence, BlocksThatCannotBeGivenSayWhy) {
    struct Case {
        // Each case is refused by the block rather than by the reader, so the details still come
        // back and carry the reason.
        const VariantCase* variant;
        std::vector<std::string_view> inputs;
        const char* bounds;  // "" for the Bayes factor
        bool d;
        const char* reason;
    };
    const std::vector<std::string_view> means = exampleTexts(kMeansIndependent);
    const std::vector<std::string_view> props = exampleTexts(kProportionsIndependent);
    const std::vector<Case> cases = {
        {&kMeansIndependent, means, "0", false,
         "a single bound must be positive (above 1 for a ratio)"},
        {&kMeansIndependent, means, "-1", false,
         "a single bound must be positive (above 1 for a ratio)"},
        {&kVariancesIndependent, exampleTexts(kVariancesIndependent), "1", false,
         "a single bound must be positive (above 1 for a ratio)"},
        {&kMeansIndependent, means, "1,1", false, "the lower bound is not below the upper bound"},
        {&kMeansIndependent, means, "1,-1", true, "the lower bound is not below the upper bound"},
        {&kAlphasRelated, exampleTexts(kAlphasRelated), "0,2", false,
         "ratio bounds must be positive"},
        {&kProportionsIndependent, props, "-1,.5", false,
         "a bound on a difference of proportions must lie between -1 and 1"},
        {&kAucsIndependent, exampleTexts(kAucsIndependent), "1", false,
         "a bound on a difference of proportions must lie between -1 and 1"},
        {&kProportionsObserved, exampleTexts(kProportionsObserved), "-.1,.2", false,
         "expected + bound must lie between 0 and 1"},
        {&kMeansIndependent,
         {"100", ".01", "20", "0", ".01", "20"},
         ".5",
         true,
         "beyond the range of the noncentral t"},
        {&kMeansSample,
         {"1", "1", "9999", "0"},
         "250",
         true,
         "beyond the range of the noncentral t"},
        // The variant's own conditions come first, with their reasons.
        {&kMeansIndependent,
         {"5", "0", "4", "3", "0", "4"},
         "1,0",
         false,
         "both standard deviations are 0"},
        {&kMeansIndependent,
         {"5", "0", "4", "3", "0", "4"},
         "",
         false,
         "both standard deviations are 0"},
        {&kVariancesRelated,
         {"65.27", "243.61", "2", ".64"},
         "2",
         false,
         "N - 2 = 0 leaves no degrees of freedom"},
        {&kCorrelationsRelated,
         {".5", ".2", "1", "20"},
         ".1",
         false,
         "the three correlations cannot occur together (their determinant is not positive)"},
        {&kProportionsObserved,
         {".5", ".3", "7"},
         "",
         false,
         "p x N is not a whole number of cases"},
        {&kProportionsIndependent,
         {".123", "20", ".4", "20"},
         "",
         false,
         "p x N is not a whole number of cases"},
    };
    for (const Case& c : cases) {
        DetailOptions o;
        // An empty bounds text asks for the Bayes block instead.
        if (*c.bounds)
            o = bounds(c.bounds, c.d);
        else
            o.bayes = true;
        const Details d = detailsOf(*c.variant, c.inputs, o);
        const DetailBlock& b = *d.block(*c.bounds ? "equivalence" : "bayes_factor");
        const std::string what = std::string(c.variant->name) + " " + c.bounds;
        EXPECT_EQ(b.reason, c.reason) << what;
        if (*c.bounds) {
            // low and high stay as read, everything else is null.
            EXPECT_TRUE(b.value("low") || b.value("high")) << what;
            EXPECT_FALSE(b.value("p")) << what;
            EXPECT_EQ(b.field("test")->text, "") << what;
        } else {
            // A refused Bayes block is wholly unavailable, and its detail line is just the name
            // and the reason.
            EXPECT_TRUE(b.unavailable()) << what;
            EXPECT_EQ(detailLine(b), "bayes_factor unavailable: " + std::string(c.reason));
        }
    }
    // A Bayes factor beyond a double: the factors null, log_bf10 kept.
    DetailOptions o;
    o.bayes = true;
    // A mean difference of 100 at sd 1, with 9999 per group, gives a t far too large for exp. A
    // log_bf10 above 700 lies near where exp overflows a double (about 709.8).
    const Details big = detailsOf(kMeansIndependent, {"100", "1", "9999", "0", "1", "9999"}, o);
    const DetailBlock& b = *big.block("bayes_factor");
    EXPECT_EQ(b.reason, "the Bayes factor is beyond the range of a double; see log_bf10");
    EXPECT_FALSE(b.value("bf10"));
    EXPECT_FALSE(b.value("bf_less"));
    EXPECT_GT(*b.value("log_bf10"), 700);
    // The report still states the evidence as a lower bound, even though the factor itself is
    // null.
    EXPECT_NE(big.report->find("; BF10 > 1000"), std::string::npos) << *big.report;
}

// ---- Output ------------------------------------------------------------------------------

TEST(Evidence, LinesAndReportOfTheLakensExample) {
    // The Lakens rows again, now with both options, checking the text that block lines and report
    // print.
    DetailOptions o = bounds("-.384,.384");
    o.bayes = true;
    const Details d = detailsOf(kMeansIndependent, {"5.25", ".95", "95", "5.22", ".83", "89"}, o);
    // Seven blocks: the variant's own come first, then equivalence at index 5 and the Bayes factor
    // at index 6.
    ASSERT_EQ(d.blocks.size(), 7u);
    EXPECT_EQ(d.blocks[5].name, "equivalence");
    EXPECT_EQ(detailLine(d.blocks[5]),
              "equivalence test=welch scale=raw low=-0.3840 high=0.3840 statistic_lower=3.153 "
              "p_lower=.0009 statistic_upper=-2.696 p_upper=.0038 df=181.13 p=.0038 "
              "estimate=0.0300 ci_lower=-0.1871 ci_upper=0.2471 equivalent=yes");
    EXPECT_EQ(detailLine(d.blocks[6]),
              "bayes_factor prior=cauchy scale=0.7071 bf10=0.1639 bf01=6.1010 log_bf10=-1.8085 "
              "bf_greater=0.1923 bf_less=0.1355");
    EXPECT_EQ(d.blocks[5].field("decision")->text, "equivalent within [-0.384, 0.384]");
    const std::string& r = *d.report;
    // Everything before the first ';' must equal the report without options, which holds only
    // because the plain report itself has no ';'.
    EXPECT_EQ(r.substr(0, r.find(';')),
              *detailsOf(kMeansIndependent, {"5.25", ".95", "95", "5.22", ".83", "89"}).report);
    // The clause reports the upper test's statistic, -2.70, the one with the larger p (.0038), as
    // the TOST p.
    EXPECT_EQ(r.substr(r.find(';')),
              "; equivalence (Welch) t(181.13) = -2.70, p = .004, 90% CI [-0.19, 0.25], "
              "equivalent within [-0.384, 0.384]; BF01 = 6.10");
}

TEST(Evidence, ReportClauseOfEachKind) {
    // Each case gives an option set and the exact clause it must append to the plain report.
    struct Case {
        const VariantCase* variant;
        std::vector<std::string_view> inputs;
        const char* bounds;
        bool d, bayes;
        double scale;
        const char* clause;  // what the report ends with
    };
    const double medium = std::sqrt(0.5);
    // The 90% limits of the first two by mpmath (the noncentral t as a normal mixed
    // over chi-square, the F quantile from the incomplete beta): d (-0.81372, 0.48285),
    // ratio (2.0066, 6.2719); the z case from the reference row above.
    const std::vector<Case> cases = {
        {&kMeansIndependent, exampleTexts(kMeansIndependent), "-.5,.5", true, false, medium,
         "; equivalence (noncentral t, d) t(24) = -0.42, p = .198, 90% CI [-0.81, 0.48], "
         "not shown equivalent within [-0.5, 0.5]"},
        {&kVariancesIndependent, exampleTexts(kVariancesIndependent), ".5,2", false, false, medium,
         "; equivalence (F) F(40, 30) = 1.80, p = .951, 90% CI [2.01, 6.27], "
         "not shown equivalent within [0.5, 2]"},
        {&kAucsRelated, exampleTexts(kAucsRelated), ".05", false, false, medium,
         "; equivalence (z) z = 0.20, p = .419, 90% CI [-.09, .01], "
         "not shown equivalent within [-0.05, 0.05]"},
        // t = 3.500005 on 50 and 60, r = 1: BF10 36.91397 at t = 3.5 (BayesFactor).
        {&kMeansIndependent,
         {"0.670199", "1", "50", "0", "1", "60"},
         "",
         false,
         true,
         1,
         "; BF10 = 36.91 (Cauchy r = 1.00)"},
        // A prior scale near 0 puts H1 on H0, so BF10 tends to 1; the
        // Cauchy's tails keep a share of about r / (pi d^2) near d, which
        // adds about 2e-3 at r = 1e-5. The scale is printed nonzero.
        {&kMeansIndependent,
         {"0.670199", "1", "50", "0", "1", "60"},
         "",
         false,
         true,
         1e-5,
         "; BF10 = 1.00 (Cauchy r = 0.000010)"},
        {&kMeansIndependent,
         {"0.670199", "1", "50", "0", "1", "60"},
         "",
         false,
         true,
         2e-8,
         "; BF10 = 1.00 (Cauchy r = 2.0e-08)"},
        {&kProportionsIndependent, exampleTexts(kProportionsIndependent), "", false, true, medium,
         "; BF10 = 9.57 (uniform priors)"},
    };
    for (const Case& c : cases) {
        // Bounds if any, then the Bayes flag and scale; a case without bounds starts from default
        // options.
        DetailOptions o;
        if (*c.bounds) o = bounds(c.bounds, c.d);
        o.bayes = c.bayes;
        o.priorScale = c.scale;
        // Each clause is checked as a pure suffix: the options may only append to the plain
        // report.
        const std::string report = *detailsOf(*c.variant, c.inputs, o).report;
        const std::string plain = *detailsOf(*c.variant, c.inputs).report;
        EXPECT_EQ(report, plain + c.clause) << c.variant->name;
    }
}

TEST(Evidence, WithoutTheOptionsTheDetailsAreUnchanged) {
    // Without options, no help example gets an equivalence or Bayes block.
    for (const Example& e : kHelpExamples) {
        const Details a = detailsOf(*e.variant, e.texts);
        EXPECT_FALSE(a.block("equivalence"));
        EXPECT_FALSE(a.block("bayes_factor"));
        // Asking only for what a variant has no block for adds nothing either.
        DetailOptions o;
        o.bayes = true;
        const Details b = detailsOf(*e.variant, e.texts, o);
        // Only Means and Proportions variants gain a Bayes block. For the rest, the Bayes flag is
        // ignored here, even though reading refuses --bayes for them.
        const bool hasBf = e.variant->test == brevant::Test::Means ||
                           e.variant->test == brevant::Test::Proportions;
        EXPECT_EQ(b.blocks.size(), a.blocks.size() + (hasBf ? 1 : 0)) << e.variant->name;
    }
}

}  // namespace
