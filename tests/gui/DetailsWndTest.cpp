// The Details window on its own, driven as its owner drives it: what it shows
// for a result, for no result, the Copy button, the numbers of items of the
// alphas, unavailable blocks, and the same figures as brevant-calc --details.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <optional>
#include <vector>

#include "Details.h"
#include "Variants.h"
#include "../support/ByNumber.h"
#include "DetailsState.h"
#include "DetailsWnd.h"
#include "WindowPlacement.h"
#include "Fields.h"
#include "GuiTestSupport.h"
#include "../support/WorkedExamples.h"

using brevant::Test;
namespace fields = brevant::fields;
namespace variant = brevant::variant;

namespace {

// One worked example (WorkedExamples.h): the entries of the page's fields,
// the same inputs as brevant-calc options, and the report line the window
// must show.
struct Input {
    std::string_view field;
    std::string option;  // "--m1"
    std::string value;
};
struct Example {
    Test test;
    int variant;
    std::string cliWords;  // "means independent"
    std::vector<Input> inputs;
    std::string report;
};

// A worked example with the page's field of each of its options.
Example make(Test test, int variant, const worked::Example& w,
             std::vector<std::pair<std::string_view, const char*>> fieldOptions) {
    Example e{test, variant, w.name(), {}, std::string(w.report)};
    for (const auto& [field, option] : fieldOptions)
        e.inputs.push_back(
            {field, option, std::string(w.text(std::string_view(option).substr(2)))});
    if (e.inputs.size() != w.entries.size())
        qFatal("%s: not every option has a field", e.cliWords.c_str());
    return e;
}

// The help examples of every variant.
const std::vector<Example>& examples() {
    namespace m = fields::means;
    namespace v = fields::variances;
    namespace c = fields::correlations;
    namespace p = fields::proportions;
    namespace a = fields::alphas;
    namespace u = fields::aucs;
    static const std::vector<Example> all{
        make(Test::Means, variant::Independent, worked::kMeansIndependent,
             {{m::m1, "--m1"},
              {m::sd1, "--sd1"},
              {m::n1, "--n1"},
              {m::m2, "--m2"},
              {m::sd2, "--sd2"},
              {m::n2, "--n2"}}),
        make(Test::Means, variant::Related, worked::kMeansRelated,
             {{m::m1, "--m1"},
              {m::sd1, "--sd1"},
              {m::m2, "--m2"},
              {m::sd2, "--sd2"},
              {m::n1, "--n"},
              {m::n2, "--r"}}),
        make(Test::Means, variant::SamplePopulation, worked::kMeansSample,
             {{m::m1, "--mean"}, {m::sd1, "--sd"}, {m::n1, "--n"}, {m::m2, "--pop-mean"}}),
        make(Test::Variances, variant::Independent, worked::kVariancesIndependent,
             {{v::var1, "--var1"}, {v::n1, "--n1"}, {v::var2, "--var2"}, {v::n2, "--n2"}}),
        make(Test::Variances, variant::Related, worked::kVariancesRelated,
             {{v::var1, "--var1"}, {v::var2, "--var2"}, {v::n1, "--n"}, {v::n2, "--r"}}),
        make(Test::Correlations, variant::Independent, worked::kCorrelationsIndependent,
             {{c::r1, "--r1"}, {c::n1, "--n1"}, {c::r2, "--r2"}, {c::n2, "--n2"}}),
        make(Test::Correlations, variant::Related, worked::kCorrelationsRelated,
             {{c::r1, "--rab"}, {c::r2, "--rbc"}, {c::n2, "--rac"}, {c::n1, "--n"}}),
        make(Test::Proportions, variant::Independent, worked::kProportionsIndependent,
             {{p::p1, "--p1"}, {p::n1, "--n1"}, {p::p2, "--p2"}, {p::n2, "--n2"}}),
        make(Test::Proportions, variant::ObservedExpected, worked::kProportionsObserved,
             {{p::p1, "--observed"}, {p::p2, "--expected"}, {p::n1, "--n"}}),
        make(Test::Alphas, variant::Independent, worked::kAlphasIndependent,
             {{a::a1, "--a1"}, {a::n1, "--n1"}, {a::a2, "--a2"}, {a::n2, "--n2"}}),
        make(Test::Alphas, variant::Related, worked::kAlphasRelated,
             {{a::a1, "--a1"}, {a::a2, "--a2"}, {a::n1, "--n"}, {a::n2, "--r"}}),
        make(Test::Aucs, variant::Independent, worked::kAucsIndependent,
             {{u::auc1, "--auc1"}, {u::se1, "--se1"}, {u::auc2, "--auc2"}, {u::se2, "--se2"}}),
        make(Test::Aucs, variant::Related, worked::kAucsRelated,
             {{u::auc1, "--auc1"},
              {u::se1, "--se1"},
              {u::auc2, "--auc2"},
              {u::se2, "--se2"},
              {u::r, "--r"}}),
    };
    return all;
}

brevant::Entries entriesOf(const Example& example) {
    brevant::Entries entries;
    for (const Input& input : example.inputs) entries.set(input.field, input.value);
    return entries;
}

const Example& example(Test test, int variant) {
    for (const Example& e : examples())
        if (e.test == test && e.variant == variant) return e;
    qFatal("no example");
}

QString text(const char* qtName, DetailsWnd& w) {
    auto* label = w.findChild<QLabel*>(QLatin1String(qtName));
    return label ? label->text() : QString();
}

QTableWidget* table(DetailsWnd& w, const QString& block) {
    return w.findChild<QTableWidget*>(QStringLiteral("block_") + block);
}

// A block's table as caption -> cell text.
QMap<QString, QString> cells(QTableWidget* t) {
    QMap<QString, QString> map;
    if (!t) return map;
    for (int c = 0; c < t->columnCount(); ++c)
        map[t->horizontalHeaderItem(c)->text()] = t->item(0, c)->text();
    return map;
}

// The blocks as the window shows them, written back as the detail lines of
// brevant-calc: "<block> <field>=<value> ...", "(<reason>)" after a block
// with missing values, "<block> unavailable: <reason>".
QStringList shownLines(DetailsWnd& w) {
    QStringList lines;
    QLayout* layout = w.findChild<QScrollArea*>()->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        auto* title = qobject_cast<QLabel*>(layout->itemAt(i)->widget());
        if (!title || !title->objectName().startsWith(QStringLiteral("title_"))) continue;
        const QString name = title->objectName().mid(6);
        const QString reason = text(("reason_" + name.toStdString()).c_str(), w);
        QTableWidget* t = table(w, name);
        if (!t) {
            lines << name + QStringLiteral(" unavailable: ") +
                         reason.section(QStringLiteral(": "), 1);
            continue;
        }
        QString line = name;
        auto value = [](QString v) {
            return v == QStringLiteral("\u2014") || v == QStringLiteral("not given")
                       ? QStringLiteral("null")
                       : v;
        };
        for (int c = 0; c < t->columnCount(); ++c) {
            const QStringList names =
                t->horizontalHeaderItem(c)->data(Qt::UserRole).toString().split(' ');
            QString shown = t->item(0, c)->text();
            QStringList values{shown};
            if (names.size() == 2) {
                shown =
                    shown == QStringLiteral("\u2014") ? QStringLiteral("[\u2014, \u2014]") : shown;
                values = shown.mid(1, shown.size() - 2).split(QStringLiteral(", "));
            }
            for (int k = 0; k < names.size(); ++k)
                line += ' ' + names[k] + '=' + value(values.value(k));
        }
        if (!reason.isEmpty())
            line += QStringLiteral(" (") + reason.section(QStringLiteral(": "), 1) + ')';
        lines << line;
    }
    return lines;
}

