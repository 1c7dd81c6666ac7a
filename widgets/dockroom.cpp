#include "widgets/dockroom.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>

TDockRoom::TDockRoom(QMainWindow& window, QDockWidget& dock)
    : QObject(&dock), FWindow(window), FDock(dock) {
  // The person's own choice only: a panel restored with the window's remembered layout comes
  // back in the size the window had then.
  connect(dock.toggleViewAction(), &QAction::triggered, this,
          [this](bool shown) { shown ? Shown() : Hidden(); });
}

// A maximised or full-screen window keeps its size, and a floating panel takes no room.
bool TDockRoom::MayResize() const {
  return !FDock.isFloating() && !FWindow.isMaximized() && !FWindow.isFullScreen();
}

void TDockRoom::Shown() {
  FGrown = 0;
  if (!MayResize()) return;
  RememberWidthWithoutDock();
  QueueGrow();
}

// Only while the window has the width this room gave it: a width the person chose stays.
void TDockRoom::Refit() {
  if (FDock.isVisible() && MayResize() && FWidthWithoutDock &&
      (FGrowQueued || FWindow.width() == FWidthWithDock))
    QueueGrow();
}

// A width the window has that is neither of the two this room gave it is the person's own: the
// width without the dock from now on. One of the two, it may be a toggle the window has not yet
// caught up with, and is no measure of the window without the dock.
void TDockRoom::RememberWidthWithoutDock() {
  const int width = FWindow.width();
  if (!FWidthWithoutDock || (width != *FWidthWithoutDock && width != FWidthWithDock))
    FWidthWithoutDock = width;
}

// The dock's size hint, known once its content is laid out, is the width it is given; that and
// its separator are what the window widens by. Many shows before the first is laid out widen it
// once.
void TDockRoom::QueueGrow() {
  if (std::exchange(FGrowQueued, true)) return;
  QTimer::singleShot(0, this, [this] {
    FGrowQueued = false;
    if (FDock.isVisible() && MayResize()) Grow();
  });
}

void TDockRoom::Grow() {
  const int dockWidth = FDock.sizeHint().width();
  const int wanted = *FWidthWithoutDock + dockWidth +
                     FWindow.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
  const QRect screen = FWindow.screen()->availableGeometry();
  const int frame = FWindow.frameGeometry().width() - FWindow.width();
  FWidthWithDock = std::max(*FWidthWithoutDock, std::min(wanted, screen.width() - frame));
  FGrown = FWidthWithDock - *FWidthWithoutDock;
  FWindow.resize(FWidthWithDock, FWindow.height());
  MoveOntoScreen();
  FWindow.resizeDocks({&FDock}, {dockWidth}, Qt::Horizontal);
}

// Widened past the screen's right edge, the window moves left until all of it shows.
void TDockRoom::MoveOntoScreen() {
  const QRect screen = FWindow.screen()->availableGeometry();
  const int overhang = FWindow.frameGeometry().right() - screen.right();
  if (overhang > 0) FWindow.move(std::max(screen.left(), FWindow.x() - overhang), FWindow.y());
}

void TDockRoom::Hidden() {
  FGrown = 0;
  if (!MayResize() || !FWidthWithoutDock) return;
  FWindow.resize(std::max(FWindow.minimumWidth(), *FWidthWithoutDock), FWindow.height());
}
