#include "AboutWnd.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "Canvas.h"
#include "ControlWnd.h"
#include "Styles.h"
#include "Version.h"

namespace {
QPointer<AboutWnd> theAboutWnd;
constexpr int kSplashMilliseconds = 4000;
}  // namespace

AboutWnd* AboutWnd::instance() {
    if (!theAboutWnd) {
        theAboutWnd = new AboutWnd;
        theAboutWnd->show();
    }
    return theAboutWnd;
}

AboutWnd* AboutWnd::existing() { return theAboutWnd; }

// Without a title bar: a title bar would show a title even for an empty
// one, for the platform puts the application's name in its place.
AboutWnd::AboutWnd() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("AboutWnd"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(459, 200);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Canvas1 = new Canvas(QStringLiteral("Brevant.png"), this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(20, 41, 419, 69);
    Canvas1->setEnabled(false);
    Canvas1->setAccessibleName(QStringLiteral("Brevant"));

    Label1 = new QLabel(QString::fromLatin1(brevant::version::kRights), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(31, 110, 397, 20);
    Label1->setFont(Styles::systemFont(10));
    Label1->setAlignment(Qt::AlignCenter);
    Styles::setTextColor(Label1, Styles::kAboutGrey);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kSplashMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &AboutWnd::Timer1_Action);
    Timer1->start();
}

void AboutWnd::dismiss() {
    AboutWnd* about = instance();
    about->hide();
    // Hidden, it needs no window on the display nor the image behind it
    // (as large as the window): both are made again when it is next shown.
    // Not from within the press that dismissed it, which its window delivers.
    QTimer::singleShot(0, about, [about] {
        if (about->isHidden()) about->destroy();
    });
    ControlWnd::instance()->bringToFront();
}

void AboutWnd::Timer1_Action() { dismiss(); }

bool AboutWnd::Event_KeyDown() {
    dismiss();
    return false;
}

bool AboutWnd::Event_MouseDown() {
    dismiss();
    return false;
}

void AboutWnd::keyPressEvent(QKeyEvent* event) {
    // Every key dismisses; none (Escape included) closes the window.
    Event_KeyDown();
    event->ignore();
}

void AboutWnd::mousePressEvent(QMouseEvent* event) {
    Event_MouseDown();
    event->ignore();
}
