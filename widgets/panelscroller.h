// The bar page's settings panel places its controls by hand and cannot shrink. Where the window
// is lower than the panel (a large font on a small screen), the panel scrolls instead of being
// cut by the status bar, and a control that takes the keyboard focus scrolls into view.
#pragma once

#include <QObject>

class QBoxLayout;
class QScrollArea;
class QWidget;

class TPanelScroller : public QObject {
  Q_OBJECT

 public:
  // Puts `panel` into a scroll area, in its place in `layout`. Call once every control is on
  // the panel: the panel is then at least as high as its lowest control.
  TPanelScroller(QBoxLayout& layout, QWidget& panel);

  QScrollArea* Area() const { return FArea; }

 private:
  // The area is as wide as the panel, and as wide as the scroll bar more while it shows.
  void FitWidth();

  QWidget& FPanel;
  QScrollArea* FArea;
};
