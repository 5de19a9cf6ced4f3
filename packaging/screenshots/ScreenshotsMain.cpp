// Takes the screenshots of the README and the AppStream metadata: the
// program's own windows, filled in as a user fills them, rendered into
// PNGs. Run headless (QT_QPA_PLATFORM=offscreen) by scripts/screenshots.sh.
//
//   brevant_screenshots FOLDER   writes FOLDER/main-window.png, ...
#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QString>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <vector>

#include "App.h"
#include "ControlWnd.h"
#include "DetailsWnd.h"
#include "Feedback.h"
#include "HelpWnd.h"
#include "MenuBar1.h"
#include "PlanState.h"
#include "PlanWnd.h"

namespace {

// No message box may block a run without a user: a refusal is printed.
class PrintingFeedback : public Feedback {
public:
    void message(QWidget*, const QString& text) override {
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
        refused = true;
    }
    void beep() override {}
    bool refused = false;
};

template <typename T>
T* control(QWidget* window, const char* name) {
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget) qFatal("no control named %s", name);
    return widget;
}

// Lets the windows lay themselves out and paint before they are grabbed.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

bool save(QWidget* window, const QString& path) {
    settle();
    const QPixmap picture = window->grab();
    if (picture.isNull() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
    return true;
}

// The worked example of the Means page: two independent samples.
QWidget* meansExample() {
    ControlWnd* window = ControlWnd::instance();
    window->TabPanel1->setCurrentIndex(0);
    control<QAbstractButton>(window, "IBtn")->click();
    const char* fields[] = {"m1fld", "sd1fld", "n1fld", "m2fld", "sd2fld", "n2fld"};
    const char* values[] = {"99.67", "13.872", "12", "102.0", "13.995", "14"};
    for (int i = 0; i < 6; ++i)
        control<QLineEdit>(window, fields[i])->setText(QLatin1String(values[i]));
    control<QAbstractButton>(window, "CalcBtn")->click();
    return window;
}

QWidget* meansHelp() {
    HelpWindow* help = HelpWindow::open(0);
    help->EditField1->moveCursor(QTextCursor::Start);
    // The text is the subject, not the blinking cursor at its start.
    help->EditField1->setCursorWidth(0);
    return help;
}

// The Details window of the Means example, opened as a user opens it
// (Results > Details...), tall enough for every block of the example.
QWidget* meansDetails() {
    meansExample();
    MenuBar1::instance()->ResultsDetails->trigger();
    DetailsWnd* details = ControlWnd::instance()->detailsWindow();
    if (!details) qFatal("Results > Details... opened no window");
    details->resize(560, 640);
    return details;
}

// The Plan window for the Means example (Results > Plan...): the sample
// size that the page's means and pooled SD need, with its power curve.
QWidget* meansPlan() {
    meansExample();
    ControlWnd::instance()->planState()->setSynchronous(true);
    MenuBar1::instance()->ResultsPlan->trigger();
    PlanWnd* plan = ControlWnd::instance()->planWindow();
    if (!plan) qFatal("Results > Plan... opened no window");
    plan->resize(520, 720);
    return plan;
}

struct Shot {
    const char* file;
    std::function<QWidget*()> show;
};

}  // namespace

int main(int argc, char** argv) {
    App app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: brevant_screenshots FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    PrintingFeedback feedback;
    Feedback::install(&feedback);

    // One entry a picture.
    const std::vector<Shot> shots = {
        {"main-window.png", meansExample},
        {"help-window.png", meansHelp},
        {"details-window.png", meansDetails},
        {"plan-window.png", meansPlan},
    };

    bool ok = true;
    for (const Shot& shot : shots) {
        QWidget* window = shot.show();
        ok = save(window, folder.filePath(QLatin1String(shot.file))) && ok;
    }
    Feedback::install(nullptr);
    if (feedback.refused) return 1;
    return ok ? 0 : 1;
}
