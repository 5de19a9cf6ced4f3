// The Means page driven as a user drives it: choosing a variant, Calculate,
// refusals, Clear and a change of tab, run by the tests that the pages share
// on the two variants that every page has; the third variant, the order of
// the keyboard focus and the accessible names are checked here.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "Module1.h"
#include "PageTestSupport.h"
#include "TabPage.h"

namespace {
namespace means = fld::means;

const QStringList kIndependentExample = entryTexts(fld::means::all, worked::kMeansIndependent);
const QStringList kRelatedExample = entryTexts(fld::means::all, worked::kMeansRelated);
const QStringList tp{"t", "p"};

// Independent as chosen again and as Clear leaves it.
const PageState kIndependentLayout{
    .captions = {{"n2text", "N"}},
    .titles = {{"GroupBox1", "Sample 1"}, {"GroupBox2", "Sample 2"}},
    .shown = {means::sd2, "StaticText6", means::n2, "n2text"},
    .hidden = {"SepLine1", "SepLine2"},
    .limits = {{means::n2, 4}},
};

const PageDescription kMeans{
    .tab = 0,
    .entries = {means::m1, means::sd1, means::n1, means::m2, means::sd2,
                means::n2},  // layout order
    .results = {"dffld", "tfld", "pfld", "dfText", "ttext", "dtail"},
    .calculate = "CalcBtn",
    .clear = "ClearBtn",
    .independent = {.button = "IBtn",
                    .example = kIndependentExample,
                    .calculated = {.shown = {"dffld", "tfld", "pfld", "dfText", "ttext", "dtail"}},
                    .chosen = kIndependentLayout,
                    .names = {{means::n1, "N, sample 1"}, {means::n2, "N, sample 2"}}},
    .related = {.button = "RBtn",
                .example = kRelatedExample,
                .calculated = {.shown = {"dffld", "tfld", "pfld"}},
                .chosen = {.captions = {{"n2text", "r"}},
                           .titles = {{"GroupBox1", "Sample 1"}, {"GroupBox2", "Sample 2"}},
                           .shown = {means::sd2, means::n2, "SepLine2"},
                           .hidden = {"SepLine1"},
                           .limits = {{means::n2, 6}}},
                .names = {{means::n1, "N of pairs"}, {means::n2, "Correlation r"}}},
    .atCreation = {.captions = {{"ttext", "t"}, {"dtail", "p"}, {"n2text", "N"}},
                   .hidden = {"dffld", "tfld", "pfld", "dfText", "ttext", "dtail", "SepLine1",
                              "SepLine2"},
                   .limits = {{means::m1, 9},
                              {means::sd1, 9},
                              {means::n1, 4},
                              {means::m2, 9},
                              {means::sd2, 9},
                              {means::n2, 4}}},
    .cleared = kIndependentLayout,
    .afterTabChange = kIndependentLayout,
    .firstField = means::m1,
    .exampleResults = {"dffld", "tfld", "pfld"},
    .enabledByCalculate = {"dffld", "tfld", "pfld", "dfText", "ttext"},
    .keptByRefusal = {"dffld", "tfld", "pfld", "dfText", "ttext", "dtail"},
    // Entries m1 sd1 n1 m2 sd2 n2-or-r; results df t p.
    .examples =
        {
            {"independent", "IBtn", kIndependentExample, resultTexts(worked::kMeansIndependent),
             tp},
            {"largest N",
             "IBtn",
             {"100", "1", "9999", "0", "1", "9999"},
             {"19996", "+7070.714", ".0001"},
             tp},
            {"related", "RBtn", kRelatedExample, resultTexts(worked::kMeansRelated), tp},
            {"related, r of -1",
             "RBtn",
             {"1", "1", "5", "2", "3", "-1"},
             {"4", "-.559", ".6060"},
             tp},
            {"sample/population", "SBtn", entryTexts(fld::means::all, worked::kMeansSample),
             resultTexts(worked::kMeansSample), tp},
        },
    .refusals =
        {
            {"no first mean",
             "IBtn",
             {"", "13.872", "12", "102.0", "13.995", "14"},
             "Please enter the mean of the 1st sample",
             means::m1},
            {"N2 of 1",
             "IBtn",
             {"5", "1", "2", "3", "1", "1"},
             "N for each sample must range from 2-9999",
             means::n2},
            {"related, no r",
             "RBtn",
             {"93.5", "8.15", "14", "97.14", "9.566", ""},
             "Please enter the correlation between Sample 1 and Sample 2",
             means::n2},
            {"related, r beyond 1",
             "RBtn",
             {"93.5", "8.15", "14", "97.14", "9.566", "1.5"},
             "Correlation must range from -1.00 thru +1.00",
             means::n2},
            {"sample/population, no SD",
             "SBtn",
             {"112.2", "", "10", "110.0", "", ""},
             "Please enter the standard deviation of the sample",
             means::sd1},
        },
};
}  // namespace