// The detail lines and the report line of brevant-calc --details, as the
// core writes them.
QStringList coreLines(Test test, int variant, const brevant::Entries& entries,
                      const brevant::DetailOptions& options = {}) {
    const auto outcome = brevant::calculateWithDetails(test, variant, entries, options);
    const brevant::Details& details = std::get<brevant::DetailedResults>(outcome).details;
    QStringList lines;
    for (const brevant::DetailBlock& block : details.blocks)
        lines << QString::fromStdString(brevant::detailLine(block));
    lines << QString::fromStdString(brevant::reportLine(details));
    return lines;
}

// The same, as the window shows them.
QStringList windowLines(DetailsWnd& w) {
    const QString report = w.reportText();
    const QString why = w.reportReason();
    return shownLines(w) << (report.isEmpty()
                                 ? QStringLiteral("report unavailable: ") + why.section(": ", 1)
                                 : QStringLiteral("report ") + report);
}

// The detail and report lines that brevant-calc --details prints for an
// example with these further options.
QStringList printedLines(const Example& e, const QStringList& options) {
    QStringList args = QString::fromStdString(e.cliWords).split(' ');
    for (const Input& input : e.inputs)
        args << QString::fromStdString(input.option) << QString::fromStdString(input.value);
    args << QStringLiteral("--details") << options;
    QProcess cli;
    cli.start(QStringLiteral(BREVANT_CALC_PROGRAM), args);
    if (!cli.waitForFinished(30000) || cli.exitCode() != 0) {
        qWarning("brevant-calc failed: %s", cli.readAllStandardError().constData());
        return {};
    }
    QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
    printed = printed.mid(printed.indexOf(QString()) + 1);  // the lines after the page's
    while (!printed.isEmpty() && printed.last().isEmpty()) printed.removeLast();
    return printed;
}

// The row of equivalence bounds and Bayes factor, set from the keyboard as a
// user sets it.
struct Row {
    QString low, high;
    bool d = false;
    bool bayes = false;
    QString scale;  // empty: as it is
};
void setRow(DetailsWnd& w, const Row& row) {
    auto* low = w.findChild<QLineEdit*>(QStringLiteral("lowBoundField"));
    auto* high = w.findChild<QLineEdit*>(QStringLiteral("highBoundField"));
    auto* kind = w.findChild<QComboBox*>(QStringLiteral("boundsKindBox"));
    auto* bayes = w.findChild<QCheckBox*>(QStringLiteral("bayesBox"));
    auto* scale = w.findChild<QComboBox*>(QStringLiteral("priorScaleBox"));
    low->clear();
    QTest::keyClicks(low, row.low);
    high->clear();
    QTest::keyClicks(high, row.high);
    if (kind->isEnabled() && (kind->currentIndex() == 1) != row.d)
        QTest::keyClick(kind, row.d ? Qt::Key_Down : Qt::Key_Up);
    if (bayes->isEnabled() && bayes->isChecked() != row.bayes)
        QTest::keyClick(bayes, Qt::Key_Space);
    if (!row.scale.isEmpty() && scale->isEnabled()) {
        scale->lineEdit()->clear();
        QTest::keyClicks(scale->lineEdit(), row.scale);
    }
}

}  // namespace

class DetailsWndTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void theWindowItself();
    void showsAResultAtAGlance();
    void eachVariantAsBrevantCalcPrintsIt_data();
    void eachVariantAsBrevantCalcPrintsIt();
    void noResultIsOneLine();
    void copyPutsTheReportOnTheClipboard();
    void alphasItemsRecomputeTheIntervals();
    void unavailableValuesSayWhy();
    void pCaptionAsThePageShowsIt();
    void aWindowBesideTheMainWindow();
    void evidenceAsBrevantCalcPrintsIt_data();
    void evidenceAsBrevantCalcPrintsIt();
    void equivalenceAndBayesFactorAtAGlance();
    void anUnreadableTextShowsItsMessage();
    void theEvidenceRowFollowsTheVariant();
    void boundsScaleAndReportForAScreenReader();

private:
    DetailsWnd* w = nullptr;
    RecordingFeedback* feedback = nullptr;
};

void DetailsWndTest::init() {
    delete w;
    w = new DetailsWnd;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    feedback = static_cast<RecordingFeedback*>(&Feedback::current());
    feedback->reset();
}

void DetailsWndTest::theWindowItself() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Brevant Details"));
    QCOMPARE(w->size(), QSize(560, 520));
    QVERIFY(w->isWindow() && !w->isModal());
    w->resize(700, 640);  // resizable
    QCOMPARE(w->size(), QSize(700, 640));
    for (const char* name : {"reportField", "copyButton", "items1Field", "items2Field"})
        QVERIFY2(!w->findChild<QWidget*>(QLatin1String(name))->accessibleName().isEmpty(), name);

    // Every part is reached with Tab, in reading order.
    const Example& e = example(Test::Alphas, variant::Independent);
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->findChild<QWidget*>(QStringLiteral("items1Field"))->setFocus();
    QStringList reached{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 15; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // (no d bounds, no Bayes factor for the alphas: those are skipped)
    QCOMPARE(reached,
             (QStringList{"items1Field", "items2Field", "lowBoundField", "highBoundField",
                          "pageTable", "exactPTable", "block_exact", "block_a1", "block_a2",
                          "block_difference", "block_ratio", "distributionPicture",
                          "intervalsPicture", "reportField", "copyButton", "items1Field"}));
    for (const char* block : {"exact", "a1"})
        QVERIFY(!table(*w, QLatin1String(block))->accessibleName().isEmpty());

    // The text follows the font: a larger font, larger tables.
    const QSize before = table(*w, "a1")->size();
    QFont larger = w->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    w->setFont(larger);
    QVERIFY(table(*w, "a1")->height() > before.height() * 3 / 2);
    QVERIFY(table(*w, "a1")->width() > before.width() * 3 / 2);

    // Esc closes (hides) it; the owner keeps it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void DetailsWndTest::showsAResultAtAGlance() {
    const Example& e = example(Test::Means, variant::Independent);
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    const worked::PageTexts& page = worked::kMeansIndependent.page;
    const auto q = [](std::string_view t) { return QString::fromUtf8(t.data(), t.size()); };

    QCOMPARE(text("headingLabel", *w), QStringLiteral("Means, Independent samples"));
    QCOMPARE(text("inputsLabel", *w),
             QStringLiteral("Inputs as read: Mean, sample 1 = 99.67, Standard deviation, "
                            "sample 1 = 13.872, N, sample 1 = 12, Mean, sample 2 = 102, "
                            "Standard deviation, sample 2 = 13.995, N, sample 2 = 14"));
    QCOMPARE(
        cells(w->findChild<QTableWidget*>(QStringLiteral("pageTable"))),
        (QMap<QString, QString>{{"df", q(page.df)}, {"t", q(page.statistic)}, {"p", q(page.p)}}));
    QCOMPARE(
        cells(w->findChild<QTableWidget*>(QStringLiteral("exactPTable"))),
        (QMap<QString, QString>{
            {"two-sided", ".6747"}, {"mean 1 > mean 2", ".6627"}, {"mean 1 < mean 2", ".3373"}}));
    QCOMPARE(cells(table(*w, "cohens_d")),
             (QMap<QString, QString>{{"estimate", "-0.1672"}, {"95% CI", "[-0.9379, 0.6070]"}}));
    QCOMPARE(cells(table(*w, "welch"))["df"], QStringLiteral("23.46"));
    QCOMPARE(text("title_cohens_d", *w), QStringLiteral("Cohen's d"));
    QCOMPARE(text("title_hedges_g", *w), QStringLiteral("Hedges' g"));
    QCOMPARE(text("title_welch", *w), QStringLiteral("Welch's t"));
    QCOMPARE(w->reportText(), QString::fromStdString(e.report));
    QVERIFY(w->findChild<QPushButton*>(QStringLiteral("copyButton"))->isEnabled());
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("itemsRow"))->isHidden());  // alphas only
}

