// The main window's status bar as the commands report to it: a word after each save, open and
// copy, shown for a while and then gone. A save that failed reports nothing here; the error
// report says what went wrong.
#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QStatusBar;

class TStatusFeedback : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTimeoutMs = 10000;

  // Lives as long as `bar`; `barSize` gives the size of the bar the files are made from.
  TStatusFeedback(QStatusBar& bar, std::function<QSize()> barSize);

  // Reads the file's size from the file itself; says nothing when there is no such file.
  void ShowSaved(const QString& fileName) const;
  void ShowOpened(const QString& fileName) const;
  void ShowCopiedImage() const;
  void ShowCopiedCode() const;
  // A field's word that the number typed passed its limit.
  void ShowFieldLimit(const QString& message) const;

 private:
  void Show(const QString& message) const;
  QStatusBar& FBar;
  std::function<QSize()> FBarSize;
};
