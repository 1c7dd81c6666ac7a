// The main window's long commands as jobs: the runner and its status bar panel, made when the
// first command needs them.
#include "widgets/backgroundjob.h"
#include "widgets/jobprogress.h"
#include "app/main.h"

TJobRunner& TMainForm::Jobs() {
  if (FJobs == nullptr) {
    FJobs = new TJobRunner(this);
    FJobProgress = new TJobProgress(*FJobs, *StatusBar1, *this);
  }
  return *FJobs;
}

TJobProgress& TMainForm::JobProgress() {
  Jobs();
  return *FJobProgress;
}

void TMainForm::RunBarJob(const QString& title,
                          std::function<void(const TBarSettings&, const TJobBar&)> work,
                          std::function<void()> done) {
  const TBarSettings settings = ReadBarSettings();
  if (!IsLongBarWork(settings)) {
    const TJobBar bar(FBarBitmap);
    return TJobRunner::RunHere({title, [&] { work(settings, bar); }, std::move(done)});
  }
  Jobs().Start({title,
                [settings, work = std::move(work)] {
                  const TJobBar bar(settings);
                  work(settings, bar);
                },
                std::move(done)});
}