void DetailsWndTest::eachVariantAsBrevantCalcPrintsIt_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < examples().size(); ++i)
        QTest::newRow(examples()[i].cliWords.c_str()) << static_cast<int>(i);
}

// What the window shows equals, block by block, the plain text of
// brevant-calc --details for the same inputs: the core's lines, and the
// program's own output.
void DetailsWndTest::eachVariantAsBrevantCalcPrintsIt() {
    QFETCH(int, row);
    const Example& e = examples()[static_cast<std::size_t>(row)];
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    QCOMPARE(w->reportText(), QString::fromStdString(e.report));

    const QStringList expected = coreLines(e.test, e.variant, entriesOf(e));
    QCOMPARE(windowLines(*w), expected);

    const QString program = QStringLiteral(BREVANT_CALC_PROGRAM);
    QStringList args = QString::fromStdString(e.cliWords).split(' ');
    for (const Input& input : e.inputs)
        args << QString::fromStdString(input.option) << QString::fromStdString(input.value);
    args << QStringLiteral("--details");
    QProcess cli;
    cli.start(program, args);
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
    printed = printed.mid(printed.indexOf(QString()) + 1);  // the lines after the page's
    while (!printed.isEmpty() && printed.last().isEmpty()) printed.removeLast();
    QCOMPARE(printed, expected);
}

void DetailsWndTest::noResultIsOneLine() {
    QCOMPARE(text("noResultLabel", *w),
             QStringLiteral("There is no result on this page yet: enter the figures and press "
                            "Calculate."));
    const Example& e = example(Test::Means, variant::Independent);
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    QVERIFY(table(*w, "cohens_d"));
    QVERIFY(!w->findChild<QLabel*>(QStringLiteral("noResultLabel")));

    w->showNoResult();
    QCOMPARE(text("noResultLabel", *w), DetailsWnd::noResultText());
    QVERIFY(w->findChildren<QTableWidget*>().isEmpty());
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("headingLabel"))->isHidden());
    QVERIFY(w->reportText().isEmpty());
    QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("copyButton"))->isEnabled());

    // A refused input has no details: no result either.
    brevant::Entries refused = entriesOf(e);
    refused.set(fields::means::n1, "1");
    w->showResult(brevant::variantOf(e.test, e.variant), refused);
    QCOMPARE(text("noResultLabel", *w), DetailsWnd::noResultText());
}

void DetailsWndTest::copyPutsTheReportOnTheClipboard() {
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    const Example& e = example(Test::Correlations, variant::Related);
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // From the keyboard: the button's mnemonic.
    QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(e.report));  // an animated click
    QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());

    // Nothing to copy: the clipboard keeps what it had.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    w->showNoResult();
    w->findChild<QPushButton*>(QStringLiteral("copyButton"))->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void DetailsWndTest::alphasItemsRecomputeTheIntervals() {
    const Example& e = example(Test::Alphas, variant::Independent);
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("itemsRow"))->isHidden());
    auto* items1 = w->findChild<QLineEdit*>(QStringLiteral("items1Field"));
    auto* items2 = w->findChild<QLineEdit*>(QStringLiteral("items2Field"));

    // Feldt's interval of alpha .78, N 41, for no k, k = 26, 5 and 2.
    QCOMPARE(cells(table(*w, "a1"))["95% CI"], QStringLiteral("[0.6736, 0.8656]"));
    QCOMPARE(cells(table(*w, "a1"))["items"], QStringLiteral("not given"));
    const QString a2Before = cells(table(*w, "a2"))["95% CI"];
    const QString differenceBefore = cells(table(*w, "difference"))["95% CI"];
    items1->setFocus();
    QTest::keyClicks(items1, QStringLiteral("26"));
    QCOMPARE(cells(table(*w, "a1"))["95% CI"], QStringLiteral("[0.6701, 0.8665]"));
    QCOMPARE(cells(table(*w, "a1"))["items"], QStringLiteral("26"));
    QCOMPARE(cells(table(*w, "a2"))["95% CI"], a2Before);
    QVERIFY(cells(table(*w, "difference"))["95% CI"] != differenceBefore);
    for (const auto& [k, interval] :
         {std::pair{"5", "[0.6520, 0.8708]"}, {"2", "[0.5875, 0.8827]"}}) {
        items1->clear();
        QTest::keyClicks(items1, QLatin1String(k));
        QCOMPARE(cells(table(*w, "a1"))["95% CI"], QLatin1String(interval));
    }
    QCOMPARE(items1->hasFocus(), true);  // typing stays in the field

    // Only digits, at most four, as an N field; a refused key beeps.
    items2->setFocus();
    QTest::keyClicks(items2, QStringLiteral("1x2.3456"));
    QCOMPARE(items2->text(), QStringLiteral("1234"));
    QCOMPARE(feedback->beeps, 2);
    // A paste that is not four digits at most is refused whole with a beep,
    // never cut short to another count; an AltGr character (Ctrl+Alt) beeps.
    items2->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("10000"));
    items2->paste();
    QCOMPARE(items2->text(), QString());
    QCOMPARE(feedback->beeps, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("2x"));
    items2->paste();
    QCOMPARE(items2->text(), QString());
    QTest::keyClick(items2, '@', Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(items2->text(), QString());
    QCOMPARE(feedback->beeps, 5);

    // The items are kept for the next result of the alphas; other pages hide them.
    const Example& related = example(Test::Alphas, variant::Related);
    w->showResult(brevant::variantOf(related.test, related.variant), entriesOf(related));
    QCOMPARE(cells(table(*w, "a1"))["items"], QStringLiteral("2"));
    const Example& means = example(Test::Means, variant::Independent);
    w->showResult(brevant::variantOf(means.test, means.variant), entriesOf(means));
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("itemsRow"))->isHidden());
}

