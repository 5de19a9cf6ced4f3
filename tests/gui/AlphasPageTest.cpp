// The Alphas page driven as a user drives it: choosing a variant,
// Calculate, refusals, Clear and a change of tab.
#include "PageTestSupport.h"

namespace {
const QStringList kIndependentExample = entryTexts(fld::alphas::all, worked::kAlphasIndependent);
// The help text's first related example; the worked one (.82 and .89) is a row
// of the examples below.
const QStringList kRelatedExample{".80", "100", ".72", ".50"};

// Independent as chosen again and as Clear leaves it.
const PageState kIndependentLayout{
    .captions = {{"ttext4", "F"}, {"n4text2", "N"}},
    .hidden = {"SepLine7", "SepLine8"},
    .limits = {{fld::alphas::n2, 4}},
};

// The caption of p stays a plain "p", also over a doubled probability.
const QStringList Fp{"F", "p"};
const QStringList tp{"t", "p"};

const PageDescription kAlphas{
    .tab = 4,
    .entries = {fld::alphas::a1, fld::alphas::n1, fld::alphas::a2,
                fld::alphas::n2},  // in layout order; in Related n4fld2 holds r
    .results = {"dffld4", "tfld4", "pfld4", "dftext4", "ttext4", "dtail4"},
    .calculate = "CalcBtn4",
    .clear = "ClearBtn4",
    .independent = {.button = "IBtn4",
                    .example = kIndependentExample,
                    .calculated = {.shown = {"tfld4"}},
                    .chosen = kIndependentLayout,
                    .names = {{fld::alphas::n2, "N, test 2"}}},
    .related = {.button = "RBtn4",
                .example = kRelatedExample,
                .calculated = {.shown = {"tfld4"}},
                .chosen = {.captions = {{"ttext4", "t"}, {"n4text2", "r"}},
                           .shown = {fld::alphas::n2, "n4text2", "SepLine7", "SepLine8"},
                           .limits = {{fld::alphas::n2, 6}}},
                .names = {{fld::alphas::n2, "Correlation r between the tests"}}},
    .atCreation = {.captions = {{"ttext4", "F"}, {"dtail4", "p"}, {"n4text2", "N"}},
                   .hidden = {"dffld4", "tfld4", "pfld4", "dftext4", "ttext4", "dtail4", "SepLine7",
                              "SepLine8"},
                   .limits = {{fld::alphas::a1, 9}, {fld::alphas::n2, 4}}},
    .cleared = kIndependentLayout,
    .afterTabChange = {.captions = {{"n4text2", "N"}}},
    .firstField = fld::alphas::a1,
    .exampleResults = {"dffld4", "tfld4", "pfld4"},
    .enabledByCalculate = {"dffld4", "tfld4", "pfld4", "dftext4", "ttext4"},
    .keptByRefusal = {"dffld4", "tfld4", "pfld4", "dftext4", "ttext4", "dtail4"},
    // Entries a1 N1 a2 N2-or-r; results df statistic p.
    .examples =
        {
            {"independent", "IBtn4", kIndependentExample, resultTexts(worked::kAlphasIndependent),
             Fp},
            {"tests in opposite order",
             "IBtn4",
             {".71", "151", ".78", "41"},
             {"40,150", "+1.318", ".2414"},
             Fp},
            {"equal alphas",
             "IBtn4",
             {".78", "41", ".78", "151"},
             {"150,40", "+1.000", ".9999"},
             Fp},
            {"related", "RBtn4", kRelatedExample, {"98", "+1.932", ".0562"}, tp},
            {"related, second alpha larger", "RBtn4",
             entryTexts(fld::alphas::all, worked::kAlphasRelated),
             resultTexts(worked::kAlphasRelated), tp},
            {"related, negative r",
             "RBtn4",
             {".80", "100", ".72", "-.50"},
             {"98", "+1.932", ".0562"},
             tp},
            {"related, N of 2", "RBtn4", {".80", "2", ".72", ".50"}, {"0", "+.000", ".9999"}, tp},
        },
    // The two variants word their alpha messages differently.
    .refusals =
        {
            {"no first alpha",
             "IBtn4",
             {"", "41", ".71", "151"},
             "Please enter the coefficient alpha of the 1st Test",
             fld::alphas::a1},
            {"related, no first alpha",
             "RBtn4",
             {"", "100", ".72", ".50"},
             "Please enter the coefficient alpha of the 1st sample",
             fld::alphas::a1},
            {"alpha of 1",
             "IBtn4",
             {".78", "41", "1", "151"},
             "Coefficient alpha for each test must range from .0001 to .9999",
             fld::alphas::a2},
            {"related, alpha of 1",
             "RBtn4",
             {".80", "100", "1", ".50"},
             "Coefficient alpha for each sample must range from .0001 to .9999",
             fld::alphas::a2},
            {"related, no r",
             "RBtn4",
             {".80", "100", ".72", ""},
             "Please enter the correlation between the two tests",
             fld::alphas::n2},
            {"related, r of 0",
             "RBtn4",
             {".80", "100", ".72", "0"},
             "Absolute value of correlation must range from .0001 to .9999",
             fld::alphas::n2},
        },
};
}  // namespace

class AlphasPageTest : public PageTest {
    Q_OBJECT
public:
    AlphasPageTest() : PageTest(kAlphas) {}

protected:
    void checkMoreAtCreation() override {
        QCOMPARE(control("RBtn4")->parentWidget(), control("typeBox31"));
        QCOMPARE(control(fld::alphas::n1)->parentWidget(), control("GroupBox9"));
        QCOMPARE(control(fld::alphas::n2)->parentWidget(), control("GroupBox10"));
    }

private slots:
    void correlationKeptAsSecondN();
};

// A correlation typed as r stays, whole, as the second N after a switch to
// Independent, where the N check refuses it.
void AlphasPageTest::correlationKeptAsSecondN() {
    press("RBtn4");
    enterAll(kAlphas.entries, {".78", "41", ".71", "-.9999"});
    press("IBtn4");
    QCOMPARE(textOf(fld::alphas::n2), QStringLiteral("-.9999"));
    press("CalcBtn4");
    QCOMPARE(feedback.messages, QStringList{"N for each sample must range from 2-9999"});
    QCOMPARE(QApplication::focusWidget(), control(fld::alphas::n2));
}

int main(int argc, char** argv) { return runPageTest<AlphasPageTest>(argc, argv); }

#include "AlphasPageTest.moc"
