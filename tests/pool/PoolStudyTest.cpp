// Each study's effect and variance from its row, and the refusals of rows,
// against figures published or computed by hand.
#include <cmath>

#include <gtest/gtest.h>

#include "PoolData.h"

namespace {

using namespace pooltest;
using brevant::Refusal;
using brevant::pool::Study;

// Looks up the variant by its test and variant names and reads one study from the row's text. The
// result of findMeasure is dereferenced without a check, so each case must name a measure that its
// variant offers.
std::variant<Refusal, Study> read(const char* test, const char* var, const char* measure,
                                  const Row& row) {
    const auto& v = variant(test, var);
    return brevant::pool::readStudy(v, *brevant::pool::findMeasure(v, measure), studyText(v, row));
}

// Each case reads one row and compares its effect, its variance and its correction flag with the
// figures. Take the Yucel row: 0 of 118 and 0 of 105 get 1/2 added to every cell. The log odds
// ratio then reduces to ln(105.5/118.5), about -0.1162. The variance is 1/0.5 + 1/118.5 + 1/0.5 +
// 1/105.5, about 4.018.
TEST(PoolStudy, EffectsAgainstPublishedAndHandFigures) {
    struct Case {
        const char* what;  // where the figures come from
        const char* test;
        const char* variant;
        const char* measure;
        Row row;
        // One absolute tolerance serves both yi and vi. The published figures have four decimals,
        // so their cases allow 6e-5. Figures worked in closed form allow 1e-12.
        double yi, vi, tolerance;
        // This is true just where a zero cell forces the 1/2 correction. The p-form row turns back
        // into 4 and 10 events, has no zero cell, and so expects false.
        bool corrected;
    };
    // clang-format off
    const Case cases[] = {
        // dat.nielweise2007, Yucel 2004, 0 of 118 and 0 of 105: kept, 1/2 added.
        {"ln((105.5/0.5)(0.5/118.5)) = -0.1162, 4.018", "proportions", "independent", "OR",
         {{"study", "Yucel 2004"}, {"events1", "0"}, {"n1", "118"}, {"events2", "0"}, {"n2", "105"}},
         std::log(105.5 / 118.5), 2 / 0.5 + 1 / 118.5 + 1 / 105.5, 1e-12, true},
        // dat.egger2001, Bertschat 1989: 0 of 22 against 1 of 21.
        {"Bertschat 1989: -1.1917, 2.7599", "proportions", "independent", "OR",
         {{"study", "Bertschat 1989"}, {"events1", "0"}, {"n1", "22"}, {"events2", "1"},
          {"n2", "21"}},
         -1.1917, 2.7599, 6e-5, true},
        // escalc("RD", ai = 0, n1i = 10, ci = 3, n2i = 10) = 0.5/11 - 3.5/11.
        {"escalc RD of a corrected table: -0.2727", "proportions", "independent", "RD",
         {{"study", "a"}, {"events1", "0"}, {"n1", "10"}, {"events2", "3"}, {"n2", "10"}},
         -3.0 / 11, (0.5 / 11) * (10.5 / 11) / 11 + (3.5 / 11) * (7.5 / 11) / 11, 1e-12, true},
        // A typed .0325 of 123 is 4 events: ln((4/123)/(10/120)).
        {"the p form taken back to counts", "proportions", "independent", "RR",
         {{"study", "a"}, {"p1", ".0325"}, {"n1", "123"}, {"p2", ".0833"}, {"n2", "120"}},
         std::log((4.0 / 123) / (10.0 / 120)), 1 / 4.0 - 1 / 123.0 + 1 / 10.0 - 1 / 120.0, 1e-12,
         false},
        // Observed-Expected, 0 of 10 is 0.5/11 (escalc PR) less the expected .1.
        {"PR of 0 of 10 against .1", "proportions", "observed-expected", "RD",
         {{"study", "a"}, {"events", "0"}, {"expected", ".1"}, {"n", "10"}},
         0.5 / 11 - 0.1, (0.5 / 11) * (10.5 / 11) / 11, 1e-12, true},
        // Related correlations, Steiger's (1980) example rab .4, rbc .5, rac .1, N 103.
        {"Dunn & Clark's covariance by hand", "correlations", "related", "ZCORD",
         {{"study", "a"}, {"rab", ".4"}, {"rbc", ".5"}, {"rac", ".1"}, {"n", "103"}},
         std::atanh(0.4) - std::atanh(0.5),
         (2 - 2 * ((0.1 * (1 - 0.16 - 0.25) - 0.5 * 0.4 * 0.5 * (1 - 0.16 - 0.25 - 0.01)) /
                   ((1 - 0.16) * (1 - 0.25)))) /
             100,
         1e-12, false},
        // Feldt's variance: 4 (1 - r^2)/(N - 2).
        {"Alphas Related", "alphas", "related", "ABT",
         {{"study", "a"}, {"a1", ".8"}, {"a2", ".7"}, {"n", "52"}, {"r", ".5"}},
         std::log(0.3 / 0.2), 4 * 0.75 / 50, 1e-12, false},
        // A mega-trial's N is read as the pages read N, up to 10,000,000.
        {"N of 10000000.9 reads as 10,000,000", "means", "independent", "MD",
         {{"study", "a"}, {"m1", "1"}, {"sd1", "2"}, {"n1", "10000000.9"}, {"m2", "0"},
          {"sd2", "2"}, {"n2", "10000000"}},
         1, 8e-7, 1e-18, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Names the case in any failure, since all cases run inside one test.
        SCOPED_TRACE(c.what);
        const auto r = read(c.test, c.variant, c.measure, c.row);
        // Stops at the first refusal and prints its message, so std::get<Study> below never meets
        // a Refusal.
        ASSERT_TRUE(std::holds_alternative<Study>(r)) << std::get<Refusal>(r).message;
        const Study& s = std::get<Study>(r);
        EXPECT_NEAR(s.yi, c.yi, c.tolerance);
        // The mega-trial passes only if 10000000.9 is cut to 10000000. With both N at 10,000,000,
        // the variance is 4/1e7 + 4/1e7 = 8e-7 exactly. Reading 10000000.9 as it stands would
        // shift vi by about 4e-14, far past the 1e-18 allowed.
        EXPECT_NEAR(s.vi, c.vi, c.tolerance);
        EXPECT_EQ(s.corrected, c.corrected);
    }
}

// Each row must be refused with exactly the expected message and must name the expected entry
// field. Cases that expect an empty field expect the refusal to point at no single field.
TEST(PoolStudy, Refusals) {
    struct Case {
        const char* test;
        const char* variant;
        const char* measure;
        Row row;
        const char* message;
        // The name of the entry field the refusal points the user to. "n3fld1" is no real field;
        // it is a marker checked below.
        const char* field;
    };
    // clang-format off
    const Case cases[] = {
        {"means", "independent", "SMD",
         {{"m1", "1"}, {"sd1", "1"}, {"n1", "10000001"}, {"m2", "1"}, {"sd2", "1"}, {"n2", "5"}},
         "N for each sample must range from 2-10000000", "n3fld1"},
        {"means", "related", "SMCC",
         {{"m1", "1"}, {"sd1", "1"}, {"m2", "1"}, {"sd2", "1"}, {"n", "1"}, {"r", ".5"}},
         "N of paired samples must range from 2-10000000", "n1fld"},
        {"means", "independent", "SMD",
         {{"m1", "1"}, {"sd1", "-1"}, {"n1", "5"}, {"m2", "1"}, {"sd2", "1"}, {"n2", "5"}},
         "a standard deviation is negative", ""},
        {"means", "independent", "ROM",
         {{"m1", "-1"}, {"sd1", "1"}, {"n1", "5"}, {"m2", "1"}, {"sd2", "1"}, {"n2", "5"}},
         "ROM needs two positive means", ""},
        {"means", "related", "SMCR",
         {{"m1", "1"}, {"sd1", "0"}, {"m2", "1"}, {"sd2", "1"}, {"n", "9"}, {"r", ".5"}},
         "the standard deviation of sample 1 is 0", ""},
        {"means", "sample-population", "SMN",
         {{"mean", "1"}, {"sd", "1"}, {"n", "2"}, {"pop-mean", "0"}},
         "the bias correction needs at least 2 degrees of freedom", ""},
        {"correlations", "related", "ZCORD",
         {{"rab", ".9"}, {"rbc", "-.9"}, {"rac", ".9"}, {"n", "50"}},
         "the three correlations cannot occur together (their determinant is not positive)", ""},
        {"proportions", "independent", "OR",
         {{"events1", "31"}, {"n1", "30"}, {"events2", "1"}, {"n2", "30"}},
         "events for each sample must range from 0 to its N", "events1"},
        {"proportions", "independent", "OR",
         {{"events1", "3"}, {"n1", "30"}, {"events2", ""}, {"n2", "30"}},
         "Please enter the number of events of the 2nd sample", "events2"},
        {"proportions", "independent", "OR",
         {{"p1", "0"}, {"n1", "22"}, {"p2", ".0476"}, {"n2", "21"}},
         "proportion for each sample must range from .0001 to .9999", "p1fld"},
        {"proportions", "observed-expected", "OR",
         {{"events", "11"}, {"expected", ".5"}, {"n", "10"}},
         "observed events must range from 0 to N", "events"},
        {"alphas", "independent", "ABT",
         {{"a1", ".8"}, {"n1", "50"}, {"a2", ".7"}, {"n2", "50"}, {"items1", "1"}},
         "the number of items must range from 2-9999", "items1"},
        {"alphas", "related", "ABT", {{"a1", ".8"}, {"a2", ".7"}, {"n", "2"}, {"r", ".5"}},
         "N - 2 = 0 leaves no degrees of freedom", ""},
        {"variances", "related", "VRC", {{"var1", "0"}, {"var2", "1"}, {"n", "20"}, {"r", ".5"}},
         "both variances must be positive", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Traces by message, because the rows carry no label of their own.
        SCOPED_TRACE(c.message);
        Row row = c.row;
        // Every row gets the label "x" put first. The refusal must then come from the figures and
        // never from a missing label.
        row.insert(row.begin(), {"study", "x"});
        const auto r = read(c.test, c.variant, c.measure, row);
        // Asserted before std::get<Refusal>, so a row that reads as a study ends this case instead
        // of throwing.
        ASSERT_TRUE(std::holds_alternative<Refusal>(r));
        // The whole message is compared, so any change to its wording, such as the range
        // "2-10000000", breaks this test.
        EXPECT_EQ(std::get<Refusal>(r).message, c.message);
        // Fields by the entry field's name; Means Independent's n1 is n1fld.
        if (std::string(c.field) == "n3fld1")
            EXPECT_EQ(std::get<Refusal>(r).field, "n1fld");
        else
            EXPECT_EQ(std::get<Refusal>(r).field, c.field);
    }
}

}  // namespace
