// The Pool window: its lines and refusals are brevant-calc pool's for the
// same rows, Add this result takes the page's entries and keeps to one
// variant, the cells take only the characters of the page's fields, and an
// answer to inputs that have changed since is dropped. Load... reads what
// brevant-calc pool reads, with its words for a refused file, and Save...
// writes it back to the byte; corrected tables are marked.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include "FileChooser.h"
#include "FileOpener.h"
#include "GuiTestSupport.h"
#include "MenuBar1.h"
#include "PoolPictures.h"
#include "PoolState.h"
#include "PoolWnd.h"

namespace {

RecordingFeedback* feedback = nullptr;

// dat.normand1999 (metadat): label, n1, m1, sd1, n2, m2, sd2.
// clang-format off
const char* const kNormand[][7] = {
    {"Edinburgh", "155", "55", "47", "156", "75", "64"},
    {"Orpington-Mild", "31", "27", "7", "32", "29", "4"},
    {"Orpington-Moderate", "75", "64", "17", "71", "119", "29"},
    {"Orpington-Severe", "18", "66", "20", "18", "137", "48"},
    {"Montreal-Home", "8", "14", "8", "13", "18", "11"},
    {"Montreal-Transfer", "57", "19", "7", "52", "18", "4"},
    {"Newcastle", "34", "52", "45", "33", "41", "34"},
    {"Umea", "110", "21", "16", "183", "31", "27"},
    {"Uppsala", "60", "30", "27", "52", "23", "20"}};
// clang-format on
const char* const kNormandColumns[] = {"n1", "m1", "sd1", "n2", "m2", "sd2"};

const brevant::Variant& meansIndependent() { return *brevant::findVariant("means", "independent"); }

// The state holding the studies, added as Add this result adds them and
// relabelled in the table.
void fill(PoolState& state, std::size_t count = std::size(kNormand)) {
    const brevant::Variant& v = meansIndependent();
    for (std::size_t i = 0; i < count; ++i) {
        brevant::Entries entries;
        for (std::size_t c = 0; c < std::size(kNormandColumns); ++c)
            entries.set(v.option(kNormandColumns[c])->field, kNormand[i][c + 1]);
        QCOMPARE(state.add(v, entries), QString());
        state.setText(int(i), 0, kNormand[i][0]);
    }
}

// The column of an option, the counts or the items in the state's rows (0
// the label).
int columnOf(const PoolState& state, std::string_view name) {
    const auto& columns = state.columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == name) return int(c) + 1;
    return -1;
}

// What brevant-calc pool prints (standard output, or standard error when it
// refuses) for the state's rows written as a CSV file.
QStringList calcPrints(const PoolState& state, const QStringList& options, int* status) {
    QTemporaryFile csv;
    if (!csv.open()) return {};
    QString text = QStringLiteral("study,test,variant");
    for (const auto& o : state.variant()->options) text += u',' + qName(o.name);
    text += u'\n';
    for (const auto& row : state.rows()) {
        text += QString::fromStdString(row.label) + QStringLiteral(",means,independent");
        for (const auto& t : row.texts) text += u',' + QString::fromStdString(t);
        text += u'\n';
    }
    csv.write(text.toUtf8());
    csv.flush();
    QProcess cli;
    cli.start(QStringLiteral(BREVANT_CALC_PROGRAM), QStringList{"pool", csv.fileName()} + options);
    if (!cli.waitForFinished(60000)) return {};
    *status = cli.exitCode();
    QString printed =
        QString::fromUtf8(*status == 0 ? cli.readAllStandardOutput() : cli.readAllStandardError());
    printed.replace(QStringLiteral("brevant-calc: ") + csv.fileName() + QStringLiteral(": "),
                    QString());
    return printed.split(u'\n', Qt::SkipEmptyParts);
}

// Answers the open dialog with `path`.
class FixedOpener : public FileOpener {
public:
    QString openFileName(QWidget*, const QString&, const QStringList&) override { return path; }
    QString path;
};

