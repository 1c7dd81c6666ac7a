// Where a top-level window opens: at the size its content asks for, wholly on the screen's
// available area, so that no part of it starts beyond an edge of the screen.
#pragma once

#include <QRect>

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
