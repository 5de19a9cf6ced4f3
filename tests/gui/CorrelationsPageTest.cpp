// The Correlations page driven as a user drives it: choosing a variant,
// Calculate, refusals, Clear and a change of tab.
#include "PageTestSupport.h"

namespace {
// The Independent example's entries come from the same worked values as its expected results in
// the first example row, so the typed texts and the results stay in step.
const QStringList kIndependentExample =
    entryTexts(fld::correlations::all, worked::kCorrelationsIndependent);
// In Related the same four fields carry rab, N, rbc and rac, so this example is read in that
// order.
const QStringList kRelatedExample =
    entryTexts(fld::correlations::all, worked::kCorrelationsRelated);
// One empty tool tip for each of the four entries: the tool tips Related sets must be gone at
// creation, after Clear and after a change of tab.
const QStringList kNoToolTips{"", "", "", ""};

// Independent as chosen again and as Clear leaves it.
const PageState kIndependentLayout{
    .captions = {{"ttext2", "z"}, {"n2text2", "N"}},
    .hidden = {"SepLine5", "SepLine6"},
    .limits = {{fld::correlations::n2, 4}},
    .toolTips = kNoToolTips,
};

// The Independent variant shows no df, which is why its example rows start with an empty result,
// while Related shows dffld2 with N - 3 degrees of freedom (103 gives 100, 5 gives 2). Each
// refusal row names the variant button, the entries, the expected message and the field it
// concerns. The "equal correlations" row shows that a zero difference prints p as .9999, not 1.
// Because an empty r reads 0, "empty r reads 0" compares 0 with .36 and gives z = -1.821.
const PageDescription kCorrelations{
    .tab = 2,
    // In layout order; in the Related variant they hold rab, N, rbc and rac.
    .entries = {fld::correlations::r1, fld::correlations::n1, fld::correlations::r2,
                fld::correlations::n2},
    .results = {"dffld2", "tfld2", "pfld2", "dftext2", "ttext2", "dtail2"},
    .calculate = "CalcBtn2",
    .clear = "ClearBtn2",
    .independent = {.button = "IBtn2",
                    .example = kIndependentExample,
                    .calculated = {.captions = {{"ttext2", "z"}}},
                    .chosen = kIndependentLayout,
                    .names = {{fld::correlations::n2, "N, sample 2"}}},
    .related = {.button = "RBtn2",
                .example = kRelatedExample,
                .calculated = {.shown = {"dffld2"}},
                .chosen = {.captions = {{"ttext2", "t"}, {"n2text2", "r"}},
                           .shown = {"SepLine5", "SepLine6"},
                           .limits = {{fld::correlations::n2, 6}},
                           .toolTips = {"r of Variable a and Variable b", "",
                                        "r of Variable b and Variable c",
                                        "r of Variable a and Variable c"}},
                .names = {{fld::correlations::n2, "Correlation of variables a and c"}}},
    // The statistic and p stand empty and disabled, the df is hidden.
    .atCreation = {.captions = {{"ttext2", "t"}, {"n2text2", "N"}},
                   .shown = {"tfld2", "ttext2", "pfld2", "dtail2"},
                   .hidden = {"dffld2", "dftext2", "SepLine5", "SepLine6"},
                   .empty = {"dffld2", "tfld2", "pfld2"},
                   .limits = {{fld::correlations::r1, 9}, {fld::correlations::n2, 4}},
                   .toolTips = kNoToolTips},
    .cleared = kIndependentLayout,
    .afterTabChange = {.toolTips = kNoToolTips},
    .firstField = fld::correlations::r1,
    .exampleResults = {"dffld2", "tfld2", "pfld2"},
    .enabledByCalculate = {"tfld2", "pfld2", "ttext2"},
    .keptByRefusal = {"tfld2", "pfld2"},
    // Entries r1 N1 r2 N2, or rab N rbc rac; results df (empty: none shown) statistic p.
    .examples =
        {
            {"independent",
             "IBtn2",
             kIndependentExample,
             resultTexts(worked::kCorrelationsIndependent),
             {"z", "p"}},
            {"samples swapped",
             "IBtn2",
             {".36", "73", ".68", "38"},
             {"", "-2.184", ".0289"},
             {"z", "p"}},
            {"equal correlations",
             "IBtn2",
             {".5", "20", ".5", "30"},
             {"", "+.000", ".9999"},
             {"z", "p"}},
            {"empty r reads 0",
             "IBtn2",
             {"", "38", ".36", "73"},
             {"", "-1.821", ".0687"},
             {"z", "p"}},
            {"related",
             "RBtn2",
             kRelatedExample,
             resultTexts(worked::kCorrelationsRelated),
             {"t", "p"}},
            {"related, small N",
             "RBtn2",
             {".955", "5", ".52", ".37"},
             {"2", "+1.776", ".2177"},
             {"t", "p"}},
            {"related, rab and rbc swapped",
             "RBtn2",
             {".20", "103", ".50", ".30"},
             {"100", "-2.890", ".0047"},
             {"t", "p"}},
        },
    // No field is refused for being empty: an empty N reads 0.
    .refusals =
        {
            {"empty N1",
             "IBtn2",
             {".68", "", ".36", "73"},
             "N for each sample must range from 4-9999",
             fld::correlations::n1},
            {"N2 of 3",
             "IBtn2",
             {".68", "38", ".36", "3"},
             "N for each sample must range from 4-9999",
             fld::correlations::n2},
            {"r of 1",
             "IBtn2",
             {"1", "38", ".36", "73"},
             "r for each sample must range from -.9999 to +.9999",
             fld::correlations::r1},
            {"related, N of 3",
             "RBtn2",
             {".50", "3", ".20", ".30"},
             "N must range from 4-9999",
             fld::correlations::n1},
            {"related, rac beyond 1",
             "RBtn2",
             {".50", "103", ".20", "-1.5"},
             "Correlation must range from -1.00 thru +1.00",
             fld::correlations::n2},
        },
};
}  // namespace

// PageTest runs the shared checks from kCorrelations: variants, Calculate, refusals, Clear and a
// change of tab. This class adds only the focus order check.
class CorrelationsPageTest : public PageTest {
    Q_OBJECT
public:
    // The description is handed over whole; every shared check reads its controls and expected
    // texts from it.
    CorrelationsPageTest() : PageTest(kCorrelations) {}

private slots:
    // This check needs the page's fields by name, so it is declared here rather than taken from
    // PageTest.
    void focusOrder();
};

// The first field of the page comes last.
void CorrelationsPageTest::focusOrder() {
    // Four Tab presses from n1 give five names, the start included: after n2, focus wraps back to
    // r1, the page's first field, and only then reaches Calculate.
    QCOMPARE(tabbingFrom(fld::correlations::n1, 4),
             (QStringList{qName(fld::correlations::n1), qName(fld::correlations::r2),
                          qName(fld::correlations::n2), qName(fld::correlations::r1), "CalcBtn2"}));
}

// runPageTest builds the application and runs the slots of CorrelationsPageTest together with
// those inherited from PageTest.
int main(int argc, char** argv) { return runPageTest<CorrelationsPageTest>(argc, argv); }

#include "CorrelationsPageTest.moc"