// Answers the save dialog with `name` in `folder`, and every question with yes.
class FixedChooser : public FileChooser {
public:
    std::optional<Choice> chooseSaveFile(QWidget*, const QString&, const QString&,
                                         const QStringList&) override {
        return Choice{folder, name, QStringLiteral("csv")};
    }
    bool confirm(QWidget*, const QString& question) override {
        questions << question;
        return true;
    }
    QString folder, name;
    QStringList questions;
};

FixedOpener opener;
FixedChooser chooser;

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

QString writeFile(const QString& name, const QByteArray& text) {
    const QString path = scratch().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return {};
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What brevant-calc pool prints for a file of the scratch folder, named as
// the window names it: the lines, or its message without "brevant-calc: ".
QStringList calcPrintsFor(const QString& name, int* status) {
    QProcess cli;
    cli.setWorkingDirectory(scratch().path());
    cli.start(QStringLiteral(BREVANT_CALC_PROGRAM), QStringList{"pool", name});
    if (!cli.waitForFinished(60000)) return {};
    *status = cli.exitCode();
    QString printed =
        QString::fromUtf8(*status == 0 ? cli.readAllStandardOutput() : cli.readAllStandardError());
    if (*status != 0) printed.remove(0, int(qstrlen("brevant-calc: ")));
    return printed.split(u'\n', Qt::SkipEmptyParts);
}

// Loads a file of the scratch folder through Load....
void load(PoolWnd& w, const QString& name, const QByteArray& text) {
    opener.path = writeFile(name, text);
    w.findChild<QAbstractButton*>(QStringLiteral("loadButton"))->click();
}

const QByteArray kCountsFile =
    "study,test,variant,events1,n1,events2,n2\n"
    "Bertschat 1989,proportions,independent,0,22,1,21\n"
    "Yucel 2004,proportions,independent,0,118,0,105\n"
    "ISIS-4,proportions,independent,2216,29011,2103,10000000\n"
    "\"Lee, \"\"B\"\" 2019\",proportions,independent,12,40,19,41\n";

}  // namespace

class PoolWndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        feedback = testFeedback();
        QVERIFY(scratch().isValid());
        FileOpener::install(&opener);
        FileChooser::install(&chooser);
    }
    void init() {
        feedback->reset();
        chooser.questions.clear();
    }
    void loadedFileGivesTheCommandLinesLines_data();
    void loadedFileGivesTheCommandLinesLines();
    void refusedFileSelectsTheNamedCell_data();
    void refusedFileSelectsTheNamedCell();
    void savedFileIsTheLoadedFile();
    void linesAreTheCommandLines_data();
    void linesAreTheCommandLines();
    void refusedRowIsNamedAndSelected_data();
    void refusedRowIsNamedAndSelected();
    void cellsTakeTheFieldsCharacters();
    void staleAnswerIsDropped();
    void addThisResultTakesThePagesEntries();
};

void PoolWndTest::linesAreTheCommandLines_data() {
    QTest::addColumn<QString>("measure");
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("knapp");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("SMD REML bias leave-one-out")
        << "SMD" << int(brevant::pool::Method::REML) << false
        << QStringList{"--bias", "--leave-one-out"};
    QTest::newRow("MD DL Knapp-Hartung")
        << "MD" << int(brevant::pool::Method::DL) << true
        << QStringList{"--measure", "md",   "--method", "DL",
                       "--ci",      "knha", "--bias",   "--leave-one-out"};
    QTest::newRow("ROM FE") << "ROM" << int(brevant::pool::Method::FE) << false
                            << QStringList{"--measure", "ROM", "--method", "FE"};
}

