// Where a secondary window (Details, Plan) opens: beside the main window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace placement {

// The position of a window frame of this size beside mainFrame within the
// available area, to its right or else to its left, aligned with its top
// where it can be; absent when it fits on neither side.
std::optional<QPoint> besidePosition(const QRect& mainFrame, const QSize& frameSize,
                                     const QRect& available);

// Moves window (of the given client size) beside mainWindow on the main
// window's screen, where it fits there; otherwise leaves it where it is.
// Before its first show a window has no frame of its own yet: it is taken
// to have one like the main window's.
void placeBeside(QWidget& window, const QSize& size, const QWidget& mainWindow);

}  // namespace placement
