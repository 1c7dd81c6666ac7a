/*
 * Keeps window places, dialog folders, recent presets and view choices in one QSettings store,
 * writing each under a fixed or composed key. Every read checks or converts what comes back, so an
 * absent value leaves the caller's window or dialog as it was, or yields a default. Window places
 * pass through one search for a screen that holds the title bar, which decides both whether a
 * place is used and how large the window may be.
 */
#include "widgets/appsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "widgets/uiseam.h"

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kMaximizedKey = QStringLiteral("window/maximized");
const QString kDocksKey = QStringLiteral("window/docks");
const QString kRecentKey = QStringLiteral("recent/presets");
const QString kTextContrastKey = QStringLiteral("view/textContrast");
const QString kTextColorKey = QStringLiteral("contrast/textColor");

QString FolderKey(const QString& dialog) { return "folders/" + dialog; }
QString SizeKey(const QString& window) { return window + "/size"; }

QList<QRect> AvailableScreenAreas() {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
  return areas;
}

// The first of the screens on which the frame's title bar can be grabbed, if any.
std::optional<QRect> ScreenHoldingTitle(const QRect& frame, const QList<QRect>& screens) {
  // A missing or unreadable geometry arrives here as a null rectangle and so matches no screen.
  if (!frame.isValid()) return std::nullopt;
  constexpr int kTitleHeight = 24;
  const QRect top(frame.left(), frame.top(), frame.width(), kTitleHeight);
  // A frame narrower than 100 pixels must show its whole width. On a screen ending at x = 3199, a
  // 680-wide frame at 3100 shows exactly 100 pixels and passes; at 3101 it shows 99 and fails.
  const int needed = std::min(100, frame.width());
  for (const QRect& screen : screens) {
    const QRect shown = top & screen;
    // The title bar must not start above the screen, where it could not be grabbed.
    if (shown.width() >= needed && frame.top() >= screen.top()) return screen;
  }
  return std::nullopt;
}

}  // namespace

bool LiesOnScreens(const QRect& frame, const QList<QRect>& screens) {
  return ScreenHoldingTitle(frame, screens).has_value();
}

QRect BoundedToScreens(const QRect& frame, const QList<QRect>& screens) {
  const std::optional<QRect> screen = ScreenHoldingTitle(frame, screens);
  if (!screen) return frame;
  // Only the size is cut, never the position: 5000 x 400 at (10, 10) on a 1920 x 1200 screen
  // becomes 1920 x 400 still at (10, 10), so its right edge may pass the screen's.
  return QRect(frame.topLeft(), frame.size().boundedTo(screen->size()));
}

void TAppSettings::SaveWindow(const QWidget& window) {
  // While maximized, geometry() is the filled screen; the normal geometry is what the window must
  // return to when it is un-maximized.
  FStore.setValue(kGeometryKey, window.isMaximized() ? window.normalGeometry() : window.geometry());
  FStore.setValue(kMaximizedKey, window.isMaximized());
  if (const auto* main = qobject_cast<const QMainWindow*>(&window))
    FStore.setValue(kDocksKey, main->saveState());
}

void TAppSettings::RestoreWindow(QWidget& window) const {
  // A state that is not one (none kept, or damaged) leaves the docks as they are.
  if (auto* main = qobject_cast<QMainWindow*>(&window))
    main->restoreState(FStore.value(kDocksKey).toByteArray());
  const QRect geometry = FStore.value(kGeometryKey).toRect();
  const QList<QRect> screens = AvailableScreenAreas();
  // Returning here also skips the maximized flag, so a window whose place is unreachable is not
  // maximized either.
  if (!LiesOnScreens(geometry, screens)) return;
  // The normal place is set before maximizing, so that it survives as the place to return to.
  window.setGeometry(BoundedToScreens(geometry, screens));
  if (FStore.value(kMaximizedKey).toBool()) window.setWindowState(Qt::WindowMaximized);
}

void TAppSettings::SaveSize(const QWidget& window, const QString& key) {
  FStore.setValue(SizeKey(key), window.size());
}

void TAppSettings::RestoreSize(QWidget& window, const QString& key) const {
  const QSize size = FStore.value(SizeKey(key)).toSize();
  // An absent key gives an invalid size, and a stored size with a zero side is empty; neither may
  // shrink the window.
  if (!size.isValid() || size.isEmpty()) return;
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  window.resize(screen ? size.boundedTo(screen->availableSize()) : size);
}

void TAppSettings::RememberFolder(TFileDialogRequest& dialog, const QString& key,
                                  const QString& fileName) {
  // The request is updated along with the store, so the running dialog and the next run agree.
  dialog.directory = QFileInfo(fileName).absolutePath();
  FStore.setValue(FolderKey(key), dialog.directory);
}

void TAppSettings::RestoreFolder(TFileDialogRequest& dialog, const QString& key) const {
  const QString folder = FStore.value(FolderKey(key)).toString();
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.directory = folder;
}

QStringList TAppSettings::RecentPresets() const { return FStore.value(kRecentKey).toStringList(); }

void TAppSettings::SetRecentPresets(const QStringList& files) {
  FStore.setValue(kRecentKey, files);
}

TPreviewMode TAppSettings::PreviewMode() const {
  const QString name = FStore.value(kPreviewModeKey).toString();
  // A name that matches no mode falls back to actual size.
  return PreviewModeFromName(name.toStdString()).value_or(pmActualSize);
}

void TAppSettings::SetPreviewMode(TPreviewMode mode) {
  FStore.setValue(kPreviewModeKey, QString::fromUtf8(PreviewModeName(mode)));
}

bool TAppSettings::TextContrastShown() const {
  return FStore.value(kTextContrastKey, false).toBool();
}

void TAppSettings::SetTextContrastShown(bool shown) { FStore.setValue(kTextContrastKey, shown); }

TColor TAppSettings::TextColor(TColor fallback) const {
  // The mask drops the top byte, which is no part of the colour: 0xFF123456 reads as 0x123456. It
  // applies to the fallback too.
  return FStore.value(kTextColorKey, fallback).toUInt() & 0xFFFFFF;
}

void TAppSettings::SetTextColor(TColor color) { FStore.setValue(kTextColorKey, color); }
