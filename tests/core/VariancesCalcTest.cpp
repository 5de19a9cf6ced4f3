/*
 * Runs calculate for the Variances test and compares its outcomeText with the page's line.
 * Independent forms F as the larger variance over the smaller, with the df N - 1 of the
 * larger-variance sample listed first and p shown as twice the fprob tail. Related forms Pitman's
 * t from the two variances, N and r, with df N - 2. Results covers ordinary, boundary and
 * degenerate entries, and RefusalsInOrder pins the order of the input checks.
 */
#include <gtest/gtest.h>

#include "Variants.h"
#include "OutcomeText.h"
#include "DetailsSupport.h"

namespace {

using namespace brevant;
// Short aliases of the two variant numbers, so each row fits on one line.
constexpr int I = variant::Independent;
constexpr int R = variant::Related;

// In the Related variant the second N field holds r.
// A worked example (WorkedExamples.h) with the page's result it gives.
CalcCase workedCase(const worked::Example& example) {
    // The row is built from the worked example itself, so its entries and expected line are the
    // ones that example states.
    return {detailtest::caseOf(example).variant, detailtest::entriesOf(example),
            detailtest::pageLine(example)};
}

Entries fields(const char* var1, const char* n1, const char* var2, const char* n2) {
    // Fields follow the page: variance, then N, for each sample; in Related, n2fld1 carries r
    // instead of an N.
    return {{"var1Fld", var1}, {"n1fld1", n1}, {"var2Fld", var2}, {"n2fld1", n2}};
}

// Traced: 126.81/35.27 = 3.595 on df 30,40. Variances 5 and 1 on N 2 each give F 5 on 1,1, whose
// tail 1 - (2/pi)atan(sqrt 5) = .2677 doubles to .5354. Related: t = |243.61 - 65.27| sqrt(34) /
// sqrt(4*243.61*65.27*(1 - .64^2)) = 1039.9/193.8 = 5.366. An N of 2 gives df 0 and t 0, so p is
// the .9999 cap. A zero variance or |r| = 1 makes the denominator 0, giving +inf, and 0 over 0 is
// undefined.
TEST(VariancesCalc, Results) {
    // clang-format off
    const CalcCase cases[] = {
        // The larger variance goes on top and its sample's df come first.
        workedCase(worked::kVariancesIndependent),  // the worked example
        {I, fields("35.27", "41", "126.81", "31"), "df 30,40 | F +3.595 | p x 2 .0002"},
        // The doubled tail is kept a probability: ~.999996 and 1.0387 both show .9999.
        {I, fields("10", "21", "10", "21"), "df 20,20 | F +1.000 | p x 2 .9999"},
        {I, fields("10", "41", "10", "151"), "df 150,40 | F +1.000 | p x 2 .9999"},
        {I, fields("5", "2", "1", "2"), "df 1,1 | F +5.000 | p x 2 .5354"},
        {I, fields("5", "9999", "1", "9999"), "df 9998,9998 | F +5.000 | p x 2 .0001"},
        // Pitman's t with 1 - r^2; the difference and r enter as absolute values.
        workedCase(worked::kVariancesRelated),  // the worked example
        {R, fields("243.61", "36", "65.27", ".64"), "df 34 | t +5.366 | p .0001"},
        {R, fields("65.27", "36", "243.61", "-.64"), "df 34 | t +5.366 | p .0001"},
        {R, fields("10", "20", "10", ".5"), "df 18 | t +.000 | p .9999"},
        {R, fields("65.27", "2", "243.61", ".64"), "df 0 | t +.000 | p .9999"},
        {R, fields("65.27", "9999", "243.61", ".64"), "df 9997 | t +92.019 | p .0001"},
        // Degenerate but accepted: a variance of 0, or |r| = 1.
        {I, fields("5", "4", "0", "4"), "df 3,3 | F +inf | p x 2 .0001"},
        {I, fields("0", "4", "5", "4"), "df 3,3 | F +inf | p x 2 .0001"},
        {I, fields(".", "4", "0", "4"), "df 3,3 | F undefined | p x 2 undefined"},
        {R, fields("0", "10", "5", ".5"), "df 8 | t +inf | p .0001"},
        {R, fields("5", "10", "1", "1"), "df 8 | t +inf | p .0001"},
        {R, fields("5", "10", "1", "-1"), "df 8 | t +inf | p .0001"},
        {R, fields("5", "10", "5", "1"), "df 8 | t undefined | p undefined"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Variances, c.variant, c.entries)),
                  c.expected)
            << "variant " << c.variant << " expected " << c.expected;
}

// Empty fields are refused in the order var1, var2, n1, n2, then the N ranges come; "." in an N is
// refused by the range check. In Related the N check comes before the correlation check, which
// accepts -1 through +1 inclusive, so r = 1.5 with an N of 1 is refused for the N.
TEST(VariancesCalc, RefusalsInOrder) {
    // clang-format off
    const CalcCase cases[] = {
        {I, fields("", "", "", ""), "refused var1Fld: Please enter the variance of the 1st sample"},
        {I, fields("1", "", "", ""), "refused var2Fld: Please enter the variance of the 2nd sample"},
        {I, fields("1", "", "2", ""), "refused n1fld1: Please enter the N of the 1st sample"},
        {I, fields("1", "5", "2", ""), "refused n2fld1: Please enter the N of the 2nd sample"},
        {I, fields("1", "1", "2", "1"), "refused n1fld1: N for each sample must range from 2-9999"},
        {I, fields("1", "10000", "2", "5"), "refused n1fld1: N for each sample must range from 2-9999"},
        {I, fields("1", "5", "2", "1"), "refused n2fld1: N for each sample must range from 2-9999"},
        {I, fields("1", "5", "2", "."), "refused n2fld1: N for each sample must range from 2-9999"},
        {R, fields("", "", "", ""), "refused var1Fld: Please enter the variance of the 1st sample"},
        {R, fields("1", "", "", ""), "refused var2Fld: Please enter the variance of the 2nd sample"},
        {R, fields("1", "", "2", ""), "refused n1fld1: Please enter the sample size"},
        {R, fields("1", "5", "2", ""), "refused n2fld1: Please enter the correlation between the two samples"},
        {R, fields("1", "1", "2", "1.5"), "refused n1fld1: N must range from 2-9999"},
        {R, fields("1", "10000", "2", ".5"), "refused n1fld1: N must range from 2-9999"},
        {R, fields("1", "5", "2", "1.5"), "refused n2fld1: Correlation must range from -1.00 thru +1.00"},
        {R, fields("1", "5", "2", "-1.01"), "refused n2fld1: Correlation must range from -1.00 thru +1.00"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Variances, c.variant, c.entries)),
                  c.expected);
}

}  // namespace
