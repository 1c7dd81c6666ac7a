// What the plain form of a 4K gradient costs: the exact colours sampled along its line and the
// fewest plain stops chosen among them. The gradient is cssgradient_bench.cpp's: eight stops in
// OKLCH with two transition hints, linear at 30°, radial (ellipse, farthest-corner) and conic.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <utility>

#include "codeout/plaingradient.h"
#include "cssgradient/colorspaces.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

struct TBenchStop {
  double offset;
  double red, green, blue;
};
constexpr std::array<TBenchStop, 8> kStops{{
    {0.00, 0.12, 0.24, 0.45},
    {0.12, 0.16, 0.32, 0.60},
    {0.25, 0.42, 0.25, 0.71},
    {0.40, 0.85, 0.30, 0.55},
    {0.55, 0.98, 0.55, 0.30},
    {0.70, 0.95, 0.85, 0.40},
    {0.85, 0.40, 0.80, 0.60},
    {1.00, 0.95, 0.97, 1.00},
}};

TCssGradient BenchGradient(TGradientKind kind) {
  TCssGradient gradient;
  gradient.kind = kind;
  gradient.interpolation = {TInterpolationKind::css, TColorSpace::oklch, THueMethod::shorter};
  for (const TBenchStop& stop : kStops) {
    const TCssColor srgb{TColorSpace::srgb, {stop.red, stop.green, stop.blue}, 1, 0};
    gradient.stops.push_back({ConvertColor(srgb, TColorSpace::oklch),
                              TLinePosition::Percent(stop.offset * 100),
                              {},
                              {}});
  }
  gradient.stops[2].hintAfter = TColorHint{TLinePosition::Percent(30)};
  gradient.stops[5].hintAfter = TColorHint{TLinePosition::Percent(80)};
  if (kind == TGradientKind::linear) gradient.direction.angle = 30;
  return gradient;
}

void BM_PlainGradient(benchmark::State& state, TGradientKind kind) {
  const TCssGradient gradient = BenchGradient(kind);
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
