#include <QGuiApplication>
#include <QList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "AboutWnd.h"
#include "App.h"
#include "StartupOptions.h"
#include "StartupTrace.h"

namespace {

// While the application object connects to the display, Qt's messages are
// held back. Should the connection fail, Qt ends the program with a fatal
// message that blames the installation; one line that says what failed (the
// display, or the platform plugin) takes its place. Otherwise the held
// messages go out as usual.
QtMessageHandler defaultHandler = nullptr;
QList<std::pair<QtMsgType, QString>>* heldMessages = nullptr;

void holdWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::vector<std::string> said;
        if (heldMessages)
            for (const auto& held : *heldMessages) said.push_back(held.second.toStdString());
        said.push_back(text.toStdString());
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        std::fputs(startup::platformFailure(said, platform ? platform : "").c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(startup::kNoDisplayStatus);
    }
    if (heldMessages)
        heldMessages->append({type, text});
    else
        defaultHandler(type, context, text);
}

}  // namespace

int main(int argc, char* argv[]) {
    startuptrace::begin();
    // --help, --version and usage errors need no display.
    if (const auto status = startup::handleArguments(argc, argv, stdout, stderr)) return *status;
    if (!startup::displayNamed()) {
        std::fputs(startup::kNoDisplay, stderr);
        return startup::kNoDisplayStatus;
    }

    // High-DPI aware: scale by the screen's exact factor.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QList<std::pair<QtMsgType, QString>> held;
    heldMessages = &held;
    defaultHandler = qInstallMessageHandler(holdWhileConnecting);
    App app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    heldMessages = nullptr;
    for (const auto& [type, text] : held) defaultHandler(type, QMessageLogContext(), text);
    startuptrace::mark("application");
    startuptrace::watch(app);

    // Once the event loop runs, the About window comes up as the splash.
    QTimer::singleShot(0, &app, [] {
        AboutWnd::instance();
        startuptrace::mark("splash");
    });
    return App::exec();
}
