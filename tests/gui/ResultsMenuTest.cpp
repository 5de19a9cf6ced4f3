// The Results menu and the Details window as the main window drives them:
// the items are enabled only while the current page shows a result, the one
// Details window follows the current page, Copy Report copies the report
// line, and the two shortcuts act from an entry field without taking the
// result away.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <functional>

#include "DetailsWnd.h"
#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "MenuBar1.h"

namespace {

RecordingFeedback*& feedback = testFeedback();

// The worked examples (WorkedExamples.h) of the first variant of two pages,
// with the report lines of their details.
const std::string_view kMeansFields[] = {fld::means::m1, fld::means::sd1, fld::means::n1,
                                         fld::means::m2, fld::means::sd2, fld::means::n2};
const QStringList kMeansExample = entryTexts(kMeansFields, worked::kMeansIndependent);
const QString kMeansReport = qText(worked::kMeansIndependent.report);
const QString kMeansP = qText(worked::kMeansIndependent.page.p);

const std::string_view kVariancesFields[] = {fld::variances::var1, fld::variances::n1,
                                             fld::variances::var2, fld::variances::n2};
const QStringList kVariancesExample = entryTexts(kVariancesFields, worked::kVariancesIndependent);
const QString kVariancesReport = qText(worked::kVariancesIndependent.report);

MenuBar1* bar() { return MenuBar1::instance(); }

bool itemsEnabled() {
    const bool details = bar()->ResultsDetails->isEnabled();
    if (details != bar()->ResultsCopyReport->isEnabled()) qWarning("the two items disagree");
    return details && bar()->ResultsCopyReport->isEnabled();
}

void calculateMeans() {
    enterAll(kMeansFields, kMeansExample);
    press("CalcBtn");
}

DetailsWnd* openDetails() {
    if (!ControlWnd::instance()->detailsWindow()) {
        // The item is enabled only beside a result: the first window opens
        // on one, which is then taken away again.
        ControlWnd::instance()->TabPanel1->setCurrentIndex(0);
        calculateMeans();
        bar()->ResultsDetails->trigger();
        press("ClearBtn");
    }
    bar()->ResultsDetails->trigger();
    return ControlWnd::instance()->detailsWindow();
}

// Whether the window says, in its one line, that the page shows no result.
bool showsNoResult(DetailsWnd* w) {
    auto* line = w->findChild<QLabel*>(QStringLiteral("noResultLabel"));
    return line && line->text() == DetailsWnd::noResultText() && w->reportText().isEmpty();
}

int visibleDetailsWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<DetailsWnd*>(w) && w->isVisible()) ++n;
    return n;
}

}  // namespace

class ResultsMenuTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void copyReportPutsTheReportLineOnTheClipboard();
    void itemsAndWindowFollowWhatThePageShows_data();
    void itemsAndWindowFollowWhatThePageShows();
    void windowFollowsTheCurrentPage();
    void detailsShowsTheOneWindowAndBringsItForward();
    void shortcutsActFromAnEntryField();
    void copyReportCopiesTheEquivalenceClause();
};

void ResultsMenuTest::init() {
    ControlWnd* w = mainWindowOn(0);
    press("ClearBtn");
    QVERIFY(QTest::qWaitForWindowActive(w));
    feedback->reset();
}

// Before the window was ever opened: the report is computed all the same,
// and the result stays on show.
void ResultsMenuTest::copyReportPutsTheReportLineOnTheClipboard() {
    QVERIFY(!itemsEnabled());
    calculateMeans();
    QVERIFY(itemsEnabled());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    bar()->ResultsCopyReport->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kMeansReport);
    QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
    QCOMPARE(visibleDetailsWindows(), 0);
    QCOMPARE(textOf("pfld"), kMeansP);
    QVERIFY(itemsEnabled());
    QCOMPARE(feedback->beeps, 0);
}

// Each way in which the result leaves the page disables the items and
// turns the window to its no-result line; Calculate brings both back.
void ResultsMenuTest::itemsAndWindowFollowWhatThePageShows_data() {
    QTest::addColumn<std::function<void()>>("takeAway");
    QTest::newRow("typed key") << std::function<void()>([] { typeInto(fld::means::m1, "1"); });
    QTest::newRow("arrow key") << std::function<void()>([] {
        control(fld::means::sd1)->setFocus();
        QTest::keyClick(control(fld::means::sd1), Qt::Key_Left);
    });
    QTest::newRow("Edit menu paste") << std::function<void()>([] {
        QApplication::clipboard()->setText(QStringLiteral("7"));
        control(fld::means::n2)->setFocus();
        bar()->updateEditItems();
        bar()->EditPaste->trigger();
    });
    QTest::newRow("variant change") << std::function<void()>([] { press("RBtn"); });
    QTest::newRow("Clear") << std::function<void()>([] { press("ClearBtn"); });
    // Entries changed behind the page (no edit of the user's) and refused:
    // the result on show no longer belongs to them.
    QTest::newRow("refusal") << std::function<void()>([] {
        control<QLineEdit>(fld::means::sd1)->setText(QString());
        press("CalcBtn");
        if (feedback->messages.size() != 1) qWarning("no refusal");
    });
    QTest::newRow("tab change") << std::function<void()>(
        [] { ControlWnd::instance()->TabPanel1->setCurrentIndex(1); });
}

