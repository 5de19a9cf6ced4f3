// The Plan window: its figures are brevant-calc plan's for every variant,
// its fields are prefilled from the page, a refusal is named in words under
// its field, the curve crosses the target at the solved N, and Results >
// Plan... opens one window that follows the current page.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTabWidget>

#include "FigurePictures.h"
#include "GuiTestSupport.h"
#include "MenuBar1.h"
#include "PlanState.h"
#include "PlanWnd.h"

using brevant::plan::Mode;

namespace {

RecordingFeedback* feedback = nullptr;

struct Case {
    const char* test;
    const char* variant;
    const char* mode;  // brevant-calc's word
    std::vector<std::pair<const char*, const char*>> options;
};

// One case a variant, across the three modes.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"means", "independent", "n", {{"d", "0.5"}}},
        {"means",
         "related",
         "power",
         {{"m1", "10"}, {"sd1", "4"}, {"m2", "9"}, {"sd2", "5"}, {"r", ".6"}, {"n", "40"}}},
        {"means", "sample-population", "effect", {{"n", "30"}}},
        {"variances", "independent", "n", {{"var1", "2"}, {"var2", "1"}}},
        {"variances", "related", "power", {{"var1", "2"}, {"var2", "1"}, {"r", ".5"}, {"n", "40"}}},
        {"correlations", "independent", "effect", {{"r2", ".3"}, {"n1", "100"}, {"n2", "100"}}},
        {"correlations", "related", "n", {{"rab", ".5"}, {"rbc", ".3"}, {"rac", ".4"}}},
        {"proportions",
         "independent",
         "power",
         {{"p1", ".6"}, {"p2", ".4"}, {"n1", "50"}, {"n2", "50"}}},
        {"proportions", "observed-expected", "n", {{"observed", ".6"}, {"expected", ".5"}}},
        {"alphas",
         "independent",
         "power",
         {{"a1", ".8"}, {"a2", ".7"}, {"n1", "100"}, {"n2", "90"}}},
        {"alphas", "related", "effect", {{"a2", ".7"}, {"r", ".5"}, {"n", "100"}}},
        {"aucs", "independent", "n", {{"auc1", ".8"}, {"auc2", ".7"}}},
        {"aucs",
         "related",
         "power",
         {{"auc1", ".8"}, {"auc2", ".7"}, {"r", ".4"}, {"pos", "50"}, {"neg", "60"}}},
    };
    return all;
}

// Types a text into a field of the window, key by key, in place of its text.
void typeText(PlanWnd& w, const std::string& option, const QString& text) {
    QLineEdit* field = w.field(option);
    QVERIFY2(field, option.c_str());
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void chooseMode(PlanWnd& w, Mode mode) {
    const char* names[] = {"modeN", "modePower", "modeEffect"};
    w.findChild<QRadioButton*>(QLatin1String(names[static_cast<int>(mode)]))->click();
}

}  // namespace

class PlanWndTest : public QObject {
    Q_OBJECT
private slots:
    void init() { feedback->reset(); }
    void eachVariantAsBrevantCalcPlansIt_data();
    void eachVariantAsBrevantCalcPlansIt();
    void refusalIsWordsUnderItsField();
    void aWindowForAScreenReaderAndAKeyboard();
    void curveCrossesTheTargetAtTheSolvedN();
    void computesOffTheGuiThread();
    void menuOpensOneWindowThatFollowsThePage();
};

void PlanWndTest::eachVariantAsBrevantCalcPlansIt_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < cases().size(); ++i)
        QTest::newRow((std::string(cases()[i].test) + " " + cases()[i].variant).c_str())
            << static_cast<int>(i);
}

