/*
 * Runs the tests shared by the pages on one PageDescription. Each slot drives the page with press,
 * enterAll and pasteAll, then compares what the page shows against a PageState through checkState.
 * init shows the page, presses Clear and resets the recorded feedback before each test, so each
 * test starts from the independent variant with empty entries. QCOMPARE inside a helper returns
 * only from that helper, so callers wrap helpers in CHECKED to stop the test function too.
 */
#include "PageTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "Module1.h"
#include "TabPage.h"

// Runs a check of several steps and ends the test function at its first failure.
#define CHECKED(call)                           \
    do {                                        \
        call;                                   \
        if (QTest::currentTestFailed()) return; \
    } while (false)

namespace {
// "name: value", so that a failed comparison names the control.
QString named(std::string_view name, const QString& value) {
    return qName(name) + QStringLiteral(": ") + value;
}
QString named(std::string_view name, int value) { return named(name, QString::number(value)); }

QString captionOf(std::string_view label) { return control<QLabel>(label)->text(); }

// One empty string per field; checkResultsHidden passes 3, one for each of the df, statistic and p
// fields.
QStringList emptyTexts(std::size_t count) { return QStringList(qsizetype(count), QString()); }
}  // namespace

// The member feedback is installed for the lifetime of the test object; the destructor installs
// nullptr in its place.
PageTest::PageTest(const PageDescription& page) : page(page) { Feedback::install(&feedback); }

PageTest::~PageTest() { Feedback::install(nullptr); }

// Only the controls named in the state are looked at. Both sides of each comparison go through
// named, so a mismatch names its control, as in "n2text: r" against "n2text: N".
void PageTest::checkState(const PageState& state) {
    for (const auto& [label, text] : state.captions)
        QCOMPARE(named(label, captionOf(label)), named(label, text));
    for (const auto& [box, title] : state.titles)
        QCOMPARE(named(box, control<QGroupBox>(box)->title()), named(box, title));
    for (std::string_view name : state.shown) QVERIFY2(isShown(name), name.data());
    for (std::string_view name : state.hidden) QVERIFY2(!isShown(name), name.data());
    for (std::string_view field : state.empty) QVERIFY2(textOf(field).isEmpty(), field.data());
    for (const auto& [field, limit] : state.limits)
        QCOMPARE(named(field, TabPage::characterLimit(control<QLineEdit>(field))),
                 named(field, limit));
    // An empty toolTips list means tooltips are not checked. Otherwise the tooltips of all the
    // entry fields, in the page.entries order, are compared as one list.
    if (!state.toolTips.isEmpty()) {
        QStringList tips;
        for (std::string_view field : page.entries) tips << control(field)->toolTip();
        QCOMPARE(tips, state.toolTips);
    }
}

void PageTest::checkNames(const NamedTexts& names) {
    for (const auto& [field, name] : names)
        QCOMPARE(named(field, control(field)->accessibleName()), named(field, name));
}

QStringList PageTest::resultTexts() const { return textsOf(page.results.fields()); }

// Hidden is not enough here: the three result fields must also be empty.
void PageTest::checkResultsHidden() {
    for (const char* name : page.results.all()) QVERIFY2(!isShown(name), name);
    QCOMPARE(resultTexts(), emptyTexts(3));
}

// The entries, results and variant as at start, with the given state.
void PageTest::checkClearedToIndependent(const PageState& state) {
    QCOMPARE(textsOf(page.entries), emptyTexts(page.entries.size()));
    CHECKED(checkResultsHidden());
    QVERIFY(control<QRadioButton>(page.independent.button)->isChecked());
    CHECKED(checkState(state));
    QCOMPARE(Module1::btn, 1);
    QCOMPARE(Module1::dirty, QStringLiteral("n"));
    QCOMPARE(QApplication::focusWidget(), control(page.firstField));
}

// As created, before the page is first chosen (a page not on show is built
// when first read).
void PageTest::initTestCase() {
    // Reading the page builds it without choosing it. The radio-button check and the result checks
    // then see the page as it was constructed.
    mainWindowOn(0)->page(page.tab);
    QVERIFY(control<QRadioButton>(page.independent.button)->isChecked());
    // Before any Calculate, every result control and caption must be disabled.
    for (const char* name : page.results.all()) QVERIFY2(!control(name)->isEnabled(), name);
    CHECKED(checkState(page.atCreation));
    // Runs only when checkState has not failed, because CHECKED returns first.
    checkMoreAtCreation();
}

void PageTest::init() {
    mainWindowOn(page.tab);
    // Clear before every test, so one test's variant, entries and results never carry into the
    // next.
    press(page.clear);
    // Messages and beeps are counted per test; refusalKeepsResults expects exactly one message.
    feedback.reset();
}