void DetailsWndTest::unavailableValuesSayWhy() {
    // Out of range items: the interval of a1 and the difference go, with their reason,
    // and the report keeps its test part.
    const Example& e = example(Test::Alphas, variant::Independent);
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    auto* items1 = w->findChild<QLineEdit*>(QStringLiteral("items1Field"));
    items1->setText(QStringLiteral("1"));
    QVERIFY(!table(*w, "a1"));
    QVERIFY(!table(*w, "difference"));
    QCOMPARE(text("title_a1", *w),
             QString::fromStdString(brevant::blockTitle(e.test, e.variant, "a1")));
    QCOMPARE(text("reason_a1", *w),
             QStringLiteral("Not available: the number of items must range from 2-9999"));
    QCOMPARE(text("reason_difference", *w),
             QStringLiteral("Not available: the number of items must range from 2-9999"));
    QVERIFY(table(*w, "a2"));
    QCOMPARE(w->reportText(), QStringLiteral("F(40, 150) = 1.32, p = .241"));
    QCOMPARE(windowLines(*w), coreLines(e.test, e.variant, entriesOf(e), {"1", ""}));
    items1->clear();

    // |t| above 10000: the estimates stay, the intervals go.
    const Example& m = example(Test::Means, variant::Independent);
    brevant::Entries huge{{fields::means::m1, "100"},  {fields::means::sd1, ".01"},
                          {fields::means::n1, "20"},   {fields::means::m2, "0"},
                          {fields::means::sd2, ".01"}, {fields::means::n2, "20"}};
    w->showResult(brevant::variantOf(m.test, m.variant), huge);
    QCOMPARE(cells(table(*w, "cohens_d")),
             (QMap<QString, QString>{{"estimate", "10000.0000"}, {"95% CI", "\u2014"}}));
    QCOMPARE(text("reason_cohens_d", *w),
             QStringLiteral("\u2014 not available: |t| is above 10000, beyond the range of the "
                            "noncentral t interval"));
    QCOMPARE(w->reportText(), QStringLiteral("t(38) = 31622.78, p < .001, d = 10000.00"));
    QCOMPARE(windowLines(*w), coreLines(m.test, m.variant, huge));

    // No exact test, no report: Alphas Related with N 2.
    const Example& r = example(Test::Alphas, variant::Related);
    brevant::Entries two = entriesOf(r);
    two.set(fields::alphas::n1, "2");
    w->showResult(brevant::variantOf(r.test, r.variant), two);
    const QString noDf = QStringLiteral("N - 2 = 0 leaves no degrees of freedom");
    QVERIFY(w->reportText().isEmpty());
    QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("copyButton"))->isEnabled());
    QCOMPARE(w->reportReason(), QStringLiteral("No report: ") + noDf);
    QCOMPARE(text("exactPLabel", *w), QStringLiteral("Not available: ") + noDf);
    QCOMPARE(text("reason_exact", *w), QStringLiteral("Not available: ") + noDf);
    QCOMPARE(windowLines(*w), coreLines(r.test, r.variant, two));
}

void DetailsWndTest::pCaptionAsThePageShowsIt() {
    // Variances shows its doubled p as "p x 2", Alphas under a plain "p".
    const std::pair<Test, const char*> cases[] = {
        {Test::Variances, "p x 2"}, {Test::Alphas, "p"}, {Test::Aucs, "p"}};
    for (const auto& [test, caption] : cases) {
        const Example& e = example(test, variant::Independent);
        w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
        auto* page = w->findChild<QTableWidget*>(QStringLiteral("pageTable"));
        QCOMPARE(page->horizontalHeaderItem(page->columnCount() - 1)->text(),
                 QLatin1String(caption));
    }
}

