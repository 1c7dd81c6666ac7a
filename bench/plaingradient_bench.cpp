// What the plain form of a 4K gradient costs: the exact colours sampled along its line and the
// fewest plain stops chosen among them. The gradient is cssgradient_bench.cpp's: eight stops in
// OKLCH with two transition hints, linear at 30°, radial (ellipse, farthest-corner) and conic.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <utility>

#include "bench/benchgradient.h"
#include "codeout/plaingradient.h"

namespace {

using benchgradient::kHeight;
using benchgradient::kWidth;

void BM_PlainGradient(benchmark::State& state, TGradientKind kind) {
  const TCssGradient gradient = benchgradient::BenchCssGradient(kind);
  std::size_t stops = 0;
  for (auto _ : state) {
    const TPlainGradient plain = PlainGradient(gradient, kWidth, kHeight);
    stops = plain.gradient.stops.size();
    benchmark::DoNotOptimize(stops);
  }
  state.counters["stops"] = double(stops);
}

const bool kRegistered = [] {
  for (auto [kind, name] :
       {std::pair{TGradientKind::linear, "linear"}, std::pair{TGradientKind::radial, "radial"},
        std::pair{TGradientKind::conic, "conic"}})
    benchmark::RegisterBenchmark((std::string("BM_PlainGradient/kind:") + name).c_str(),
                                 BM_PlainGradient, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return true;
}();

}  // namespace
