#include "widgets/backgroundjob.h"

#include <QApplication>
#include <QFileInfo>
#include <cassert>

#include "gradient/bar.h"
#include "gradient/cancelscope.h"
#include "widgets/errorreport.h"
#include "widgets/uiseam.h"

namespace {

// About a 500 x 500 bar: its slowest save, a 16-bit PNG, takes some 15 ms.
constexpr long long kLongBarWorkPixels = 250'000;

}  // namespace

QString SavingTitle(const QString& fileName) {
  return QStringLiteral("Saving \"%1\"").arg(QFileInfo(fileName).fileName());
}

bool IsLongBarWork(const TBarSettings& settings) {
  return static_cast<long long>(settings.width) * settings.height > kLongBarWorkPixels;
}

const TRasterImage& TJobBar::Get() const {
  if (FPreview) return *FPreview;
  if (!FRendered) FRendered = RenderBar(*FSettings);
  return *FRendered;
}

TJobRunner::TJobRunner(QObject* parent) : QObject(parent) {}

TJobRunner::~TJobRunner() { CancelAndWait(); }

void TJobRunner::Start(TBackgroundJob job) {
  assert(!IsRunning() && "a job started while another runs");
  FJob = std::move(job);
  FCancel = false;
  FError = nullptr;
  FCancelled = false;
  ++FSerial;
  FWorker = std::thread([this] { RunWork(); });
  emit Started();
}

void TJobRunner::RunHere(const TBackgroundJob& job) {
  RunHandler([&] {
    job.work();
    if (job.done) job.done();
  });
}

bool TJobRunner::RefuseWhileRunning(QWidget* parent) const {
  if (!IsRunning()) return false;
  UiSeam().ShowMessage(parent, QApplication::applicationName(),
                       FJob.title +
                           " is still under way. Let it finish, or cancel it with "
                           "Escape, before you start another.");
  return true;
}

void TJobRunner::Cancel() { FCancel = true; }

// Queued on the runner, the call goes with it: a runner waits for its worker before it goes, so
// no call can be queued after that.
void TJobRunner::Deliver(std::function<void()> call) {
  QMetaObject::invokeMethod(
      this,
      [this, call = std::move(call)] {
        if (!FCancel) RunHandler(call);
      },
      Qt::QueuedConnection);
}

void TJobRunner::CancelAndWait() {
  if (!IsRunning()) return;
  Cancel();
  FWorker.join();
  FJob = {};
  emit Ended();
}

// The worker thread's whole life. Its last act hands the ending to the window's thread; an
// ending queued for a runner that is destroyed meanwhile is dropped with it.
void TJobRunner::RunWork() noexcept {
  try {
    const TCancelScope scope(FCancel);
    FJob.work();
  } catch (const EWorkCancelled&) {
    FCancelled = true;
  } catch (...) {
    FError = std::current_exception();
  }
  QMetaObject::invokeMethod(
      this, [this, serial = FSerial] { Finish(serial); }, Qt::QueuedConnection);
}

void TJobRunner::Finish(unsigned serial) {
  // CancelAndWait took this job's ending already; another job may run by now.
  if (serial != FSerial || !IsRunning()) return;
  FWorker.join();
  const TBackgroundJob job = std::exchange(FJob, {});
  const std::exception_ptr error = std::exchange(FError, nullptr);
  emit Ended();
  if (FCancelled) {
    if (job.cancelled) RunHandler(job.cancelled);
    return emit Reported(TJobEnding::Cancelled);
  }
  if (error) {
    ShowErrorReport(error);
    return emit Reported(TJobEnding::Failed);
  }
  if (job.done) RunHandler(job.done);
  emit Reported(TJobEnding::Done);
}
