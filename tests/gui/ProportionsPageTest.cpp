// The Proportions page driven as a user drives it: choosing a variant,
// Calculate, refusals, Clear and a change of tab.
#include "PageTestSupport.h"

namespace {
// Entry texts of the Independent worked example, ordered as fld::proportions::all (p1, N1, p2,
// N2); used both as the variant's example and as the first example row below.
const QStringList kIndependentExample =
    entryTexts(fld::proportions::all, worked::kProportionsIndependent);
// Entry texts of the Observed-Expected worked example, in the same field order; the RBtn3 rows
// below use it.
const QStringList kObservedExample =
    entryTexts(fld::proportions::all, worked::kProportionsObserved);
// Passed as the last element of every example row; "z" is also the statistic caption ttext3
// carries at creation.
const QStringList zp{"z", "p"};

// In each example row the three results are df, statistic and p, and df is always empty here. The
// Independent rows pool the two samples: .90 against .10 with N of 100 each gives pooled p = .5,
// se = sqrt(.25 × 2/100) = .07071, z = .80 / .07071 = 11.314. Its p shows as .0001, and equal
// proportions show .9999, so p is held inside that range. The Observed-Expected rows leave N2
// empty because that variant hides it. Their se uses the expected proportion: sqrt(.60 × .40 / 15)
// = .1265, and (.80 − .60) / .1265 = 1.581.
const PageDescription kProportions{
    .tab = 3,
    .entries = {fld::proportions::p1, fld::proportions::n1, fld::proportions::p2,
                fld::proportions::n2},  // in layout order; Observed-Expected reads three
    .results = {"dffld3", "tfld3", "pfld3", "dftext3", "ttext3", "dtail3"},
    .calculate = "CalcBtn3",
    .clear = "ClearBtn3",
    .independent = {.button = "IBtn3",
                    .example = kIndependentExample,
                    .calculated = {.shown = {"tfld3"}},
                    .chosen = {.titles = {{"GroupBox7", "Sample 1"}, {"GroupBox8", "Sample 2"}},
                               .shown = {fld::proportions::n2, "n3text2"}},
                    .names = {{fld::proportions::p1, "Proportion, sample 1"}}},
    .related = {.button = "RBtn3",  // Observed-Expected
                .example = kObservedExample,
                .calculated = {.shown = {"tfld3"}},
                .chosen = {.titles = {{"GroupBox7", "Observed"}, {"GroupBox8", "Expected"}},
                           .hidden = {fld::proportions::n2, "n3text2"}},
                .names = {{fld::proportions::p1, "Observed proportion"},
                          {fld::proportions::p2, "Expected proportion"}}},
    // The statistic and p stand empty and disabled, the df is hidden.
    .atCreation = {.captions = {{"ttext3", "z"}},
                   .shown = {"tfld3", "ttext3", "pfld3", "dtail3"},
                   .hidden = {"dffld3", "dftext3"},
                   .empty = {"dffld3", "tfld3", "pfld3"},
                   .limits = {{fld::proportions::p1, 9}, {fld::proportions::n2, 4}}},
    .cleared = {.titles = {{"GroupBox7", "Sample 1"}, {"GroupBox8", "Sample 2"}},
                .shown = {fld::proportions::n2, "n3text2"},
                .limits = {{fld::proportions::n2, 4}}},
    .afterTabChange = {.shown = {fld::proportions::n2}},
    .firstField = fld::proportions::p1,
    .exampleResults = {"dffld3", "tfld3", "pfld3"},
    .enabledByCalculate = {"tfld3", "pfld3", "ttext3"},
    .keptByRefusal = {"tfld3", "pfld3"},
    // Entries p1 N1 p2 N2; results df (none on this page) statistic p.
    .examples =
        {
            {"independent", "IBtn3", kIndependentExample,
             resultTexts(worked::kProportionsIndependent), zp},
            {"p below .0001", "IBtn3", {".90", "100", ".10", "100"}, {"", "+11.314", ".0001"}, zp},
            {"equal proportions", "IBtn3", {".5", "30", ".5", "40"}, {"", "+.000", ".9999"}, zp},
            {"observed-expected", "RBtn3", kObservedExample,
             resultTexts(worked::kProportionsObserved), zp},
            {"observed-expected, swapped",
             "RBtn3",
             {".80", "15", ".60", ""},
             {"", "+1.581", ".1138"},
             zp},
        },
    .refusals =
        {
            {"N1 of 1",
             "IBtn3",
             {".80", "1", ".40", "20"},
             "N for each sample must range from 2-9999",
             fld::proportions::n1},
            {"proportion of 1",
             "IBtn3",
             {".80", "20", "1", "20"},
             "proportion for each sample must range from .0001 to .9999",
             fld::proportions::p2},
            {"observed-expected, no N",
             "RBtn3",
             {".60", "", ".80", ""},
             "Please enter the total N of the observed proportion",
             fld::proportions::n1},
            {"observed-expected, expected 0",
             "RBtn3",
             {".60", "15", "0", ""},
             "expected proportion must range from .0001 to .9999",
             fld::proportions::p2},
        },
};
}  // namespace

// Everything this page checks is in its description.
class ProportionsPageTest : public PageTest {
    Q_OBJECT
public:
    // Hands the description to PageTest, which carries out every check; the class adds no test
    // slots of its own.
    ProportionsPageTest() : PageTest(kProportions) {}
};

// Runs the test class through runPageTest with the command-line arguments and returns its status
// as the exit code.
int main(int argc, char** argv) { return runPageTest<ProportionsPageTest>(argc, argv); }

#include "ProportionsPageTest.moc"
