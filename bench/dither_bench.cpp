// The dithered bar against RenderBar, and the 16-bit PNG of a bar against the 8-bit one.
#include <benchmark/benchmark.h>

#include "bench/largebar.h"
#include "gradient/bar.h"
#include "gradient/dither.h"
#include "gradient/exactbar.h"
#include "imagefile/bytesink.h"
#include "imagefile/imagewriters.h"

namespace {

using benchbar::kSide;
using benchbar::LargeBar;

// Arguments: split direction, then the orientation of both parts (as BM_RenderBar).
void BM_RenderDitheredBar(benchmark::State& state) {
  const TBarSettings settings = LargeBar(state);
  for (auto _ : state) {
    TRasterImage bar = RenderDitheredBar(settings);
    benchmark::DoNotOptimize(bar.Bits());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{kSide} * kSide * 4);
}
BENCHMARK(BM_RenderDitheredBar)
    ->Apply(benchbar::SplitAndOrientation)
    ->Unit(benchmark::kMillisecond);

void BM_SaveBarPng(benchmark::State& state) {
  const TRasterImage bar = RenderBar(LargeBar());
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
  const TWideImage bar = RenderWideBar(LargeBar());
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
