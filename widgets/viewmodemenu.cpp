/*
 * Reads the remembered mode once, at construction, to decide which action starts checked; after
 * that each trigger goes through Pick, which updates FMode and the settings before it signals.
 */
#include "widgets/viewmodemenu.h"

#include <QAction>
#include <QActionGroup>

#include "widgets/appsettings.h"

TViewModeMenu::TViewModeMenu(QAction* actualSize, QAction* fitToWindow, QAction* asOnPage,
                             QObject* parent)
    : QObject(parent), FGroup(new QActionGroup(this)), FMode(TAppSettings().PreviewMode()) {
  const std::pair<QAction*, TPreviewMode> actions[] = {
      {actualSize, pmActualSize}, {fitToWindow, pmFitToWindow}, {asOnPage, pmAsOnPage}};
  for (auto [action, mode] : actions) {
    action->setCheckable(true);
    action->setChecked(mode == FMode);
    FGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, mode = mode] { Pick(mode); });
  }
}

void TViewModeMenu::Pick(TPreviewMode mode) {
  // Triggering the checked action again ends here, with no write and no signal.
  if (mode == FMode) return;
  FMode = mode;
  TAppSettings().SetPreviewMode(mode);
  emit modeChanged();
}
