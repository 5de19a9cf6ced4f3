// The Check Text window: its table is what brevant-calc check prints for the
// same text, a row selects its result in the text and the cursor selects its
// row, an answer to an older text is dropped, Copy as CSV, the refusals of
// files that are not text, and Results > Check Text....
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "CheckState.h"
#include "CheckWnd.h"
#include "FileOpener.h"
#include "GuiTestSupport.h"
#include "MenuBar1.h"

namespace {

// The example of the command line's manual: its figures are R's pt, pf and
// pnorm for the printed statistics. Then a line that starts with a character
// outside the BMP (two UTF-16 units, one column), a p given as a bound, a
// result over a line end, and three means.
const QString kText = QStringLiteral(
    "The effect was significant, t(28) = 2.20, p = .03, and so was\n"
    "F(1, 30) = 4.50, MSE = 2.14, p = .042. One r(28) = .38, p = .04 was not, z = 1.20, p = .03.\n"
    "\U0001F600 Then t(40) = 1.70, p < .001 and \u03C7\u00B2(1, N = 40) = 3.84,\n"
    "p = .05. Scores were M = 5.19, N = 28. Ages were M = 3.50, N = 10. Items gave M = 7.3, "
    "SD = 2.51, N = 12.\n");

struct Run {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// brevant-calc with these arguments and the text on standard input.
Run brevantCalc(const QStringList& args, const QByteArray& input = {}) {
    QProcess cli;
    cli.start(QStringLiteral(BREVANT_CALC_PROGRAM), args);
    cli.write(input);
    cli.closeWriteChannel();
    Run r;
    if (!cli.waitForFinished(60000)) return r;
    r.exitCode = cli.exitCode();
    r.out = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(cli.readAllStandardError()).trimmed();
    return r;
}

QString cell(const QTableView& table, int row, int column) {
    return table.model()->index(row, column).data().toString();
}
int rowsOf(const QTableView& table) { return table.model()->rowCount(); }

QStringList rowCells(const QTableView& table, int row) {
    QStringList cells;
    for (int c = 0; c < table.model()->columnCount(); ++c) cells << cell(table, row, c);
    return cells;
}

// The record as brevant-calc check prints it for standard input, put
// together from the cells of its row.
QString plainLineOf(const QStringList& c) {
    if (c[2] == QLatin1String("GRIM") || c[2] == QLatin1String("GRIMMER"))
        return QStringLiteral("-:%1: %2: %3 (%4)").arg(c[0], c[6], c[1], c[7]);
    return QStringLiteral("-:%1: %2: %3 (p = %4, %5)%6")
        .arg(c[0], c[6], c[1], c[4], c[5],
             c[7].isEmpty() ? QString() : QStringLiteral(" [") + c[7] + u']');
}

// The highlights in the editor: the format ranges of its lines' layouts.
QList<QTextLayout::FormatRange> highlightsOf(const QPlainTextEdit& editor) {
    QList<QTextLayout::FormatRange> all;
    for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next())
        for (QTextLayout::FormatRange r : b.layout()->formats()) {
            r.start += b.position();
            all << r;
        }
    return all;
}

// RFC 4180 records (LF line ends; quoted fields hold no line end here).
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> rows;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar ch = line[i];
            if (quoted && ch == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.last() += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = !quoted;
            } else if (ch == u',' && !quoted) {
                fields << QString();
            } else {
                fields.last() += ch;
            }
        }
        rows << fields;
    }
    return rows;
}

class AnsweringOpener : public FileOpener {
public:
    QString openFileName(QWidget*, const QString&, const QStringList&) override { return file; }
    QString file;
};

}  // namespace

class CheckWndTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testFeedback()->reset(); }
    void tableIsWhatBrevantCalcCheckPrints();
    void rowAndCursorSelectEachOther();
    void answerToAnOlderTextIsDropped();
    void copyAsCsv();
    void openRefusesWhatIsNotText_data();
    void openRefusesWhatIsNotText();
    void bytesNotUtf8AreCountedAsTheCommandLineCounts();
    void menuOpensOneWindowReachedByKeyboard();
};