// The lines equal brevant-calc pool's for the same rows and options; the
// report of dat.normand1999 under REML is metafor's (rma, measure SMD).
void PoolWndTest::linesAreTheCommandLines() {
    QFETCH(QString, measure);
    QFETCH(int, method);
    QFETCH(bool, knapp);
    QFETCH(QStringList, args);
    PoolState state;
    state.setSynchronous(true);
    fill(state);
    PoolWnd w(&state);
    state.setMeasure(brevant::pool::findMeasure(*state.variant(), measure.toStdString()));
    state.setMethod(brevant::pool::Method(method));
    state.setKnapp(knapp);
    const bool bias = args.contains(QStringLiteral("--bias"));
    state.setBias(bias);
    state.setLeaveOneOut(args.contains(QStringLiteral("--leave-one-out")));
    QCOMPARE(w.messageText(), QString());
    int status = -1;
    const QStringList printed = calcPrints(state, args, &status);
    QCOMPARE(status, 0);
    QCOMPARE(w.resultLines(), printed);
    // The pictures: a row a study, the model in words for screen readers,
    // ratios on a log axis; both save as SVG.
    QVERIFY(w.forest()->texts().contains(QStringLiteral("Orpington-Severe")));
    QCOMPARE(w.funnel()->figure().points.size(), std::size(kNormand));
    QVERIFY(w.forest()->toSvg(QSize(600, 400)).contains("<svg"));
    QVERIFY(w.funnel()->toSvg(QSize(400, 400)).contains("<svg"));
    QCOMPARE(w.forest()->texts().contains(QStringLiteral("m1/m2 (log scale)")), measure == "ROM");
    if (measure == "SMD") {
        QCOMPARE(w.resultLines().last(),
                 QStringLiteral("report Random-effects model (REML, k = 9): g = -0.54, 95% CI "
                                "[-1.14, 0.07], z = -1.74, p = .082; Q(8) = 123.73, p < .001, "
                                "tau^2 = 0.7908, I^2 = 95.5%; 95% PI [-2.38, 1.31]"));
        QCOMPARE(w.forest()->accessibleDescription(),
                 QStringLiteral("Forest plot of 9 studies: random-effects estimate g -0.54, 95% "
                                "CI -1.14 to 0.07."));
        QCOMPARE(w.funnel()->accessibleDescription(),
                 QStringLiteral("Funnel plot of 9 studies, SMD against its standard error, "
                                "around the estimate -0.54."));
    }
}

void PoolWndTest::refusedRowIsNamedAndSelected_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("option");  // "" the label
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a label used before")
        << 2 << ""
        << "Edinburgh"
        << "row 4 (Edinburgh): the study label is already used in row 2";
    QTest::newRow("no label") << 1 << ""
                              << ""
                              << "row 3: the study label is empty";
    QTest::newRow("an N of 1") << 1 << "n1"
                               << "1"
                               << "";
    QTest::newRow("no SD") << 3 << "sd2"
                           << ""
                           << "";
    QTest::newRow("an N beyond 10,000,000") << 0 << "n2"
                                            << "10000001"
                                            << "";
}

// A refused row names its row, label and field as brevant-calc pool does,
// shows no lines, and its cell becomes the current one.
void PoolWndTest::refusedRowIsNamedAndSelected() {
    QFETCH(int, row);
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    PoolState state;
    state.setSynchronous(true);
    fill(state, 4);
    PoolWnd w(&state);
    const int column = option.isEmpty() ? 0 : columnOf(state, option.toStdString());
    w.table()->item(row, column)->setText(text);
    int status = -1;
    const QStringList printed = calcPrints(state, {}, &status);
    QCOMPARE(status, 1);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(w.messageText(), printed.front());
    if (!expected.isEmpty()) QCOMPARE(w.messageText(), expected);
    const QString label = QString::fromStdString(state.rows()[std::size_t(row)].label);
    if (!option.isEmpty())
        QVERIFY(w.messageText().startsWith(
            QStringLiteral("row %1 (%2), %3: ").arg(row + 2).arg(label, option)));
    QVERIFY(w.resultLines().isEmpty());
    QCOMPARE(w.table()->currentRow(), row);
    QCOMPARE(w.table()->currentColumn(), column);
}

// A cell's editor takes the characters of its page field: a letter beeps and
// does not go in.
void PoolWndTest::cellsTakeTheFieldsCharacters() {
    PoolState state;
    state.setSynchronous(true);
    fill(state, 2);
    PoolWnd w(&state);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const int column = columnOf(state, "m1");
    w.table()->setCurrentCell(0, column);
    w.table()->editItem(w.table()->item(0, column));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("4x2"));
    QCOMPARE(editor->text(), QStringLiteral("42"));
    QCOMPARE(feedback->beeps, 1);
    QTest::keyClick(editor, Qt::Key_Return);  // the view commits it from its event loop
    QTRY_COMPARE(w.table()->item(0, column)->text(), QStringLiteral("42"));
    QCOMPARE(state.rows()[0].texts[std::size_t(column - 1)], std::string("42"));
}

