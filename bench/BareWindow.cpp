// The yardstick of the start-up benchmark: a bare Qt 6 Widgets program that
// shows one 550x500 window, nothing else. It prints the same trace lines as
// the desktop program under BREVANT_STARTUP_TRACE=1 (see src/app/StartupTrace.h):
// "first-expose" when its window is first exposed and "ready" once the event
// loop is about to wait after that.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

QElapsedTimer elapsed;
bool tracing = false;

void mark(const char* step) {
    if (!tracing) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "brevant-trace %s %lld %.3f\n", step,
                 static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec,
                 static_cast<double>(elapsed.nsecsElapsed()) / 1e6);
    std::fflush(stderr);
}

class ExposeWatcher : public QObject {
public:
    bool exposed = false;
    bool ready = false;
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!exposed && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(target);
            if (window && window->isExposed()) {
                exposed = true;
                mark("first-expose");
            }
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    elapsed.start();
    const char* trace = std::getenv("BREVANT_STARTUP_TRACE");
    tracing = trace && std::strcmp(trace, "1") == 0;

    QApplication app(argc, argv);
    mark("application");
    ExposeWatcher watcher;
    if (tracing) {
        app.installEventFilter(&watcher);
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &watcher, [&watcher] {
                             if (watcher.exposed && !watcher.ready) {
                                 watcher.ready = true;
                                 mark("ready");
                             }
                         });
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(550, 500);
    window.show();
    mark("window");
    return QApplication::exec();
}
