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

// LargeBar with both parts mixed in OKLCH, eased: the two-colour bar the one of many stops below
// is measured against.
inline TBarSettings EasedOklchLargeBar(const benchmark::State& state) {
  TBarSettings settings = LargeBar(state);
  settings.mix1 = settings.mix2 = {TMixSpace::oklch, {TEasingKind::easeInOut}};
  return settings;
}

// EasedOklchLargeBar with 16 stops in each part, eased by the part's easing between stops with
// no hint of their own and by midpoints and curves of their own between the others.
inline TBarSettings ManyStopLargeBar(const benchmark::State& state) {
  TBarSettings settings = EasedOklchLargeBar(state);
  TPartStops stops;
  for (int i = 1; i < 15; ++i) {
    const double place = i * 100.0 / 15;
    TLineStop stop{StopColor(TColor(0x10305F * i) & 0xFFFFFF), place, {}};
    if (i % 3 == 1) stop.hintAfter = TStopHint::Midpoint(place + 2);
    if (i % 3 == 2) stop.hintAfter = TStopHint::Eased(TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6));
    stops.inner.push_back(stop);
  }
  settings.stops1 = settings.stops2 = stops;
  return settings;
}

// Arguments: split direction, then the orientation of both parts; each of the four pairs.
inline void SplitAndOrientation(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"split", "orientation"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});
}

}  // namespace benchbar
