// The main window's status bar as the commands report to it: a word after each save, open and
// copy, which stays until the next one. A save that failed reports nothing here; the error report
// says what went wrong.
#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QLabel;
class QStatusBar;

class TStatusFeedback : public QObject {
  Q_OBJECT

 public:
  // Lives as long as `bar`; `barSize` gives the size of the bar the files are made from.
  TStatusFeedback(QStatusBar& bar, std::function<QSize()> barSize);

  // Reads the file's size from the file itself; says nothing when there is no such file. A file
  // saved in the background names the size of the bar it was made from, which may have changed
  // while it was written.
  void ShowSaved(const QString& fileName) const;
  void ShowSaved(const QString& fileName, QSize barSize) const;
  // The size of the bar the files are made from now.
  QSize BarSize() const { return FBarSize(); }
  void ShowOpened(const QString& fileName) const;
  void ShowCopiedImage() const;
  void ShowCopiedCode() const;
  void ShowCopiedPanelText(const QString& what, qint64 bytes) const;
  void ShowSaveCancelled() const;
  // What a paste took (PastedGradientMessage).
  void ShowPasted(const QString& message) const { Show(message); }
  // A field's word that the number typed passed its limit.
  void ShowFieldLimit(const QString& message) const;
  // The word shown last.
  QString Text() const;

 private:
  void Show(const QString& message) const;
  // A widget of the bar, not its message: a menu's status tips hide it only while they show,
  // where they would clear a message for good.
  QLabel* FResult;
  std::function<QSize()> FBarSize;
};
