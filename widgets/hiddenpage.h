// A page of a tab widget that is never offered: it is taken out of the tabs, so that neither its
// tab nor its controls are in what a screen reader walks, yet it stays in the window, hidden and
// laid out at the size of the pages, so that what it draws has the size it would have on show.
#pragma once

#include <QObject>

class QTabWidget;
class QWidget;

class THiddenPage : public QObject {
  Q_OBJECT

 public:
  // Takes `page` out of `tabs`; `page` stays a child of the tabs' page area, and this object
  // with it.
  THiddenPage(QTabWidget& tabs, QWidget& page);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitToPageArea();
  static void LayOutHidden(QWidget& widget);
  QWidget& FPage;
  QWidget& FArea;  // where the tabs show their pages
};
