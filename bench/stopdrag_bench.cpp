// A stop dragged on the primary part of a 1200 x 80 bar through the main window: from the mouse's
// move on the stop editor to the preview repainted with the bar rebuilt, all on the window's
// thread, as every move of a drag is. A move must take at most a frame, 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "app/main.h"
#include "bench/benchapp.h"
#include "gradient/stoplisttext.h"
#include "pages/barpage.h"
#include "widgets/stopeditor.h"

namespace {

// A shown main window with a 1200 x 80 bar whose parts run across it, the primary one with a
// stop in its middle, held by the mouse.
std::unique_ptr<TMainForm> DragWindow() {
  EnsureApplication();
  auto form = std::make_unique<TMainForm>();
  form->show();
  TBarPage& page = form->BarPage();
  page.gwidth->setValue(1200);
  page.gheight->setValue(80);
  page.GPos1->setCurrentIndex(bdVertical);
  page.GPos2->setCurrentIndex(bdVertical);
  page.Document().Change(TBarChange::Stops1,
                         [](TBarState& state) {
                           SetPartStopLine(state.settings, 0,
                                           ReadStopList("#1E3C72, #2A5298 50%, 70%, #FFFFFF"));
                         },
                         {TStopAction::add, 2});
  QApplication::processEvents();
  return form;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void BM_StopDrag1200x80(benchmark::State& state) {
  const auto form = DragWindow();
  TStopEditor* editor = form->BarPage().Stops1;
  const QPoint handle = editor->StopPoint(1);
  SendMouse(editor, QEvent::MouseButtonPress, handle, Qt::LeftButton);
  const int step = editor->StripRect().width() / 10;
  bool right = false;
  for (auto _ : state) {
    right = !right;
    SendMouse(editor, QEvent::MouseMove, handle + QPoint(right ? step : -step, 0), Qt::LeftButton);
    QApplication::processEvents();  // what the move left to paint: the strip and its handles
  }
  const double moved = form->BarPage().Document().Settings().stops1.inner[0].position;
  SendMouse(editor, QEvent::MouseButtonRelease, handle, Qt::NoButton);
  if (moved == 50) state.SkipWithError("the stop never moved: the mouse missed it");
  benchmark::DoNotOptimize(form->BarPage().BarBitmap().Bits());
}
BENCHMARK(BM_StopDrag1200x80)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
