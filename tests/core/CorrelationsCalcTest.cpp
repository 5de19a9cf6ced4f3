/*
 * Checks brevant::calculate for the Correlations test in both variants against the exact outcome
 * text. Independent rows give a z and p. Related rows give df, t and p, including the undefined
 * and infinite t that some triples of correlations produce. The refusal rows show that N is
 * checked before any r, and that neither variant has a separate prompt for an empty field.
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

// Related: r1 is rab, r2 is rbc, n1 the one N and n2 holds rac.
// A worked example (WorkedExamples.h) with the page's result it gives.
CalcCase workedCase(const worked::Example& example) {
    // The braces fill the case's variant, entries and expected text in the order the table rows
    // use.
    return {detailtest::caseOf(example).variant, detailtest::entriesOf(example),
            detailtest::pageLine(example)};
}

// Arguments follow the layout r1, n1, r2, n2 of the fields, but the N fields are checked before
// the r fields.
Entries fields(const char* r1, const char* n1, const char* r2, const char* n2) {
    return {{"r2Fld1", r1}, {"n12fld", n1}, {"r2Fld2", r2}, {"n22fld", n2}};
}

TEST(CorrelationsCalc, Results) {
    // clang-format off
    const CalcCase cases[] = {
        workedCase(worked::kCorrelationsIndependent),  // the worked example
        {I, fields(".36", "73", ".68", "38"), "z -2.184 | p .0289"},
        {I, fields(".5", "20", ".5", "20"), "z +.000 | p .9999"},
        {I, fields(".5", "4", ".2", "4"), "z +.245 | p .8064"},
        {I, fields(".5", "9999", ".2", "9999"), "z +24.502 | p .0001"},
        {I, fields(".9999", "4", "-.9999", "4"), "z +7.003 | p .0001"},
        // No empty-field checks: an empty r reads as 0.
        {I, fields("", "50", ".3", "50"), "z -1.500 | p .1335"},
        workedCase(worked::kCorrelationsRelated),  // the worked example
        {R, fields(".20", "103", ".50", ".30"), "df 100 | t -2.890 | p .0047"},
        {R, fields(".955", "5", ".52", ".37"), "df 2 | t +1.776 | p .2177"},
        {R, fields(".5", "4", ".2", ".3"), "df 1 | t +.292 | p .8192"},
        {R, fields(".5", "9999", ".2", ".3"), "df 9996 | t +28.882 | p .0001"},
        // rac of -1 and 1 pass; with 1 the square root has a negative argument.
        {R, fields(".5", "103", ".2", "-1"), "df 100 | t +.000 | p .9999"},
        {R, fields(".5", "103", ".2", "1"), "df 100 | t undefined | p undefined"},
        // Correlations that cannot occur together.
        {R, fields(".9", "100", "-.9", ".9"), "df 97 | t undefined | p undefined"},
        {R, fields(".5", "10", "-.5", ".5"), "df 7 | t +inf | p .0001"},
        {R, fields("-.5", "10", ".5", ".5"), "df 7 | t -inf | p .0001"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(
            outcomeText(brevant::calculate(brevant::Test::Correlations, c.variant, c.entries)),
            c.expected)
            << "variant " << c.variant << " expected " << c.expected;
}

// An empty N fails the range check, since there is no separate prompt for it. Independent checks
// n12fld, then n22fld, then r1 and r2. Related checks its one N, then r1 and r2, then rac against
// -1 to 1, so an rac of 2 is not reported while r1 is out of range.
TEST(CorrelationsCalc, RefusalsInOrder) {
    // clang-format off
    const CalcCase cases[] = {
        // Both tests divide by N - 3, so N starts at 4.
        {I, fields("", "", "", ""), "refused n12fld: N for each sample must range from 4-9999"},
        {I, fields("1", "3", "1", "3"), "refused n12fld: N for each sample must range from 4-9999"},
        {I, fields(".5", "10000", ".2", "50"), "refused n12fld: N for each sample must range from 4-9999"},
        {I, fields("1", "4", "1", "3"), "refused n22fld: N for each sample must range from 4-9999"},
        {I, fields("1", "4", "1", "4"), "refused r2Fld1: r for each sample must range from -.9999 to +.9999"},
        {I, fields("-1", "4", ".2", "4"), "refused r2Fld1: r for each sample must range from -.9999 to +.9999"},
        {I, fields(".5", "4", "-1", "4"), "refused r2Fld2: r for each sample must range from -.9999 to +.9999"},
        {R, fields("", "", "", ""), "refused n12fld: N must range from 4-9999"},
        {R, fields("1", "3", "1", "2"), "refused n12fld: N must range from 4-9999"},
        {R, fields(".5", "10000", ".2", ".3"), "refused n12fld: N must range from 4-9999"},
        {R, fields("1", "4", "1", "2"), "refused r2Fld1: r for each sample must range from -.9999 to +.9999"},
        {R, fields(".5", "4", "-1", "2"), "refused r2Fld2: r for each sample must range from -.9999 to +.9999"},
        {R, fields(".5", "4", ".2", "1.5"), "refused n22fld: Correlation must range from -1.00 thru +1.00"},
        {R, fields(".5", "4", ".2", "-1.5"), "refused n22fld: Correlation must range from -1.00 thru +1.00"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(
            outcomeText(brevant::calculate(brevant::Test::Correlations, c.variant, c.entries)),
            c.expected);
}

}  // namespace
