/*
 * Checks brevant::calculate for the Aucs test in both variants against the exact outcome text,
 * either a z and p line or a refusal that names a field. The result rows cover the worked
 * examples, swapped samples and the ends of the accepted ranges. The refusal rows move the failing
 * field along, which fixes the order of the checks.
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

// A worked example (WorkedExamples.h) with the page's result it gives.
CalcCase workedCase(const worked::Example& example) {
    // The braces fill the case's variant, entries and expected text in the order the table rows
    // use.
    return {detailtest::caseOf(example).variant, detailtest::entriesOf(example),
            detailtest::pageLine(example)};
}

// r defaults to empty so that Independent rows can leave it out.
Entries fields(const char* a1, const char* se1, const char* a2, const char* se2,
               const char* r = "") {
    return {{"m5fld1", a1}, {"sefld1", se1}, {"m5fld2", a2}, {"sefld2", se2}, {"r5Fld", r}};
}

// The rows fit z = (a1 - a2) / sqrt(se1² + se2² - 2 r se1 se2), with r taken as 0 in Independent.
// The first plain row gives .0437 / sqrt(.000676 + .0009) = 1.101. The Related row with both SEs
// at .05 and r at .9999 gives .1 / .000707 = 141.421. Swapping the samples only flips the sign of
// z.
TEST(AucsCalc, Results) {
    // clang-format off
    const CalcCase cases[] = {
        workedCase(worked::kAucsIndependent),  // the worked example
        {I, fields(".9382", ".026", ".8945", ".03"), "z +1.101 | p .2710"},
        // The Independent variant never reads r.
        {I, fields(".8945", ".03", ".9382", ".026", "5"), "z -1.101 | p .2710"},
        {I, fields(".8945", ".0001", ".9382", ".026"), "z -1.681 | p .0928"},
        {I, fields(".8945", "5", ".9382", ".026"), "z -.009 | p .9930"},
        {I, fields(".0001", ".1", ".9999", ".1"), "z -7.070 | p .0001"},
        // A positive r shrinks the standard error, a negative one enlarges it.
        workedCase(worked::kAucsRelated),  // the worked example
        {R, fields(".8945", ".03", ".9382", ".026", "-.40"), "z -.932 | p .3515"},
        {R, fields(".9", ".05", ".8", ".05", ".9999"), "z +141.421 | p .0001"},
        {R, fields(".9", ".05", ".8", ".05", "-.0001"), "z +1.414 | p .1573"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Aucs, c.variant, c.entries)),
                  c.expected)
            << "variant " << c.variant << " expected " << c.expected;
}

// Empty fields are refused in the order m5fld1, m5fld2, sefld1, sefld2, then r5Fld in Related;
// after that come the SEs, then the AUCs, then r. An SE of .00009 is refused. Zero AUCs go
// unnoticed until both SEs are in range.
TEST(AucsCalc, RefusalsInOrder) {
    // clang-format off
    const CalcCase cases[] = {
        {I, fields("", "", "", ""), "refused m5fld1: Please enter the AUC of the 1st sample"},
        {I, fields(".9", "", "", ""), "refused m5fld2: Please enter the AUC of the 2nd sample"},
        {I, fields(".9", "", ".8", ""), "refused sefld1: Please enter the standard error of the 1st AUC"},
        {I, fields(".9", ".03", ".8", ""), "refused sefld2: Please enter the standard error of the 2nd AUC"},
        // Standard errors are checked before areas.
        {I, fields("0", ".00009", "0", "0"), "refused sefld1: SE for each sample must > 0.0001"},
        {I, fields("0", ".03", "0", "0"), "refused sefld2: SE for each sample must > 0.0001"},
        {I, fields("0", ".03", "0", ".03"), "refused m5fld1: AUC for each sample must range from .0001 to .9999"},
        {I, fields("1", ".03", ".8", ".03"), "refused m5fld1: AUC for each sample must range from .0001 to .9999"},
        {I, fields(".9", ".03", "1", ".03"), "refused m5fld2: AUC for each sample must range from .0001 to .9999"},
        {R, fields("", "", "", ""), "refused m5fld1: Please enter the AUC of the 1st sample"},
        {R, fields(".9", ".03", ".8", ""), "refused sefld2: Please enter the standard error of the 2nd AUC"},
        // Every field must be filled before any is read.
        {R, fields("0", ".03", "0", ".03"), "refused r5Fld: Please enter the correlation between AUCs"},
        {R, fields(".9", "0", ".8", ".03", "0"), "refused sefld1: SE for each sample must > 0.0001"},
        {R, fields(".9", ".03", "0", ".03", "0"), "refused m5fld2: AUC for each sample must range from .0001 to .9999"},
        {R, fields(".9", ".03", ".8", ".03", "0"), "refused r5Fld: Absolute value of correlation must range from .0001 to .9999"},
        {R, fields(".9", ".03", ".8", ".03", "1"), "refused r5Fld: Absolute value of correlation must range from .0001 to .9999"},
        {R, fields(".9", ".03", ".8", ".03", "-1"), "refused r5Fld: Absolute value of correlation must range from .0001 to .9999"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(outcomeText(brevant::calculate(brevant::Test::Aucs, c.variant, c.entries)),
                  c.expected);
}

}  // namespace