void ResultsMenuTest::itemsAndWindowFollowWhatThePageShows() {
    QFETCH(std::function<void()>, takeAway);
    DetailsWnd* details = openDetails();
    QVERIFY(details);
    ControlWnd::instance()->bringToFront();
    QVERIFY(showsNoResult(details));
    QVERIFY(!itemsEnabled());

    calculateMeans();
    QVERIFY(itemsEnabled());
    QCOMPARE(details->reportText(), kMeansReport);

    takeAway();
    QVERIFY(!itemsEnabled());
    QVERIFY(showsNoResult(details));

    // Calculate again, on the Means page in its first variant.
    ControlWnd::instance()->TabPanel1->setCurrentIndex(0);
    press("ClearBtn");
    calculateMeans();
    QVERIFY(itemsEnabled());
    QCOMPARE(details->reportText(), kMeansReport);
}

void ResultsMenuTest::windowFollowsTheCurrentPage() {
    calculateMeans();
    DetailsWnd* details = openDetails();
    QVERIFY(details);
    QCOMPARE(details->reportText(), kMeansReport);

    // The Variances page: no result until its own Calculate.
    QTabWidget* tabs = ControlWnd::instance()->TabPanel1;
    tabs->setCurrentIndex(1);
    QVERIFY(showsNoResult(details));
    QVERIFY(!itemsEnabled());
    enterAll(kVariancesFields, kVariancesExample);
    press("CalcBtn1");
    QVERIFY(itemsEnabled());
    QCOMPARE(details->reportText(), kVariancesReport);
    QVERIFY(details->findChild<QLabel*>(QStringLiteral("headingLabel"))
                ->text()
                .startsWith(QStringLiteral("Variances")));
    bar()->ResultsCopyReport->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kVariancesReport);

    // A key in a field that only empties the result fields (they stay on
    // show) takes the result all the same.
    typeInto(fld::variances::var1, "1");
    QVERIFY(isShown("pfld1") && textOf("pfld1").isEmpty());
    QVERIFY(showsNoResult(details));
    QVERIFY(!itemsEnabled());
    press("CalcBtn1");
    QVERIFY(itemsEnabled());
    QVERIFY(!details->reportText().isEmpty());

    // Back on Means, whose result went with the change of tab.
    tabs->setCurrentIndex(0);
    QVERIFY(showsNoResult(details));
    QVERIFY(!itemsEnabled());
}

void ResultsMenuTest::detailsShowsTheOneWindowAndBringsItForward() {
    calculateMeans();
    DetailsWnd* first = openDetails();
    QVERIFY(QTest::qWaitForWindowActive(first));
    QCOMPARE(first->windowTitle(), QStringLiteral("Brevant Details"));

    // Behind the main window, then minimised: each press brings the same
    // window forward.
    ControlWnd::instance()->bringToFront();
    QVERIFY(QTest::qWaitForWindowActive(ControlWnd::instance()));
    QCOMPARE(openDetails(), first);
    QVERIFY(QTest::qWaitForWindowActive(first));
    first->showMinimized();
    QTRY_VERIFY(first->isMinimized());
    QCOMPARE(openDetails(), first);
    QVERIFY(!first->isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(first));
    QCOMPARE(visibleDetailsWindows(), 1);

    // Esc only hides it; the next press shows the same window again.
    QTest::keyClick(first, Qt::Key_Escape);
    QVERIFY(!first->isVisible());
    QCOMPARE(openDetails(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->reportText(), kMeansReport);
}

// Neither key is one of the field's own: they reach the menu items, and the
// key filter, which takes results away at any key, never sees them.
void ResultsMenuTest::shortcutsActFromAnEntryField() {
    calculateMeans();
    auto* m1 = control<QLineEdit>(fld::means::m1);
    m1->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(m1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), kMeansReport);
    QCOMPARE(m1->text(), kMeansExample[0]);
    QCOMPARE(textOf("pfld"), kMeansP);

    if (DetailsWnd* open = ControlWnd::instance()->detailsWindow()) open->hide();
    QTest::keyClick(m1, Qt::Key_D, Qt::ControlModifier);
    DetailsWnd* details = ControlWnd::instance()->detailsWindow();
    QVERIFY(details && details->isVisible());
    QCOMPARE(details->reportText(), kMeansReport);
    QCOMPARE(m1->text(), kMeansExample[0]);
    QCOMPARE(textOf("pfld"), kMeansP);
    QVERIFY(itemsEnabled());
    QCOMPARE(feedback->beeps, 0);
}

// Bounds set in the Details window extend the report that Copy Report copies
// (Welch's TOST of the worked example against -15 and 15: se = 5.4796,
// t = (-2.33 + 15) / se = 2.31 on 23.46 df, the larger one-sided p).
void ResultsMenuTest::copyReportCopiesTheEquivalenceClause() {
    DetailsWnd* details = openDetails();
    auto* low = details->findChild<QLineEdit*>(QStringLiteral("lowBoundField"));
    auto* high = details->findChild<QLineEdit*>(QStringLiteral("highBoundField"));
    QTest::keyClicks(low, QStringLiteral("-15"));
    QTest::keyClicks(high, QStringLiteral("15"));
    details->close();
    calculateMeans();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    bar()->ResultsCopyReport->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             kMeansReport + QStringLiteral("; equivalence (Welch) t(23.46) = 2.31, p = .015, "
                                           "90% CI [-11.71, 7.05], equivalent within [-15, 15]"));
    low->clear();
    high->clear();
    bar()->ResultsCopyReport->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kMeansReport);
}

BREVANT_GUI_TEST_MAIN(ResultsMenuTest)

#include "ResultsMenuTest.moc"
