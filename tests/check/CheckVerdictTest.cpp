// The p of each printed statistic, its range after rounding, and the verdict
// on the reported p, against figures computed outside this program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CheckSupport.h"

namespace brevant::check {
namespace {

using testing::checkText;

TestRecord only(const std::string& text, double alpha = 0.05) {
    CheckOptions o;
    o.alpha = alpha;
    const auto tests = checkText(text, o).tests();
    EXPECT_EQ(tests.size(), 1u) << text;
    return tests.empty() ? TestRecord{} : tests[0];
}

struct Figures {
    const char* text;
    double p, pMin, pMax;  // to the 7 decimals given
    Verdict verdict;
};

// R 4.2's pt, pf, pchisq and pnorm at the printed value and at the ends of
// its rounding interval (scipy agrees to 1e-12).
TEST(CheckVerdict, RecomputedFiguresAgreeWithR) {
    using enum Verdict;
    // clang-format off
    const Figures cases[] = {
        {"t(28) = 2.20, p = .03", .0362255, .0358357, .0366191, Inconsistent},
        {"t(28) = 2.2, p = .04", .0362255, .0324934, .0403382, Consistent},
        {"t(28) = 2, p = .14", .0552852, .0185509, .1448068, Consistent},
        {"t(28) = 1.20, p = .03", .2401946, .2382894, .2421111, DecisionInconsistent},
        {"F(2, 28) = 2.20, p = .15", .1295932, .1290345, .1301545, Inconsistent},
        {"r(28) = .22, p = .26", .2427390, .2319257, .2538821, Inconsistent},
        {"chi2(28) = 22.20, p = .79", .7719487, .7717130, .7721843, Inconsistent},
        {"z = 2.20, p = .04", .0278069, .0274541, .0281636, Inconsistent},
        {"t(28) = 2.05, p = .06", .0498339, .0493158, .0503569, Inconsistent},
        {"F(1, 138) < 1, p = .32", .3190607, .3190607, 1, Consistent},
        {"t(28) = 0.0, p = 1.00", 1, .9604774, 1, Consistent},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TestRecord r = only(c.text);
        EXPECT_NEAR(r.p, c.p, 6e-8);
        EXPECT_NEAR(r.pMin, c.pMin, 6e-8);
        EXPECT_NEAR(r.pMax, c.pMax, 6e-8);
        EXPECT_EQ(r.verdict, c.verdict);
    }
}

struct Judged {
    const char* text;
    Verdict verdict;
    Tail tail;
    const char* note;  // the one note expected, or empty for none
};

// The texts of statcheck 1.4.0's suite that Brevant judges on purpose
// otherwise, other deliberate differences (each with why), and the
// decision rule at alpha.
TEST(CheckVerdict, VerdictsFollowTheRules) {
    using enum Verdict;
    const auto two = Tail::Two, one = Tail::One, upper = Tail::Upper;
    // clang-format off
    const Judged cases[] = {
        // statcheck: not found; APA puts df in square brackets inside parentheses.
        {"t[28] = 2.20, p = .03", Inconsistent, two, ""},
        {"t(28) = 2.20; p = .03", Inconsistent, two, ""},
        // statcheck: not found; a minus and a space is a minus.
        {" t(553) = − 4.46, p < .0001", Consistent, two, ""},
        // statcheck: inconsistent; .000 is a rounded p < .0005 (a style fault).
        {"t(28) = 22.20, p = .000", Consistent, two,
         "p = .000: p is never 0; APA style writes p < .001"},
        // the marker is in the result's sentence (statcheck's OneTailedTxt agrees).
        {"t(28) = 2.20, p = .018, one-tailed", Consistent, one,
         "p checked as one-sided (named in the sentence)"},
        {"t(28) = 2.20, p = .018", Inconsistent, two,
         "consistent with a one-sided test, but none is named"},
        // marked, but the halved p does not fit either
        {"t(28) = 2.20, p = .010, one-tailed", Inconsistent, two, ""},
        // F is judged on its upper tail; a marker changes nothing.
        {"F(1, 28) = 4.84, p = .018, one-tailed", Inconsistent, upper, ""},
        // statcheck: decision error from the p at 2.05 (.0498); the interval spans .05.
        {"t(28) = 2.05, p = .06", Inconsistent, two, ""},
        // 3.6e-2 has 3 decimals, not 1.
        {"t(28) = 2.20, p = 3.6e-2", Consistent, two, ""},
        // statcheck 1.4.0 stops with an error; r = 1 gives p = 0.
        {"r(28) = 1.00, p < .001", Consistent, two, ""},
        // p = alpha counts as significant on both sides.
        {"t(28) = 1.20, p = .05", DecisionInconsistent, two, ""},
        {"t(28) = 2.20, p = .05", Inconsistent, two, ""},
        {"t(28) = 2.20, p > .05", DecisionInconsistent, two, ""},
        {"t(28) = 2.20, p < .01", Inconsistent, two, ""},
        {"t(28) = 1.20, p < .01", DecisionInconsistent, two, ""},
        {"t(28) = 2.20, p < .10", Consistent, two, ""},
        {"t(28) = 2.20, p > .04", Inconsistent, two, ""},  // claims nothing at .05
        {"t(28) = 2.20, ns", DecisionInconsistent, two, ""},
        {"t(28) = 1.20, ns", Consistent, two, ""},
        {"t(28) > 2.2, p < .05", Consistent, two, ""},
        {"t(28) < 2.2, p < .01", Inconsistent, two, ""},
        {"t(28) < 1.2, p < .01", DecisionInconsistent, two, ""},
        {"χ²(1) = 3.84, p = .05", Consistent, upper, ""},
        {"χ²(1) = 3.75, p = .04", DecisionInconsistent, upper, ""},
        {"Z = -2.42, p = .016", Consistent, two, ""},
        {"Q(10) = 25.30, p = .005", Consistent, upper, ""},
        {"t(28) = %^&2.20, p = .036", Consistent, two, "sign read from '%^&'"},
        {"F(l, 76) = 23.95, p < .001", Consistent, upper, "df1 read as 1 from 'l'"},
        {"t(1e12) = 1e6, p < .001", Consistent, two, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        if (text == "t(1e12) = 1e6, p < .001") {
            // A huge statistic: p underflows to 0 or the smallest double, no error.
            const TestRecord r = only("t(1000000000000) = 1000000, p < .001");
            EXPECT_EQ(r.verdict, Consistent);
            EXPECT_LT(r.p, 1e-300);
            continue;
        }
        const TestRecord r = only(text);
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_EQ(r.tail, c.tail);
        EXPECT_EQ(r.notes, std::string(c.note).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.note});
    }
}

TEST(CheckVerdict, AlphaMovesOnlyTheDecisionAndNs) {
    EXPECT_EQ(only("t(28) = 2.20, ns", 0.01).verdict, Verdict::Consistent);
    EXPECT_EQ(only("t(28) = 2.20, p = .005", 0.01).verdict, Verdict::DecisionInconsistent);
    EXPECT_EQ(only("t(28) = 2.20, p = .005", 0.05).verdict, Verdict::Inconsistent);
    EXPECT_EQ(only("t(28) = 2.20, p = .03", 0.01).verdict, Verdict::Inconsistent);
}

// The report line by the details' rule, and the extras: one-sided p's of t
// and z, Fisher's interval of r (mpmath: tanh(atanh(.38) -+ 1.959964/sqrt(27))),
// Cohen's w of a chi-square with N (sqrt(4.5/120)).
TEST(CheckVerdict, ReportsAndExtras) {
    const TestRecord t = only("t(28) = −2.20, p = .03");
    EXPECT_EQ(t.report, "t(28) = -2.20, p = .036");
    EXPECT_NEAR(*t.pLess, .0181127, 1e-7);
    EXPECT_NEAR(*t.pGreater, 1 - .0181127, 1e-7);
    EXPECT_EQ(only("t(28) = 2.20, p = .018, one-tailed").report,
              "t(28) = 2.20, p = .018, one-tailed");
    EXPECT_EQ(only("t(553) = − 4.46, p < .0001").report, "t(553) = -4.46, p < .001");
    EXPECT_EQ(only("F(l, 1,076) = 23.95, p < .001").report, "F(1, 1076) = 23.95, p < .001");
    EXPECT_EQ(only("t(28) = +2,000.20, p < .001").report, "t(28) = 2000.20, p < .001");
    EXPECT_EQ(only("t(28) = 0.0, p = 1.00").report, "t(28) = 0.0, p = 1.000");
    EXPECT_FALSE(only("t(28) > 2.2, p < .05").report);
    EXPECT_FALSE(only("t(28) > 2.2, p < .05").pGreater);

    const TestRecord r = only("r(28) = .38, p = .04");
    EXPECT_NEAR(*r.ciLower, 0.0228604218, 1e-9);
    EXPECT_NEAR(*r.ciUpper, 0.6511282628, 1e-9);
    EXPECT_FALSE(only("r(27.5) = .38, p = .04").ciLower);

    const TestRecord chi = only("Δχ²(1, N = 120) = 4.50, p = .034");
    EXPECT_EQ(chi.report, "Δχ²(1, N = 120) = 4.50, p = .034");
    EXPECT_NEAR(*chi.w, 0.1936491673, 1e-9);
    EXPECT_EQ(only("G2(3) = 9.1, p = .03").report, "G²(3) = 9.1, p = .028");
    EXPECT_EQ(only("Q-between(3) = 9.1, p = .03").report, "Qb(3) = 9.1, p = .028");
    EXPECT_EQ(only("Z = 2.20, p = .03").report, "z = 2.20, p = .028");
}

// An example paragraph, line for line (figures from R's pt, pf and pnorm).
TEST(CheckVerdict, PlainLinesOfTheExample) {
    const auto c = checkText(
        "The effect was significant, t(28) = 2.20, p = .03, and so was\nF(1, 30) = 4.50, MSE = "
        "2.14, p = .042. One r(28) = .38, p = .04 was not, z = 1.20, p = .03.\n");
    ASSERT_EQ(c.records.size(), 4u);
    EXPECT_EQ(plainLine(c.records[0], "-"),
              "-:1:29: inconsistent: t(28) = 2.20, p = .03 (p = .0362, .0358 to .0366)");
    EXPECT_EQ(plainLine(c.records[1], "-"),
              "-:2:1: consistent: F(1, 30) = 4.50, MSE = 2.14, p = .042 (p = .0423, .0422 to "
              ".0424)");
    EXPECT_EQ(plainLine(c.records[2], "-"),
              "-:2:44: consistent: r(28) = .38, p = .04 (p = .0383, .0357 to .0412)");
    EXPECT_EQ(plainLine(c.records[3], "-"),
              "-:2:74: decision-inconsistent: z = 1.20, p = .03 (p = .2301, .2282 to .2321)");
    EXPECT_EQ(plainSummary(c.summary),
              "summary: 4 results: 2 consistent, 1 inconsistent, 1 decision-inconsistent");
    EXPECT_EQ(plainLine(only("t(28) = 2.20, p = .018, one-tailed"), "f.txt"),
              "f.txt:1:1: consistent: t(28) = 2.20, p = .018 (p = .0181 one-sided, .0179 to "
              ".0183) [p checked as one-sided (named in the sentence)]");
}

// The ends of a printed number are exact decimals correctly rounded, not
// binary arithmetic (2.2 - 0.05 is 2.1500000000000004 in binary).
TEST(CheckVerdict, IntervalEndsComeFromTheDecimalText) {
    PrintedNumber n;
    n.digits = "220";
    n.decimals = 2;
    EXPECT_EQ(printedRange(n).lower, 2.195);
    EXPECT_EQ(printedRange(n).upper, 2.205);
    n.digits = "22";
    n.decimals = 1;
    EXPECT_EQ(printedRange(n).lower, 2.15);
    n.digits = "000";
    n.decimals = 3;
    EXPECT_EQ(printedRange(n).lower, -0.0005);
    n.digits = "36";
    n.decimals = 1;
    n.exponent = -2;
    EXPECT_EQ(printedRange(n).lower, 0.0355);
    EXPECT_EQ(printedRange(n).upper, 0.0365);
    n = {};
    n.digits = "12345678901234567890";
    n.decimals = 19;
    n.negative = true;
    EXPECT_EQ(printedRange(n).upper, -1.23456789012345678895);
}

}  // namespace
}  // namespace brevant::check
