// Saving a 5000 x 5000 bar as PNG: our writer against libpng with the same settings, and the
// whole SaveImageToFile path.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <csetjmp>
#include <filesystem>
#include <string>
#include <vector>

#include "imagefile/bytesink.h"
#include "imagefile/imageexport.h"
#include "imagefile/imagewriters.h"

namespace {

constexpr int kSize = 5000;

// Like the gradient bar: opaque, every row one grey, from 0x404040 at the top to 0xCACACA at the
// bottom.
const TRasterImage& BarImage() {
  static const TRasterImage image = [] {
    TRasterImage bar = TRasterImage::ForOverwrite(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      const auto level = static_cast<std::uint8_t>(0x40 + (0xCA - 0x40) * y / (kSize - 1));
      std::fill(bar.Row(y), bar.Row(y) + kSize, MakePixel(level, level, level));
    }
    return bar;
  }();
  return image;
}

void BM_SavePng(benchmark::State& state) {
  const TRasterImage& image = BarImage();
  std::size_t size = 0;
  for (auto _ : state) {
    TMemorySink sink;
    WritePng(image, sink);
    size = sink.Data().size();
    benchmark::DoNotOptimize(sink.Data().data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);

void AppendToVector(png_structp png, png_bytep data, png_size_t size) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out.insert(out.end(), data, data + size);
}

void FlushNothing(png_structp) {}

// libpng's error handler jumps back here; only trivially destructible objects live in it.
bool WriteWithLibpng(png_structp png, png_infop info, const TRasterImage& image,
                     std::vector<std::uint8_t>& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendToVector, FlushNothing);
  png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_set_compression_window_bits(png, 15);
  png_set_compression_mem_level(png, 8);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_write_info(png, info);
  // The same input as our writer's: blue, green, red, alpha pixels, alpha dropped on the way.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image.Height(); ++y) {
    png_write_row(png, reinterpret_cast<png_const_bytep>(image.Row(y)));
  }
  png_write_end(png, info);
  return true;
}

void BM_SavePngLibpng(benchmark::State& state) {
  const TRasterImage& image = BarImage();
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = WriteWithLibpng(png, info, image, out);
    png_destroy_write_struct(&png, &info);
    if (!ok) state.SkipWithError("libpng failed");
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SavePngLibpng)->Unit(benchmark::kMillisecond);

// The whole save, temporary file, sync and rename included. Run it alone under
// `/usr/bin/time -v` to see the peak memory of a process that saves a 5000 x 5000 image.
void BM_SaveImageToFile(benchmark::State& state) {
  const TRasterImage& image = BarImage();
  const std::string fileName = (std::filesystem::temp_directory_path() /
                                ("hueloom-bench-" + std::to_string(::getpid()) + ".png"))
                                   .string();
  for (auto _ : state) SaveImageToFile(image, fileName);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(fileName));
  std::filesystem::remove(fileName);
}
BENCHMARK(BM_SaveImageToFile)->Unit(benchmark::kMillisecond);

}  // namespace
