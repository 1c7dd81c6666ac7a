#include "widgets/ownshortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

TOwnShortcuts::TOwnShortcuts(QObject* parent, QList<QAction*> actions)
    : QObject(parent), FActions(std::move(actions)) {}

void TOwnShortcuts::Watch(QWidget& field) {
  field.installEventFilter(this);
  // A spin box forwards its keys to the text field inside it, which asks on its own as well.
  for (QWidget* inner : field.findChildren<QWidget*>()) inner->installEventFilter(this);
}

bool TOwnShortcuts::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  for (const QAction* action : FActions) {
    // A disabled or hidden action's shortcut does not run: the field keeps its key.
    if (!action->isEnabled()) continue;
    for (const QKeySequence& shortcut : action->shortcuts())
      if (shortcut == pressed) {
        event->ignore();  // not claimed: the window's shortcut runs
        return true;
      }
  }
  return false;
}
