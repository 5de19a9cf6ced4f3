// The details against figures from outside the program: published figures
// (each row names its source and is held to the figure's own rounding), the
// report sentence of each variant's help example, and the plain text of one
// whole example.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DetailsCommon.h"
#include "DetailsSupport.h"

namespace {

using namespace detailtest;
using brevant::calc::Precision;

// Looks a field up by block and field name and returns NaN when either the block or the value is
// absent. EXPECT_NEAR never accepts NaN, so a missing or renamed field fails its row instead of
// crashing the test.
double field(const Details& d, std::string_view block, std::string_view name) {
    const DetailBlock* b = d.block(block);
    if (!b) return NAN;
    return b->value(name).value_or(NAN);
}

// One external figure: a label streamed on failure, a computation run only when the row is
// checked, the figure and its tolerance. For example, -.087 is given to three decimals, so any
// result in [-.0875, -.0865] passes. A tolerance of 0, as on the df row, demands exact equality.
struct Figure {
    const char* source;
    std::function<double()> computed;
    double published;
    double tolerance;  // half a unit of the figure's last digit
};

// Inputs go in as texts, in the order of the variant's fields, so the figures are reached through
// the same text reading that detailsOf applies to entered values.
Details corrIndependent(const char* r1, const char* n1, const char* r2, const char* n2) {
    return detailsOf(kCorrelationsIndependent, {r1, n1, r2, n2});
}
Details corrRelated(const char* rab, const char* rbc, const char* rac, const char* n) {
    return detailsOf(kCorrelationsRelated, {rab, rbc, rac, n});
}
Details propIndependent(const char* p1, const char* n1, const char* p2, const char* n2) {
    return detailsOf(kProportionsIndependent, {p1, n1, p2, n2});
}

TEST(DetailsReference, PublishedFigures) {
    // Each lambda builds fresh Details on every call, so each row does its own computation and
    // shares no state with the others.
    const auto zou1 = [] { return corrIndependent(".49", "145", ".36", "87"); };
    const auto zou2 = [] { return corrRelated(".396", ".179", ".088", "66"); };
    const auto meng = [] { return corrRelated(".63", "-.03", "-.19", "15"); };
    const auto depcor = [] { return corrRelated(".3", ".4", ".5", "100"); };
    // N is fixed at 50 and only the three correlations vary. Each returned computation reads the
    // statistic of the meng block.
    const auto mayHittner = [](const char* rab, const char* rbc, const char* rac) {
        return [=] { return field(corrRelated(rab, rbc, rac, "50"), "meng", "statistic"); };
    };
    // Calls nctInterval at 30 degrees of freedom and 99% coverage and picks one limit. When the
    // optional interval is empty the row gets NaN and fails.
    const auto mbess99 = [](double t, bool upper) {
        return [=] {
            const auto i = brevant::calc::nctInterval(t, 30, Precision::Fast, 0.99);
            return i ? (upper ? i->upper : i->lower) : NAN;
        };
    };
    // Turns a noncentrality limit into a d limit by multiplying by sqrt(1/18 + 1/14) =
    // sqrt(0.12698) ≈ 0.3563. The two d rows use t rounded to 1.599, while the ncp rows use
    // 1.599342.
    const double dScale = std::sqrt(1.0 / 18 + 1.0 / 14);  // n 18 and 14: df 30
    // Alpha .79 with N 41 and k 26, at 90% coverage; the returned interval is used directly, with
    // no optional check.
    const auto feldt90 = [](bool upper) {
        return [=] {
            const auto i = brevant::calc::feldtInterval(.79, 41, 26, 0.90);
            return upper ? i.upper : i.lower;
        };
    };
    // 56/70 - 48/80, 9/10 - 3/10, 7/34 - 1/34 as proportions.
    const auto newcombe = [](const char* p1, const char* n1, const char* p2, const char* n2,
                             const char* limit) {
        // Reads one limit of the difference block for two groups given as proportion and N.
        return [=] { return field(propIndependent(p1, n1, p2, n2), "difference", limit); };
    };
    const auto wilson = [](const char* p, const char* n, const char* limit) {
        // The second group, .5 of 10, only fills the variant's fields; the row reads the p1
        // block's limits. The proportions are given to full double precision so that they stand
        // for 81/263 and 15/148.
        return [=] { return field(propIndependent(p, n, ".5", "10"), "p1", limit); };
    };
    // Uses the worked help example's inputs, so these rows also pin that example's numbers to the
    // published ones.
    const auto charter = [] { return detailsOf(worked::kAlphasIndependent); };

    // clang-format off
    const Figure figures[] = {
        {"Zou (2007) Example 1, lower", [&] { return field(zou1(), "difference", "ci_lower"); }, -.087, .0005},
        {"Zou (2007) Example 1, upper", [&] { return field(zou1(), "difference", "ci_upper"); }, .359, .0005},
        {"Zou (2007) Example 2, lower", [&] { return field(zou2(), "difference", "ci_lower"); }, -.093, .0005},
        {"Zou (2007) Example 2, upper", [&] { return field(zou2(), "difference", "ci_upper"); }, .517, .0005},
        {"Steiger (1980) Case A, unrounded (cocor)",
         [] { return field(corrRelated(".4", ".5", ".1", "103"), "steiger", "statistic"); }, -.8887185, 5e-8},
        {"Meng et al. (1992) Z", [&] { return field(meng(), "meng", "statistic"); }, 1.68, .005},
        {"Meng et al. (1992) one-sided p", [&] { return field(meng(), "meng", "p_greater"); }, .047, .0005},
        {"Meng et al. (1992) CI lower", [&] { return field(meng(), "meng", "ci_lower"); }, -.129, .0005},
        {"Meng et al. (1992) CI upper, unrounded", [&] { return field(meng(), "meng", "ci_upper"); }, 1.672, .0005},
        {"May & Hittner (1997) .5/.2, r_kh 0", mayHittner(".5", ".2", "0"), 1.62, .005},
        {"May & Hittner (1997) .5/.2, r_kh .1", mayHittner(".5", ".2", ".1"), 1.70, .005},
        {"May & Hittner (1997) .5/.2, r_kh .3", mayHittner(".5", ".2", ".3"), 1.91, .005},
        {"May & Hittner (1997) .5/.2, r_kh .5, unrounded", mayHittner(".5", ".2", ".5"), 2.245, .0005},
        {"May & Hittner (1997) .5/.2, r_kh .8", mayHittner(".5", ".2", ".8"), 3.50, .005},
        {"May & Hittner (1997) .7/.4, r_kh 0", mayHittner(".7", ".4", "0"), 2.03, .005},
        {"May & Hittner (1997) .7/.4, r_kh .4", mayHittner(".7", ".4", ".4"), 2.47, .005},
        {"May & Hittner (1997) .7/.4, r_kh .8", mayHittner(".7", ".4", ".8"), 4.05, .005},
        {"DEPCOR (2006) Williams t", [&] { return field(depcor(), "exact", "statistic"); }, -1.0767, .00005},
        {"DEPCOR (2006) Williams p", [&] { return field(depcor(), "exact", "p"); }, .2843, .00005},
        {"DEPCOR (2006) Steiger z", [&] { return field(depcor(), "steiger", "statistic"); }, -1.0718, .00005},
        {"DEPCOR (2006) Steiger p", [&] { return field(depcor(), "steiger", "p"); }, .2838, .00005},
        {"DEPCOR (2006) Hittner z", [&] { return field(depcor(), "hittner", "statistic"); }, -1.0715, .00005},
        {"DEPCOR (2006) Hittner p", [&] { return field(depcor(), "hittner", "p"); }, .2839, .00005},
        {"DEPCOR (2006) Meng z", [&] { return field(depcor(), "meng", "statistic"); }, -1.0707, .00005},
        {"DEPCOR (2006) Meng p", [&] { return field(depcor(), "meng", "p"); }, .2843, .00005},
        {"Newcombe (1998b) method 10, 56/70 - 48/80, lower", newcombe(".8", "70", ".6", "80", "ci_lower"), .0524, .00005},
        {"Newcombe (1998b) method 10, 56/70 - 48/80, upper", newcombe(".8", "70", ".6", "80", "ci_upper"), .3339, .00005},
        {"Newcombe (1998b) method 10, 9/10 - 3/10, lower", newcombe(".9", "10", ".3", "10", "ci_lower"), .1705, .00005},
        {"Newcombe (1998b) method 10, 9/10 - 3/10, upper", newcombe(".9", "10", ".3", "10", "ci_upper"), .8090, .00005},
        {"Fagerland et al. (2015) 7/34 - 1/34, lower",
         newcombe("0.20588235294117646", "34", "0.029411764705882353", "34", "ci_lower"), .019, .0005},
        {"Fagerland et al. (2015) 7/34 - 1/34, upper",
         newcombe("0.20588235294117646", "34", "0.029411764705882353", "34", "ci_upper"), .34, .005},
        {"Newcombe (1998a) Wilson 81/263, lower", wilson("0.30798479087452474", "263", "ci_lower"), .2553, .00005},
        {"Newcombe (1998a) Wilson 81/263, upper", wilson("0.30798479087452474", "263", "ci_upper"), .3662, .00005},
        {"Newcombe (1998a) Wilson 15/148, lower", wilson("0.10135135135135136", "148", "ci_lower"), .0624, .00005},
        {"Newcombe (1998a) Wilson 15/148, upper", wilson("0.10135135135135136", "148", "ci_upper"), .1605, .00005},
        {"Feldt et al. (1987) 90% interval with exact F, lower", feldt90(false), .705, .0005},
        {"Feldt et al. (1987) 90% interval with exact F, upper", feldt90(true), .862, .0005},
        {"Charter & Feldt (1996) F", [&] { return field(charter(), "exact", "statistic"); }, 1.318, .0005},
        {"Charter & Feldt (1996) one-sided p", [&] { return field(charter(), "exact", "p_greater"); }, .121, .0005},
        {"Charter & Feldt (1996) two-sided p, exact", [&] { return field(charter(), "exact", "p"); }, .2414, .00005},
        {"Charter & Feldt (1996) related t",
         [] { return field(detailsOf(worked::kAlphasRelated), "exact", "statistic"); },
         -1.849, .0005},
        {"MBESS (Kelley 2007) 99% ncp limit, lower", mbess99(1.599342, false), -1.042603, 5e-7},
        {"MBESS (Kelley 2007) 99% ncp limit, upper", mbess99(1.599342, true), 4.21681, 5e-6},
        {"MBESS (Kelley 2007) 99% d limit, lower", [&] { return mbess99(1.599, false)() * dScale; }, -.3716427, 5e-8},
        {"MBESS (Kelley 2007) 99% d limit, upper", [&] { return mbess99(1.599, true)() * dScale; }, 1.502524, 5e-7},
        {"Variances Related help example, Pitman-Morgan t",
         [] { return field(detailsOf(worked::kVariancesRelated), "exact", "statistic"); },
         -5.366, .0005},
        {"Variances Related help example, df",
         [] { return field(detailsOf(worked::kVariancesRelated), "exact", "df"); },
         34, 0},
    };
    // clang-format on
    for (const Figure& f : figures) {
        // The computation runs here, once per row, so a failure in one row leaves the rest
        // checked.
        const double got = f.computed();
        // The source label names the failing figure in the output.
        EXPECT_NEAR(got, f.published, f.tolerance) << f.source;
    }
}

// One report-line case: the variant, its field texts, its detail options and the whole expected
// sentence.
struct Report {
    const VariantCase* variant;
    std::vector<std::string_view> texts;
    DetailOptions options;
    const char* expected;
};

// The report of each variant's worked example (WorkedExamples.h).
TEST(DetailsReference, ReportLinesOfTheWorkedExamples) {
    // Each help example's stored report text must equal the computed line after the "report "
    // prefix. A change to either the calculation or the help text therefore fails here.
    for (const Example& e : kHelpExamples)
        EXPECT_EQ(reportLine(detailsOf(*e.variant, e.texts)),
                  "report " + std::string(e.example->report))
            << e.variant->name;
}

// Each entry of a worked example is an option of its variant, and the
// example gives every option of it (a misspelt option would leave a field
// empty and the example a refusal).
TEST(DetailsReference, WorkedExamplesFillTheirVariantsFields) {
    // Equal counts together with each entry being found among the variant's options means a
    // misspelt option fails the find. It also catches an example that gives fewer entries than the
    // variant has options.
    for (const worked::Example* w : worked::kAll) {
        const VariantCase& v = caseOf(*w);
        EXPECT_EQ(w->entries.size(), v.options.size()) << v.name;
        for (const worked::Entry& entry : w->entries)
            EXPECT_NE(std::find(v.options.begin(), v.options.end(), entry.option), v.options.end())
                << v.name << ": " << entry.option;
    }
}

// The first row gives t = 100 / (.01 × sqrt(2/20)) ≈ 31622.78 and d = 100/.01 = 10000. With
// options {"1", "20"}, the item count 1 is out of range, yet the report is still built from the
// exact block.
TEST(DetailsReference, ReportLines) {
    // clang-format off
    const Report reports[] = {
        // Parts unavailable: no interval; no headline block; no exact block.
        {&kMeansIndependent, {"100", ".01", "20", "0", ".01", "20"}, {},
         "report t(38) = 31622.78, p < .001, d = 10000.00"},
        {&kAlphasIndependent, exampleTexts(kAlphasIndependent), {"1", "20"},
         "report F(40, 150) = 1.32, p = .241"},
        {&kAlphasRelated, {".82", ".89", "2", ".74"}, {},
         "report unavailable: N - 2 = 0 leaves no degrees of freedom"},
        // Ties round the binary value: 0.43499999999999994 and exactly 0.125.
        {&kCorrelationsRelated, {".955", ".52", ".37", "5"}, {},
         "report t(2) = 1.78, p = .218, rab - rbc = .43, 95% CI [-.16, 1.62]"},
        {&kProportionsIndependent, {".625", "40", ".5", "60"}, {},
         "report z = 1.23, p = .218, difference = .12, 95% CI [-.07, .31]"},
    };
    // clang-format on
    for (const Report& r : reports)
        EXPECT_EQ(reportLine(detailsOf(*r.variant, r.texts, r.options)), r.expected)
            << r.variant->name;
}

TEST(DetailsReference, PlainTextOfTheMeansExample) {
    // std::get throws if the outcome is a refusal, which fails the test rather than reading a
    // wrong alternative.
    const auto outcome = run(kMeansIndependent, exampleTexts(kMeansIndependent));
    const auto& result = std::get<DetailedResults>(outcome);
    std::vector<std::string> lines;
    // One line per block in the order the details hold them, then the report. The vector
    // comparison therefore also checks block order.
    for (const DetailBlock& b : result.details.blocks) lines.push_back(detailLine(b));
    lines.push_back(reportLine(result.details));
    const std::vector<std::string> expected = {
        "exact statistic=-0.425 df=24 p=.6747 p_greater=.6627 p_less=.3373",
        "mean_difference estimate=-2.3300 se=5.4835 ci_lower=-13.6473 ci_upper=8.9873",
        "welch statistic=-0.425 df=23.46 p=.6746 p_greater=.6627 p_less=.3373 se=5.4796 "
        "ci_lower=-13.6532 ci_upper=8.9932",
        "cohens_d estimate=-0.1672 ci_lower=-0.9379 ci_upper=0.6070",
        "hedges_g estimate=-0.1619 ci_lower=-0.9082 ci_upper=0.5878",
        "report " + std::string(worked::kMeansIndependent.report),
    };
    // Compares the whole text at once, so a missing, extra or reordered line is shown in a single
    // failure.
    EXPECT_EQ(lines, expected);
    // The full-precision values behind the JSON example.
    const Details& d = result.details;
    // These checks run against unrounded values, well below the four-decimal text above.
    EXPECT_NEAR(field(d, "welch", "df"), 23.457998460702296, 1e-9);
    EXPECT_NEAR(field(d, "exact", "p"), 0.6746856813518598, 1e-12);
    // The tolerance is an absolute 1e-9 plus 1e-7 of the value's size (0.94 here), which allows a
    // relative error of about one part in ten million.
    EXPECT_NEAR(field(d, "cohens_d", "ci_lower"), -0.9379134070597656, 1e-9 + 1e-7 * 0.94);
    EXPECT_NEAR(field(d, "hedges_g", "ci_upper"), 0.5878410724170665, 1e-9 + 1e-7 * 0.59);
}

TEST(DetailsReference, InputsAndDirectionAsRead) {
    // ".78abc" is read as .78 and the count "41.9" as 41. Items1 is 26, and the empty second
    // option gives no items2 input, so only five inputs are recorded.
    const Details d = detailsOf(kAlphasIndependent, {".78abc", "41.9", ".71", "151"}, {"26", ""});
    ASSERT_EQ(d.inputs.size(), 5u);
    const char* names[] = {"a1", "n1", "a2", "n2", "items1"};
    const double values[] = {.78, 41, .71, 151, 26};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d.inputs[i].name, names[i]);
        EXPECT_EQ(d.inputs[i].value, values[i]);
    }
    // n1 is flagged as a count and a2 is not, which matches the truncation of 41.9.
    EXPECT_TRUE(d.inputs[1].count);
    EXPECT_FALSE(d.inputs[2].count);
    // Every recorded input keeps a non-empty text of words alongside its value.
    for (const ReadInput& input : d.inputs) EXPECT_FALSE(input.words.empty()) << input.name;
    // The items value sits in the alpha's own block, and it is null where no items were given.
    EXPECT_EQ(d.block("a1")->value("items"), 26.0);
    EXPECT_EQ(d.block("a2")->value("items"), std::nullopt);
    // A null items field does not make the block incomplete; its interval is still given.
    EXPECT_TRUE(d.block("a2")->complete());  // no items given is no failure
    EXPECT_EQ(detailLine(*d.block("a2")),
              "a2 estimate=0.7100 items=null ci_lower=0.6408 ci_upper=0.7719");
    // Feldt's intervals for alpha .78, N 41 with and without k.
    const auto limits = [](std::optional<std::int64_t> k) {
        // With alpha .78 and N 41, k changes the limits. No k gives a lower limit of .6736, k 26
        // gives .6701 and k 2 gives .5875, so fewer items lower the lower limit here.
        return brevant::calc::feldtInterval(.78, 41, k);
    };
    EXPECT_NEAR(limits(std::nullopt).lower, .6736, 5e-5);
    EXPECT_NEAR(limits(26).lower, .6701, 5e-5);
    EXPECT_NEAR(limits(5).upper, .8708, 5e-5);
    EXPECT_NEAR(limits(2).lower, .5875, 5e-5);
}

// blockTitle must return something other than the raw block name. A block with no title of its
// own, which would presumably echo its name, therefore fails.
TEST(DetailsReference, EveryBlockHasATitle) {
    // Every block of every variant has a title of its own.
    for (const Example& e : kHelpExamples) {
        const VariantCase& v = *e.variant;
        for (const DetailBlock& b : detailsOf(v, e.texts).blocks)
            EXPECT_NE(blockTitle(v.test, v.variant, b.name), std::string(b.name)) << v.name;
    }
}

}  // namespace
