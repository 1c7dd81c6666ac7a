/*
 * Turns left-button drags and arrow keys into OnDrag and OnArrow calls, and leaves other input to
 * TVirtualScreen. FDragging, set by the press and cleared by the release, ties the mouse handlers
 * together.
 */
#include "widgets/gradientpreview.h"

#include <QKeyEvent>
#include <QMouseEvent>

TGradientPreview::TGradientPreview(QWidget* parent) : TVirtualScreen(parent) {}

void TGradientPreview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return TVirtualScreen::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  FDragging = true;
  // Moves and the release report this copy, so a Shift pressed or let go midway does not change
  // the drag.
  FModifiers = event->modifiers();
  if (OnDrag) OnDrag({event->position(), FModifiers, true, false});
}

void TGradientPreview::mouseMoveEvent(QMouseEvent* event) {
  if (!FDragging) return TVirtualScreen::mouseMoveEvent(event);
  if (OnDrag) OnDrag({event->position(), FModifiers, false, false});
}

void TGradientPreview::mouseReleaseEvent(QMouseEvent* event) {
  // Another button let go during a drag does not end it.
  if (!FDragging || event->button() != Qt::LeftButton)
    return TVirtualScreen::mouseReleaseEvent(event);
  FDragging = false;
  if (OnDrag) OnDrag({event->position(), FModifiers, false, true});
}

void TGradientPreview::keyPressEvent(QKeyEvent* event) {
  int dx = 0;
  int dy = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    default:
      return TVirtualScreen::keyPressEvent(event);
  }
  // Keypad arrows carry KeypadModifier; masked out, they report the same modifiers as the plain
  // arrow keys.
  if (OnArrow) OnArrow(dx, dy, event->modifiers() & ~Qt::KeypadModifier);
}