class MeansPageTest : public PageTest {
    Q_OBJECT
public:
    MeansPageTest() : PageTest(kMeans) {}

private slots:
    void samplePopulationHidesTheSecondSample();
    void tabOrder();
    void accessibleNames();
};

// Sample/Population compares one sample with a population: the second
// group holds only the population's mean; Clear brings both samples back.
void MeansPageTest::samplePopulationHidesTheSecondSample() {
    enterAll(kMeans.entries, kIndependentExample);
    press("CalcBtn");
    press("SBtn");
    QCOMPARE(Module1::btn, 3);
    QCOMPARE(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("Sample"));
    QCOMPARE(control<QGroupBox>("GroupBox2")->title(), QStringLiteral("Population"));
    for (std::string_view name : {means::sd2, std::string_view("StaticText6"), means::n2,
                                  std::string_view("n2text"), std::string_view("tfld")})
        QVERIFY2(!isShown(name), name.data());
    QCOMPARE(textsOf(kMeans.entries), kIndependentExample);  // kept, only hidden
    QCOMPARE(control(means::m2)->accessibleName(), QStringLiteral("Mean, population"));

    press("ClearBtn");
    QVERIFY(control<QRadioButton>("IBtn")->isChecked());
    QCOMPARE(control<QGroupBox>("GroupBox2")->title(), QStringLiteral("Sample 2"));
    QVERIFY(isShown(means::sd2) && isShown(means::n2));
}

// The order of the keyboard focus through the page, as the design gives it:
// the entry fields, then the buttons, "Sample/Population" last. (Pressing
// Tab passes over the radio buttons that are not chosen: Qt moves among
// them with the arrow keys.)
void MeansPageTest::tabOrder() {
    QStringList expected;
    for (std::string_view field : means::all) expected << qName(field);
    expected << "IBtn"
             << "RBtn"
             << "CalcBtn"
             << "ClearBtn"
             << "SBtn";
    QStringList chain;
    QWidget* w = control(means::m1);
    while (chain.size() < expected.size()) {
        // Qt takes the Tab focus away from the radio buttons not chosen.
        if (w->focusPolicy() != Qt::NoFocus && w->isVisible()) chain << w->objectName();
        w = w->nextInFocusChain();
    }
    QCOMPARE(chain, expected);
    // Pressed by the user, Tab goes the same way through the entry fields.
    QCOMPARE(tabbingFrom(means::m1, 6), expected.mid(0, 7));
}

// The entry fields are named by what they hold in the chosen variant, and
// every entry field, button and result field has a name to speak.
void MeansPageTest::accessibleNames() {
    QCOMPARE(control(means::m1)->accessibleName(), QStringLiteral("Mean, sample 1"));
    for (int page = 0; page < 6; ++page)
        for (QWidget* w : ControlWnd::instance()->page(page)->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                w->objectName().startsWith(QLatin1String("helpBtn")))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
}

int main(int argc, char** argv) { return runPageTest<MeansPageTest>(argc, argv); }

#include "MeansPageTest.moc"
