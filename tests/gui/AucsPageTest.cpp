// The AUCs page driven as a user drives it: choosing a variant, Calculate,
// refusals, Clear and a change of tab.
#include "PageTestSupport.h"

namespace {
const QStringList kIndependentExample = entryTexts(fld::aucs::all, worked::kAucsIndependent);
const QStringList kRelatedExample = entryTexts(fld::aucs::all, worked::kAucsRelated);
const QStringList zp{"z", "p"};

// Independent: r, its caption and its separator hidden.
const PageState kIndependentLayout{.hidden = {fld::aucs::r, "rtext5", "SepLine9"}};

const PageDescription kAucs{
    .tab = 5,
    .entries = {fld::aucs::auc1, fld::aucs::se1, fld::aucs::auc2, fld::aucs::se2,
                fld::aucs::r},  // sample 1, sample 2, r of Related
    .results = {"dffld5", "tfld5", "pfld5", "dftext5", "ttext5", "dtail5"},
    .calculate = "CalcBtn5",
    .clear = "ClearBtn5",
    .independent = {.button = "IBtn5",
                    .example = kIndependentExample,
                    .calculated = {.shown = {"tfld5"}},
                    .chosen = kIndependentLayout},
    .related = {.button = "RBtn5",
                .example = kRelatedExample,
                .calculated = {.shown = {"tfld5"}},
                .chosen = {.shown = {fld::aucs::r, "rtext5", "SepLine9"}}},
    .atCreation = {.captions = {{"ttext5", "z"}},
                   .hidden = {"dffld5", "tfld5", "pfld5", "dftext5", "ttext5", "dtail5",
                              fld::aucs::r, "rtext5", "SepLine9"},
                   .limits = {{fld::aucs::se1, 9},
                              {fld::aucs::se2, 4},
                              {fld::aucs::r, 6}}},  // sefld2 not 9 as sefld1
    .cleared = kIndependentLayout,
    .afterTabChange = kIndependentLayout,
    .firstField = fld::aucs::auc1,
    .exampleResults = {"tfld5", "pfld5"},
    .enabledByCalculate = {"tfld5", "pfld5", "ttext5"},
    .keptByRefusal = {"tfld5", "pfld5"},
    // Entries A1 SE1 A2 SE2 r; results z p.
    .examples =
        {
            {"independent", "IBtn5", kIndependentExample,
             resultTexts(worked::kAucsIndependent).mid(1), zp},
            {"samples swapped",
             "IBtn5",
             {".9382", ".026", ".8945", ".03", ""},
             {"+1.101", ".2710"},
             zp},
            {"related", "RBtn5", kRelatedExample, resultTexts(worked::kAucsRelated).mid(1), zp},
            {"related, negative r",
             "RBtn5",
             {".8945", ".03", ".9382", ".026", "-.40"},
             {"-.932", ".3515"},
             zp},
        },
    .refusals =
        {
            {"no first AUC",
             "IBtn5",
             {"", ".03", ".9382", ".026", ""},
             "Please enter the AUC of the 1st sample",
             fld::aucs::auc1},
            {"error before area",
             "IBtn5",
             {"1", ".00009", ".9382", ".026", ""},
             "SE for each sample must > 0.0001",
             fld::aucs::se1},
            {"AUC of 0",
             "IBtn5",
             {".8945", ".03", "0", ".026", ""},
             "AUC for each sample must range from .0001 to .9999",
             fld::aucs::auc2},
            {"related, r of 0",
             "RBtn5",
             {".8945", ".03", ".9382", ".026", "0"},
             "Absolute value of correlation must range from .0001 to .9999",
             fld::aucs::r},
        },
};
}  // namespace

// Every change of variant empties r: typed in Related, it is gone after the
// way back to Independent (the areas and errors stay), and Related again
// finds it empty.
class AucsPageTest : public PageTest {
    Q_OBJECT
public:
    AucsPageTest() : PageTest(kAucs) {}

protected:
    void afterRelatedChosen() override { typeInto(fld::aucs::r, ".40"); }
    void afterIndependentChosenAgain() override {
        QVERIFY(textOf(fld::aucs::r).isEmpty());
        press("RBtn5");
        QVERIFY(textOf(fld::aucs::r).isEmpty());
        press("CalcBtn5");
        QCOMPARE(feedback.messages, QStringList{"Please enter the correlation between AUCs"});
        QCOMPARE(QApplication::focusWidget(), control(fld::aucs::r));
    }
};

int main(int argc, char** argv) { return runPageTest<AucsPageTest>(argc, argv); }

#include "AucsPageTest.moc"