// The same records, in the same order, with the same texts as
// brevant-calc check --means prints for the text; the first four are the
// manual's example, whose p's are R's.
void CheckWndTest::tableIsWhatBrevantCalcCheckPrints() {
    CheckState state;
    state.setSynchronous(true);
    CheckWnd w(&state);
    w.editor()->setPlainText(kText);
    w.findChild<QCheckBox*>(QStringLiteral("meansBox"))->click();
    w.findChild<QPushButton*>(QStringLiteral("checkButton"))->click();

    const Run plain = brevantCalc({"check", "--means"}, kText.toUtf8());
    QCOMPARE(plain.exitCode, 1);
    const QTableView& table = *w.table();
    QCOMPARE(rowsOf(table), plain.out.size() - 1);
    for (int row = 0; row < rowsOf(table); ++row)
        QCOMPARE(plainLineOf(rowCells(table, row)), plain.out[row]);
    QCOMPARE(w.summaryText(), plain.out.last());
    QCOMPARE(w.summaryText(),
             QStringLiteral("summary: 6 results: 3 consistent, 1 inconsistent, 2 "
                            "decision-inconsistent; 3 means: 1 possible, 2 impossible"));
    // clang-format off
    const QStringList expected[] = {
        {"1:29", "t", "= .03", ".0362", ".0358 to .0366", "inconsistent"},
        {"2:1", "F", "= .042", ".0423", ".0422 to .0424", "consistent"},
        {"2:44", "r", "= .04", ".0383", ".0357 to .0412", "consistent"},
        {"2:74", "z", "= .03", ".2301", ".2282 to .2321", "decision-inconsistent"},
    };
    // clang-format on
    for (int row = 0; row < 4; ++row) {
        const QStringList c = rowCells(table, row);
        QCOMPARE((QStringList{c[0], c[2], c[3], c[4], c[5], c[6]}), expected[row]);
    }

    // And as JSON: the records equal, member by member.
    const Run json = brevantCalc({"check", "--means", "--json"}, kText.toUtf8());
    QCOMPARE(json.out.size(), static_cast<qsizetype>(state.answer().records.size()) + 1);
    for (std::size_t i = 0; i < state.answer().records.size(); ++i)
        QCOMPARE(QString::fromStdString(brevant::check::jsonLine(state.answer().records[i])),
                 json.out[static_cast<qsizetype>(i)]);

    // Each result highlighted, and each verdict in an underline style of its own.
    const auto highlights = highlightsOf(*w.editor());
    QCOMPARE(highlights.size(), rowsOf(table) + 1);  // the chi-square over two lines
    QMap<QString, int> styles;
    for (int row = 0; row < rowsOf(table); ++row) {
        const auto begin = state.answer().spans[static_cast<std::size_t>(row)].begin;
        const auto h = std::find_if(highlights.begin(), highlights.end(),
                                    [&](const auto& r) { return r.start == begin; });
        QVERIFY(h != highlights.end());
        styles[cell(table, row, 6)] = h->format.underlineStyle();
    }
    QCOMPARE(styles.size(), 5);
    QCOMPARE(QSet<int>(styles.begin(), styles.end()).size(), 5);
    QVERIFY(!styles.values().contains(QTextCharFormat::NoUnderline));
}

// The arrow keys move through the rows and each row selects its result in
// the text, also after a character of two UTF-16 units; a click into a
// result selects its row.
void CheckWndTest::rowAndCursorSelectEachOther() {
    CheckState state;
    state.setSynchronous(true);
    CheckWnd w(&state);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.editor()->setPlainText(kText);
    w.editor()->setFocus();
    QTest::keyClick(w.editor(), Qt::Key_Return, Qt::ControlModifier);
    QTableView* table = w.table();
    QCOMPARE(rowsOf(*table), 6);  // no means unless asked for

    table->setFocus();
    table->selectRow(0);
    QCOMPARE(w.editor()->textCursor().selectedText(), QStringLiteral("t(28) = 2.20, p = .03"));
    for (int k = 0; k < 4; ++k) QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentIndex().row(), 4);
    QCOMPARE(w.editor()->textCursor().selectedText(), QStringLiteral("t(40) = 1.70, p < .001"));
    // A result that runs over a line end is selected whole.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(cell(*table, 5, 1), QStringLiteral("\u03C7\u00B2(1, N = 40) = 3.84, p = .05"));
    QCOMPARE(w.editor()->textCursor().selectedText(),
             QStringLiteral("\u03C7\u00B2(1, N = 40) = 3.84,\u2029p = .05"));

    // The cursor put into the z test selects its row; outside any result, nothing changes.
    QTextCursor cursor = w.editor()->textCursor();
    cursor.setPosition(static_cast<int>(kText.indexOf(QStringLiteral("z = 1.20")) + 3));
    w.editor()->setTextCursor(cursor);
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 3);
    QVERIFY(!w.editor()->textCursor().hasSelection());  // the cursor stays where it was put
    cursor.setPosition(2);
    w.editor()->setTextCursor(cursor);
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 3);
    w.hide();
}

