// File > Open Recent: the presets opened or saved last, remembered between runs, each entry
// opening its preset as "Open preset..." does.
#pragma once

#include <QObject>
#include <functional>

#include "document/recentfiles.h"

class QMenu;
class QWidget;

class TRecentPresets : public QObject {
 public:
  using TOpen = std::function<void(const QString&)>;

  // Lists the remembered presets in `menu`; an entry opens its file through `open`.
  TRecentPresets(QWidget& page, TOpen open);

  void SetMenu(QMenu* menu);
  // An entry opens its file through `open` from now on.
  void SetOpen(TOpen open) { FOpen = std::move(open); }
  const TRecentFiles& Files() const { return FFiles; }
  // The preset now heads the list.
  void Add(const QString& fileName);
  void OpenRecentPreset(const QString& fileName);
  void ClearRecentClick();

 private:
  // Keeps the list, in the settings and in the menu.
  void Store();
  void Show();

  QWidget& FPage;
  TOpen FOpen;
  QMenu* FMenu = nullptr;
  TRecentFiles FFiles;
};
