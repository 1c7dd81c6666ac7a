/*
 * Keeps a newest-first list of file paths, capped at kMaxCount; Add and Remove both match entries
 * by their cleaned absolute path.
 */
#include "app/recentfiles.h"

#include <QDir>
#include <QFileInfo>

QString RecentFileKey(const QString& fileName) {
  return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

// Entries are compared as given, without RecentFileKey, so Remove finds only those already in key
// form.
TRecentFiles::TRecentFiles(const QStringList& files) {
  for (const QString& file : files) {
    if (file.isEmpty() || FFiles.contains(file)) continue;
    if (FFiles.size() == kMaxCount) break;
    FFiles << file;
  }
}

void TRecentFiles::Add(const QString& fileName) {
  const QString key = RecentFileKey(fileName);
  FFiles.removeAll(key);
  FFiles.prepend(key);
  while (FFiles.size() > kMaxCount) FFiles.removeLast();
}

void TRecentFiles::Remove(const QString& fileName) { FFiles.removeAll(RecentFileKey(fileName)); }
