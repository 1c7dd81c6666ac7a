// Gives the keyboard focus back after a modal dialog. Without a window manager (a bare X
// server, some kiosk sessions) nothing activates the main window again once a dialog closes, and
// every key after it would go nowhere; even with one, the control that was being worked is not
// always the one that gets the focus back.
#pragma once

#include <QPointer>
#include <QWidget>

class TFocusReturn {
 public:
  // Remembers the active window and its focused control; `parent` (the dialog's parent) names
  // the window when none is active yet.
  explicit TFocusReturn(QWidget* parent);
  // Activates that window again and gives the focus back to that control, or to the window's
  // first control that takes the focus by Tab when it is gone, hidden or disabled.
  ~TFocusReturn();
  TFocusReturn(const TFocusReturn&) = delete;
  TFocusReturn& operator=(const TFocusReturn&) = delete;

 private:
  QPointer<QWidget> FWindow;
  QPointer<QWidget> FFocus;
};

// The first control of `window` in its Tab order that can take the focus now; none if it has
// none.
QWidget* FirstFocusableControl(QWidget* window);
