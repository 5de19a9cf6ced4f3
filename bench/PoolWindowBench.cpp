// The Pool window while a table of 1,000 studies is typed into: for each
// keystroke that changes a cell (a digit typed into the cell's editor and
// Return, which commits it), the time until the recomputed lines are on show,
// and the GUI thread's longest stall over the whole run, seen as the largest
// lateness of a 1 ms timer on it. Prints the figures; run it on an idle
// machine:
//
//   build-bench/bin/pool_window_bench [rows] [keystrokes]
//
// QT_QPA_PLATFORM=offscreen works as well as a display.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Feedback.h"
#include "PoolPictures.h"
#include "PoolState.h"
#include "PoolWnd.h"

namespace {

// No message boxes and no beeps: a message would stop the run.
class SilentFeedback final : public Feedback {
public:
    void message(QWidget*, const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    void beep() override {}
};

// A fixed set of means studies (a linear congruential generator, so every
// run types into the same table).
std::string studyFile(int rows) {
    std::uint64_t state = 2024;
    const auto next = [&](int lo, int hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + int((state >> 33) % std::uint64_t(hi - lo + 1));
    };
    std::string text = "study,test,variant,m1,sd1,n1,m2,sd2,n2\n";
    for (int i = 0; i < rows; ++i)
        text += "Study " + std::to_string(i + 1) + ",means,independent," +
                std::to_string(next(40, 60)) + "," + std::to_string(next(5, 15)) + "," +
                std::to_string(next(10, 400)) + "," + std::to_string(next(40, 60)) + "," +
                std::to_string(next(5, 15)) + "," + std::to_string(next(10, 400)) + "\n";
    return text;
}

// The GUI thread's lateness: a 1 ms timer that notes how late each firing is.
class StallWatch : public QObject {
public:
    StallWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    void start() {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    double longestMs() const { return double(longest_) / 1e6; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void run(PoolWnd& w, PoolState& state, const char* what, int keystrokes) {
    QTableWidget* table = w.table();
    QSignalSpy answered(&state, &PoolState::answered);
    StallWatch stalls;
    stalls.start();
    std::vector<double> latencies;
    const int column = 1;  // m1
    for (int k = 0; k < keystrokes; ++k) {
        const int row = (k * 37) % table->rowCount();
        table->setCurrentCell(row, column);
        table->editItem(table->item(row, column));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) {
            std::fprintf(stderr, "no cell editor\n");
            return;
        }
        editor->end(false);
        QTest::keyClick(editor, Qt::Key(Qt::Key_0 + k % 10));
        answered.clear();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(editor, Qt::Key_Return);
        // The result of this very keystroke: the state's answer to the rows
        // as they now stand, on show.
        while (answered.isEmpty() || state.busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        latencies.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "%s (%d keystrokes)\n"
        "  keystroke -> result on show: median %.1f ms, 90%% %.1f ms, max %.1f ms\n"
        "  the GUI thread's longest stall: %.1f ms\n",
        what, keystrokes, percentile(latencies, 0.5), percentile(latencies, 0.9),
        *std::max_element(latencies.begin(), latencies.end()), stalls.longestMs());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(3, std::atoi(argv[1])) : 1000;
    const int keystrokes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    SilentFeedback feedback;
    Feedback::install(&feedback);

    PoolState state;
    PoolWnd w(&state);
    w.show();
    QElapsedTimer clock;
    clock.start();
    const std::string file = studyFile(rows);
    state.setSynchronous(true);
    const PoolState::Loaded loaded = state.load(file);
    if (!loaded.replaced || !loaded.message.empty()) {
        std::fprintf(stderr, "the table was not loaded: %s\n", loaded.message.c_str());
        return 1;
    }
    std::printf("%d studies loaded and pooled (REML) on the GUI thread in %.1f ms\n", rows,
                double(clock.nsecsElapsed()) / 1e6);
    state.setSynchronous(false);
    QTest::qWait(50);

    // The drawing that follows each answer, on the GUI thread.
    const QList<QWidget*> parts{w.table(), w.forest(), w.funnel(),
                                w.findChild<QWidget*>(QStringLiteral("linesText"))};
    for (QWidget* part : parts) {
        clock.restart();
        const QPixmap drawn = part->grab();
        std::printf("drawing %-12s %7.1f ms\n", qPrintable(part->objectName()),
                    double(clock.nsecsElapsed()) / 1e6);
    }

    run(w, state, "REML", keystrokes);
    state.setBias(true);
    while (state.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    run(w, state, "REML, small-study checks", keystrokes);
    state.setLeaveOneOut(true);
    while (state.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    run(w, state, "REML, small-study checks, leave-one-out", std::max(1, keystrokes / 4));
    return 0;
}
