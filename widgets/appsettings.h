// What Hueloom remembers between runs, in the default QSettings store (organization and
// application "Hueloom", set by main()): the main window's place and size and its docks, the code
// windows' sizes, each file dialog's folder, the recent presets, the preview mode and the text
// contrast strip's choices. The bar itself always starts at its
// defaults. A missing, unreadable or damaged store only means nothing is remembered.
#pragma once

#include <QList>
#include <QRect>
#include <QSettings>
#include <QStringList>

#include "gradient/previewmode.h"
#include "gradient/types.h"

class QWidget;
struct TFileDialogRequest;

// The names under which each file dialog's folder is remembered.
inline constexpr const char* kSavePicFolderKey = "SavePic";
inline constexpr const char* kSaveHtmlFolderKey = "SaveHTML";
inline constexpr const char* kOpenXmlFolderKey = "OpenXML";
inline constexpr const char* kSaveXmlFolderKey = "SaveXML";
inline constexpr const char* kSaveCssFolderKey = "SaveCSSFile";
inline constexpr const char* kOpenPicFolderKey = "OpenPic";
inline constexpr const char* kSaveTokensFolderKey = "SaveTokens";

// The names under which each code window's size is remembered.
inline constexpr const char* kColorCodesSizeKey = "colorcodes";
inline constexpr const char* kCssWindowSizeKey = "csswindow";

// The settings key of the View menu's preview mode; its value is the mode's name.
inline constexpr const char* kPreviewModeKey = "view/mode";

class TAppSettings {
 public:
  TAppSettings() = default;

  // The main window's geometry and whether it was maximized; for a QMainWindow also where its
  // docks are and whether they show.
  void SaveWindow(const QWidget& window);
  // Puts the window back where it was, if that place still lies on a screen, no larger than
  // that screen; else leaves it.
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

  // The View menu's preview mode; actual size when none is kept, or one that is not a mode.
  TPreviewMode PreviewMode() const;
  void SetPreviewMode(TPreviewMode mode);

  // Whether the text contrast strip shows; hidden when nothing is kept.
  bool TextContrastShown() const;
  void SetTextContrastShown(bool shown);
  // The strip's text colour; `fallback` when none is kept.
  TColor TextColor(TColor fallback) const;
  void SetTextColor(TColor color);

 private:
  QSettings FStore;
};

// Whether a window placed at `frame` can be reached: its top edge, where the title bar is,
// shows at least 100 pixels wide (or all of it, for a narrower window) on one of the screens,
// whose available areas are `screens`.
bool LiesOnScreens(const QRect& frame, const QList<QRect>& screens);
// The frame at its place, its size held within the screen on which LiesOnScreens finds its title
// bar (the first, when there are more); the frame as it is when it lies on none.
QRect BoundedToScreens(const QRect& frame, const QList<QRect>& screens);