// Changes follow one another faster than the pool is computed: only the
// answer to the last inputs is shown.
void PoolWndTest::staleAnswerIsDropped() {
    PoolState state;
    state.setSynchronous(true);
    fill(state);
    state.setSynchronous(false);
    PoolWnd w(&state);
    QSignalSpy answered(&state, &PoolState::answered);
    state.setBias(true);
    state.setLeaveOneOut(true);
    state.setMethod(brevant::pool::Method::PM);
    state.setText(0, columnOf(state, "m1"), "60");
    QVERIFY(state.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!state.busy(), 60000);
    // The first change was running when the others came; its answer is
    // dropped, the two between were never started, and the last is shown.
    QCOMPARE(answered.count(), 1);
    const PoolState::Answer expected = PoolState::compute(state.query());
    QVERIFY(expected.result);
    QCOMPARE(w.resultLines(), expected.lines + QStringList{expected.report});
    QVERIFY(w.resultLines().front().contains(QStringLiteral("method=PM")));
    QCOMPARE(w.resultLines().filter(QStringLiteral("leave_one_out row=")).size(), 9);
}

// Results > Pool... (Ctrl+Shift+M) opens the window; Add this result takes
// the result on show with the page's entries, labelled Study N, and refuses
// a result of another variant with a message, adding nothing.
void PoolWndTest::addThisResultTakesThePagesEntries() {
    ControlWnd* main = mainWindowOn(0);
    QCOMPARE(MenuBar1::instance()->ResultsPool->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    press("IBtn");
    MenuBar1::instance()->ResultsPool->trigger();
    PoolWnd* w = main->poolWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->accessibleName(), QStringLiteral("Brevant Pool"));
    w->state()->setSynchronous(true);

    press("ClearBtn");
    w->findChild<QAbstractButton*>(QStringLiteral("addButton"))->click();
    QCOMPARE(feedback->messages.size(), 1);  // no result on show
    QCOMPARE(w->table()->rowCount(), 0);

    enterAll(std::array<std::string_view, 6>{fld::means::m1, fld::means::sd1, fld::means::n1,
                                             fld::means::m2, fld::means::sd2, fld::means::n2},
             {"105", "10", "21", "100", "20", "11"});
    press("CalcBtn");
    w->findChild<QAbstractButton*>(QStringLiteral("addButton"))->click();
    enter(fld::means::m1, QStringLiteral("103"));
    press("CalcBtn");
    w->findChild<QAbstractButton*>(QStringLiteral("addButton"))->click();
    QCOMPARE(w->table()->rowCount(), 2);
    const PoolState& state = *w->state();
    QCOMPARE(w->table()->item(1, 0)->text(), QStringLiteral("Study 2"));
    const std::pair<const char*, const char*> typed[] = {
        {"m1", "103"}, {"sd1", "10"}, {"n1", "21"}, {"m2", "100"}, {"sd2", "20"}, {"n2", "11"}};
    for (const auto& [option, text] : typed)
        QCOMPARE(w->table()->item(1, columnOf(state, option))->text(), QString::fromLatin1(text));
    QVERIFY(!w->resultLines().isEmpty());
    QVERIFY(w->resultLines().front().startsWith(
        QStringLiteral("pool test=means variant=independent measure=SMD method=REML")));

    // Another variant's result.
    main->TabPanel1->setCurrentIndex(3);
    press("IBtn3");
    enterAll(std::array<std::string_view, 4>{fld::proportions::p1, fld::proportions::n1,
                                             fld::proportions::p2, fld::proportions::n2},
             {".6", "50", ".4", "50"});
    press("CalcBtn3");
    feedback->reset();
    w->findChild<QAbstractButton*>(QStringLiteral("addButton"))->click();
    QCOMPARE(feedback->messages,
             QStringList{QStringLiteral(
                 "The pool holds means independent; this page is proportions independent.")});
    QCOMPARE(w->table()->rowCount(), 2);

    // Every control is named for screen readers.
    for (QWidget* control : w->findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(w) &&
            !qobject_cast<QLineEdit*>(control) && control->parentWidget() == w)
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
}

