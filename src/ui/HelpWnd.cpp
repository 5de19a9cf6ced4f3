#include "HelpWnd.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <array>

#include "HelpTexts.h"
#include "Styles.h"

namespace {

std::array<QPointer<HelpWindow>, 6> openWindows;

HelpWindow* newHelpWindow(int page) {
    switch (page) {
    case 0: return new helpWnd;
    case 1: return new helpWnd1;
    case 2: return new helpWnd2;
    case 3: return new helpWnd3;
    case 4: return new helpWnd4;
    default: return new helpWnd5;
    }
}

// The colours of the help texts: black on white, and the selection not
// shown while the text area has no focus (it is drawn in the inactive
// colours then).
//
// They are given to the class of the text areas, once, not to each text
// area: a palette set on a widget becomes palette data of its own, whose
// cache key then names every picture that the style keeps of the widget's
// scroll bars in Qt's pixmap cache. Each help window opened would leave
// its scroll bars' pictures there, about 2.4 kB, until the cache reached
// its bound (10 MB of pictures). A class palette without a resolve mask is
// shared by every text area and its scroll bars as it is, so their
// pictures are drawn once and found again by every later window.
void setHelpTextPalette() {
    static const bool done = [] {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        palette.setResolveMask(0);
        QApplication::setPalette(palette, HelpText::staticMetaObject.className());
        return true;
    }();
    (void)done;
}

}  // namespace

HelpWindow* HelpWindow::existing(int page) {
    if (page < 0 || page >= static_cast<int>(openWindows.size())) return nullptr;
    return openWindows[static_cast<std::size_t>(page)];
}

HelpWindow* HelpWindow::open(int page) {
    if (page < 0 || page >= static_cast<int>(openWindows.size())) return nullptr;
    QPointer<HelpWindow>& window = openWindows[static_cast<std::size_t>(page)];
    if (!window) {
        // Centred on the screen of the window the press came from.
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (QWidget* active = QApplication::activeWindow()) screen = active->screen();
        if (!screen) screen = QGuiApplication::primaryScreen();
        window = newHelpWindow(page);
        if (screen) {
            const QRect area = screen->availableGeometry();
            window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
        }
        window->show();
    }
    // A minimised window is restored: show() alone leaves it minimised.
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow::HelpWindow(int page, const char* name)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("Brevant Info"));
    setFixedSize(550, 500);

    setHelpTextPalette();
    EditField1 = new HelpText(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setGeometry(-1, -1, 551, 498);
    EditField1->setFont(Styles::systemFont(12));
    EditField1->setLineWrapMode(QTextEdit::WidgetWidth);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setTabChangesFocus(true);
    EditField1->setAccessibleName(QStringLiteral("Help text"));
    const std::string_view text = brevant::helpText(page);
    EditField1->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    EditField1->setFocus();
}