// The window is filled as a user would, key by key; what it shows equals the
// lines of brevant-calc plan for the same inputs.
void PlanWndTest::eachVariantAsBrevantCalcPlansIt() {
    QFETCH(int, row);
    const Case& c = cases()[static_cast<std::size_t>(row)];
    PlanState state;
    state.setSynchronous(true);
    state.follow(*brevant::findVariant(c.test, c.variant), brevant::Entries{});
    PlanWnd w(&state);
    chooseMode(w, *brevant::plan::modeFromWord(c.mode));
    // Means: the effect as d, or as the means and SDs.
    const bool parts = !c.options.empty() && std::string(c.options[0].first).starts_with("m");
    if (state.hasAlternatives())
        w.findChild<QRadioButton*>(parts ? QStringLiteral("alternative2")
                                         : QStringLiteral("alternative1"))
            ->click();
    for (const auto& [option, value] : c.options) typeText(w, option, QString::fromLatin1(value));
    QCOMPARE(feedback->beeps, 0);
    QCOMPARE(w.hintText(), QString());

    QStringList args{"plan", c.test, c.variant, "--solve", c.mode};
    for (const auto& [option, value] : c.options)
        args << QStringLiteral("--") + option << QString::fromLatin1(value);
    QProcess cli;
    cli.start(QStringLiteral(BREVANT_CALC_PROGRAM), args);
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
    while (!printed.isEmpty() && printed.last().isEmpty()) printed.removeLast();
    QVERIFY(printed.size() >= 2);
    QCOMPARE(w.resultLines(), printed);
    QCOMPARE(!w.approximateText().isEmpty(),
             brevant::plan::planVariant(*state.variant()).approximate);
    QVERIFY(w.picture()->figure().available);
    // Named for screen readers: every input, the result and the picture.
    for (QWidget* input : w.findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(input) || qobject_cast<QComboBox*>(input))
            QVERIFY2(!input->accessibleName().isEmpty(), qPrintable(input->objectName()));
    QCOMPARE(w.picture()->accessibleName(), QStringLiteral("Power curve"));
    QVERIFY(w.picture()->accessibleDescription().startsWith(QStringLiteral("Power against")));
}

