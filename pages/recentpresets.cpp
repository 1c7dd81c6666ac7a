/*
 * Keeps one list of preset files in step in memory, in the settings and in a menu. The list is
 * read from the settings once, on construction; after that each change goes through Store(), which
 * writes the settings and rebuilds the whole menu.
 */
#include "pages/recentpresets.h"

#include <QApplication>
#include <QMenu>

#include "widgets/appsettings.h"
#include "widgets/errorreport.h"
#include "widgets/uiseam.h"

namespace {

// "&1 name.glp" for the first entry: the digit is its key in the open menu.
QString RecentEntryText(int index, const QString& name) {
  // Index 0 gives "&1" and index 8 "&9"; index 9 gives "1&0", a ten whose key is 0.
  const QString number = index < 9 ? "&" + QString::number(index + 1) : QString("1&0");
  return number + "  " + name;
}

}  // namespace

TRecentPresets::TRecentPresets(QWidget& page, TOpen open)
    : QObject(&page), FPage(page), FOpen(std::move(open)), FFiles(TAppSettings().RecentPresets()) {}

void TRecentPresets::SetMenu(QMenu* menu) {
  FMenu = menu;
  Show();
}

void TRecentPresets::Add(const QString& fileName) {
  FFiles.Add(fileName);
  Store();
}

// A listed preset that is gone, or is no file any more, is taken off the list, with a word why
// nothing opened.
void TRecentPresets::OpenRecentPreset(const QString& fileName) {
  const QString problem = RecentFileProblem(fileName);
  // The order of the list is not touched here; only Add puts a file at its head.
  if (problem.isEmpty()) return FOpen(fileName);
  FFiles.Remove(fileName);
  Store();
  UiSeam().ShowMessage(
      &FPage, QApplication::applicationName(),
      "The preset \"" + fileName + "\" " + problem + ". It was removed from the recent presets.");
}

void TRecentPresets::ClearRecentClick() {
  FFiles.Clear();
  Store();
}

void TRecentPresets::Store() {
  TAppSettings().SetRecentPresets(FFiles.Files());
  Show();
}

void TRecentPresets::Show() {
  // Before SetMenu the list can already change and be stored; SetMenu then shows it.
  if (!FMenu) return;
  FMenu->clear();
  const QStringList& files = FFiles.Files();
  // Names and files are matched by index, so there must be a name for each file.
  const QStringList names = RecentEntryNames(files);
  for (int i = 0; i < files.size(); ++i) {
    QAction* entry = FMenu->addAction(RecentEntryText(i, names[i]));
    entry->setToolTip(files[i]);
    entry->setStatusTip(files[i]);
    // The lambda needs its own copy: `files` refers to the list itself, which OpenRecentPreset may
    // shorten.
    const QString file = files[i];
    connect(entry, &QAction::triggered, this,
            [this, file] { RunHandler([&] { OpenRecentPreset(file); }); });
  }
  FMenu->addSeparator();
  QAction* clear = FMenu->addAction(QStringLiteral("&Clear Menu"));
  clear->setEnabled(!files.isEmpty());
  BindHandler(clear, &QAction::triggered, this, &TRecentPresets::ClearRecentClick);
}
