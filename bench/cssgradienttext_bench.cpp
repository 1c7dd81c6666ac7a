// What reading and writing a gradient's text costs: the text a designer pastes, eight stops in
// several colour syntaxes with positions, hints and an interpolation method.
#include <benchmark/benchmark.h>

#include <string_view>

#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientwriter.h"

namespace {

constexpr std::string_view kEightStops =
    "linear-gradient(30deg in oklch longer hue, #1e3c72, red 10%, 20%, oklch(0.7 0.12 200) 30%, "
    "rgb(10 20 30 / 50%) 40% 45%, hsl(120 50% 50%), lab(50 20 -30) 70%, 80%, "
    "color(display-p3 1 0.5 0), white 100%)";

void BM_ReadCssGradient(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadCssGradient(kEightStops));
}
BENCHMARK(BM_ReadCssGradient);

void BM_WriteCssGradient(benchmark::State& state) {
  const TCssGradient gradient = ReadCssGradient(kEightStops);
  for (auto _ : state) benchmark::DoNotOptimize(WriteCssGradient(gradient));
}
BENCHMARK(BM_WriteCssGradient);

}  // namespace
