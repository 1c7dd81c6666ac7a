// The contrast of a text colour over the largest bar, next to the cost of rendering that bar
// (BM_RenderBar in render_bench.cpp, same bar and arguments).
#include <benchmark/benchmark.h>

#include "bench/largebar.h"
#include "contrast/contrast.h"

namespace {

using benchbar::LargeBar;

// Arguments: split direction, then the orientation of both parts.
void BM_BarContrast(benchmark::State& state) {
  const TBarSettings bar = LargeBar(state);
  for (auto _ : state) benchmark::DoNotOptimize(MeasureBarContrast(0xFFFFFF, bar).lowest);
}
BENCHMARK(BM_BarContrast)->Apply(benchbar::SplitAndOrientation)->Unit(benchmark::kMicrosecond);

// The same over the dithered bar (BM_RenderDitheredBar in dither_bench.cpp), whose pixels are read.
void BM_DitheredBarContrast(benchmark::State& state) {
  const TBarSettings bar = LargeBar(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(MeasureBarContrast(0xFFFFFF, BarLineColors(bar, true)).lowest);
}
BENCHMARK(BM_DitheredBarContrast)
    ->Apply(benchbar::SplitAndOrientation)
    ->Unit(benchmark::kMillisecond);

// The proposal when the text's hue has a passing lightness, and when none passes, which walks
// every lightness of the hue.
void BM_ProposePassingColor(benchmark::State& state) {
  TBarSettings bar = LargeBar(state);
  const bool dark = state.range(2) != 0;
  if (dark) bar.start1 = 0x000000, bar.end1 = 0x303030, bar.start2 = 0x101010, bar.end2 = 0x303030;
  for (auto _ : state)
    benchmark::DoNotOptimize(ProposePassingColor(0x3366CC, bar, kContrastAaNormal).color);
}
BENCHMARK(BM_ProposePassingColor)
    ->ArgNames({"split", "orientation", "dark"})
    ->Args({0, 0, 1})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