// To assistive technology it is a window (not a "filler" pane); on its
// first show it goes beside the main window where that fits on the screen.
void DetailsWndTest::aWindowBesideTheMainWindow() {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Brevant Details"));

    // Frames of 300 x 200 beside a main window's frame, within 0,0 1000 x 700.
    const QRect screen(0, 0, 1000, 700);
    const QSize frame(300, 200);
    const struct {
        QRect main;
        std::optional<QPoint> at;
    } cases[] = {
        {{10, 20, 400, 300}, QPoint(418, 20)},   // to the right, top aligned
        {{650, 20, 300, 300}, QPoint(342, 20)},  // no room right: to the left
        {{200, 20, 600, 300}, std::nullopt},     // room on neither side
        {{10, 600, 400, 90}, QPoint(418, 500)},  // kept within the screen's height
        {{10, -50, 400, 300}, QPoint(418, 0)},
    };
    for (const auto& c : cases) QCOMPARE(placement::besidePosition(c.main, frame, screen), c.at);
    QVERIFY(!placement::besidePosition({10, 20, 400, 300}, QSize(300, 701), screen));
    // A second window goes where it covers neither the first nor the main
    // window: under the first, else beside it, while the screen has room.
    const struct {
        QRect main, taken;
        QPoint at;
    } second[] = {
        {{10, 20, 400, 300}, {418, 20, 300, 200}, QPoint(418, 228)},  // under the first
        {{10, 20, 400, 300}, {418, 20, 250, 480}, QPoint(676, 20)},   // beside it
        {{10, 20, 200, 300}, {218, 20, 770, 680}, QPoint(218, 20)},   // no room: as before
    };
    for (const auto& c : second)
        QCOMPARE(placement::besidePosition(c.main, frame, screen, {c.taken}), c.at);

    // Placed once, before its first show.
    QWidget mainWindow;
    mainWindow.setGeometry(10, 10, 150, 200);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    DetailsWnd details;
    details.resize(300, 250);
    const QRect available = mainWindow.screen()->availableGeometry();
    QVERIFY2(available.width() >= 600, "the screen is too small for this test");
    details.placeBeside(mainWindow);
    details.show();
    QVERIFY(QTest::qWaitForWindowExposed(&details));
    QCOMPARE(details.frameGeometry().left(), mainWindow.frameGeometry().right() + 1 + 8);
    QCOMPARE(details.frameGeometry().top(), mainWindow.frameGeometry().top());
    QVERIFY(!details.frameGeometry().intersects(mainWindow.frameGeometry()));
    details.move(300, 300);
    details.placeBeside(mainWindow);
    QCOMPARE(details.pos(), QPoint(300, 300));
}

void DetailsWndTest::evidenceAsBrevantCalcPrintsIt_data() {
    QTest::addColumn<int>("test");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("row");  // low, high, "d" or "raw", "bayes" or "", scale
    QTest::addColumn<QStringList>("options");
    QTest::newRow("means independent, raw bounds, Bayes")
        << int(Test::Means) << variant::Independent << QStringList{"-5", "5", "raw", "bayes", ""}
        << QStringList{"--equivalence=-5,5", "--bayes"};
    QTest::newRow("means related, d bounds, wide prior")
        << int(Test::Means) << variant::Related << QStringList{"-0.5", "0.5", "d", "bayes", "wide"}
        << QStringList{"--equivalence-d=-0.5,0.5", "--bayes", "--prior-scale", "wide"};
    QTest::newRow("means sample-population, a single d, prior 0.5")
        << int(Test::Means) << variant::SamplePopulation
        << QStringList{".8", "", "d", "bayes", "0.5"}
        << QStringList{"--equivalence-d", ".8", "--bayes", "--prior-scale", "0.5"};
    QTest::newRow("variances independent, a ratio D")
        << int(Test::Variances) << variant::Independent << QStringList{"4", "", "raw", "", ""}
        << QStringList{"--equivalence", "4"};
    QTest::newRow("variances related, ratio bounds")
        << int(Test::Variances) << variant::Related << QStringList{"0.2", "0.5", "raw", "", ""}
        << QStringList{"--equivalence", "0.2,0.5"};
    QTest::newRow("proportions independent, bounds, Bayes")
        << int(Test::Proportions) << variant::Independent
        << QStringList{"-.1", ".5", "raw", "bayes", ""}
        << QStringList{"--equivalence=-.1,.5", "--bayes"};
    QTest::newRow("proportions observed-expected, Bayes only")
        << int(Test::Proportions) << variant::ObservedExpected
        << QStringList{"", "", "raw", "bayes", ""} << QStringList{"--bayes"};
    QTest::newRow("aucs related, bounds not in order")
        << int(Test::Aucs) << variant::Related << QStringList{".1", "-.1", "raw", "", ""}
        << QStringList{"--equivalence", ".1,-.1"};
}

// With the row filled in, the window shows what brevant-calc prints with the
// same options: the new blocks and the extended report.
void DetailsWndTest::evidenceAsBrevantCalcPrintsIt() {
    QFETCH(int, test);
    QFETCH(int, variant);
    QFETCH(QStringList, row);
    QFETCH(QStringList, options);
    const Example& e = example(Test(test), variant);
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    setRow(*w, {row[0], row[1], row[2] == "d", row[3] == "bayes", row[4]});
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("evidenceMessage"))->isHidden());
    const QStringList printed = printedLines(e, options);
    QVERIFY(!printed.isEmpty());
    QCOMPARE(windowLines(*w), printed);
    QVERIFY(printed.filter(QRegularExpression("^(equivalence|bayes_factor) ")).size() ==
            (row[0].isEmpty() ? 0 : 1) + (row[3].isEmpty() ? 0 : 1));
    QVERIFY(w->reportText().startsWith(QString::fromStdString(e.report)));
}

