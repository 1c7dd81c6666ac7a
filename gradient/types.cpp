#include "gradient/types.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

// Blocks below this many pixels (1 MB) go straight back to the heap.
constexpr std::size_t kRecycledMinimum = std::size_t{1} << 18;

struct TBlock {
  TPixel* pixels = nullptr;
  std::size_t capacity = 0;
};

// The one large block kept for reuse, freed for good at the end.
struct TSpareSlot {
  TBlock block;
  ~TSpareSlot() { delete[] block.pixels; }
};
thread_local TSpareSlot spareSlot;

std::size_t CheckedPixelCount(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("Image size must not be negative");
  return std::size_t(width) * std::size_t(height);
}

// A block for `count` pixels: the spare one when it fits without wasting more than half of
// itself, else a new one. A spare that does not fit is freed rather than hoarded.
TPixelBuffer AllocatePixels(std::size_t count, bool zeroed) {
  if (count >= kRecycledMinimum && spareSlot.block.pixels) {
    const TBlock spare = std::exchange(spareSlot.block, {});
    if (spare.capacity >= count && spare.capacity / 2 <= count) {
      if (zeroed) std::fill_n(spare.pixels, count, TPixel{0, 0, 0, 0});
      return TPixelBuffer(spare.pixels, TPixelRecycler{spare.capacity});
    }
    delete[] spare.pixels;
  }
  TPixel* pixels = zeroed ? new TPixel[count]() : new TPixel[count];
  return TPixelBuffer(pixels, TPixelRecycler{count});
}

}  // namespace

void TPixelRecycler::operator()(TPixel* pixels) const {
  if (capacity < kRecycledMinimum) {
    delete[] pixels;
    return;
  }
  delete[] spareSlot.block.pixels;
  spareSlot.block = {pixels, capacity};
}

TRasterImage::TRasterImage(int width, int height) : TRasterImage(width, height, true) {}

TRasterImage TRasterImage::ForOverwrite(int width, int height) {
  return TRasterImage(width, height, false);
}

TRasterImage::TRasterImage(int width, int height, bool zeroed)
    : FWidth(width),
      FHeight(height),
      FPixels(AllocatePixels(CheckedPixelCount(width, height), zeroed)) {}

std::string ColorToHex(TColor color) {
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}
