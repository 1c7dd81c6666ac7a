#include "document/recentfiles.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The last `count` parts of the file's folder, or the whole folder when it has no more.
QString FolderEnd(const QString& file, qsizetype count) {
  const QString folder = QFileInfo(file).path();
  const QStringList parts = folder.split('/', Qt::SkipEmptyParts);
  if (count > parts.size()) return folder;
  return parts.sliced(parts.size() - count).join('/');
}

// The shortest end of the file's folder that none of the other files of the same name shares.
QString DistinctFolderEnd(const QString& file, const QStringList& sameName) {
  const QString folder = QFileInfo(file).path();
  for (qsizetype count = 1;; ++count) {
    const QString end = FolderEnd(file, count);
    const bool shared = std::any_of(sameName.begin(), sameName.end(), [&](const QString& other) {
      return other != file && FolderEnd(other, count) == end;
    });
    if (!shared || end == folder) return end;
  }
}

}  // namespace

QStringList RecentEntryNames(const QStringList& files) {
  QStringList names;
  for (const QString& file : files) {
    const QString name = QFileInfo(file).fileName();
    QStringList sameName;
    for (const QString& other : files)
      if (QFileInfo(other).fileName() == name) sameName << other;
    names << (sameName.size() < 2 ? name : name + " (" + DistinctFolderEnd(file, sameName) + ")");
  }
  return names;
}

QString RecentFileKey(const QString& fileName) {
  return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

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

// Only a regular file is read as a preset: a FIFO would keep the window waiting for a writer.
QString RecentFileProblem(const QString& fileName) {
  struct stat status;
  if (::stat(QFile::encodeName(fileName).constData(), &status) != 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return QStringLiteral("no longer exists");
    return QStringLiteral("cannot be reached (%1)")
        .arg(QString::fromLocal8Bit(std::strerror(error)));
  }
  if (S_ISREG(status.st_mode)) return {};
  if (S_ISDIR(status.st_mode)) return QStringLiteral("is a folder now");
  if (S_ISFIFO(status.st_mode)) return QStringLiteral("is a named pipe (FIFO) now");
  if (S_ISSOCK(status.st_mode)) return QStringLiteral("is a socket now");
  return QStringLiteral("is a device now");
}
