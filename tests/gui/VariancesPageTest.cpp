// The Variances page driven as a user drives it: choosing a variant,
// Calculate, refusals, Clear and a change of tab.
#include <QRadioButton>

#include "Module1.h"
#include "PageTestSupport.h"

namespace {
const QStringList kIndependentExample =
    entryTexts(fld::variances::all, worked::kVariancesIndependent);
const QStringList kRelatedExample = entryTexts(fld::variances::all, worked::kVariancesRelated);

// Independent as chosen again and as Clear leaves it.
const PageState kIndependentLayout{
    .captions = {{"ttext1", "F"}, {"rtext2", "N"}},
    .hidden = {"SepLine3", "SepLine4"},
    .limits = {{fld::variances::n2, 4}},
};

const QStringList fp2{"F", "p x 2"};
const QStringList tp{"t", "p"};

const PageDescription kVariances{
    .tab = 1,
    .entries = {fld::variances::var1, fld::variances::n1, fld::variances::var2,
                fld::variances::n2},  // in focus order; in Related n2fld1 holds r
    .results = {"dffld1", "tfld1", "pfld1", "dftext1", "ttext1", "dtail1"},
    .calculate = "CalcBtn1",
    .clear = "ClearBtn1",
    .independent = {.button = "IBtn1",
                    .example = kIndependentExample,
                    .calculated = {.captions = {{"ttext1", "F"}}},
                    .chosen = kIndependentLayout,
                    .names = {{fld::variances::n2, "N, sample 2"}}},
    .related = {.button = "RBtn1",
                .example = kRelatedExample,
                .calculated = {.shown = {"tfld1"}},
                .chosen = {.captions = {{"ttext1", "t"}, {"rtext2", "r"}},
                           .shown = {"SepLine3", "SepLine4"},
                           .limits = {{fld::variances::n2, 6}}},
                .names = {{fld::variances::n2, "Correlation r"}}},
    .atCreation = {.captions = {{"ttext1", "t"}, {"dtail1", "p"}, {"rtext2", "N"}},
                   .hidden = {"dffld1", "tfld1", "pfld1", "dftext1", "ttext1", "dtail1", "SepLine3",
                              "SepLine4"},
                   .limits = {{fld::variances::var1, 9},
                              {fld::variances::n1, 4},
                              {fld::variances::n2, 4}}},
    .cleared = kIndependentLayout,
    .afterTabChange = {.captions = {{"rtext2", "N"}}},
    .firstField = fld::variances::var1,
    .exampleResults = {"dffld1", "tfld1", "pfld1"},
    .enabledByCalculate = {"dffld1", "tfld1", "pfld1", "dftext1", "ttext1"},
    .keptByRefusal = {"dffld1", "tfld1", "pfld1", "dftext1", "ttext1", "dtail1"},
    // Entries var1 n1 var2 n2-or-r; results df statistic p.
    .examples =
        {
            {"independent", "IBtn1", kIndependentExample,
             resultTexts(worked::kVariancesIndependent), fp2},
            {"larger variance second",
             "IBtn1",
             {"35.27", "41", "126.81", "31"},
             {"30,40", "+3.595", ".0002"},
             fp2},
            {"equal variances",
             "IBtn1",
             {"10", "21", "10", "21"},
             {"20,20", "+1.000", ".9999"},
             fp2},
            {"related", "RBtn1", kRelatedExample, resultTexts(worked::kVariancesRelated), tp},
            {"related, negative r",
             "RBtn1",
             {"65.27", "36", "243.61", "-.64"},
             {"34", "+5.366", ".0001"},
             tp},
            {"related, equal variances",
             "RBtn1",
             {"10", "20", "10", ".5"},
             {"18", "+.000", ".9999"},
             tp},
        },
    .refusals =
        {
            {"no first variance",
             "IBtn1",
             {"", "41", "35.27", "31"},
             "Please enter the variance of the 1st sample",
             fld::variances::var1},
            {"N2 of 1",
             "IBtn1",
             {"126.81", "41", "35.27", "1"},
             "N for each sample must range from 2-9999",
             fld::variances::n2},
            {"related, no N",
             "RBtn1",
             {"65.27", "", "243.61", ".64"},
             "Please enter the sample size",
             fld::variances::n1},
            {"related, r beyond 1",
             "RBtn1",
             {"65.27", "36", "243.61", "1.5"},
             "Correlation must range from -1.00 thru +1.00",
             fld::variances::n2},
        },
};
}  // namespace

class VariancesPageTest : public PageTest {
    Q_OBJECT
public:
    VariancesPageTest() : PageTest(kVariances) {}

protected:
    void checkMoreAtCreation() override { QVERIFY(!control<QRadioButton>("RBtn1")->isChecked()); }
    void afterRelatedChosen() override {
        QCOMPARE(Module1::dirty, QStringLiteral("y"));  // a variant change leaves it
    }

private slots:
    void shorterLimitKeepsALongerEntry();
    void focusOrder();
};

// An r typed under Related stays whole as the second N of Independent,
// whose limit is shorter. It is edited in place: the caret stays where the
// edit was and Undo still knows the text before. It never grows, and the
// limit of an N holds again once it is short enough.
void VariancesPageTest::shorterLimitKeepsALongerEntry() {
    auto* n2 = control<QLineEdit>(fld::variances::n2);
    press("RBtn1");
    typeInto(fld::variances::n2, ".12345");
    press("IBtn1");
    QCOMPARE(n2->text(), QStringLiteral(".12345"));
    QVERIFY(n2->isUndoAvailable());
    typeInto(fld::variances::n2, "6");  // nothing more goes in, and no beep
    QCOMPARE(n2->text(), QStringLiteral(".12345"));
    QCOMPARE(feedback.beeps, 0);

    n2->setCursorPosition(3);
    QTest::keyClick(n2, Qt::Key_Backspace);
    QCOMPARE(n2->text(), QStringLiteral(".1345"));
    QCOMPARE(n2->cursorPosition(), 2);
    QTest::keyClick(n2, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(n2->text(), QStringLiteral(".12345"));

    n2->end(false);
    for (int i = 0; i < 3; ++i) QTest::keyClick(n2, Qt::Key_Backspace);
    typeInto(fld::variances::n2, "45");  // the limit of an N holds again
    QCOMPARE(n2->text(), QStringLiteral(".124"));
}

void VariancesPageTest::focusOrder() {
    QCOMPARE(tabbingFrom(fld::variances::var1, 4),
             (QStringList{qName(fld::variances::var1), qName(fld::variances::n1),
                          qName(fld::variances::var2), qName(fld::variances::n2), "CalcBtn1"}));
}

int main(int argc, char** argv) { return runPageTest<VariancesPageTest>(argc, argv); }

#include "VariancesPageTest.moc"
