// The dithered bar against RenderBar, and the 16-bit PNG of a bar against the 8-bit one.
#include <benchmark/benchmark.h>

#include "gradient/bar.h"
#include "gradient/bytesink.h"
#include "gradient/dither.h"
#include "gradient/exactbar.h"
#include "gradient/imagewriters.h"

namespace {

constexpr int kSide = 5000;

// The default colours at 5000 x 5000, as BM_RenderBar draws them.
TBarSettings LargeBar(int split, int orientation) {
  TBarSettings settings;
  settings.width = settings.height = kSide;
  settings.splitDirection = split;
  settings.orientation1 = settings.orientation2 = orientation;
  return settings;
}

// Arguments: split direction, then the orientation of both parts (as BM_RenderBar).
void BM_RenderDitheredBar(benchmark::State& state) {
  const TBarSettings settings =
      LargeBar(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    TRasterImage bar = RenderDitheredBar(settings);
    benchmark::DoNotOptimize(bar.Bits());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{kSide} * kSide * 4);
}
BENCHMARK(BM_RenderDitheredBar)
    ->ArgNames({"split", "orientation"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SaveBarPng(benchmark::State& state) {
  const TRasterImage bar = RenderBar(LargeBar(0, 0));
  std::size_t size = 0;
  for (auto _ : state) {
    TMemorySink sink;
    WritePng(bar, sink);
    size = sink.Data().size();
    benchmark::DoNotOptimize(sink.Data().data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveBarPng)->Unit(benchmark::kMillisecond);

// The same bar with 16-bit samples: twice the bytes to compress, and rows that differ where the
// 8-bit rows repeat.
void BM_SaveBarPng16(benchmark::State& state) {
  const TWideImage bar = RenderWideBar(LargeBar(0, 0));
  std::size_t size = 0;
  for (auto _ : state) {
    TMemorySink sink;
    WritePng16(bar, sink);
    size = sink.Data().size();
    benchmark::DoNotOptimize(sink.Data().data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveBarPng16)->Unit(benchmark::kMillisecond);

}  // namespace
