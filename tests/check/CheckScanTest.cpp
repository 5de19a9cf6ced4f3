// What the scanner finds in a text, and where: the accepted forms and the
// rejected look-alikes of the grammar, places, encodings and pieces.
#include <gtest/gtest.h>

#include <string>

#include "CheckSupport.h"

namespace brevant::check {
namespace {

using testing::checkText;

struct Accepted {
    const char* text;
    Family family;
    const char* label;
    std::vector<double> df;
    double value;
    Comparison pComparison;
};

// The accepted forms of the grammar, one a row; the figures are those printed
// in each text (statcheck 1.4.0 misses many of them).
TEST(CheckScan, FindsEveryAcceptedForm) {
    using enum Family;
    const auto eq = Comparison::Equal, lt = Comparison::Less, ns = Comparison::Ns;
    // clang-format off
    const Accepted cases[] = {
        {"t(28) = 2.20, p = .036", t, "t", {28}, 2.2, eq},
        {"t(27.85) = 2.20, p = .037", t, "t", {27.85}, 2.2, eq},
        {"(t[28] = 2.20, p = .036)", t, "t", {28}, 2.2, eq},
        {"F(2, 28) = 3.40, p = .048", F, "F", {2, 28}, 3.4, eq},
        {"F(1.45, 40.6) = 5.20, p = .02", F, "F", {1.45, 40.6}, 5.2, eq},
        {"F(l, 76) = 23.95, p < .001", F, "F", {1, 76}, 23.95, lt},
        {"F(1, 30) = 4.50, MSE = 2.14, p = .042", F, "F", {1, 30}, 4.5, eq},
        {"r(28) = -.38, p = .038", r, "r", {28}, -0.38, eq},
        {"χ²(1, N = 120) = 4.50, p = .034", chi2, "χ²", {1}, 4.5, eq},
        {"χ2(1, N = 1,120) = 4.50, p = .034", chi2, "χ²", {1}, 4.5, eq},
        {"chi2(1, n = 81) = 3.25, p = 0.07", chi2, "χ²", {1}, 3.25, eq},
        {"Chi2(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"chi²(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"chi-square(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"Chi-Squared(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"CHI square(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"X2(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"x²(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"G²(1) = 4.5, p = .03", chi2, "G²", {1}, 4.5, eq},
        {"Δχ²(1) = 4.5, p = .03", chi2, "Δχ²", {1}, 4.5, eq},
        {"∆ G2(1) = 4.5, p = .03", chi2, "ΔG²", {1}, 4.5, eq},
        {"χ^2(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"chi_2(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"χ ²(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"𝜒2(1) = 4.5, p = .03", chi2, "χ²", {1}, 4.5, eq},
        {"z = 2.20, p = .028", z, "z", {}, 2.2, eq},
        {"Z = -2.42, p = .016", z, "z", {}, -2.42, eq},
        {"Q(10) = 25.30, p = .005", Q, "Q", {10}, 25.3, eq},
        {"Qw(2) = 2.2, p = .33", Q, "Qw", {2}, 2.2, eq},
        {"Qwithin(2) = 2.2, p = .33", Q, "Qw", {2}, 2.2, eq},
        {"Q-within(2) = 2.2, p = .33", Q, "Qw", {2}, 2.2, eq},
        {"Q_b(2) = 2.2, p = .33", Q, "Qb", {2}, 2.2, eq},
        {"Qbetween(2) = 2.2, p = .33", Q, "Qb", {2}, 2.2, eq},
        {"t(28) = 1.20, ns", t, "t", {28}, 1.2, ns},
        {"t(28) = 1.20, n.s.", t, "t", {28}, 1.2, ns},
        {"t(28) = 1.20, NS", t, "t", {28}, 1.2, ns},
        {"t(28) = 1.20, N.S.", t, "t", {28}, 1.2, ns},
        {"t(28) = 2.20, P = .036", t, "t", {28}, 2.2, eq},
        {"t(28) = 2.20, p = 3.6e-2", t, "t", {28}, 2.2, eq},
        {"t(28) = 2.20, p = 3.6 × 10−2", t, "t", {28}, 2.2, eq},
        {"t(28) = 2.20, p = 3.6×10⁻²", t, "t", {28}, 2.2, eq},
        {"t(28) = 2.20, p = 3.6 x 10^-2", t, "t", {28}, 2.2, eq},
        {"t(28) = −2.20, p = .036", t, "t", {28}, -2.2, eq},
        {"t(28) = –2.20, p = .036", t, "t", {28}, -2.2, eq},
        {"t(553) = − 4.46, p < .0001", t, "t", {553}, -4.46, lt},
        {"t(28) = %^&2.20, p = .036", t, "t", {28}, -2.2, eq},
        {"t(28) = \xEF\xBF\xBD" "2.20, p = .036", t, "t", {28}, -2.2, eq},
        {"t(1,234) = 2.20, p = .028", t, "t", {1234}, 2.2, eq},
        {"t(28) = 2,000.20, p < .001", t, "t", {28}, 2000.2, lt},
        {"t(28) = 2.20; p = .036", t, "t", {28}, 2.2, eq},
        {"t(28) = 2.20 (p = .036)", t, "t", {28}, 2.2, eq},
        {"t(28)\u00A0=\u00A0 2.20,\np = .036", t, "t", {28}, 2.2, eq},
        {"t\u00AD(28) = 2.\u200B20, p = .036", t, "t", {28}, 2.2, eq},
        {"F(1, 138) < 1, p = .32", F, "F", {1, 138}, 1, eq},
        {"t(28) > 2.2, p < .05", t, "t", {28}, 2.2, lt},
        {"t(28) = 2.20, d = 0.83, 95% CI [0.07, 1.59], p = .036", t, "t", {28}, 2.2, eq},
        {"t(28) = 2.20, ηp² = .12, p = .036", t, "t", {28}, 2.2, eq},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto tests = checkText(c.text).tests();
        ASSERT_EQ(tests.size(), 1u);
        const FoundTest& f = tests[0].found;
        EXPECT_EQ(f.family, c.family);
        EXPECT_EQ(f.label, c.label);
        EXPECT_EQ(f.df, c.df);
        EXPECT_DOUBLE_EQ(printedValue(f.statistic), c.value);
        EXPECT_EQ(f.pComparison, c.pComparison);
    }
}

// Text that looks like a result and is none, each with why.
TEST(CheckScan, FindsNoLookAlike) {
    // clang-format off
    const char* cases[] = {
        "T(28) = 2.20, p = .03",   // Wilcoxon's T
        "R(28) = .20, p = .03",    // a multiple R
        "f(1, 28) = 2, p = .2",    // another statistic
        "t(2,28) = 2.20, p = .03",  // a t has one df; 2,28 is no thousands group
        "t(28) = 2.20, p = 1.03",   // p above 1
        "t(38) >= 2.25, p = .03",   // two signs
        "t(38) = 2.25, p >= .03",
        "t(38) =< 2.25, p = .03",
        "t(28) = 2.20, p ≤ .05",  // ≤ and ≥ are not read
        "t(28) ≥ 2.20, p = .05",
        "z(28) = 2.20, p = .03",  // z has no df
        "r(28) = −59, p = .0008",  // |r| > 1
        "r(16) = 26.05, p = .10",
        "r(16) = 1.01, p = .10",
        "Qs(2) = 2.2, p = .03",            // not a Q label
        "Qb(2, N = 187) = 2.20, p = .03",  // Q takes one df
        "t(28) = .2.20, p = .03",          // not a number
        "F(1, 28) = −4.84, p = .036",      // F and chi-square are never negative
        "χ²(1) = −4.5, p = .03",
        "F(1, 28) = %4.84, p = .036",
        "H(2) = 8.50, p = .014",  // not a chi-square name
        "b(28) = 2.20, p = .036",
        "B2(1) = 4.5, p = .03",
        "at(28) = 2.20, p = .03",  // the label inside a word
        "Art(28) = 2.20, p = .03",
        "5x2(1) = 4.5, p = .03",
        "t28 = 2.20, p = .03",  // df not in brackets after the label
        "t = 2.20, df = 28, p = .03",
        "t(28) = 2.20 p = .03",                            // no separator
        "t(28) = 2.20, d = 0.8, SE = 1.1, MSE = 3, p = .03",  // more than two items
        "t(0) = 2.20, p = .03",                            // df 0
        "t(0.0) = 2.20, p = .03",
        "t(2000000000000) = 2.20, p = .03",  // df above 1e12: a misread number
        "ts(28) > 2.2, ps < .05",  // plural and Spearman labels
        "rs(28) = .38, p = .04",
        "t(28) = 2.20, p_one-tailed = .018",  // p with a subscript
        "t(28) = 2.20,\n\np = .03",           // a blank line ends any result
        "t(28) = 2.20, p = .03e",             // ... not an exponent, but the p stands
        "t(28] = 2.20, p = .03",               // brackets that do not match
        "χ2(2, 28) = 4.5, p = .03",            // a chi-square's second part is its N
        "t(28) = 2,20, p = .03",               // a decimal comma
    };
    // clang-format on
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto tests = checkText(text).tests();
        if (std::string_view(text).ends_with(".03e")) {
            // The p is read up to its digits; the "e" is text after it.
            ASSERT_EQ(tests.size(), 1u);
            EXPECT_EQ(tests[0].found.text, "t(28) = 2.20, p = .03");
            continue;
        }
        EXPECT_TRUE(tests.empty()) << tests[0].found.text;
    }
}

TEST(CheckScan, ResultsAreLeftmostAndNeverOverlap) {
    const auto tests =
        checkText("Both t(28) = 2.20, p = .036, t(30) = 1.10, ns, and z = 2.20, p = .028 held.")
            .tests();
    ASSERT_EQ(tests.size(), 3u);
    EXPECT_EQ(tests[0].found.text, "t(28) = 2.20, p = .036");
    EXPECT_EQ(tests[1].found.text, "t(30) = 1.10, ns");
    EXPECT_EQ(tests[2].found.text, "z = 2.20, p = .028");
    // The closing bracket of "(p = ...)" is not part of the result.
    EXPECT_EQ(checkText("t(28) = 2.20 (p = .036).").tests()[0].found.text,
              "t(28) = 2.20 (p = .036");
}

TEST(CheckScan, AResultIsAtMost300Characters) {
    const std::string pad(280, ' ');
    const std::string shortOne = "t(28) =" + std::string(270, ' ') + "2.20, p = .036";  // 291
    const std::string longOne = "t(28) =" + std::string(280, ' ') + "2.20, p = .036";   // 301
    EXPECT_EQ(checkText(shortOne).tests().size(), 1u);
    EXPECT_EQ(checkText(longOne).tests().size(), 0u);
}

struct Placed {
    const char* text;
    std::uint64_t line, column, endLine, endColumn;
};

// Lines and columns as an editor counts them: code points, a tab as one, CR,
// LF and CR LF each one line end, the byte order mark not at all.
TEST(CheckScan, PlacesCountCharacters) {
    // clang-format off
    const Placed cases[] = {
        {"t(28) = 2.20, p = .036", 1, 1, 1, 22},
        {"\xEF\xBB\xBFt(28) = 2.20, p = .036", 1, 1, 1, 22},
        {"a\r\nb\rc\n\tt(28) = 2.20, p = .036", 4, 2, 4, 23},
        {"Δέλτα: χ²(1) = 4.5, p = .03", 1, 8, 1, 27},
        {"é\xE9 t(28) = 2.20,\r\n p = .036", 1, 4, 2, 9},
        {"𝜒𝜒 (t(28) = 2.20, p = .036)", 1, 5, 1, 26},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto tests = checkText(c.text).tests();
        ASSERT_EQ(tests.size(), 1u);
        EXPECT_EQ(tests[0].found.start.line, c.line);
        EXPECT_EQ(tests[0].found.start.column, c.column);
        EXPECT_EQ(tests[0].found.end.line, c.endLine);
        EXPECT_EQ(tests[0].found.end.column, c.endColumn);
    }
}

// Bytes that begin no UTF-8 sequence are one U+FFFD each and counted; a
// U+FFFD written as such is not. A Windows-1252 en dash (0x96) before a
// number is a damaged minus.
TEST(CheckScan, InvalidUtf8IsCountedAndCarried) {
    const auto c = checkText(
        "\x80 \xC0\xAF \xED\xA0\x80 \xF5 \xE2\x82 \xEF\xBF\xBD t(28) = \x96"
        "2.20, p = .036 \xF0\x9F");
    EXPECT_EQ(c.summary.notUtf8Bytes, 1u + 2 + 3 + 1 + 2 + 1 + 2);
    const auto tests = c.tests();
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].found.start.column, 17u);
    EXPECT_EQ(tests[0].notes, std::vector<std::string>{"sign read from '\uFFFD'"});
}

TEST(CheckScan, ANulByteEndsTheText) {
    const std::string text = std::string("t(28) = 2.20, p = .036.\n") + '\0' + "z = 2.2, p = .03";
    const auto c = checkText(text);
    EXPECT_EQ(c.tests().size(), 1u);
    ASSERT_TRUE(c.nul);
    EXPECT_EQ(*c.nul, 25u);
    EXPECT_EQ(*checkText("\xEF\xBB\xBF"
                         "ab" +
                         std::string(1, '\0'))
                   .nul,
              6u);
    // Pieces that cut the byte order mark and a character before the NUL.
    const std::string cut =
        "\xEF\xBB\xBF"
        "a\xC3\xA9\xE2\x88\x92" +
        std::string(1, '\0');
    for (const std::size_t piece : {1u, 2u, 4u}) EXPECT_EQ(*checkText(cut, {}, piece).nul, 10u);
}

// The records do not depend on how the text is cut into pieces.
TEST(CheckScan, PiecesGiveTheSameRecords) {
    std::string text;
    for (int k = 0; k < 300; ++k)
        text += "Line " + std::to_string(k) + " é says t(" + std::to_string(k + 2) +
                ") = 2.20, p = .03" + std::to_string(k % 10) + (k % 7 ? ". " : ".\r\n") +
                "Then M = 3.45, SD = 1.2, N = 10; χ²(1) = 4.5, p = .03, one-tailed.\n";
    text += "M = 5.19, SD = 1.34, N = 28";  // a triple that ends the text
    text += "\xE2\x82";                     // and a truncated sequence
    CheckOptions means;
    means.means = true;
    const auto whole = checkText(text, means);
    ASSERT_EQ(whole.tests().size(), 600u);
    ASSERT_EQ(whole.means().size(), 301u);
    EXPECT_EQ(whole.summary.notUtf8Bytes, 2u);
    for (const std::size_t piece : {1u, 2u, 3u, 7u, 4096u}) {
        SCOPED_TRACE(piece);
        const auto cut = checkText(text, means, piece);
        ASSERT_EQ(cut.records.size(), whole.records.size());
        for (std::size_t k = 0; k < cut.records.size(); ++k)
            EXPECT_EQ(plainLine(cut.records[k], "-"), plainLine(whole.records[k], "-"));
        EXPECT_EQ(cut.summary.notUtf8Bytes, 2u);
    }
}

struct Marked {
    const char* text;
    bool marked;
};

// One-sided markers count in the result's own sentence, at most 200
// characters away, and not when a two-sided marker stands there too.
TEST(CheckScan, OneSidedMarkersAreReadInTheSentence) {
    const std::string far(201, 'a');
    // clang-format off
    const Marked cases[] = {
        {"t(28) = 2.20, p = .018, one-tailed.", true},
        {"A one tailed test: t(28) = 2.20, p = .018.", true},
        {"A 1-sided test: t(28) = 2.20, p = .018.", true},
        {"A One‐Sided test: t(28) = 2.20, p = .018.", true},
        {"A onesided test: t(28) = 2.20, p = .018.", true},
        {"A one-\ntailed test: t(28) = 2.20, p = .018.", true},
        {"The test was directional, t(28) = 2.20, p = .018.", true},
        {"A non-directional test, t(28) = 2.20, p = .018.", false},
        {"A nondirectional test, t(28) = 2.20, p = .018.", false},
        {"Two-tailed and one-tailed: t(28) = 2.20, p = .018.", false},
        {"A one-tailed test. Then t(28) = 2.20, p = .018.", false},
        {"A one-tailed test!\nThen t(28) = 2.20, p = .018.", false},
        {"t(28) = 2.20, p = .018. It was one-tailed.", false},
        {"A one-tailed\n\nt(28) = 2.20, p = .018.", false},
        {"The onetailedness t(28) = 2.20, p = .018.", false},
        {"The 1.5-tailed t(28) = 2.20, p = .018.", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto tests = checkText(c.text).tests();
        ASSERT_EQ(tests.size(), 1u);
        EXPECT_EQ(tests[0].found.oneSidedMarker && !tests[0].found.twoSidedMarker, c.marked);
    }
    const std::string distant = "one-tailed " + far + " t(28) = 2.20, p = .018";
    EXPECT_FALSE(checkText(distant).tests()[0].found.oneSidedMarker);
    const std::string near = "one-tailed " + far.substr(0, 180) + " t(28) = 2.20, p = .018";
    EXPECT_TRUE(checkText(near).tests()[0].found.oneSidedMarker);
}

TEST(CheckScan, MeansAreFoundOnlyWhenAskedFor) {
    const char* text =
        "Group A (M = 5.19, SD = 1.34, N = 28) and n = 27, Mean = 3.86; "
        "also M = 4.1, N = 10, and M = 3.47 (SD = 1.20), N = 28.";
    EXPECT_TRUE(checkText(text).means().empty());
    CheckOptions o;
    o.means = true;
    const auto means = checkText(text, o).means();
    ASSERT_EQ(means.size(), 3u);
    EXPECT_EQ(means[0].text, "M = 5.19, SD = 1.34, N = 28");
    ASSERT_TRUE(means[0].sd);
    EXPECT_EQ(means[0].start->column, 10u);
    EXPECT_EQ(means[1].text, "n = 27, Mean = 3.86");
    EXPECT_EQ(means[2].text, "M = 4.1, N = 10");
    EXPECT_FALSE(means[2].sd);
}

}  // namespace
}  // namespace brevant::check
