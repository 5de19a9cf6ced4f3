#include "StartupTrace.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "AboutWnd.h"
#include "ControlWnd.h"

namespace startuptrace {

namespace {

QElapsedTimer& clock() {
    static QElapsedTimer timer;
    return timer;
}

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Sees every expose on its way to a window; waits for the main window to be
// ready once the event loop has nothing left to do.
class Watcher : public QObject {
public:
    explicit Watcher(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(target);
        if (!window || !window->isExposed()) return false;
        if (!firstExposed_) {
            firstExposed_ = true;
            mark("first-expose");
        }
        if (AboutWnd* about = AboutWnd::existing();
            about && !dismissed_ && about->windowHandle() == window) {
            dismissed_ = true;
            // Posted, so that the splash first finishes its own expose.
            QCoreApplication::postEvent(
                about, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
        }
        if (ControlWnd* main = ControlWnd::existing();
            main && !mainExposed_ && main->windowHandle() == window) {
            mainExposed_ = true;
            mark("main-expose");
        }
        return false;
    }

    void checkReady() {
        if (ready_ || !mainExposed_) return;
        ControlWnd* main = ControlWnd::existing();
        // The window takes keys once it has a focus widget (at start the tab
        // bar, where Ctrl+Tab and the arrows turn the pages).
        if (!main || !main->focusWidget()) return;
        ready_ = true;
        mark("ready");
    }

private:
    bool firstExposed_ = false;
    bool dismissed_ = false;
    bool mainExposed_ = false;
    bool ready_ = false;
};

}  // namespace

bool enabled() {
    static const bool on = [] {
        const char* value = std::getenv("BREVANT_STARTUP_TRACE");
        return value && std::strcmp(value, "1") == 0;
    }();
    return on;
}

void begin() {
    if (enabled()) clock().start();
}

void mark(const char* step) {
    if (!enabled()) return;
    std::fprintf(stderr, "brevant-trace %s %lld %.3f\n", step, monotonicNs(),
                 static_cast<double>(clock().nsecsElapsed()) / 1e6);
    std::fflush(stderr);
}

void watch(QApplication& app) {
    if (!enabled()) return;
    auto* watcher = new Watcher(&app);
    app.installEventFilter(watcher);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     watcher, [watcher] { watcher->checkReady(); });
}

}  // namespace startuptrace