// The worked example of the equivalence test and the Bayes factor (TOST
// figures as statsmodels gives them; BF01 6.1010 as the JZS Bayes factor of
// t = 0.2275 with 95 and 89, r = 0.7071): the cells read as words where the
// fields are words, and Copy Report copies the extended sentence.
void DetailsWndTest::equivalenceAndBayesFactorAtAGlance() {
    namespace m = fields::means;
    brevant::Entries entries;
    for (const auto& [field, value] : {std::pair{m::m1, "5.25"},
                                       {m::sd1, ".95"},
                                       {m::n1, "95"},
                                       {m::m2, "5.22"},
                                       {m::sd2, ".83"},
                                       {m::n2, "89"}})
        entries.set(field, value);
    w->showResult(brevant::variantOf(Test::Means, variant::Independent), entries);
    const QString plain = w->reportText();
    setRow(*w, {"-.384", ".384", false, true, ""});

    const QMap<QString, QString> tost = cells(table(*w, "equivalence"));
    QCOMPARE(tost["test"], QStringLiteral("welch"));
    QCOMPARE(tost["scale"], QStringLiteral("raw"));
    QCOMPARE(tost["t lower"], QStringLiteral("3.153"));
    QCOMPARE(tost["p lower"], QStringLiteral(".0009"));
    QCOMPARE(tost["t upper"], QStringLiteral("-2.696"));
    QCOMPARE(tost["TOST p"], QStringLiteral(".0038"));
    QCOMPARE(tost["90% CI"], QStringLiteral("[-0.1871, 0.2471]"));
    QCOMPARE(tost["equivalent"], QStringLiteral("yes"));
    QCOMPARE(text("title_equivalence", *w), QStringLiteral("Equivalence test (TOST)"));
    QCOMPARE(text("sentence_equivalence", *w),
             QStringLiteral("Decision: equivalent within [-0.384, 0.384]"));
    const QMap<QString, QString> bf = cells(table(*w, "bayes_factor"));
    QCOMPARE(bf["prior"], QStringLiteral("cauchy"));
    QCOMPARE(bf["scale"], QStringLiteral("0.7071"));
    QCOMPARE(bf["BF01"], QStringLiteral("6.1010"));
    QCOMPARE(bf["BF10"], QStringLiteral("0.1639"));

    const QString extended = plain + QStringLiteral(
                                         "; equivalence (Welch) t(181.13) = -2.70, p = .004, "
                                         "90% CI [-0.19, 0.25], equivalent within "
                                         "[-0.384, 0.384]; BF01 = 6.10");
    QCOMPARE(w->reportText(), extended);
    QCOMPARE(w->state()->report(), extended);  // what Copy Report of the Results menu copies
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    w->findChild<QPushButton*>(QStringLiteral("copyButton"))->click();
    QCOMPARE(QApplication::clipboard()->text(), extended);

    // Emptied again, the details are those without the row.
    setRow(*w, {"", "", false, false, ""});
    QCOMPARE(w->reportText(), plain);
    QVERIFY(!table(*w, "equivalence") && !table(*w, "bayes_factor"));
}

