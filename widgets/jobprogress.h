// What the window shows while a job runs: the busy cursor at once and, once the job has taken
// longer than a moment, its title, a progress bar and a Cancel button in the status bar. Cancel
// and Escape stop the job.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QStatusBar;
class QWidget;
class TJobRunner;

class TJobProgress : public QObject {
  Q_OBJECT

 public:
  // A job shorter than this shows only the busy cursor: a bar flashing by says nothing.
  static constexpr int kShowAfterMs = 300;

  // Follows the jobs of `runner`, in `statusBar` of `window`.
  TJobProgress(TJobRunner& runner, QStatusBar& statusBar, QWidget& window);
  ~TJobProgress() override;

  // The status bar's panel: the job's title, the bar and the Cancel button.
  QWidget* Panel() const { return FPanel; }
  QProgressBar* Bar() const { return FBar; }
  QPushButton* CancelButton() const { return FCancel; }
  // The window waits for the running job before it closes: the panel shows at once, saying so.
  void ShowClosing();

 private:
  void JobStarted();
  void JobEnded();

  TJobRunner& FRunner;
  // The window deletes the status bar, and the panel with it, before the runner that may still
  // end a job.
  QPointer<QWidget> FPanel;
  QLabel* FTitle;
  QProgressBar* FBar;
  QPushButton* FCancel;
  QPointer<QShortcut> FEscape;
  QTimer FShowTimer;
  bool FBusyCursor = false;
};
