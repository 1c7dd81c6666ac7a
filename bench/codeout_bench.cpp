// The code output for the largest bar (5000 x 5000): its PNG data URL against the PNG alone,
// the CSS window's view filled, laid out and painted for the first time, and the modern CSS
// code (to set beside BM_RenderBar of the same bar).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "bench/benchapp.h"
#include "bench/largebar.h"
#include "codeout/codetexts.h"
#include "codeout/dataurl.h"
#include "codeout/moderncss.h"
#include "gradient/bar.h"
#include "imagefile/imagewriters.h"
#include "widgets/codeview.h"

namespace {

const TBarSettings& LargestBar() {
  static const TBarSettings settings = benchbar::LargeBar();
  return settings;
}

const TRasterImage& LargestBarImage() {
  static const TRasterImage image = RenderBar(LargestBar());
  return image;
}

void BM_WritePngOfBar(benchmark::State& state) {
  for (auto _ : state) {
    TMemorySink sink;
    WritePng(LargestBarImage(), sink);
    benchmark::DoNotOptimize(sink.Data().data());
  }
}
BENCHMARK(BM_WritePngOfBar)->Unit(benchmark::kMillisecond);

void BM_EncodeDataUrl(benchmark::State& state) {
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string url = EncodeDataUrl(LargestBarImage(), "image/png");
    size = url.size();
    benchmark::DoNotOptimize(url.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeDataUrl)->Unit(benchmark::kMillisecond);

// The CSS window's view, at its size, showing the long text of the largest bar.
class TCssView {
 public:
  TCssView() {
    FView.SetStyles(&FStyles);
    FView.resize(393, 277);
    FView.show();
  }

  // Lays out the content and paints the first screenful.
  void FormatAndPaint() {
    FView.FormatContent();
    FView.render(&FImage);
  }

  TCodeView& View() { return FView; }

 private:
  bool FApplication = (EnsureApplication(), true);  // before any widget
  TCodeStyles FStyles;
  TCodeView FView;
  QImage FImage{393, 277, QImage::Format_RGB32};
};

TBarSettings LongTextBar() {
  TBarSettings settings = LargestBar();
  settings.split = 1;
  return settings;
}

// The view alone: the content is built once.
void BM_CssViewFormatAndPaint(benchmark::State& state) {
  TCssView css;
  BuildCssCode(LongTextBar(), LargestBarImage(), css.View().Content());
  for (auto _ : state) css.FormatAndPaint();
}
BENCHMARK(BM_CssViewFormatAndPaint)->Unit(benchmark::kMillisecond);

// The whole Show CSS code command but the modal loop: the text with its data URL, then the view.
void BM_ShowCssCode(benchmark::State& state) {
  TCssView css;
  for (auto _ : state) {
    css.View().ClearContent();
    BuildCssCode(LongTextBar(), LargestBarImage(), css.View().Content());
    css.FormatAndPaint();
  }
}
BENCHMARK(BM_ShowCssCode)->Unit(benchmark::kMillisecond);

// Writes the modern code of `settings` over and over; the bar is rendered once, outside the loop.
void WriteModernCss(benchmark::State& state, const TBarSettings& settings) {
  const TRasterImage bar = RenderBar(settings);
  TCodeContent content;
  for (auto _ : state) {
    BuildModernCssCode(settings, bar, content);
    benchmark::DoNotOptimize(content.Items().data());
  }
  state.counters["chars"] = static_cast<double>(
      content.GetSelectedText(content.StartPosition(), content.EndPosition()).size());
}

// The modern code of the largest bar as BM_RenderBar draws it: split across or along, both parts
// running the same way.
void BM_ModernCssCode(benchmark::State& state) { WriteModernCss(state, benchbar::LargeBar(state)); }
BENCHMARK(BM_ModernCssCode)->Apply(benchbar::SplitAndOrientation)->Unit(benchmark::kMicrosecond);

// The same with both parts mixed as BM_RenderMixedBar mixes them: more stops to find.
void BM_MixedModernCssCode(benchmark::State& state) {
  WriteModernCss(state, benchbar::MixedLargeBar(state));
}
BENCHMARK(BM_MixedModernCssCode)
    ->Apply(benchbar::SplitAndOrientation)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