// A refused input is named under its field, with no figure anywhere; a
// missing input is a hint line; a letter beeps and does not go in.
void PlanWndTest::refusalIsWordsUnderItsField() {
    PlanState state;
    state.setSynchronous(true);
    state.follow(*brevant::findVariant("means", "independent"), brevant::Entries{});
    PlanWnd w(&state);
    chooseMode(w, Mode::Power);
    w.findChild<QRadioButton*>(QStringLiteral("alternative1"))->click();
    typeText(w, "d", QStringLiteral(".5"));
    QCOMPARE(w.hintText(), QStringLiteral("Enter N of sample 1 and N of sample 2."));
    QVERIFY(w.resultLines().isEmpty());
    typeText(w, "n1", QStringLiteral("1"));
    typeText(w, "n2", QStringLiteral("20"));
    QCOMPARE(w.refusalText("n1"), QStringLiteral("n1 must range from 2-1000000"));
    QCOMPARE(w.refusalText("n2"), QString());
    QVERIFY(w.resultLines().isEmpty());
    QVERIFY(!w.picture()->figure().available);

    typeText(w, "n1", QStringLiteral("20"));
    QCOMPARE(w.refusalText("n1"), QString());
    // Noncentral t, df 38, ncp 0.5 sqrt(10), integrated over the chi-square
    // by hand: 0.33794 (Cohen 1988, Table 2.3.5: .34).
    QCOMPARE(w.resultLines().value(0), QStringLiteral("power 0.3379"));
    typeText(w, "alpha", QStringLiteral(".7"));
    QCOMPARE(w.refusalText("alpha"), QStringLiteral("alpha must lie between 0 and .5"));
    QVERIFY(w.resultLines().isEmpty());

    QTest::keyClicks(w.field("n2"), QStringLiteral("x"));
    QCOMPARE(feedback->beeps, 1);
    QCOMPARE(w.field("n2")->text(), QStringLiteral("20"));
    QTest::keyClicks(w.field("n2"), QStringLiteral("."));  // a count takes digits only
    QCOMPARE(feedback->beeps, 2);
    // An AltGr character (Ctrl+Alt) types on some systems: it beeps and
    // stays out, in a decimal field as in a count.
    const QString alphaBefore = w.field("alpha")->text();
    QTest::keyClick(w.field("alpha"), '@', Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(w.field("alpha")->text(), alphaBefore);
    QCOMPARE(feedback->beeps, 3);
    QVERIFY(feedback->messages.isEmpty());
}

// Mode n, d .5: n1 64 per group (Cohen 1988, Table 2.4.1). Every point of
// the curve left of the solved N is below the target, every point from it
// on reaches it; the same in the picture, at the solved point's pixel.
// To a screen reader: a window; its result lines read as the result's
// description; a refusal as its field's description; the Tails list by its
// caption. From the keyboard: Shift+F10 opens the picture's menu, and the
// Escape that follows closes the menu alone; the next one the window.
void PlanWndTest::aWindowForAScreenReaderAndAKeyboard() {
    PlanState state;
    state.setSynchronous(true);
    state.follow(*brevant::findVariant("means", "independent"), brevant::Entries{});
    PlanWnd w(&state);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Brevant Plan"));

    w.findChild<QRadioButton*>(QStringLiteral("alternative1"))->click();
    typeText(w, "d", QStringLiteral(".5"));
    QVERIFY(!w.resultLines().isEmpty());
    auto* result = w.findChild<QLabel*>(QStringLiteral("resultLabel"));
    QCOMPARE(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Description),
             w.resultLines().join(QStringLiteral("; ")));

    const QString meaning = w.field("alpha")->accessibleDescription();
    typeText(w, "alpha", QStringLiteral(".7"));
    QCOMPARE(w.field("alpha")->accessibleDescription(),
             QStringLiteral("alpha must lie between 0 and .5"));
    typeText(w, "alpha", QStringLiteral(".05"));
    QCOMPARE(w.field("alpha")->accessibleDescription(), meaning);

    auto* tails = w.findChild<QComboBox*>(QStringLiteral("tailsField"));
    QVERIFY(tails);
    const auto labels = QAccessible::queryAccessibleInterface(tails)->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QVERIFY(labels.front().first->text(QAccessible::Name).startsWith(QStringLiteral("Tails")));

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.picture()->setFocus();
    QTest::keyClick(w.picture(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = w.picture()->contextMenu();
    QVERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QVERIFY(w.isVisible());
    QTest::keyClick(w.picture(), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void PlanWndTest::curveCrossesTheTargetAtTheSolvedN() {
    PlanState state;
    state.setSynchronous(true);
    state.follow(*brevant::findVariant("means", "independent"), brevant::Entries{});
    PlanWnd w(&state);
    typeText(w, "d", QStringLiteral("0.5"));
    QCOMPARE(w.resultLines().value(0), QStringLiteral("n1 64"));
    const brevant::PowerCurveFigure& f = w.picture()->figure();
    QVERIFY(f.available);
    QVERIFY(f.solved);
    QCOMPARE(f.solved->x, 64.0);
    QCOMPARE(f.targetPower, 0.8);
    QVERIFY(f.points.size() > 10);
    for (const auto& p : f.points)
        QVERIFY2(p.x < f.solved->x ? p.y < f.targetPower : p.y >= f.targetPower,
                 qPrintable(QString::number(p.x)));
    QVERIFY(f.points.front().x < 64 && f.points.back().x > 64);
    QVERIFY(w.picture()->accessibleDescription().contains(QStringLiteral("target power .80")));

    // The same, solving the effect: power rises with d, crossing at the solved d.
    chooseMode(w, Mode::Effect);
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("alternativeRow"))->isHidden());  // d is solved
    typeText(w, "n1", QStringLiteral("64"));
    typeText(w, "n2", QStringLiteral("64"));
    const auto& e = w.picture()->figure();
    QVERIFY(e.solved);
    QCOMPARE(w.resultLines().value(0), QStringLiteral("d 0.4991"));
    for (const auto& p : e.points)
        QVERIFY(p.x < e.solved->x - 1e-9 ? p.y < 0.8 : p.y >= 0.8 - 1e-9);
}

// Typing never waits on the computation: the answer comes later, from
// another thread, and an answer to older inputs is dropped.
void PlanWndTest::computesOffTheGuiThread() {
    PlanState state;
    state.follow(*brevant::findVariant("alphas", "independent"), brevant::Entries{});
    PlanWnd w(&state);
    QSignalSpy answered(&state, &PlanState::answered);
    typeText(w, "a1", QStringLiteral(".8"));
    typeText(w, "a2", QStringLiteral(".7"));
    typeText(w, "items1", QStringLiteral("10"));
    typeText(w, "items2", QStringLiteral("12"));
    // Typing answered at once only what needs no computation (the inputs
    // still missing); the computations for the inputs typed since then are
    // running or waiting, and only the last of them is answered.
    QVERIFY(state.busy());
    const auto answeredWhileTyping = answered.count();
    QTRY_VERIFY_WITH_TIMEOUT(!state.busy() && !w.resultLines().isEmpty(), 60000);
    QCOMPARE(answered.count(), answeredWhileTyping + 1);
    // The last inputs' answer, as computed on the spot.
    const auto expected = PlanState::compute(state.query());
    QVERIFY(expected.result);
    QStringList lines;
    for (const auto& line : brevant::plan::planLines(*expected.result))
        lines << QString::fromStdString(line);
    QCOMPARE(w.resultLines(), lines);
    QVERIFY(lines.last().contains(QStringLiteral("items 10 and 12")));

    // Between the end of a computation and the handling of its finished
    // signal the answer is still on its way: the state stays busy until the
    // window shows it.
    state.setText("a1", QStringLiteral(".85"));
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(state.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!state.busy(), 60000);
    const auto later = PlanState::compute(state.query());
    QVERIFY(later.result);
    QCOMPARE(w.resultLines().value(0),
             QString::fromStdString(brevant::plan::planLines(*later.result).front()));
}

// Results > Plan... (Ctrl+Shift+P) opens one window, for the page's chosen
// variant even without a result, prefilled from the page's entries.
void PlanWndTest::menuOpensOneWindowThatFollowsThePage() {
    ControlWnd* main = mainWindowOn(0);
    press("ClearBtn");
    QVERIFY(MenuBar1::instance()->ResultsPlan->isEnabled());
    QCOMPARE(MenuBar1::instance()->ResultsPlan->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    enterAll(std::array<std::string_view, 6>{fld::means::m1, fld::means::sd1, fld::means::n1,
                                             fld::means::m2, fld::means::sd2, fld::means::n2},
             {"105", "10", "21", "100", "20", "11"});
    MenuBar1::instance()->ResultsPlan->trigger();
    MenuBar1::instance()->ResultsPlan->trigger();
    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<PlanWnd*>(top) && top->isVisible()) ++windows;
    QCOMPARE(windows, 1);
    PlanWnd* w = main->planWindow();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Brevant Plan"));
    main->planState()->setSynchronous(true);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("headingLabel"))->text(),
             QStringLiteral("Means, Independent samples"));
    // The means and the pooled SD, sqrt((20 x 100 + 10 x 400) / 30) = 14.1421.
    QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("alternative2"))->isChecked());
    QCOMPARE(w->field("m1")->text(), QStringLiteral("105"));
    QCOMPARE(w->field("sd")->text(), QStringLiteral("14.1421"));
    QCOMPARE(w->field("n1"), nullptr);  // no sizes when solving for them
    chooseMode(*w, Mode::Power);
    QCOMPARE(w->field("n1")->text(), QStringLiteral("21"));
    QCOMPARE(w->field("n2")->text(), QStringLiteral("11"));
    QTRY_VERIFY_WITH_TIMEOUT(!main->planState()->busy(), 60000);

    // The page's variant, without a result; then another page.
    press("SBtn");
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("headingLabel"))->text(),
             QString::fromStdString(brevant::findVariant("means", "sample-population")->heading()));
    main->TabPanel1->setCurrentIndex(2);
    press("RBtn2");
    enterAll(std::array<std::string_view, 4>{fld::correlations::r1, fld::correlations::r2,
                                             fld::correlations::n2, fld::correlations::n1},
             {".5", ".3", ".4", "80"});
    MenuBar1::instance()->ResultsPlan->trigger();
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("headingLabel"))->text(),
             QString::fromStdString(brevant::findVariant("correlations", "related")->heading()));
    QCOMPARE(w->field("rbc")->text(), QStringLiteral(".3"));
    QCOMPARE(w->field("rac")->text(), QStringLiteral(".4"));
    QCOMPARE(w->field("n")->text(), QStringLiteral("80"));  // mode power kept
    QVERIFY(!w->resultLines().isEmpty());
    w->hide();
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    RecordingFeedback recorder;
    feedback = &recorder;
    Feedback::install(&recorder);
    PlanWndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PlanWndTest.moc"
