// Saving a 3840 x 2160 gradient as PNG from the "Gradient" page's state, end to end (drawn from
// its CSS, smoothed as asked, encoded and written whole to a file), against the encoder alone on
// an image already drawn: what the drawing and the file add to a save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "imagefile/bytesink.h"
#include "imagefile/gradientimages.h"
#include "imagefile/imagewriters.h"
#include "presets/gradientstate.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

std::string SavedFileName() {
  return (std::filesystem::temp_directory_path() /
          ("hueloom_bench_gradient_" + std::to_string(getpid()) + ".png"))
      .string();
}

// Argument smoothing: 0 the 8-bit image, 1 dithered, 2 the 16-bit one.
void BM_SaveGradientPng(benchmark::State& state) {
  const int smoothing = static_cast<int>(state.range(0));
  const std::string fileName = SavedFileName();
  for (auto _ : state) {
    TGradientImages images(DefaultGradient(), kWidth, kHeight, smoothing == 1);
    SaveGradientImage(images, smoothing == 2, fileName);
  }
  std::filesystem::remove(fileName);
}
BENCHMARK(BM_SaveGradientPng)
    ->ArgNames({"smoothing"})
    ->DenseRange(0, 2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The encoder alone, into memory, on the image the save above draws: 8-bit (argument 0) or
// 16-bit (argument 2).
void BM_EncodeGradientPng(benchmark::State& state) {
  TGradientImages images(DefaultGradient(), kWidth, kHeight, false);
  const bool wide = state.range(0) == 2;
  for (auto _ : state) {
    TMemorySink sink;
    if (wide)
      WritePng16(images.Wide(), sink);
    else
      WritePng(images.Shown(), sink);
    benchmark::DoNotOptimize(sink.Data().data());
  }
}
BENCHMARK(BM_EncodeGradientPng)
    ->ArgNames({"smoothing"})
    ->Arg(0)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
