/*
 * Runs calculate for the Proportions test on field entries and compares the outcomeText rendering,
 * either "z ... | p ..." or "refused field: message", with the line the page shows. Results covers
 * both variants: Independent with a pooled standard error, and Observed-Expected, whose standard
 * error comes from the expected proportion. RefusalsInOrder pins which check fires first when
 * several entries are bad. Each row is a CalcCase of variant, entries and expected text.
 */
#include <gtest/gtest.h>

#include "Variants.h"
#include "OutcomeText.h"
#include "DetailsSupport.h"

namespace {

using namespace brevant;
// Short aliases of the two variant numbers, so each row fits on one line.
constexpr int I = variant::Independent;
constexpr int O = variant::ObservedExpected;

// Observed-Expected: p1 is observed, p2 expected, n1 the observed N; n2 unused.
// A worked example (WorkedExamples.h) with the page's result it gives.
CalcCase workedCase(const worked::Example& example) {
    // Variant, entries and expected line all come from the one worked example, so this row runs
    // exactly what that example states.
    return {detailtest::caseOf(example).variant, detailtest::entriesOf(example),
            detailtest::pageLine(example)};
}

Entries fields(const char* p1, const char* n1, const char* p2, const char* n2) {
    // Arguments follow the page: proportion, then N, for each sample; the N fields are n3fld1 and
    // n3fld2.
    return {{"p1fld", p1}, {"n3fld1", n1}, {"p2fld", p2}, {"n3fld2", n2}};
}

// Traced: .80 on N 20.9 against .40 on N 20 gives z +2.582 when the first N is taken as 20, so
// pooled p is .6, SE is sqrt(.24*(1/20+1/20)) = .1549 and z = .4/.1549. Observed-Expected .80 on
// 15 against .60 gives SE sqrt(.6*.4/15) = .1265 and z = .2/.1265 = 1.581. z carries the sign of
// p1 - p2, and tails far below .0001 print as .0001.
TEST(ProportionsCalc, Results) {
    // clang-format off
    const CalcCase cases[] = {
        workedCase(worked::kProportionsIndependent),  // the worked example
        {I, fields(".80", "20.9", ".40", "20"), "z +2.582 | p .0098"},
        {I, fields(".90", "100", ".10", "100"), "z +11.314 | p .0001"},
        {I, fields(".5", "30", ".5", "30"), "z +.000 | p .9999"},
        {I, fields(".0001", "2", ".9999", "2"), "z -2.000 | p .0455"},
        {I, fields(".6", "2", ".4", "9999"), "z +.577 | p .5637"},
        {I, fields(".0001", "9999", ".9999", "9999"), "z -141.386 | p .0001"},
        // The standard error comes from the expected proportion.
        workedCase(worked::kProportionsObserved),  // the worked example
        {O, fields(".80", "15", ".60", ""), "z +1.581 | p .1138"},
        {O, fields(".0001", "2", ".9999", "1"), "z -141.400 | p .0001"},
        {O, fields(".9999", "9999", ".0001", ""), "z +9998.000 | p .0001"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Proportions, c.variant, c.entries)),
                  c.expected)
            << "variant " << c.variant << " expected " << c.expected;
}

// Checks run in this order: each empty field in turn (p1, p2, n1, then n2 for Independent only),
// then the N ranges, then the proportion ranges. So proportions of 0 with an N of 1 are refused
// for the N first. In Observed-Expected the second N is never checked.
TEST(ProportionsCalc, RefusalsInOrder) {
    // clang-format off
    const CalcCase cases[] = {
        {I, fields("", "", "", ""), "refused p1fld: Please enter the proportion of the 1st sample"},
        {I, fields(".5", "", "", ""), "refused p2fld: Please enter the proportion of the 2nd sample"},
        {I, fields(".5", "", ".4", ""), "refused n3fld1: Please enter the N of the 1st sample"},
        {I, fields(".5", "20", ".4", ""), "refused n3fld2: Please enter the N of the 2nd sample"},
        {I, fields("0", "1", "0", "1"), "refused n3fld1: N for each sample must range from 2-9999"},
        {I, fields(".5", "10000", ".4", "20"), "refused n3fld1: N for each sample must range from 2-9999"},
        {I, fields("0", "20", "0", "1"), "refused n3fld2: N for each sample must range from 2-9999"},
        {I, fields("0", "20", "0", "20"), "refused p1fld: proportion for each sample must range from .0001 to .9999"},
        {I, fields("1", "20", ".4", "20"), "refused p1fld: proportion for each sample must range from .0001 to .9999"},
        {I, fields(".00005", "20", ".4", "20"), "refused p1fld: proportion for each sample must range from .0001 to .9999"},
        {I, fields("-", "20", ".4", "20"), "refused p1fld: proportion for each sample must range from .0001 to .9999"},
        {I, fields(".5", "20", "1", "20"), "refused p2fld: proportion for each sample must range from .0001 to .9999"},
        {O, fields("", "", "", ""), "refused p1fld: Please enter the observed proportion"},
        {O, fields(".6", "", "", ""), "refused p2fld: Please enter the Expected proportion"},
        {O, fields(".6", "", ".8", ""), "refused n3fld1: Please enter the total N of the observed proportion"},
        {O, fields("0", "1", "0", ""), "refused n3fld1: N for observed proportion must range from 2-9999"},
        {O, fields(".6", "10000", ".8", ""), "refused n3fld1: N for observed proportion must range from 2-9999"},
        {O, fields("0", "15", "0", ""), "refused p1fld: observed proportion must range from .0001 to .9999"},
        {O, fields("1", "15", ".8", ""), "refused p1fld: observed proportion must range from .0001 to .9999"},
        {O, fields(".6", "15", "1", ""), "refused p2fld: expected proportion must range from .0001 to .9999"},
        {O, fields(".6", "15", ".00005", ""), "refused p2fld: expected proportion must range from .0001 to .9999"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Proportions, c.variant, c.entries)),
                  c.expected);
}

}  // namespace
