// The angle of a linear gradient dragged on the "Gradient" page's preview through the main
// window: from the mouse's move to the preview drawn anew at its own size, all on the window's
// thread, as every move of a drag is. A move must take at most a frame, 16 ms, whatever the
// canvas: the preview draws the shown rectangle alone. Then the text's contrast, measured once
// the drag ends.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTabWidget>

#include "app/main.h"
#include "bench/benchapp.h"
#include "contrast/imagecontrast.h"
#include "document/gradientview.h"
#include "pages/gradientpage.h"
#include "widgets/gradientpreview.h"

namespace {

std::unique_ptr<TMainForm> GradientWindow(int width, int height) {
  EnsureApplication();
  auto form = std::make_unique<TMainForm>();
  form->resize(1280, 800);
  form->show();
  form->findChild<QTabWidget*>("FeaturesTabs")->setCurrentWidget(&form->GradientPage());
  form->GradientDocument().Change(TGradientChange::Canvas, [=](TGradientState& state) {
    state.width = width;
    state.height = height;
  });
  QApplication::processEvents();
  return form;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void BM_GradientAngleDrag(benchmark::State& state) {
  const auto form = GradientWindow(int(state.range(0)), int(state.range(1)));
  TGradientPreview* preview = form->GradientPage().Preview;
  const QPointF center(preview->width() / 2.0, preview->height() / 2.0);
  SendMouse(preview, QEvent::MouseButtonPress, center + QPointF(80, 0), Qt::LeftButton);
  int turn = 0;
  for (auto _ : state) {
    turn = (turn + 7) % 360;
    const double radians = turn * 3.14159265358979 / 180;
    SendMouse(preview, QEvent::MouseMove,
              center + QPointF(80 * std::sin(radians), -80 * std::cos(radians)), Qt::LeftButton);
    QApplication::processEvents();  // what the move left to paint
  }
  SendMouse(preview, QEvent::MouseButtonRelease, center, Qt::NoButton);
  state.counters["preview_px"] = double(preview->width()) * preview->height();
  benchmark::DoNotOptimize(preview->Bitmap().Bits());
}
BENCHMARK(BM_GradientAngleDrag)
    ->Args({1920, 1080})
    ->Args({kRenderSizeMax, kRenderSizeMax})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the page measures once a change settles, on the window's thread: the canvas rendered over
// its backdrop (shrunk to kContrastPixelsMax) and the text's contrast over each of its pixels.
void BM_GradientContrast(benchmark::State& state) {
  TGradientState gradient;
  gradient.width = int(state.range(0));
  gradient.height = int(state.range(1));
  for (auto _ : state) {
    const TRasterImage image = RenderCanvasOverBackdrop(gradient, kContrastPixelsMax);
    benchmark::DoNotOptimize(MeasureImageContrast(0x000000, image, kContrastAaNormal).lowest);
  }
}
BENCHMARK(BM_GradientContrast)
    ->Args({1200, 630})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Args({kRenderSizeMax, kRenderSizeMax})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
