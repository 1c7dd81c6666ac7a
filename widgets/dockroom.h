// A panel docked beside the preview takes its width from the preview. When the person shows it,
// the window widens by as much as the screen allows, so the preview keeps its size; when the
// person hides it again, the window gets back the width it had without the panel.
#pragma once

#include <QObject>
#include <optional>

class QDockWidget;
class QMainWindow;

class TDockRoom : public QObject {
  Q_OBJECT

 public:
  // Follows `dock`'s show action; lives as long as `dock`.
  TDockRoom(QMainWindow& window, QDockWidget& dock);

  // The window's width grown for the dock now shown; 0 once it is hidden again.
  int Grown() const { return FGrown; }
  // The dock, shown, wants another width (its size hint changed): the window makes room for it.
  void Refit();

 private:
  void Shown();
  void QueueGrow();
  void Grow();
  void MoveOntoScreen();
  void Hidden();
  void RememberWidthWithoutDock();
  bool MayResize() const;

  QMainWindow& FWindow;
  QDockWidget& FDock;
  int FGrown = 0;
  bool FGrowQueued = false;
  // The window's width without the dock, as the person left it, and the width given to it with
  // the dock: every toggle sets one of the two, whatever the window still has to catch up with.
  std::optional<int> FWidthWithoutDock;
  int FWidthWithDock = 0;
};
