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
  // Takes the three actions, makes them exclusive and checks the remembered mode.
  TViewModeMenu(QAction* actualSize, QAction* fitToWindow, QAction* asOnPage, QObject* parent);

  TPreviewMode Mode() const { return FMode; }

 signals:
  // Sent when the user picks another mode, after it is remembered.
  void modeChanged();

 private:
  void Pick(TPreviewMode mode);

  QActionGroup* FGroup;
  TPreviewMode FMode = pmActualSize;
};
