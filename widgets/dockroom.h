// A panel docked beside the preview takes its width from the preview. When the person shows it,
// the window widens by as much as the screen allows, so the preview keeps its size; when the
// person hides it again, the window gives back what it took.
#pragma once

#include <QObject>

class QDockWidget;
class QMainWindow;

class TDockRoom : public QObject {
  Q_OBJECT

 public:
  // Follows `dock`'s show action; lives as long as `dock`.
  TDockRoom(QMainWindow& window, QDockWidget& dock);

  // The window's width grown for the dock now shown; 0 once it is hidden again.
  int Grown() const { return FGrown; }

 private:
  void Shown();
  void GiveBack(int taken);
  void Hidden();
  bool MayResize() const;

  QMainWindow& FWindow;
  QDockWidget& FDock;
  int FGrown = 0;
};