void PageTest::variantChangeAdaptsThePageAndKeepsEntries() {
    const QStringList& example = page.independent.example;
    enterAll(page.entries, example);
    press(page.calculate);
    CHECKED(checkState(page.independent.calculated));

    press(page.related.button);
    // Module1::btn follows the chosen variant: 1 for the independent variant, 2 for the related
    // one.
    QCOMPARE(Module1::btn, 2);
    CHECKED(checkState(page.related.chosen));
    CHECKED(checkNames(page.related.names));
    CHECKED(checkResultsHidden());
    // Changing the variant hides the results, but the typed entries stay as they were.
    QCOMPARE(textsOf(page.entries), example);
    CHECKED(afterRelatedChosen());

    press(page.independent.button);
    QCOMPARE(Module1::btn, 1);
    CHECKED(checkState(page.independent.chosen));
    CHECKED(checkNames(page.independent.names));
    QCOMPARE(textsOf(page.entries), example);
    afterIndependentChosenAgain();
}

void PageTest::calculates_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("captions");
    // One data row per PageExample. The variant column holds the name of the radio button that the
    // test presses.
    for (const PageExample& e : page.examples)
        QTest::newRow(e.row) << QString::fromLatin1(e.variant) << e.entries << e.results
                             << e.captions;
}

void PageTest::calculates() {
    QFETCH(QString, variant);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, results);
    QFETCH(QStringList, captions);
    const ResultControls& r = page.results;
    press(variant.toLatin1().constData());
    enterAll(page.entries, entries);
    QTest::mouseClick(control<QPushButton>(page.calculate), Qt::LeftButton);

    QVERIFY(feedback.messages.isEmpty());
    QCOMPARE(textsOf(page.exampleResults), results);
    QCOMPARE((QStringList{captionOf(r.statisticCaption), captionOf(r.pCaption)}), captions);
    for (const char* name : {r.statistic, r.statisticCaption, r.p, r.pCaption})
        QVERIFY2(isShown(name), name);
    // The df and its caption are shown when the example gives a df.
    QString df;
    // Looks up the df field's position among exampleResults and takes the expected text at that
    // position. With Means' {"dffld","tfld","pfld"} and results {"19996","+7070.714",".0001"}, df
    // is "19996", so the df field and its caption must be shown. If the page has no df field, df
    // stays empty and both must be hidden.
    for (std::size_t i = 0; i < page.exampleResults.size(); ++i)
        if (qstrcmp(page.exampleResults[i], r.df) == 0) df = results.value(qsizetype(i));
    QCOMPARE(isShown(r.df), !df.isEmpty());
    QCOMPARE(isShown(r.dfCaption), !df.isEmpty());
    for (const char* name : page.enabledByCalculate) QVERIFY2(control(name)->isEnabled(), name);
    // The p caption is shown but, unlike the other result controls, is not enabled.
    QVERIFY(!control(r.pCaption)->isEnabled());  // only shown
    QCOMPARE(Module1::dirty, QStringLiteral("y"));
}

void PageTest::refusalKeepsResults_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    for (const PageRefusal& e : page.refusals)
        QTest::newRow(e.row) << QString::fromLatin1(e.variant) << e.entries << e.message
                             << qName(e.focus);
}

void PageTest::refusalKeepsResults() {
    QFETCH(QString, variant);
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    press(variant.toLatin1().constData());
    // Only the independent button gets the independent example; any other variant, such as Means'
    // SBtn, gets the related example. Calculate on it leaves results on show for the refusal to
    // keep.
    enterAll(page.entries, variant == QLatin1String(page.independent.button)
                               ? page.independent.example
                               : page.related.example);
    press(page.calculate);
    const QStringList shownBefore = resultTexts();

    pasteAll(page.entries, entries);  // no key press, so the results stay
    QTest::mouseClick(control<QPushButton>(page.calculate), Qt::LeftButton);
    // Exactly one message. Focus then moves to the field the message is about.
    QCOMPARE(feedback.messages, QStringList{message});
    QCOMPARE(QApplication::focusWidget(), control(focus.toLatin1().constData()));
    // The refused Calculate leaves the earlier results unchanged.
    QCOMPARE(resultTexts(), shownBefore);
    for (const char* name : page.keptByRefusal) QVERIFY2(isShown(name), name);
    QCOMPARE(Module1::dirty, QStringLiteral("y"));
}

void PageTest::clearRestoresIndependent() {
    press(page.related.button);
    enterAll(page.entries, page.related.example);
    press(page.calculate);
    // Calculates in the related variant first, so Clear has results and a variant to undo.
    CHECKED(checkState(page.related.calculated));

    QTest::mouseClick(control<QPushButton>(page.clear), Qt::LeftButton);
    checkClearedToIndependent(page.cleared);
}

void PageTest::changeOfTabClearsThePage() {
    QTabWidget* tabs = ControlWnd::instance()->TabPanel1;
    press(page.related.button);
    enterAll(page.entries, page.related.example);
    press(page.calculate);

    // With six tabs, tab 5 goes to 0. Returning to page.tab should then show the page cleared and
    // back on the independent variant.
    tabs->setCurrentIndex((page.tab + 1) %
                          tabs->count());  // the next tab, the first after the last
    tabs->setCurrentIndex(page.tab);
    checkClearedToIndependent(page.afterTabChange);
}
