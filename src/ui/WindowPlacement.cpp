#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace placement {

std::optional<QPoint> besidePosition(const QRect& mainFrame, const QSize& frameSize,
                                     const QRect& available) {
    constexpr int kGap = 8;
    const int top = std::max(available.top(),
                             std::min(mainFrame.top(), available.bottom() + 1 - frameSize.height()));
    const QRect right(QPoint(mainFrame.right() + 1 + kGap, top), frameSize);
    if (available.contains(right)) return right.topLeft();
    const QRect left(QPoint(mainFrame.left() - kGap - frameSize.width(), top), frameSize);
    if (available.contains(left)) return left.topLeft();
    return std::nullopt;
}

void placeBeside(QWidget& window, const QSize& size, const QWidget& mainWindow) {
    const QScreen* screen = mainWindow.screen();
    if (!screen) return;
    const QRect mainFrame = mainWindow.frameGeometry();
    const QSize frame = mainFrame.size() - mainWindow.geometry().size();
    if (const auto at = besidePosition(mainFrame, size + frame, screen->availableGeometry()))
        window.move(*at);  // a window's position is that of its frame
}

}  // namespace placement