void PoolWndTest::loadedFileGivesTheCommandLinesLines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("corrected");
    QByteArray normand = "study,test,variant,n1,m1,sd1,n2,m2,sd2\n";
    for (const auto& row : kNormand)
        normand += QByteArray(row[0]) + ",means,independent," + row[1] + "," + row[2] + "," +
                   row[3] + "," + row[4] + "," + row[5] + "," + row[6] + "\n";
    QTest::newRow("means, columns in another order") << normand << QStringList();
    QTest::newRow("counts: zero cells, 10,000,000 a group, a quoted label")
        << kCountsFile << QStringList{"Bertschat 1989", "Yucel 2004"};
    QTest::newRow("alphas with items") << QByteArray(
                                              "study,test,variant,a1,n1,a2,n2,items1,items2\n"
                                              "A,alphas,independent,.82,120,.74,115,10,12\n"
                                              "B,alphas,independent,.79,60,.70,64,10,\n"
                                              "C,alphas,independent,.88,200,.81,190,,\n")
                                       << QStringList();
}

// A loaded file gives the lines that brevant-calc pool prints for it; the
// studies whose tables were corrected are marked in the table and listed
// under it with the command line's correction line.
void PoolWndTest::loadedFileGivesTheCommandLinesLines() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, corrected);
    PoolState state;
    state.setSynchronous(true);
    PoolWnd w(&state);
    load(w, QStringLiteral("loaded.csv"), file);
    QCOMPARE(feedback->messages, QStringList());
    QCOMPARE(w.messageText(), QString());
    int status = -1;
    const QStringList printed = calcPrintsFor(QStringLiteral("loaded.csv"), &status);
    QCOMPARE(status, 0);
    QCOMPARE(w.resultLines(), printed);
    QCOMPARE(w.table()->rowCount(), int(file.count('\n')) - 1);
    for (int r = 0; r < w.table()->rowCount(); ++r) {
        const QTableWidgetItem* label = w.table()->item(r, 0);
        const bool marked = !label->data(Qt::DecorationRole).isNull();
        QCOMPARE(marked, corrected.contains(label->text()));
        QCOMPARE(label->data(Qt::AccessibleDescriptionRole)
                     .toString()
                     .startsWith(QStringLiteral("Corrected")),
                 marked);
    }
    const auto* correction = w.findChild<QLabel*>(QStringLiteral("correctionLabel"));
    const QStringList line = printed.filter(QRegularExpression(QStringLiteral("^correction ")));
    QCOMPARE(correction->text(), line.isEmpty() ? QString() : line.front());
    QCOMPARE(correction->isVisibleTo(&w), !corrected.isEmpty());
}

void PoolWndTest::refusedFileSelectsTheNamedCell_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("row");         // -1: the table keeps its rows
    QTest::addColumn<QString>("column");  // "" the label
    const QByteArray header = "study,test,variant,n1,m1,sd1,n2,m2,sd2\n";
    const QByteArray rows = "A,means,independent,3,1,1,3,2,1\nB,means,independent,3,1,1,3,2,1\n";
    QTest::newRow("an N beyond 10,000,000")
        << header + rows + "C,means,independent,3,1,1,10000001,2,1\n"
        << 2 << "n2";
    QTest::newRow("a label used before") << header + rows + "A,means,independent,3,1,1,3,2,1\n"
                                         << 2 << "";
    QTest::newRow("events beyond N") << QByteArray(
                                            "study,test,variant,p1,n1,p2,n2,events1,events2\n"
                                            "A,proportions,independent,.5,10,.4,10,,\n"
                                            "B,proportions,independent,,10,,10,11,4\n")
                                     << 1 << "events1";
    QTest::newRow("a refused row before a row of another variant")
        << header + "A,means,independent,3,1,-1,3,2,1\nB,means,related,3,1,1,3,2,1\n"
        << -1 << "";
    QTest::newRow("a test that does not exist") << header + "A,mean,independent,3,1,1,3,2,1\n"
                                                << -1 << "";
    QTest::newRow("a column that no test reads")
        << QByteArray(
               "study,test,variant,n1,m1,sd1,n2,m2,sd2,year\n"
               "A,means,independent,3,1,1,3,2,1,1999\n")
        << -1 << "";
    QTest::newRow("a malformed record") << header + "A,means,\"x\"y\n" << -1 << "";
    QTest::newRow("one study") << header + "A,means,independent,3,1,1,3,2,1\n" << -2 << "";
}

