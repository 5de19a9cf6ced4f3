#include "App.h"

#include <clocale>

#include "Pictures.h"
#include "Version.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QString::fromLatin1(brevant::version::kApplicationName));
    setApplicationVersion(QString::fromLatin1(brevant::version::kShort));
    // No display name is set: the platform would append it to every window
    // title that does not end with it ("Brevant Info — Brevant").
    //
    // The desktop entry, for the name and icon that a Wayland desktop shows
    // beside the windows; the windows carry the icon themselves as well.
    setDesktopFileName(QStringLiteral("brevant"));
    setWindowIcon(Pictures::windowIcon());
    setOrganizationName(QStringLiteral("Brevant"));
    // QApplication sets the C library to the user's locale (LC_ALL ""). The
    // program reads and writes numbers with a point in every locale, so the
    // numeric conventions go back to "C": under a decimal comma, printf and
    // strtod would write "0,80" into a field that then reads as 0.
    std::setlocale(LC_NUMERIC, "C");
}
