/*
 * Checks brevant::calculate for the Alphas test in both variants against the exact outcome text.
 * That text is either a result line of df, statistic and p, or a refusal that names a field and
 * gives its message. Each table row pairs a variant, the texts of the four fields and that
 * expected line. The refusal rows fill the fields one step further each time, so the field named
 * moves along and fixes the order in which the checks run.
 */
#include <gtest/gtest.h>

#include "Variants.h"
#include "OutcomeText.h"
#include "DetailsSupport.h"

namespace {

using namespace brevant;
// Short names for the variant codes in the first column of both tables.
constexpr int I = variant::Independent;
constexpr int R = variant::Related;

// In the Related variant the second N field holds r.
// A worked example (WorkedExamples.h) with the page's result it gives.
CalcCase workedCase(const worked::Example& example) {
    // The braces fill the case's variant, entries and expected text in the same order as the table
    // rows.
    return {detailtest::caseOf(example).variant, detailtest::entriesOf(example),
            detailtest::pageLine(example)};
}

// Arguments come in the field order a1, n1, a2, n2, while the refusals check the fields as a1, a2,
// n1, n2.
Entries fields(const char* a1, const char* n1, const char* a2, const char* n2) {
    return {{"a1fld", a1}, {"n4fld1", n1}, {"a2fld", a2}, {"n4fld2", n2}};
}

// Independent rows fit F as the larger 1 - alpha over the smaller: alphas .71 and .78 give .29 /
// .22 = 1.318. Related rows give df = N - 2, so 100 gives 98 and 2 gives 0. An r of .50 and one of
// -.50 give the same t. Printed p stays within .0001 and .9999, even for an F of 9999 or a t of 0.
TEST(AlphasCalc, Results) {
    // clang-format off
    const CalcCase cases[] = {
        // The larger 1 - alpha goes on top; its test's df come first.
        workedCase(worked::kAlphasIndependent),  // the worked example
        {I, fields(".71", "151", ".78", "41"), "df 40,150 | F +1.318 | p x 2 .2414"},
        // The doubled tail (1.0387) is kept a probability.
        {I, fields(".78", "41", ".78", "151"), "df 150,40 | F +1.000 | p x 2 .9999"},
        {I, fields(".0001", "2", ".9999", "2"), "df 1,1 | F +9999.000 | p x 2 .0127"},
        {I, fields(".9999", "9999", ".0001", "9999"), "df 9998,9998 | F +9999.000 | p x 2 .0001"},
        {R, fields(".80", "100", ".72", ".50"), "df 98 | t +1.932 | p .0562"},
        {R, fields(".80", "100", ".72", "-.50"), "df 98 | t +1.932 | p .0562"},
        workedCase(worked::kAlphasRelated),  // the worked example
        {R, fields(".80", "2", ".72", ".50"), "df 0 | t +.000 | p .9999"},
        {R, fields(".80", "100", ".72", ".0001"), "df 98 | t +1.673 | p .0975"},
        {R, fields(".80", "100", ".72", "-.9999"), "df 98 | t +118.325 | p .0001"},
        {R, fields(".0001", "9999", ".9999", ".5"), "df 9997 | t -5771.771 | p .0001"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Alphas, c.variant, c.entries)),
                  c.expected)
            << "variant " << c.variant << " expected " << c.expected;
}

// Empty fields are refused first, then N, then alpha, then in Related the correlation. Zero alphas
// with an N of 1 are refused for N, and an alpha of 0 is refused before an r of 0. The messages
// say Test in the Independent variant and sample in the Related one. In Related the fourth field's
// empty prompt asks for the correlation.
TEST(AlphasCalc, RefusalsInOrder) {
    // clang-format off
    const CalcCase cases[] = {
        {I, fields("", "", "", ""), "refused a1fld: Please enter the coefficient alpha of the 1st Test"},
        {I, fields(".8", "", "", ""), "refused a2fld: Please enter the coefficient alpha of the 2nd Test"},
        {I, fields(".8", "", ".7", ""), "refused n4fld1: Please enter the N of the 1st sample"},
        {I, fields(".8", "41", ".7", ""), "refused n4fld2: Please enter the N of the 2nd sample"},
        {I, fields("0", "1", "0", "1"), "refused n4fld1: N for each sample must range from 2-9999"},
        {I, fields(".8", "10000", ".7", "41"), "refused n4fld1: N for each sample must range from 2-9999"},
        // An r left over from the Related variant is an N of 0 here.
        {I, fields(".8", "41", ".7", ".5"), "refused n4fld2: N for each sample must range from 2-9999"},
        {I, fields("0", "41", "0", "41"), "refused a1fld: Coefficient alpha for each test must range from .0001 to .9999"},
        {I, fields("1", "41", ".7", "41"), "refused a1fld: Coefficient alpha for each test must range from .0001 to .9999"},
        {I, fields(".8", "41", "1", "41"), "refused a2fld: Coefficient alpha for each test must range from .0001 to .9999"},
        {R, fields("", "", "", ""), "refused a1fld: Please enter the coefficient alpha of the 1st sample"},
        {R, fields(".8", "", "", ""), "refused a2fld: Please enter the coefficient alpha of the 2nd sample"},
        {R, fields(".8", "", ".7", ""), "refused n4fld1: Please enter the N of the 1st sample"},
        {R, fields(".8", "100", ".7", ""), "refused n4fld2: Please enter the correlation between the two tests"},
        {R, fields("0", "1", "0", "0"), "refused n4fld1: N for each sample must range from 2-9999"},
        {R, fields(".8", "10000", ".7", ".5"), "refused n4fld1: N for each sample must range from 2-9999"},
        {R, fields("0", "100", "0", "0"), "refused a1fld: Coefficient alpha for each sample must range from .0001 to .9999"},
        {R, fields("1", "100", ".7", ".5"), "refused a1fld: Coefficient alpha for each sample must range from .0001 to .9999"},
        {R, fields(".8", "100", "0", "0"), "refused a2fld: Coefficient alpha for each sample must range from .0001 to .9999"},
        {R, fields(".8", "100", ".7", "0"), "refused n4fld2: Absolute value of correlation must range from .0001 to .9999"},
        {R, fields(".8", "100", ".7", "1"), "refused n4fld2: Absolute value of correlation must range from .0001 to .9999"},
        {R, fields(".8", "100", ".7", "-1"), "refused n4fld2: Absolute value of correlation must range from .0001 to .9999"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Alphas, c.variant, c.entries)),
                  c.expected);
}

}  // namespace
