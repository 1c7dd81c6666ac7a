// The "Gradient" page's preview: a drawing area that tells its owner of the mouse dragging on it
// and of the arrow keys, which set the gradient's angle or centre.
#pragma once

#include <functional>

#include "widgets/virtualscreen.h"

class TGradientPreview : public TVirtualScreen {
  Q_OBJECT

 public:
  explicit TGradientPreview(QWidget* parent = nullptr);

  // A press (`first`), each move while the button is down, and the release (`finished`), at a
  // point of the area with the modifiers held at the press.
  struct TDragPoint {
    QPointF at;
    Qt::KeyboardModifiers modifiers;
    bool first = false;
    bool finished = false;
  };
  std::function<void(const TDragPoint& point)> OnDrag;
  // An arrow key: its step along x (Left -1, Right +1) and y (Up -1, Down +1) and its modifiers.
  std::function<void(int dx, int dy, Qt::KeyboardModifiers modifiers)> OnArrow;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool FDragging = false;
  Qt::KeyboardModifiers FModifiers;
};
