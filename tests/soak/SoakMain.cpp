// A soak of the desktop program: the main window, offscreen, driven for many
// rounds as a restless user drives it: switching pages by their tabs,
// choosing variants, typing into the entry fields with real key events
// (also keys that the filters refuse), Calculate, Clear, opening and closing
// help windows. Message boxes and beeps go to a counting recorder, so that
// nothing blocks. It prints the resident memory at the start, after the
// warm-up, every thousand rounds and at the end; it judges nothing itself.
//
//   brevant_soak [ROUNDS] [WARMUP]     defaults 10000 and 1000
//   brevant_soak --help-windows [CYCLES]    only help windows, default 3000
//
// Run it offscreen: QT_QPA_PLATFORM=offscreen (scripts/soak.sh does).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "App.h"
#include "ControlWnd.h"
#include "Feedback.h"
#include "Fields.h"
#include "HelpWnd.h"
#include "Module1.h"
#include "TabPage.h"

namespace {

// Counts what the program would show or sound, and keeps nothing else.
class CountingFeedback final : public Feedback {
public:
    void message(QWidget*, const QString&) override { ++messages; }
    void beep() override { ++beeps; }
    long messages = 0;
    long beeps = 0;
};

// Resident memory in kB, from /proc/self/status.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Bytes the program holds from malloc, in kB: unlike the resident memory,
// untouched by what the allocator keeps back for later.
long heapInUseKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

void report(const char* when, long round, long kb) {
    std::printf("%-10s round %6ld  VmRSS %7ld kB (%.1f MB)", when, round, kb, kb / 1024.0);
    // Under a sanitizer, which brings its own allocator, malloc has no figures.
    if (const long heap = heapInUseKb(); heap > 0) std::printf("  heap in use %7ld kB", heap);
    std::printf("\n");
    std::fflush(stdout);
}

QString suffix(int page) { return page == 0 ? QString() : QString::number(page); }

template <typename T>
T* child(QWidget* in, const QString& name) {
    T* w = in->findChild<T*>(name);
    if (!w) qFatal("soak: no control %s", qPrintable(name));
    return w;
}

class Soak : public QObject {
public:
    Soak(long rounds, long warmup) : rounds_(rounds), warmup_(warmup) {}

    void start() {
        window_ = ControlWnd::instance();
        window_->bringToFront();
        if (!QTest::qWaitForWindowExposed(window_))
            std::fprintf(stderr, "soak: window not exposed\n");
        QApplication::processEvents();
        startKb_ = residentKb();
        report("start", 0, startKb_);
        clock_.start();
        QTimer::singleShot(0, this, [this] { step(); });
    }

private:
    // One round, then back to the event loop, where deferred deletions
    // (closed help windows) and posted events run as they would for a user.
    void step() {
        round();
        ++done_;
        if (done_ == warmup_) {
            warmKb_ = residentKb();
            report("warmed-up", done_, warmKb_);
        } else if (done_ % 1000 == 0 && done_ != rounds_) {
            report("", done_, residentKb());
        }
        if (done_ < rounds_) {
            QTimer::singleShot(0, this, [this] { step(); });
            return;
        }
        finish();
    }

    void finish() {
        QApplication::processEvents();
        const long endKb = residentKb();
        report("end", done_, endKb);
        std::printf(
            "rounds %ld in %.1f s; %ld key presses, %ld Calculate (%ld with results), %ld Clear, "
            "%ld variant choices, %ld tab switches, %ld help windows; "
            "%ld messages, %ld beeps\n",
            done_, clock_.elapsed() / 1000.0, keys_, calculates_, shown_, clears_, variants_,
            switches_, helps_, feedback_->messages, feedback_->beeps);
        std::printf("growth: %+ld kB from start, %+ld kB after the warm-up\n", endKb - startKb_,
                    warmKb_ > 0 ? endKb - warmKb_ : 0);
        std::fflush(stdout);
        QApplication::exit(0);
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Figures that pass the checks of the chosen variant: sizes in the
    // fields whose name starts with n, except those that hold a correlation
    // on the related variants.
    QString goodText(const QLineEdit* field) {
        static const char* const kSizes[] = {"12", "30", "100", "9999", "4"};
        static const char* const kValues[] = {".5", ".35", ".8", ".05", ".9999"};
        static const char* const kCorrelations[] = {".5", "-.3", ".05"};
        namespace f = brevant::fields;
        const QString name = field->objectName();
        const std::string id = name.toStdString();
        const bool correlation =
            Module1::btn == 2 && (id == f::means::n2 || id == f::variances::n2 ||
                                  id == f::correlations::n2 || id == f::alphas::n2);
        if (correlation) return QString::fromLatin1(kCorrelations[pick(std::size(kCorrelations))]);
        if (name.startsWith(QLatin1Char('n')))
            return QString::fromLatin1(kSizes[pick(std::size(kSizes))]);
        return QString::fromLatin1(kValues[pick(std::size(kValues))]);
    }

    // Anything: figures out of range, odd texts, characters the field refuses.
    QString messyText(const QLineEdit* field) {
        static const char* const kOdd[] = {"10000", "1", "0",    "-1",  "1.5.", "--2",
                                           "007",   "",  "2.75", "-.3", "12",   ".5"};
        static const char kChars[] = "0123456789.-ax ,e+";
        const int kind = pick(3);
        if (kind == 0) return goodText(field);
        if (kind == 1) return QString::fromLatin1(kOdd[pick(std::size(kOdd))]);
        QString s;
        for (int i = 1 + pick(6); i > 0; --i) s += QLatin1Char(kChars[pick(sizeof kChars - 1)]);
        return s;
    }

    void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);  // select all
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        keys_ += 2 + text.size();
    }

