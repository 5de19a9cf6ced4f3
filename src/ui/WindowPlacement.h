// How the program's windows open, close and are announced: a secondary
// window (Details, Plan) opens beside the main window without covering
// another one while the screen has room, is a window to assistive
// technology, and closes (hides) on Escape; every window is presented the
// same way (un-minimised, placed, shown, raised and activated).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

class QString;
class QWidget;

namespace placement {

// The position of a window frame of this size beside mainFrame within the
// available area: to its right or else to its left, aligned with its top
// where it can be, and covering none of the `taken` frames (the secondary
// windows already open); where every such place is covered or off the
// screen, the first of those beside mainFrame that fits. Absent when it fits
// on neither side.
std::optional<QPoint> besidePosition(const QRect& mainFrame, const QSize& frameSize,
                                     const QRect& available, const std::vector<QRect>& taken = {});

// Moves window (of the given client size) beside mainWindow on the main
// window's screen, clear of the visible windows in `others`, where it fits
// there; otherwise leaves it where it is. Before its first show a window has
// no frame of its own yet: it is taken to have one like the main window's.
void placeBeside(QWidget& window, const QSize& size, const QWidget& mainWindow,
                 const std::vector<const QWidget*>& others = {});

}  // namespace placement

namespace windows {

// Un-minimises the window, places it (`place`, when given, before it is
// shown), shows, raises and activates it: show() alone leaves a minimised
// window minimised.
void present(QWidget& window, const std::function<void()>& place = {});

// Escape with no modifier closes (hides) the window. A menu or list that is
// open takes its own Escape first: only it closes.
void closeOnEscape(QWidget& window);

// Assistive technology announces the window as a window (a plain widget
// made a top-level window is a "filler" pane to it).
void announceAsWindow(QWidget& window);

// What every secondary window (Details, Plan, Pool, Check Text) is before
// its contents: its object name, its title, read by a screen reader as its
// name, announced as a window, closed (hidden) by Escape.
void setUpSecondary(QWidget& window, const QString& objectName, const QString& title);

}  // namespace windows
