// The desktop program as a command: brevant --help and --version answer and
// end without a display, a wrong argument is a usage error, and a start
// without a display ends with one line that says so, not with Qt's abort (as
// does one whose platform plugin Qt cannot load, naming the plugin).
// Runs the built program with a cleared environment.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

struct Run {
    int status;
    QString out;
    QString err;
};

// Runs brevant with these arguments and only these environment variables.
Run brevant(const QStringList& arguments, const QStringList& environment = {}) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // not empty: nothing inherited
    for (const QString& pair : environment)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(BREVANT_PROGRAM), arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("did not end")};
    }
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return {status, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

const QString kHelp = QStringLiteral(
    "Usage: brevant [OPTION]\n"
    "Brevant: two-group significance tests from summary statistics (desktop program).\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "The same calculations on the command line: brevant-calc --help\n");

const QString kNoDisplay = QStringLiteral("brevant: cannot open a display (is DISPLAY set?)\n");

}  // namespace

class LaunchTest : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

void LaunchTest::answersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("--help") << QStringList{"--help"} << QStringList{} << 0 << kHelp << QString();
    QTest::newRow("-h") << QStringList{"-h"} << QStringList{} << 0 << kHelp << QString();
    QTest::newRow("--version") << QStringList{"--version"} << QStringList{} << 0
                               << QStringLiteral("brevant 3.0\n") << QString();
    QTest::newRow("--help with a display named")
        << QStringList{"--help"} << QStringList{"DISPLAY=:0"} << 0 << kHelp << QString();
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << QStringList{} << 2 << QString()
        << QStringLiteral("brevant: unknown option '--frobnicate'. Try 'brevant --help'.\n");
    QTest::newRow("unknown option before --help")
        << QStringList{"-x", "--help"} << QStringList{} << 2 << QString()
        << QStringLiteral("brevant: unknown option '-x'. Try 'brevant --help'.\n");
    QTest::newRow("an argument")
        << QStringList{"data.csv"} << QStringList{} << 2 << QString()
        << QStringLiteral("brevant: unexpected argument 'data.csv'. Try 'brevant --help'.\n");
    QTest::newRow("no display") << QStringList{} << QStringList{} << 1 << QString() << kNoDisplay;
    QTest::newRow("a display that is not there")
        << QStringList{} << QStringList{"DISPLAY=:97531"} << 1 << QString() << kNoDisplay;
    QTest::newRow("xcb named, a display that is not there")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:97531"} << 1 << QString()
        << kNoDisplay;
    QTest::newRow("xcb named, no display")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"} << 1 << QString() << kNoDisplay;
    // Not the display: the platform plugin is what failed.
    QTest::newRow("a platform plugin that is not there")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=bogus"} << 1 << QString()
        << QStringLiteral(
               "brevant: cannot load the Qt platform plugin 'bogus' (named by "
               "QT_QPA_PLATFORM)\n");
}

void LaunchTest::answersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = brevant(arguments, environment);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
}

QTEST_GUILESS_MAIN(LaunchTest)

#include "LaunchTest.moc"
