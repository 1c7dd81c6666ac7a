/*
 * Ties three exclusive menu actions to one preview mode: the constructor loads the mode and checks
 * its action, and a later trigger goes through Pick, which stores a new mode before announcing it.
 */
#include "app/viewmodemenu.h"

#include <QAction>
#include <QActionGroup>
#include <QSettings>

TViewModeMenu::TViewModeMenu(QAction* actualSize, QAction* fitToWindow, QAction* asOnPage,
                             QObject* parent)
    : QObject(parent), FGroup(new QActionGroup(this)), FMode(LoadMode()) {
  const std::pair<QAction*, TPreviewMode> actions[] = {
      {actualSize, pmActualSize}, {fitToWindow, pmFitToWindow}, {asOnPage, pmAsOnPage}};
  for (auto [action, mode] : actions) {
    action->setCheckable(true);
    action->setChecked(mode == FMode);
    FGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, mode = mode] { Pick(mode); });
  }
}

TPreviewMode TViewModeMenu::LoadMode() {
  const QString name = QSettings().value(kSettingsKey).toString();
  return PreviewModeFromName(name.toStdString()).value_or(pmActualSize);
}

void TViewModeMenu::Pick(TPreviewMode mode) {
  // Choosing the checked action again still emits triggered; returning here avoids a needless
  // settings write and modeChanged.
  if (mode == FMode) return;
  FMode = mode;
  QSettings().setValue(kSettingsKey, QString::fromUtf8(PreviewModeName(mode)));
  emit modeChanged();
}
