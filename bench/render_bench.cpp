// How fast the bar renders compared with the memory bandwidth floor of plain filling.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/largebar.h"
#include "gradient/bar.h"
#include "gradient/doublegradient.h"
#include "gradient/previewmode.h"
#include "gradient/types.h"

namespace {

using benchbar::kSide;

// Arguments: split direction, then the orientation of both parts.
void BM_RenderBar(benchmark::State& state) {
  const int split = static_cast<int>(state.range(0));
  const int orientation = static_cast<int>(state.range(1));
  for (auto _ : state) {
    TRasterImage bar = RenderDoubleGradient(
        {0, 0, kSide, kSide}, ColorToPixel(0x404040), ColorToPixel(0x8B8B8B),
        ColorToPixel(0x5B5B5B), ColorToPixel(0xCACACA), orientation, orientation, split, 0.5f);
    benchmark::DoNotOptimize(bar.Bits());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{kSide} * kSide * 4);
}
BENCHMARK(BM_RenderBar)->Apply(benchbar::SplitAndOrientation)->Unit(benchmark::kMillisecond);

// The bar of the page's settings, its parts with their own mixes (argument mix 1), the gamma
// ramp's straight line (mix 0, which draws as BM_RenderBar does), two colours each in OKLCH,
// eased (mix 2), or 16 stops each mixed and eased as those (mix 3).
TBarSettings BenchedBar(const benchmark::State& state) {
  switch (state.range(2)) {
    case 1:
      return benchbar::MixedLargeBar(state);
    case 2:
      return benchbar::EasedOklchLargeBar(state);
    case 3:
      return benchbar::ManyStopLargeBar(state);
    default:
      return benchbar::LargeBar(state);
  }
}

void BM_RenderMixedBar(benchmark::State& state) {
  const TBarSettings settings = BenchedBar(state);
  for (auto _ : state) {
    TRasterImage bar = RenderBar(settings);
    benchmark::DoNotOptimize(bar.Bits());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{kSide} * kSide * 4);
}
BENCHMARK(BM_RenderMixedBar)
    ->ArgNames({"split", "orientation", "mix"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// The colours of the lines of a part as long as the largest bar, in each space (argument space)
// along the curve of BM_RenderMixedBar.
void BM_PartLineColors(benchmark::State& state) {
  const TPartMix mix{static_cast<TMixSpace>(state.range(0)),
                     TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6)};
  for (auto _ : state) {
    std::vector<TLineColor> lines = PartLineColors(0x3050E0, 0x20C040, mix, kSide);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * kSide);
}
BENCHMARK(BM_PartLineColors)
    ->ArgNames({"space"})
    ->DenseRange(0, kMixSpaceCount - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_FillBaseline(benchmark::State& state) {
  TRasterImage image(kSide, kSide);
  const TPixel color = ColorToPixel(0x878787);
  for (auto _ : state) {
    std::fill_n(image.Bits(), image.PixelCount(), color);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{kSide} * kSide * 4);
}
BENCHMARK(BM_FillBaseline)->Unit(benchmark::kMillisecond);

// What the three preview modes add to a redraw of a 5000 x 5000 bar in a preview of the stored
// window's size; the rebuild itself (BM_RenderBar) is left out. Argument: the mode.
void BM_PaintPreview(benchmark::State& state) {
  const TRasterImage bar = RenderBar(benchbar::LargeBar());
  TRasterImage preview(338, 411);
  const TPreviewScene scene{static_cast<TPreviewMode>(state.range(0)), 0x878787, 0xCACACA,
                            brRepeatX};
  for (auto _ : state) {
    PaintPreview(preview, scene, [&]() -> const TRasterImage& { return bar; });
    benchmark::DoNotOptimize(preview.Bits());
  }
}
BENCHMARK(BM_PaintPreview)
    ->ArgNames({"mode"})
    ->Arg(pmActualSize)
    ->Arg(pmFitToWindow)
    ->Arg(pmAsOnPage)
    ->Unit(benchmark::kMillisecond);

}  // namespace
