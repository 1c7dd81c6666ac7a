#include "gradient/types.h"

#include <cstdio>
#include <stdexcept>

namespace {

std::size_t CheckedPixelCount(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("Image size must not be negative");
  return std::size_t(width) * std::size_t(height);
}

}  // namespace

TRasterImage::TRasterImage(int width, int height)
    : TRasterImage(width, height, std::make_unique<TPixel[]>(CheckedPixelCount(width, height))) {}

TRasterImage TRasterImage::ForOverwrite(int width, int height) {
  return TRasterImage(width, height,
                      std::make_unique_for_overwrite<TPixel[]>(CheckedPixelCount(width, height)));
}

TRasterImage::TRasterImage(int width, int height, std::unique_ptr<TPixel[]> pixels)
    : FWidth(width), FHeight(height), FPixels(std::move(pixels)) {}

std::string ColorToHex(TColor color) {
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}
