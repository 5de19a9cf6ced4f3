/*
 * Chooses a screen position for a secondary window and sets up how it behaves as a window.
 * besidePosition is a pure geometry search over frame rectangles; placeBeside gives it the main
 * window's frame, the frame margins and the frames of visible sibling windows, then moves the
 * window. The windows functions show and raise a window, make Escape close it, and register its
 * class with an accessibility factory so it is reported as a window.
 */
#include "WindowPlacement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QScreen>
#include <QSet>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace placement {

std::optional<QPoint> besidePosition(const QRect& mainFrame, const QSize& frameSize,
                                     const QRect& available, const std::vector<QRect>& taken) {
    constexpr int kGap = 8;
    // Clamps a wanted top so the frame fits on screen vertically; for example, with the screen
    // from 0 to 1079 and a frame 800 tall, a wanted top of 500 becomes min(500, 280) = 280.
    const auto topFor = [&](int wanted) {
        return std::max(available.top(),
                        std::min(wanted, available.bottom() + 1 - frameSize.height()));
    };
    const int top = topFor(mainFrame.top());
    // Right of the main window and then left of it, with an 8-pixel gap, both top-aligned with it
    // as far as the screen allows.
    const QRect right(QPoint(mainFrame.right() + 1 + kGap, top), frameSize);
    const QRect left(QPoint(mainFrame.left() - kGap - frameSize.width(), top), frameSize);
    // Beside the main window first; then beside or below each window open.
    std::vector<QRect> candidates{right, left};
    for (const QRect& other : taken) {
        candidates.emplace_back(QPoint(other.left(), other.bottom() + 1 + kGap), frameSize);
        candidates.emplace_back(QPoint(other.right() + 1 + kGap, topFor(other.top())), frameSize);
        candidates.emplace_back(
            QPoint(other.left() - kGap - frameSize.width(), topFor(other.top())), frameSize);
    }
    const auto clear = [&](const QRect& r) {
        return available.contains(r) && !r.intersects(mainFrame) &&
               std::none_of(taken.begin(), taken.end(),
                            [&](const QRect& other) { return r.intersects(other); });
    };
    // The first candidate that is fully on screen and clear of the main window and of each taken
    // frame wins.
    for (const QRect& r : candidates)
        if (clear(r)) return r.topLeft();
    // Failing that, right or left is used even if it covers another window; none is returned when
    // neither fits on screen.
    for (const QRect& r : {right, left})
        if (available.contains(r)) return r.topLeft();
    return std::nullopt;
}

void placeBeside(QWidget& window, const QSize& size, const QWidget& mainWindow,
                 const std::vector<const QWidget*>& others) {
    const QScreen* screen = mainWindow.screen();
    if (!screen) return;
    const QRect mainFrame = mainWindow.frameGeometry();
    // The frame margins, which turn the window's client size into its frame size for the search.
    const QSize frame = mainFrame.size() - mainWindow.geometry().size();
    std::vector<QRect> taken;
    for (const QWidget* other : others)
        if (other && other != &window && other->isVisible())
            taken.push_back(other->frameGeometry());
    if (const auto at = besidePosition(mainFrame, size + frame, screen->availableGeometry(), taken))
        window.move(*at);  // a window's position is that of its frame
}

}  // namespace placement

namespace windows {

void present(QWidget& window, const std::function<void()>& place) {
    // Clears only the minimized bit, so a maximized window stays maximized.
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    // Placement runs before show, so the window appears at its new place.
    if (place) place();
    window.show();
    window.raise();
    window.activateWindow();
}

void closeOnEscape(QWidget& window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

namespace {

QSet<QString>& windowClasses() {
    // One set shared by every call, which the factory reads on each lookup.
    static QSet<QString> classes;
    return classes;
}

QAccessibleInterface* accessibleWindow(const QString& className, QObject* object) {
    if (windowClasses().contains(className) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void announceAsWindow(QWidget& window) {
    // The static initialiser installs the factory only once per process; each call still adds the
    // window's class name.
    static const bool installed = (QAccessible::installFactory(accessibleWindow), true);
    (void)installed;
    windowClasses().insert(QString::fromLatin1(window.metaObject()->className()));
}

void setUpSecondary(QWidget& window, const QString& objectName, const QString& title) {
    window.setObjectName(objectName);
    window.setWindowTitle(title);
    window.setAccessibleName(title);
    announceAsWindow(window);
    closeOnEscape(window);
}

}  // namespace windows