void DetailsWndTest::anUnreadableTextShowsItsMessage() {
    const Example& e = example(Test::Means, variant::Independent);
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    const QStringList plain = windowLines(*w);
    auto* message = w->findChild<QLabel*>(QStringLiteral("evidenceMessage"));

    // A bound takes digits, "." and "-" only; another key beeps.
    auto* low = w->findChild<QLineEdit*>(QStringLiteral("lowBoundField"));
    low->setFocus();
    QTest::keyClicks(low, QStringLiteral("-1e+,5 x"));
    QCOMPARE(low->text(), QStringLiteral("-15"));
    QCOMPARE(feedback->beeps, 5);
    // A paste longer than the field takes is refused whole, never cut short
    // to another bound; an AltGr character beeps as on the pages.
    QGuiApplication::clipboard()->setText(QStringLiteral("0.1234567890123456789012345"));
    low->selectAll();
    low->paste();
    QCOMPARE(low->text(), QStringLiteral("-15"));
    QTest::keyClick(low, '@', Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(low->text(), QStringLiteral("-15"));
    QCOMPARE(feedback->beeps, 7);

    // What the keys let through is read by the rule of brevant-calc: a text
    // that does not read shows its message, and no block.
    struct Case {
        Row row;
        const char* message;
        const char* block;  // the block that stays, or none
    };
    const std::vector<Case> cases{
        {{"-.5.", "5", false, false, ""},
         "Equivalence bounds takes LOW,HIGH or D (decimal numbers), not '-.5.,5'",
         nullptr},
        {{"-", "", false, false, ""},
         "Equivalence bounds takes LOW,HIGH or D (decimal numbers), not '-'",
         nullptr},
        {{"", "", false, true, "1e3"},
         "The prior scale takes a positive number or medium, wide or ultrawide, not '1e3'",
         nullptr},
        {{"-1", "1", false, true, "0"},
         "The prior scale takes a positive number or medium, wide or ultrawide, not '0'",
         "equivalence"},
        {{"1-", "2", false, true, "wide"},
         "Equivalence bounds takes LOW,HIGH or D (decimal numbers), not '1-,2'",
         "bayes_factor"},
    };
    for (const Case& c : cases) {
        setRow(*w, c.row);
        QCOMPARE(message->text(), QString::fromLatin1(c.message));
        QVERIFY(!message->isHidden());
        QCOMPARE(low->accessibleDescription(), message->text());
        QStringList shown = windowLines(*w);
        if (c.block) {
            QCOMPARE(shown.filter(QRegularExpression("^(equivalence|bayes_factor) ")),
                     shown.filter(QRegularExpression(QStringLiteral("^") + c.block + ' ')));
            QCOMPARE(shown.filter(QRegularExpression(QStringLiteral("^") + c.block + ' ')).size(),
                     1);
        } else {
            QCOMPARE(shown, plain);  // byte for byte the details without the row
        }
    }
    // Read again, the message goes.
    setRow(*w, {"", "", false, false, "medium"});
    QVERIFY(message->isHidden());
    QCOMPARE(windowLines(*w), plain);
}

void DetailsWndTest::theEvidenceRowFollowsTheVariant() {
    auto* row = w->findChild<QWidget*>(QStringLiteral("evidenceRow"));
    auto* kind = w->findChild<QComboBox*>(QStringLiteral("boundsKindBox"));
    auto* bayes = w->findChild<QCheckBox*>(QStringLiteral("bayesBox"));
    auto* scale = w->findChild<QComboBox*>(QStringLiteral("priorScaleBox"));
    for (const char* name :
         {"lowBoundField", "highBoundField", "boundsKindBox", "bayesBox", "priorScaleBox"})
        QVERIFY2(!w->findChild<QWidget*>(QLatin1String(name))->accessibleName().isEmpty(), name);
    QVERIFY(row->isHidden());  // no result, no row

    const Example& means = example(Test::Means, variant::Related);
    w->showResult(brevant::variantOf(means.test, means.variant), entriesOf(means));
    QVERIFY(!row->isHidden());
    setRow(*w, {"0.3", "", true, true, "ultrawide"});
    QCOMPARE(cells(table(*w, "equivalence"))["scale"], QStringLiteral("dz"));
    QCOMPARE(cells(table(*w, "bayes_factor"))["scale"], QStringLiteral("1.4142"));

    // The choices each variant takes; the settings are kept across results.
    struct Case {
        Test test;
        int variant;
        bool d, bayes, scale;
        const char* shown;  // the bounds' scale shown
    };
    for (const Case& c :
         {Case{Test::Variances, variant::Independent, false, false, false, "ratio"},
          Case{Test::Proportions, variant::Independent, false, true, false, "difference"},
          Case{Test::Correlations, variant::Related, false, false, false, "Fisher z"},
          Case{Test::Means, variant::Independent, true, true, true, "d"}}) {
        const Example& e = example(c.test, c.variant);
        w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
        QCOMPARE(kind->isEnabled(), c.d);
        QCOMPARE(kind->currentText(), QLatin1String(c.shown));
        QCOMPARE(bayes->isEnabled(), c.bayes);
        QCOMPARE(bayes->isChecked(), c.bayes);
        QCOMPARE(scale->isEnabled(), c.scale);
        QCOMPARE(table(*w, "bayes_factor") != nullptr, c.bayes);
        QVERIFY2(table(*w, "equivalence"), e.cliWords.c_str());
        QCOMPARE(cells(table(*w, "equivalence"))["high"], QStringLiteral("0.3000"));
    }
    QCOMPARE(scale->currentText(), QStringLiteral("ultrawide"));

    // Tab goes through the row in reading order, its labels lead to it.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->findChild<QWidget*>(QStringLiteral("lowBoundField"))->setFocus();
    QStringList reached{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, (QStringList{"lowBoundField", "highBoundField", "boundsKindBox", "bayesBox",
                                   "priorScaleBox", "pageTable"}));
    QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lowBoundField"));
    QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("priorScaleBox"));
}

// The list of the bounds' scale has a label that a screen reader finds (a
// sibling label whose buddy it is) and names the scale of the variant's
// bounds; the report is the whole sentence, wrapped and selectable, and
// read to a screen reader.
void DetailsWndTest::boundsScaleAndReportForAScreenReader() {
    auto* kind = w->findChild<QComboBox*>(QStringLiteral("boundsKindBox"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(kind);
    QVERIFY(list);
    const auto labels = list->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("scale:"));
    const struct {
        Test test;
        int variant;
        const char* scale;  // as the details' equivalence block names it
    } cases[] = {{Test::Means, variant::Independent, "raw"},
                 {Test::Variances, variant::Related, "ratio"},
                 {Test::Alphas, variant::Independent, "ratio"},
                 {Test::Correlations, variant::Independent, "Fisher z"},
                 {Test::Proportions, variant::Independent, "difference"},
                 {Test::Aucs, variant::Related, "difference"}};
    for (const auto& c : cases) {
        const Example& e = example(c.test, c.variant);
        w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
        QCOMPARE(kind->itemText(0), QLatin1String(c.scale));
    }

    const Example& e = example(Test::Means, variant::Independent);
    w->showResult(brevant::variantOf(e.test, e.variant), entriesOf(e));
    setRow(*w, {"-.5", ".5", true, true, ""});
    auto* report = w->findChild<QLabel*>(QStringLiteral("reportField"));
    QVERIFY(report);
    QVERIFY(w->reportText().size() > 150);  // the sentence with both clauses
    QCOMPARE(report->text(), w->reportText());
    QVERIFY(report->wordWrap());
    QVERIFY(report->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QCOMPARE(QAccessible::queryAccessibleInterface(report)->text(QAccessible::Description),
             w->reportText());
}

BREVANT_GUI_TEST_MAIN(DetailsWndTest)

#include "DetailsWndTest.moc"
