// The list behind File > Open Recent: the presets opened or saved last, the newest first.
#pragma once

#include <QStringList>

class TRecentFiles {
 public:
  static constexpr int kMaxCount = 10;

  // A list as stored: empty names and repeats are dropped, and only the first kMaxCount kept.
  explicit TRecentFiles(const QStringList& files = {});

  // Puts the file first; a file already listed moves there instead of being listed twice.
  void Add(const QString& fileName);
  void Remove(const QString& fileName);
  void Clear() { FFiles.clear(); }
  const QStringList& Files() const { return FFiles; }

 private:
  QStringList FFiles;
};

// The texts File > Open Recent shows for `files`, in their order: each file's name, and when
// another of them has the same name (letter case counts, as it does for the files), the
// shortest end of its folder that none of those others shares: "p.glp (site-a)" and
// "p.glp (site-b)", "p.glp (a/x)" and "p.glp (b/x)". The whole folder when nothing shorter tells
// it apart.
QStringList RecentEntryNames(const QStringList& files);

// The name a file is listed under: absolute, without "." and ".." parts, so one file opened by
// two names is listed once.
QString RecentFileKey(const QString& fileName);

// Why a listed file can no longer be opened as a preset, said as the end of a sentence about
// it ("no longer exists", "is a folder now"); empty when it is a regular file.
QString RecentFileProblem(const QString& fileName);
