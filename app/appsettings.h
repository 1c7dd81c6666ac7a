// What Hueloom remembers between runs, in the default QSettings store (organization and
// application "Hueloom", set by main()): the main window's place and size, the code windows'
// sizes, each file dialog's folder and the recent presets. The bar itself always starts at its
// defaults. A missing, unreadable or damaged store only means nothing is remembered.
#pragma once

#include <QList>
#include <QRect>
#include <QSettings>
#include <QStringList>

class QWidget;
struct TFileDialogRequest;

// The names under which each file dialog's folder is remembered.
inline constexpr const char* kSavePicFolderKey = "SavePic";
inline constexpr const char* kSaveHtmlFolderKey = "SaveHTML";
inline constexpr const char* kOpenXmlFolderKey = "OpenXML";
inline constexpr const char* kSaveXmlFolderKey = "SaveXML";
inline constexpr const char* kSaveCssFolderKey = "SaveCSSFile";
inline constexpr const char* kOpenPicFolderKey = "OpenPic";

class TAppSettings {
 public:
  TAppSettings() = default;

  // The main window's geometry and whether it was maximized.
  void SaveWindow(const QWidget& window);
  // Puts the window back where it was, if that place still lies on a screen; else leaves it.
  void RestoreWindow(QWidget& window) const;

  // The size of a secondary window (the code windows), under `key`.
  void SaveSize(const QWidget& window, const QString& key);
  // Gives the window its remembered size, no larger than the screen it is on.
  void RestoreSize(QWidget& window, const QString& key) const;

  // After a command opened or saved `fileName` without error: the dialog `key` opens in that
  // file's folder from now on, in this run and the next ones.
  void RememberFolder(TFileDialogRequest& dialog, const QString& key, const QString& fileName);
  // At start: the dialog opens in the folder remembered for `key`, if it still exists.
  void RestoreFolder(TFileDialogRequest& dialog, const QString& key) const;

  QStringList RecentPresets() const;
  void SetRecentPresets(const QStringList& files);

 private:
  QSettings FStore;
};

// Whether a window placed at `frame` can be reached: its top edge, where the title bar is,
// shows at least 100 pixels wide (or all of it, for a narrower window) on one of the screens,
// whose available areas are `screens`.
bool LiesOnScreens(const QRect& frame, const QList<QRect>& screens);
