// The largest bar the page allows, as the bar benchmarks draw it, and the split and orientation
// pairs they are run with.
#pragma once

#include <benchmark/benchmark.h>

#include "gradient/bar.h"

namespace benchbar {

constexpr int kSide = kBarSizeMax;

// The default colours at kSide x kSide: two parts of distinct colours.
inline TBarSettings LargeBar(int split = bdHorizontal, int orientation = bdHorizontal) {
  TBarSettings settings;
  settings.width = settings.height = kSide;
  settings.splitDirection = split;
  settings.orientation1 = settings.orientation2 = orientation;
  return settings;
}

// The bar of a benchmark run with SplitAndOrientation: arguments 0 and 1.
inline TBarSettings LargeBar(const benchmark::State& state) {
  return LargeBar(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// LargeBar with both parts mixed in OKLCH the longer way round along a curve that overshoots both
// ways: the costliest mix per line.
inline TBarSettings MixedLargeBar(const benchmark::State& state) {
  TBarSettings settings = LargeBar(state);
  settings.mix1 =
      settings.mix2 = {TMixSpace::oklchLonger, TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6)};
  return settings;
}

// Arguments: split direction, then the orientation of both parts; each of the four pairs.
inline void SplitAndOrientation(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"split", "orientation"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});
}

}  // namespace benchbar