    void round() {
        // A tab: mostly the one on show, often another, clicked on its tab.
        int page = window_->TabPanel1->currentIndex();
        if (pick(3) == 0) {
            page = pick(6);
            QTabBar* bar = window_->TabPanel1->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            ++switches_;
        }
        TabPage* p = window_->page(page);
        const QString s = suffix(page);

        // A variant, clicked like a user does.
        if (pick(2) == 0) {
            const QList<QRadioButton*> radios = p->findChildren<QRadioButton*>();
            if (!radios.isEmpty()) {
                QRadioButton* radio = radios[pick(static_cast<int>(radios.size()))];
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
                ++variants_;
            }
        }

        // The visible fields: in most rounds all of them with figures that
        // pass, in the others some of them with anything.
        const bool messy = pick(3) == 0;
        for (QLineEdit* field : p->entryFields()) {
            if (!field->isVisible() || !field->isEnabled()) continue;
            if (!messy)
                typeInto(field, goodText(field));
            else if (pick(2) == 0)
                typeInto(field, messyText(field));
        }

        const long messagesBefore = feedback_->messages;
        QTest::mouseClick(child<QPushButton>(p, QStringLiteral("CalcBtn") + s), Qt::LeftButton);
        ++calculates_;
        if (feedback_->messages == messagesBefore) ++shown_;

        // A key after the results takes them away again.
        if (pick(3) == 0 && !p->entryFields().isEmpty()) {
            QLineEdit* field = p->entryFields()[pick(static_cast<int>(p->entryFields().size()))];
            if (field->isVisible()) {
                field->setFocus();
                QTest::keyClick(field, Qt::Key_5);
                ++keys_;
            }
        }
        if (pick(5) == 0) {
            QTest::mouseClick(child<QPushButton>(p, QStringLiteral("ClearBtn") + s),
                              Qt::LeftButton);
            ++clears_;
        }

        // Now and then a help window, opened and closed again.
        if (pick(20) == 0) {
            HelpWindow* help = HelpWindow::open(page);
            QApplication::processEvents();
            if (help) help->close();
            ++helps_;
        }
        QApplication::processEvents();
    }

    long rounds_;
    long warmup_;
    long done_ = 0;
    long startKb_ = 0;
    long warmKb_ = 0;
    long keys_ = 0, calculates_ = 0, shown_ = 0, clears_ = 0, variants_ = 0, switches_ = 0,
         helps_ = 0;
    ControlWnd* window_ = nullptr;
    std::mt19937 rng_{20240517};
    QElapsedTimer clock_;

public:
    CountingFeedback* feedback_ = nullptr;
};

// Only help windows, opened and closed again CYCLES times (the pages in
// turn), with the main window on show: the heap in use is printed ten times
// on the way, to tell a leak (growth without end) from a cache that fills
// up to its bound.
void helpWindowSoak(long cycles) {
    ControlWnd* window = ControlWnd::instance();
    window->bringToFront();
    if (!QTest::qWaitForWindowExposed(window)) std::fprintf(stderr, "soak: window not exposed\n");
    QApplication::processEvents();
    std::printf("help windows only, %ld cycles; Qt's pixmap cache holds up to %d kB\n", cycles,
                QPixmapCache::cacheLimit());
    report("start", 0, residentKb());
    long last = heapInUseKb();
    for (long cycle = 1; cycle <= cycles; ++cycle) {
        HelpWindow* help = HelpWindow::open(static_cast<int>(cycle % 6));
        QApplication::processEvents();
        help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (cycle % std::max(1L, cycles / 10) == 0) {
            const long heap = heapInUseKb();
            report("", cycle, residentKb());
            if (heap > 0)
                std::printf("           %+.2f kB of heap a help window since the last line\n",
                            double(heap - last) / std::max(1L, cycles / 10));
            last = heap;
        }
    }
    std::fflush(stdout);
}

// The offscreen platform warns on every raise() of a window; such
// warnings are counted, and each distinct one is printed once.
QHash<QString, long>* warnings = nullptr;
QtMessageHandler defaultHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && warnings) {
        if ((*warnings)[text]++ == 0) defaultHandler(type, context, text);
        return;
    }
    defaultHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    App app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && args[1] == QLatin1String("--help-windows")) {
        CountingFeedback feedback;
        Feedback::install(&feedback);
        QHash<QString, long> seen;
        warnings = &seen;
        defaultHandler = qInstallMessageHandler(countingHandler);
        helpWindowSoak(args.size() > 2 ? std::max(1L, args[2].toLong()) : 3000);
        Feedback::install(nullptr);
        return 0;
    }
    const long rounds = args.size() > 1 ? args[1].toLong() : 10000;
    const long warmup = args.size() > 2 ? args[2].toLong() : std::min(1000L, rounds / 10);
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: brevant_soak [ROUNDS] [WARMUP]\n");
        return 2;
    }

    QHash<QString, long> seen;
    warnings = &seen;
    defaultHandler = qInstallMessageHandler(countingHandler);

    CountingFeedback feedback;
    Feedback::install(&feedback);
    Soak soak(rounds, warmup);
    soak.feedback_ = &feedback;
    QTimer::singleShot(0, &app, [&soak] { soak.start(); });
    const int status = App::exec();
    Feedback::install(nullptr);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        std::printf("Qt warning, %ld times: %s\n", it.value(), qPrintable(it.key()));
    return status;
}
