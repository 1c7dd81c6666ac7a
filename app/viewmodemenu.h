// The View menu's preview modes: three checkable actions of which one is checked, the choice
// kept in the settings and read back when the next window starts.
#pragma once

#include <QObject>

#include "gradient/previewmode.h"

class QAction;
class QActionGroup;

class TViewModeMenu : public QObject {
  Q_OBJECT

 public:
  // The settings key of the mode; its value is the mode's name.
  static constexpr const char* kSettingsKey = "view/mode";

  // Takes the three actions, makes them exclusive and checks the remembered mode.
  TViewModeMenu(QAction* actualSize, QAction* fitToWindow, QAction* asOnPage, QObject* parent);

  TPreviewMode Mode() const { return FMode; }

  // The mode remembered in the settings; actual size when none is, or one that is not a mode.
  static TPreviewMode LoadMode();

 signals:
  // Sent when the user picks another mode, after it is remembered.
  void modeChanged();

 private:
  void Pick(TPreviewMode mode);

  QActionGroup* FGroup;
  TPreviewMode FMode = pmActualSize;
};
