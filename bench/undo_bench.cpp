// Undo on the largest bar against the change it undoes, both through the main window: typing a
// width rebuilds the bar twice (the field's handler, then the preview's redraw), an undo or redo
// once, with the controls' handlers silent while the state goes back.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "app/main.h"
#include "bench/benchapp.h"
#include "pages/barpage.h"

namespace {

constexpr int kSide = 5000;

// A shown main window with a kSide x kSide bar, whose last step widened it from kSide - 1.
std::unique_ptr<TMainForm> BigBarWindow() {
  EnsureApplication();
  auto form = std::make_unique<TMainForm>();
  form->show();
  form->BarPage().gheight->setValue(kSide);
  form->BarPage().gwidth->setValue(kSide - 1);
  form->BarPage().GDir->setCurrentIndex(1);  // a step of its own between the two sizes
  form->BarPage().gwidth->setValue(kSide);
  return form;
}

// The change: the width field going between kSide - 1 and kSide, as a typed value does.
void BM_ChangeWidth5000(benchmark::State& state) {
  const auto form = BigBarWindow();
  int width = kSide;
  for (auto _ : state) {
    width = width == kSide ? kSide - 1 : kSide;
    form->BarPage().gwidth->setValue(width);
  }
  benchmark::DoNotOptimize(form->BarPage().BarBitmap().Bits());
}
BENCHMARK(BM_ChangeWidth5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Undo of that change, then its redo, in turn: each iteration puts one state back.
void BM_UndoWidth5000(benchmark::State& state) {
  const auto form = BigBarWindow();
  for (auto _ : state) {
    if (form->BarPage().ActionUndo->isEnabled() && form->BarPage().gwidth->value() == kSide)
      form->BarPage().UndoClick();
    else
      form->BarPage().RedoClick();
  }
  benchmark::DoNotOptimize(form->BarPage().BarBitmap().Bits());
}
BENCHMARK(BM_UndoWidth5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
