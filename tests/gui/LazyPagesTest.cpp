// The main window builds only the page on show; the others come when first
// shown or read. Each case starts from pages never built, as a user meets
// them: by a keyboard shortcut, by a page read before it was shown, and with
// the Results menu on a page that came later.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>

#include "AlphasPage.h"
#include "AucsPage.h"
#include "CorrelationsPage.h"
#include "DetailsWnd.h"
#include "GuiTestSupport.h"
#include "MenuBar1.h"
#include "MeansPage.h"
#include "Module1.h"
#include "ProportionsPage.h"
#include "TabPage.h"
#include "VariancesPage.h"

class LazyPagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shortcutsReachPagesNeverBuilt();
    void aPageReadBeforeItIsShown();
    void detailsOfAPageBuiltLate();
};

namespace {
QRect inWindow(ControlWnd* w, const char* name) {
    QWidget* widget = w->findChild<QWidget*>(QLatin1String(name));
    if (!widget) return {};
    return QRect(widget->mapTo(w->centralWidget(), QPoint(0, 0)), widget->size());
}
}  // namespace

void LazyPagesTest::initTestCase() {
    ControlWnd* w = ControlWnd::instance();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Otherwise the cases below would not meet a page built late.
    QVERIFY(w->means);
    const std::initializer_list<const TabPage*> later{w->variances, w->correlations, w->proportions,
                                                      w->alphas, w->aucs};
    for (const TabPage* page : later) QVERIFY(!page);
}

void LazyPagesTest::shortcutsReachPagesNeverBuilt() {
    ControlWnd* w = mainWindowOn(0);
    control(fld::means::m1)->setFocus();
    // Ctrl+Shift+Tab from the first page turns to the last one, AUCs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w->TabPanel1->currentIndex(), 5);
    QVERIFY(w->aucs);
    QCOMPARE(QApplication::focusWidget(), control(fld::aucs::auc1));
    QVERIFY(control(fld::aucs::auc1)->isVisible());
    QCOMPARE(inWindow(w, "ClearBtn5"), QRect(411, 438, 80, 30));
    QCOMPARE(inWindow(w, "GroupBox11"), QRect(46, 237, 140, 165));
    QVERIFY(control<QRadioButton>("IBtn5")->isChecked());
    QCOMPARE(Module1::btn, 1);

    // Its key filters know the page is on show: a letter stays out.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x.7"));
    QCOMPARE(control<QLineEdit>(fld::aucs::auc1)->text(), QStringLiteral(".7"));

    // Ctrl+Tab from the last page wraps around to the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w->TabPanel1->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), control(fld::means::m1));
}

void LazyPagesTest::aPageReadBeforeItIsShown() {
    ControlWnd* w = mainWindowOn(0);
    QVERIFY(!w->proportions);
    TabPage* page = w->page(3);  // built now, hidden behind Means
    QVERIFY(page);
    QCOMPARE(page, static_cast<TabPage*>(w->proportions));
    QCOMPARE(page->entryFields().size(), 4);
    QVERIFY(!page->isVisible());
    QCOMPARE(w->TabPanel1->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), control(fld::means::m1));

    w->TabPanel1->setCurrentIndex(3);
    QVERIFY(page->isVisible());
    QCOMPARE(inWindow(w, "RBtn3"), QRect(271, 157, 140, 18));
    QCOMPARE(inWindow(w, fld::proportions::n2.data()), QRect(230, 362, 80, 22));
    QCOMPARE(QApplication::focusWidget(), control(fld::proportions::p1));
    QCOMPARE(w->page(3), page);  // built once
}

void LazyPagesTest::detailsOfAPageBuiltLate() {
    ControlWnd* w = mainWindowOn(0);
    QVERIFY(!w->correlations);
    w->TabPanel1->setCurrentIndex(2);
    // Two independent correlations, Fisher's z by hand:
    // (atanh .36 - atanh .68) / sqrt(1/70 + 1/35) = -2.184, p = .0289.
    const QStringList entries{".36", "73", ".68", "38"};
    enterAll(fld::correlations::all, entries);
    press("CalcBtn2");
    QCOMPARE(textOf("tfld2"), QStringLiteral("-2.184"));
    QVERIFY(MenuBar1::instance()->ResultsDetails->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    DetailsWnd* details = w->detailsWindow();
    QVERIFY(details);
    QVERIFY(details->isVisible());
    auto* heading = details->findChild<QLabel*>(QStringLiteral("headingLabel"));
    QVERIFY(heading);
    QVERIFY2(heading->text().startsWith(QStringLiteral("Correlations")),
             qPrintable(heading->text()));
    auto* table = details->findChild<QTableWidget*>(QStringLiteral("pageTable"));
    QVERIFY(table);
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) cells << table->item(0, c)->text();
    QVERIFY2(cells.contains(QStringLiteral("-2.184")), qPrintable(cells.join(u' ')));
    QVERIFY2(cells.contains(QStringLiteral(".0289")), qPrintable(cells.join(u' ')));
}

BREVANT_GUI_TEST_MAIN(LazyPagesTest)
#include "LazyPagesTest.moc"
