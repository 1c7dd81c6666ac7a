// The long commands (saving a large bar, building its data URL) run their work on a worker
// thread, so that the window keeps drawing and taking keys; one job at a time.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include "gradient/bar.h"

class QWidget;

// What a job does and what the window does with the result.
struct TBackgroundJob {
  // What the person is waiting for, "Saving \"bar.png\"": beside the progress bar and in the
  // message that refuses another job meanwhile.
  QString title;
  // Runs on the worker thread, on copies of its inputs; it must touch no widget. Long loops
  // call CheckCancelled() (gradient/cancelscope.h), so that a cancelled job ends quickly.
  std::function<void()> work;
  // Runs on the window's thread after the work succeeded: the command's messages, a word in the
  // status bar, and what it remembers.
  std::function<void()> done;
  // Runs on the window's thread when the person cancelled the job: what the command says of it.
  std::function<void()> cancelled = {};
  // The file the job saves, if it saves one: closing the window lets such a job finish first.
  QString savedFile = {};
};

// How a job ended, once its ending was reported.
enum class TJobEnding { Done, Failed, Cancelled };

// "Saving \"bar.png\"": the title of a job that saves the file, by its name without the folder.
QString SavingTitle(const QString& fileName);

// Whether the work for a bar of these settings is long enough for a worker thread. Smaller
// bars take a few milliseconds: their work runs at once, with no cursor or progress flashing.
bool IsLongBarWork(const TBarSettings& settings);

// The preview's bar as a job reads it: the window's own for work done at once; on a worker it
// is rendered again from the job's settings on first use, as the preview rendered it, since
// copying a large bar on the window's thread would stall it about as long as the work.
class TJobBar {
 public:
  explicit TJobBar(const TRasterImage& preview) : FPreview(&preview) {}
  explicit TJobBar(const TBarSettings& settings) : FSettings(&settings) {}

  const TRasterImage& Get() const;

 private:
  const TRasterImage* FPreview = nullptr;
  const TBarSettings* FSettings = nullptr;
  mutable std::optional<TRasterImage> FRendered;
};

// Runs jobs one at a time and reports how each ended on the window's thread: `done` after the
// work succeeded, the error report (app/errorreport.h) for what it threw, `cancelled` when it was
// cancelled.
class TJobRunner : public QObject {
  Q_OBJECT

 public:
  explicit TJobRunner(QObject* parent = nullptr);
  // Cancels a running job and waits for its end; `done` is not called any more.
  ~TJobRunner() override;
  TJobRunner(const TJobRunner&) = delete;
  TJobRunner& operator=(const TJobRunner&) = delete;

  // Starts the work on a worker thread. Only when no job runs (RefuseWhileRunning).
  void Start(TBackgroundJob job);
  // Runs the work here and now and then `done`, what it throws reaching the error report: the
  // same ending as Start's, for work too small for a thread.
  static void RunHere(const TBackgroundJob& job);
  // True, after telling the person why, when a job runs: a command asks this before its
  // dialogs, so that nothing is chosen in vain.
  bool RefuseWhileRunning(QWidget* parent) const;

  bool IsRunning() const { return FWorker.joinable(); }
  const QString& Title() const { return FJob.title; }
  // The file the running job saves; empty when it saves none.
  const QString& SavedFile() const { return FJob.savedFile; }
  // Asks the running job to stop; it ends soon after, on its own.
  void Cancel();
  // From the job's work: runs `call` on the window's thread, before the job's ending is reported.
  // The call is dropped when the job is cancelled before it runs, or the runner has gone.
  void Deliver(std::function<void()> call);
  // Cancels the running job and waits until its work has ended, without reporting its end:
  // for the window's close.
  void CancelAndWait();

 signals:
  void Started();
  // The job ended, just before its ending is reported (`done` or the error report).
  void Ended();
  // The job's ending has been reported: after `done`, the error report or `cancelled`. Not for a
  // job that CancelAndWait ended.
  void Reported(TJobEnding ending);

 private:
  void RunWork() noexcept;
  void Finish(unsigned serial);

  TBackgroundJob FJob;
  std::thread FWorker;
  std::atomic<bool> FCancel = false;
  std::exception_ptr FError;  // what the work threw; set by the worker before it ends
  bool FCancelled = false;
  unsigned FSerial = 0;  // which job a queued ending belongs to
};
