/*
 * Remembers the active window and its focused control on construction, and on destruction raises
 * that window and gives the focus back. If the control can no longer have it, the window's first
 * control reachable by Tab gets it instead. A window hidden by then is left alone.
 */
#include "widgets/focusreturn.h"

#include <QApplication>

namespace {

bool MayHaveFocus(const QWidget* control, const QWidget* window) {
  return control && control->window() == window && control->isVisible() && control->isEnabled() &&
         control->focusPolicy() != Qt::NoFocus;
}

// Stricter than MayHaveFocus: a control focused only by clicking can get its focus back, but is
// not picked as the substitute.
bool CanTakeFocus(const QWidget* control, const QWidget* window) {
  return MayHaveFocus(control, window) && (control->focusPolicy() & Qt::TabFocus);
}

}  // namespace

QWidget* FirstFocusableControl(QWidget* window) {
  // The focus chain is a ring, so coming back to the window ends the search.
  for (QWidget* control = window->nextInFocusChain(); control && control != window;
       control = control->nextInFocusChain())
    if (CanTakeFocus(control, window)) return control;
  return nullptr;
}

TFocusReturn::TFocusReturn(QWidget* parent) : FWindow(QApplication::activeWindow()) {
  if (!FWindow && parent) FWindow = parent->window();
  if (!FWindow) return;
  // A window that is not active still knows which of its controls has the focus in it.
  QWidget* focus = QApplication::focusWidget();
  FFocus = focus && focus->window() == FWindow ? focus : FWindow->focusWidget();
}

TFocusReturn::~TFocusReturn() {
  if (!FWindow || !FWindow->isVisible()) return;
  FWindow->raise();
  FWindow->activateWindow();
  QWidget* control = MayHaveFocus(FFocus, FWindow) ? FFocus.data() : FirstFocusableControl(FWindow);
  if (control) control->setFocus(Qt::OtherFocusReason);
}
