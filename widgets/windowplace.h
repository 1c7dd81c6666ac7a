// Where a top-level window opens: at the size its content asks for, wholly on the screen's
// available area, so that no part of it starts beyond an edge of the screen.
#pragma once

#include <QRect>
#include <optional>

class QWidget;

// `wanted` moved left and up only as far as it takes to lie within `available`, and shrunk to
// `available`'s size where it is larger; a frame that already fits stays where it is.
QRect PlaceOnScreen(const QRect& wanted, const QRect& available);

// Gives the window at least the size its layout asks for and puts its frame wholly on the
// available area of the screen it is on. A window larger than that area is shrunk to it, its
// minimum size too, and the content is squeezed. A maximized window is left to the desktop.
void FitWindowToScreen(QWidget& window);

// Fits the window now, and once more when it is first shown: the desktop's frame around it, and
// what other parts grow the window by when it shows, are known only then.
void FitWindowToScreenWhenShown(QWidget& window);

// Where a dialog of size `dialog` opens beside the `preview` it previews, so as not to cover it:
// right of it, else left of it, its top level with the preview's top and moved up only as far as
// `available` needs. Nothing when neither side has room.
std::optional<QPoint> PlaceBeside(const QRect& available, const QRect& preview,
                                  const QSize& dialog);

// Moves `dialog` beside `preview` (a rectangle on the screen) where the screen has room; else
// the dialog keeps Qt's own placement, over its parent.
void MoveBeside(QWidget& dialog, const QRect& preview);

// The widget's rectangle on the screen.
QRect GlobalRect(const QWidget& widget);
