#include "widgets/dockroom.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>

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

// The dock's size hint, known once its content is laid out, is the width it is given; that and
// its separator are what the window widens by.
void TDockRoom::Shown() {
  FGrown = 0;
  if (!MayResize()) return;
  QTimer::singleShot(0, this, [this] {
    const int width = FDock.sizeHint().width();
    GiveBack(width + FWindow.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent));
    FWindow.resizeDocks({&FDock}, {width}, Qt::Horizontal);
  });
}

void TDockRoom::GiveBack(int taken) {
  if (!FDock.isVisible() || !MayResize() || taken <= 0) return;
  const QRect screen = FWindow.screen()->availableGeometry();
  const int frame = FWindow.frameGeometry().width() - FWindow.width();
  const int width = std::min(FWindow.width() + taken, screen.width() - frame);
  FGrown = std::max(0, width - FWindow.width());
  FWindow.resize(FWindow.width() + FGrown, FWindow.height());
  // Widened past the screen's right edge, the window moves left until all of it shows.
  const int overhang = FWindow.frameGeometry().right() - screen.right();
  if (overhang > 0) FWindow.move(std::max(screen.left(), FWindow.x() - overhang), FWindow.y());
}

void TDockRoom::Hidden() {
  if (MayResize() && FGrown > 0)
    FWindow.resize(std::max(FWindow.minimumWidth(), FWindow.width() - FGrown), FWindow.height());
  FGrown = 0;
}