// A refused file shows brevant-calc pool's words for it. Where the table can
// hold the file's rows, they replace its own and the refused cell becomes
// the current one, the window naming it as the command line does; any other
// file leaves the table as it was.
void PoolWndTest::refusedFileSelectsTheNamedCell() {
    QFETCH(QByteArray, file);
    QFETCH(int, row);
    QFETCH(QString, column);
    PoolState state;
    state.setSynchronous(true);
    fill(state, 3);
    PoolWnd w(&state);
    const std::vector<PoolState::Row> before = state.rows();
    load(w, QStringLiteral("studies.csv"), file);
    QCOMPARE(chooser.questions,
             QStringList{QStringLiteral(
                 "Loading studies.csv replaces the 3 studies of the table. Load it?")});
    int status = -1;
    const QStringList printed = calcPrintsFor(QStringLiteral("studies.csv"), &status);
    QVERIFY(status == 1 || status == 2);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(feedback->messages, printed);
    QVERIFY(w.resultLines().isEmpty() || row == -1);
    if (row == -1) {
        QVERIFY(state.rows() == before);
        return;
    }
    if (row == -2) {  // one study: held, and a pool needs another
        QCOMPARE(w.table()->rowCount(), 1);
        return;
    }
    QCOMPARE(w.table()->rowCount(), int(file.count('\n')) - 1);
    QCOMPARE(w.table()->currentRow(), row);
    QCOMPARE(w.table()->currentColumn(),
             column.isEmpty() ? 0 : columnOf(state, column.toStdString()));
    QCOMPARE(QStringLiteral("studies.csv: ") + w.messageText(), printed.front());
}

// Save... writes the file that Load... read, to the byte, and brevant-calc
// pool reads it as the window does; a file that cannot be written says so.
void PoolWndTest::savedFileIsTheLoadedFile() {
    PoolState state;
    state.setSynchronous(true);
    PoolWnd w(&state);
    // Both forms, so both sets of columns; a label that needs quotes.
    const QByteArray typed =
        "study,test,variant,p1,events1,n1,p2,events2,n2\n"
        "A,proportions,independent,.0325,,123,.0833,,120\n"
        "Bertschat 1989,proportions,independent,,0,22,,1,21\n"
        "ISIS-4,proportions,independent,,2216,29011,,2103,10000000\n"
        "\"Lee, \"\"B\"\" 2019\",proportions,independent,,12,40,,19,41\n";
    load(w, QStringLiteral("typed.csv"), typed);
    QCOMPARE(feedback->messages, QStringList());
    chooser.folder = scratch().path();
    chooser.name = QStringLiteral("saved");
    w.findChild<QAbstractButton*>(QStringLiteral("saveButton"))->click();
    QCOMPARE(feedback->messages, QStringList());
    QCOMPARE(readFile(scratch().filePath(QStringLiteral("saved.csv"))), typed);
    int status = -1;
    QCOMPARE(calcPrintsFor(QStringLiteral("saved.csv"), &status), w.resultLines());
    QCOMPARE(status, 0);

    chooser.folder = scratch().filePath(QStringLiteral("no such folder"));
    w.findChild<QAbstractButton*>(QStringLiteral("saveButton"))->click();
    QCOMPARE(feedback->messages.size(), 1);
    const QString target = scratch().filePath(QStringLiteral("no such folder/saved.csv"));
    QVERIFY(feedback->messages.front().startsWith(
        QStringLiteral("The studies could not be saved to %1: ")
            .arg(QDir::toNativeSeparators(target))));
}

BREVANT_GUI_TEST_MAIN(PoolWndTest)
#include "PoolWndTest.moc"
