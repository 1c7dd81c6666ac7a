// The code panel's update after one change of the bar, at the default bar (5 wide, 380 high) and
// at the largest (5000 x 5000): the texts alone as the worker makes them, the window thread's
// share of an update (reading the page, copying the bar, showing the texts) and the whole update
// from the change to the last text shown; and the window closing while the worker is busy.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <memory>

#include "bench/benchapp.h"
#include "bench/largebar.h"
#include "codeout/codepaneltexts.h"
#include "pages/codepanel.h"

namespace {

using TClock = std::chrono::steady_clock;

// Argument 0: the default bar; 1: the largest.
TBarSettings BenchBar(const benchmark::State& state) {
  return state.range(0) == 0 ? TBarSettings{} : benchbar::LargeBar();
}

void BarSizes(benchmark::internal::Benchmark* bench) {
  bench->ArgName("largest")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

// The bar before and after the change: its secondary end colour, and both bars rendered.
struct TTwoBars {
  explicit TTwoBars(const TBarSettings& before) : settings{before, before} {
    settings[1].end2 = 0x2080F0;
    for (int i = 0; i < 2; ++i)
      bars[i] = std::make_shared<const TRasterImage>(RenderBar(settings[i]));
  }
  std::array<TBarSettings, 2> settings;
  std::array<std::shared_ptr<const TRasterImage>, 2> bars;
};

// The worker's part: the four texts from the bar's copy.
void BM_CodePanelTexts(benchmark::State& state) {
  const TBarSettings settings = BenchBar(state);
  const TRasterImage bar = RenderBar(settings);
  for (auto _ : state) {
    TCodeTextJob job({settings, false, "bar"},
                     std::make_shared<const TRasterImage>(CopyImage(bar)));
    std::size_t size = 0;
    job.Run([&](TCodeText, std::string text) { size += text.size(); });
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(BM_CodePanelTexts)->Apply(BarSizes);

// A shown window with the panel, reading one of the two bars.
class TPanelWindow {
 public:
  explicit TPanelWindow(const TBarSettings& settings) : FBars(settings) {
    FPanel = new TCodePanel(&FWindow, [this] {
      return TCodePanel::TSource{{FBars.settings[FShown], false, "bar"}, FBars.bars[FShown]};
    });
    FWindow.addDockWidget(Qt::RightDockWidgetArea, FPanel);
    FWindow.resize(900, 600);
    FWindow.show();
    Settle();
    // The window thread is busy from each wake-up to the next wait.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &FWindow, [this] {
      if (!FAwake) FAwakeSince = TClock::now();
      FAwake = true;
    });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &FWindow, [this] {
      if (FAwake) FBusy += TClock::now() - FAwakeSince;
      FAwake = false;
    });
  }

  // One change, read at once; its texts are left being made.
  void StartChange() {
    FShown = 1 - FShown;
    FPanel->UpdateNow();
  }

  // One change and the update it starts, until the last text shows. Returns the whole time;
  // `windowThread` gets the time the window's thread spent on it.
  TClock::duration ChangeOnce(TClock::duration& windowThread) {
    FShown = 1 - FShown;
    const auto start = TClock::now();
    FPanel->UpdateNow();
    FBusy = TClock::now() - start;
    FAwake = false;
    while (!FPanel->IsCurrent()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    windowThread = FBusy;
    return TClock::now() - start;
  }

 private:
  void Settle() {
    while (!FPanel->IsCurrent()) {
      FPanel->UpdateNow();
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
  }

  bool FApplication = (EnsureApplication(), true);  // before any widget
  TTwoBars FBars;
  int FShown = 0;
  QMainWindow FWindow;
  TCodePanel* FPanel = nullptr;
  bool FAwake = false;
  TClock::time_point FAwakeSince;
  TClock::duration FBusy{};
};

double Seconds(TClock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// The window thread's share of the update: reading the page and copying the bar, then taking
// each text into its view.
void BM_CodePanelUpdateWindowThread(benchmark::State& state) {
  TPanelWindow window(BenchBar(state));
  for (auto _ : state) {
    TClock::duration windowThread{};
    window.ChangeOnce(windowThread);
    state.SetIterationTime(Seconds(windowThread));
  }
}
// The window thread's share is short beside the whole update, so a count of updates bounds the run:
// timed until its shares added up to the usual half second, the largest bar's would take hours.
BENCHMARK(BM_CodePanelUpdateWindowThread)->Apply(BarSizes)->UseManualTime()->Iterations(100);

// The whole update, the worker's part included: from the change to the last text shown.
void BM_CodePanelUpdateFull(benchmark::State& state) {
  TPanelWindow window(BenchBar(state));
  for (auto _ : state) {
    TClock::duration windowThread{};
    state.SetIterationTime(Seconds(window.ChangeOnce(windowThread)));
  }
}
BENCHMARK(BM_CodePanelUpdateFull)->Apply(BarSizes)->UseManualTime();

// The window closing while the largest bar's texts are being made: the worker is not waited for.
void BM_CodePanelCloseWhileBusy(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<TPanelWindow>(benchbar::LargeBar());
    window->StartChange();
    state.ResumeTiming();
    window.reset();
  }
}
BENCHMARK(BM_CodePanelCloseWhileBusy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
