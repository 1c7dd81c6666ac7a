// Keeps window-wide shortcuts working while a text field has the focus. A spin box's text field
// claims Ctrl+Z and its kin for its own text undo; the bar page's Undo and Redo must win, or
// undoing a typed width would undo characters instead of the step.
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QWidget;

class TOwnShortcuts : public QObject {
 public:
  // The fields' claims on the shortcuts of `actions` are refused from now on.
  TOwnShortcuts(QObject* parent, QList<QAction*> actions);
  void Watch(QWidget& field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QAction*> FActions;
};