// Checking runs off the GUI thread: of two checks in a row only the answer to
// the later text is shown, and an answer to a text edited since is dropped,
// the table greyed until Check is pressed again.
void CheckWndTest::answerToAnOlderTextIsDropped() {
    CheckState state;
    CheckWnd w(&state);
    QSignalSpy answered(&state, &CheckState::answered);
    w.editor()->setPlainText(QStringLiteral("t(28) = 2.20, p = .03 and z = 1.20, p = .03"));
    w.checkText();
    w.editor()->setPlainText(QStringLiteral("Only F(1, 30) = 4.50, p = .042."));
    w.checkText();
    QVERIFY(state.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!state.busy(), 60000);
    QCOMPARE(answered.count(), 1);
    QCOMPARE(rowsOf(*w.table()), 1);
    QCOMPARE(cell(*w.table(), 0, 2), QStringLiteral("F"));
    QVERIFY(w.table()->isEnabled());
    QCOMPARE(highlightsOf(*w.editor()).size(), 1);

    w.editor()->setPlainText(QStringLiteral("r(28) = .38, p = .04"));
    w.checkText();
    w.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(w.editor(), Qt::Key_Space);  // typed while the check runs
    QTRY_VERIFY_WITH_TIMEOUT(!state.busy(), 60000);
    QCOMPARE(answered.count(), 1);
    QVERIFY(!w.table()->isEnabled());
    QVERIFY(highlightsOf(*w.editor()).isEmpty());
    QCOMPARE(w.summaryText(), QStringLiteral("The text has changed: press Check again"));

    w.checkText();
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 2, 60000);
    QVERIFY(w.table()->isEnabled());
    QCOMPARE(cell(*w.table(), 0, 2), QStringLiteral("r"));
}

// One row a record, RFC 4180: a field with a comma quoted, numbers at full
// precision, a bound keeps its comparison, GRIM rows with their detail.
void CheckWndTest::copyAsCsv() {
    CheckState state;
    state.setSynchronous(true);
    CheckWnd w(&state);
    w.editor()->setPlainText(QStringLiteral(
        "We found t(28) = 2.20, p = .03 and t(40) = 1.70, p < .001; M = 5.19, N = 28."));
    w.findChild<QCheckBox*>(QStringLiteral("meansBox"))->click();
    w.checkText();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    w.findChild<QPushButton*>(QStringLiteral("copyCsvButton"))->click();
    const QString csv = QApplication::clipboard()->text();
    QVERIFY(csv.endsWith(u'\n') && !csv.contains(u'\r'));
    const auto rows = parseCsv(csv);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].join(u','), QStringLiteral("where,found,test,df,statistic,reported_p,"
                                                "recomputed_p,p_min,p_max,tail,verdict,notes,"
                                                "report"));
    for (const QStringList& row : rows) QCOMPARE(row.size(), 13);
    QVERIFY(csv.contains(QStringLiteral("\"t(28) = 2.20, p = .03\"")));
    const QStringList& t = rows[1];
    QCOMPARE((QStringList{t[0], t[1], t[2], t[3], t[4], t[5], t[9], t[10], t[11], t[12]}),
             (QStringList{"1:10", "t(28) = 2.20, p = .03", "t", "28", "2.2", "0.03", "two",
                          "inconsistent", "", "t(28) = 2.20, p = .036"}));
    // R: 2 * pt(-2.2, 28) = 0.0362254847788, and the p's of t = 2.195 and 2.205.
    QVERIFY(qAbs(t[6].toDouble() - 0.0362254847788) < 1e-12);
    QVERIFY(t[6].size() > 12);
    QVERIFY(qAbs(t[7].toDouble() - 0.0358356592035) < 1e-12);
    QVERIFY(qAbs(t[8].toDouble() - 0.0366191154726) < 1e-12);
    QCOMPARE(rows[2][5], QStringLiteral("<0.001"));
    QCOMPARE(rows[2][10], QStringLiteral("decision-inconsistent"));
    // 5.19 x 28 = 145.32: 145/28 = 5.18 and 146/28 = 5.21 (Brown & Heathers 2017).
    QCOMPARE(rows[3], (QStringList{"1:60", "M = 5.19, N = 28", "grim", "", "", "", "", "", "", "",
                                   "impossible", "GRIM: nearest possible 5.18 and 5.21", ""}));
}

void CheckWndTest::openRefusesWhatIsNotText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("PDF") << QByteArray("%PDF-1.7\n...");
    QTest::newRow("ZIP") << QByteArray("PK\x03\x04\x14\x00", 6);
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEt\x00(\x00", 6);
    QTest::newRow("NUL") << QByteArray("t(28) = 2.20, p = .03\n\x00more", 27);
    QTest::newRow("missing") << QByteArray();
}

