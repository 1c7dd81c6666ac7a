// The button page's two slow steps: rendering the largest button, and resampling a large
// picture to it, each against a plain fill of the same output size.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "button/buttonrender.h"
#include "button/resample.h"
#include "gradient/raster.h"

namespace {

constexpr int kButtonSide = 500;

TRasterImage Picture(int width, int height) {
  TRasterImage picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.Row(y)[x] = MakePixel(x * 255 / width, y * 255 / height, (x ^ y) & 255);
  return picture;
}

// The floor: writing every pixel of a 500 x 500 image once.
void BM_ButtonFillBaseline(benchmark::State& state) {
  TRasterImage image(kButtonSide, kButtonSide);
  for (auto _ : state) {
    FillRect(image, image.ClipRect(), ColorToPixel(0x878787));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ButtonFillBaseline)->Unit(benchmark::kMicrosecond);

// The largest button: 500 x 500, radius 200. Argument: fill mode (0 solid, 3 texture).
void BM_RenderButton(benchmark::State& state) {
  const TRasterImage texture = Picture(kButtonSide, kButtonSide);
  TButtonSettings settings;
  settings.width = settings.height = kButtonSide;
  settings.radius = 200;
  settings.fillMode = static_cast<int>(state.range(0));
  settings.texture = &texture;
  for (auto _ : state) {
    TRasterImage button = RenderButton(settings);
    benchmark::DoNotOptimize(button.Bits());
  }
}
BENCHMARK(BM_RenderButton)->ArgName("fillMode")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// A 4000 x 3000 picture resampled to the largest button.
void BM_ResampleTexture(benchmark::State& state) {
  const TRasterImage picture = Picture(4000, 3000);
  for (auto _ : state) {
    TRasterImage texture = ResampleMitchell(picture, kButtonSide, kButtonSide);
    benchmark::DoNotOptimize(texture.Bits());
  }
}
BENCHMARK(BM_ResampleTexture)->Unit(benchmark::kMillisecond);

}  // namespace
