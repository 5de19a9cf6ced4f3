/*
 * Runs tables of typed-in form entries through brevant::calculate for the means test under its
 * three variants. Each outcome is flattened by outcomeText into one line, so a case is one
 * expected string. The worked examples add their page results to the hand-made cases. The refusal
 * table fills one more field per row, so the first refused field shows the order in which the
 * calculation checks its inputs.
 */
#include <gtest/gtest.h>

#include "Variants.h"
#include "OutcomeText.h"
#include "DetailsSupport.h"

namespace {

using namespace brevant;
// Short names for the variant constants keep each table row on one line.
constexpr int I = variant::Independent;
constexpr int R = variant::Related;
constexpr int S = variant::SamplePopulation;

// A worked example (WorkedExamples.h) with the page's result it gives.
CalcCase workedCase(const worked::Example& example) {
    // Takes the variant, the entries and the expected line from the same example, so a case can
    // only disagree with the page's own result.
    return {detailtest::caseOf(example).variant, detailtest::entriesOf(example),
            detailtest::pageLine(example)};
}

// Arguments follow the pair order of the table rows (mean, SD, N per sample) and are mapped to the
// form's field keys. In the related variant n2fld holds the correlation. In the
// sample-versus-population variant m2fld holds the population mean and sd2fld and n2fld stay
// empty.
Entries fields(const char* m1, const char* sd1, const char* n1, const char* m2, const char* sd2,
               const char* n2) {
    return {{"m1fld", m1}, {"sd1fld", sd1}, {"n1fld", n1},
            {"m2fld", m2}, {"sd2fld", sd2}, {"n2fld", n2}};
}

// Example row I 5,1,2 vs 3,1,2: df = 2 + 2 - 2 = 2, the pooled variance is 1, and se = sqrt(1/2 +
// 1/2) = 1, so t = (5 - 3)/1 = +2.000. An N of "12.9" reads as 12, giving df 12 + 2 - 2 = 12. With
// both SDs 0, unequal means give an infinite t, while equal means give 0/0, shown as undefined.
TEST(MeansCalc, Results) {
    // clang-format off
    const CalcCase cases[] = {
        workedCase(worked::kMeansIndependent),  // the worked example
        workedCase(worked::kMeansRelated),  // the worked example
        workedCase(worked::kMeansSample),  // the worked example
        {I, fields("5", "1", "2", "3", "1", "2"), "df 2 | t +2.000 | p .1835"},
        {I, fields("10", "2", "5", "10", "2", "5"), "df 8 | t +.000 | p .9999"},
        {I, fields("100", "1", "9999", "0", "1", "9999"), "df 19996 | t +7070.714 | p .0001"},
        {R, fields("1", "1", "5", "2", "3", "-1"), "df 4 | t -.559 | p .6060"},
        {R, fields("1", "1", "5", "2", "3", "1"), "df 4 | t -1.118 | p .3262"},
        {S, fields("12", "3", "2", "10", "", ""), "df 1 | t +.943 | p .5187"},
        {I, fields("12.9", "1", "12.9", "10", "1", "2.5"), "df 12 | t +3.797 | p .0025"},
        // Degenerate but accepted: a standard error of zero.
        {I, fields("5", "0", "4", "3", "0", "4"), "df 6 | t +inf | p .0001"},
        {I, fields("3", "0", "4", "5", "0", "4"), "df 6 | t -inf | p .0001"},
        {I, fields("3", "0", "4", "3", "0", "4"), "df 6 | t undefined | p undefined"},
        {S, fields("12", "0", "2", "12", "", ""), "df 1 | t undefined | p undefined"},
        // "." and "-" are not empty; they read as 0.
        {I, fields(".", "1", "5", "-", "1", "5"), "df 8 | t +.000 | p .9999"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Means, c.variant, c.entries)),
                  c.expected)
            << "variant " << c.variant << " expected " << c.expected;
}

// Presence is checked as m1, m2, sd1, sd2, n1 and then n2, and only after that are the ranges
// checked, n1 before n2. For related samples the N range is refused before the correlation's value
// is looked at. A correlation of +5 with N 1 is refused on n1fld, and ±1.01 falls just outside the
// allowed ±1.00.
TEST(MeansCalc, RefusalsInOrder) {
    // clang-format off
    const CalcCase cases[] = {
        {I, fields("", "", "", "", "", ""), "refused m1fld: Please enter the mean of the 1st sample"},
        {I, fields("1", "", "", "", "", ""), "refused m2fld: Please enter the mean of the 2nd sample"},
        {I, fields("1", "", "", "2", "", ""), "refused sd1fld: Please enter the standard deviation of the 1st sample"},
        {I, fields("1", "1", "", "2", "", ""), "refused sd2fld: Please enter the standard deviation of the 2nd sample"},
        {I, fields("1", "1", "", "2", "1", ""), "refused n1fld: Please enter the N of the 1st sample"},
        {I, fields("1", "1", "1", "2", "1", ""), "refused n2fld: Please enter the N of the 2nd sample"},
        {I, fields("1", "1", "1", "2", "1", "1"), "refused n1fld: N for each sample must range from 2-9999"},
        {I, fields("1", "1", "5", "2", "1", "1"), "refused n2fld: N for each sample must range from 2-9999"},
        {I, fields("1", "1", "10000", "2", "1", "5"), "refused n1fld: N for each sample must range from 2-9999"},
        {R, fields("", "", "", "", "", ""), "refused m1fld: Please enter the mean of the 1st sample"},
        {R, fields("1", "1", "", "2", "1", ""), "refused n1fld: Please enter the N of the related sample"},
        {R, fields("1", "1", "5", "2", "1", ""), "refused n2fld: Please enter the correlation between Sample 1 and Sample 2"},
        {R, fields("1", "1", "1", "2", "1", "5"), "refused n1fld: N of paired samples must range from 2-9999"},
        {R, fields("1", "1", "5", "2", "1", "1.01"), "refused n2fld: Correlation must range from -1.00 thru +1.00"},
        {R, fields("1", "1", "5", "2", "1", "-1.01"), "refused n2fld: Correlation must range from -1.00 thru +1.00"},
        {S, fields("", "", "", "", "", ""), "refused m1fld: Please enter the mean of the sample"},
        {S, fields("1", "", "", "", "", ""), "refused m2fld: Please enter the mean of the population"},
        {S, fields("1", "", "", "2", "", ""), "refused sd1fld: Please enter the standard deviation of the sample"},
        {S, fields("1", "1", "", "2", "", ""), "refused n1fld: Please enter the N of the sample"},
        // N below 2 would give df 0 and a p reported as highly significant.
        {S, fields("12", "3", "1", "10", "", ""), "refused n1fld: N of the sample must range from 2-9999"},
        {S, fields("12", "3", "0", "10", "", ""), "refused n1fld: N of the sample must range from 2-9999"},
        {S, fields("12", "3", "10000", "10", "", ""), "refused n1fld: N of the sample must range from 2-9999"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Means, c.variant, c.entries)),
                  c.expected);
}

}  // namespace