// Bytes that are not UTF-8 are read as the command line reads them: the same
// places after them and the same count in the summary, until the text is
// edited.
void CheckWndTest::bytesNotUtf8AreCountedAsTheCommandLineCounts() {
    // A Windows-1252 en dash (a damaged sign), a truncated sequence, an
    // overlong one, a surrogate, a byte above F4, and U+FFFD as such.
    const QByteArray bytes(
        "t(28) = \x96"
        "2.20, p = .03. \xE2\x82"
        "A \xC0\xAF \xED\xA0\x80 "
        "\xF5 \xEF\xBF\xBD z = 1.20, p = .03.\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("latin.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    CheckState state;
    state.setSynchronous(true);
    CheckWnd w(&state);
    QVERIFY(w.openFile(path));
    const Run cli = brevantCalc({"check", path});
    QCOMPARE(cli.exitCode, 1);
    QCOMPARE(rowsOf(*w.table()), cli.out.size() - 1);
    for (int row = 0; row < rowsOf(*w.table()); ++row)
        QCOMPARE(path + plainLineOf(rowCells(*w.table(), row)).mid(1), cli.out[row]);
    QCOMPARE(w.summaryText(), cli.out.last());
    QVERIFY(w.summaryText().endsWith(QStringLiteral("; 9 bytes not UTF-8")));
    // Edited, the text is the editor's own: all of it UTF-8.
    w.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(w.editor(), Qt::Key_Space);
    w.checkText();
    QVERIFY(!w.summaryText().contains(QStringLiteral("UTF-8")));
}

// Each refusal in a message box with the command line's words; the text in
// the editor stays as it was.
void CheckWndTest::openRefusesWhatIsNotText() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paper.txt"));
    if (!bytes.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    CheckState state;
    state.setSynchronous(true);
    CheckWnd w(&state);
    w.editor()->setPlainText(QStringLiteral("kept"));
    AnsweringOpener opener;
    opener.file = path;
    FileOpener::install(&opener);
    w.findChild<QPushButton*>(QStringLiteral("openButton"))->click();
    FileOpener::install(nullptr);
    const Run cli = brevantCalc({"check", path});
    QCOMPARE(cli.exitCode, 2);
    QCOMPARE(testFeedback()->messages.size(), 1);
    QCOMPARE(QStringLiteral("brevant-calc: ") + testFeedback()->messages[0], cli.err);
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("kept"));
}

// Results > Check Text... (Ctrl+Shift+K) opens one window, announced as a
// window, whose controls Tab reaches in order; Escape hides it and it keeps
// its text. A file with a byte order mark opens and is checked.
void CheckWndTest::menuOpensOneWindowReachedByKeyboard() {
    ControlWnd* main = mainWindowOn(0);
    QAction* item = MenuBar1::instance()->ResultsCheckText;
    QVERIFY(item->isEnabled());
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    item->trigger();
    item->trigger();
    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<CheckWnd*>(top) && top->isVisible()) ++windows;
    QCOMPARE(windows, 1);
    CheckWnd* w = main->checkTextWindow();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Check Text"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Window);
    w->state()->setSynchronous(true);
    QVERIFY(QTest::qWaitForWindowActive(w));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paper.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBFz = 1.20, p = .03\n");
    f.close();
    QVERIFY(w->openFile(path));
    QCOMPARE(rowsOf(*w->table()), 1);
    QCOMPARE(cell(*w->table(), 0, 0), QStringLiteral("1:1"));
    QCOMPARE(w->summaryText(), brevantCalc({"check", path}).out.last());

    w->editor()->setFocus();
    QStringList names{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(names, (QStringList{"textEditor", "checkButton", "openButton", "meansBox",
                                 "copyCsvButton", "closeButton", "resultsTable", "summaryLabel",
                                 "textEditor"}));  // Items is off while the box is
    for (QWidget* control : w->findChildren<QWidget*>())
        if (control->focusPolicy() & Qt::TabFocus && !control->isHidden() &&
            control->parentWidget() == w)
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));

    QTest::keyClick(w->editor(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    item->trigger();
    QCOMPARE(main->checkTextWindow(), w);
    QCOMPARE(w->editor()->toPlainText(), QStringLiteral("z = 1.20, p = .03\n"));
    w->hide();
}

BREVANT_GUI_TEST_MAIN(CheckWndTest)

#include "CheckWndTest.moc"
