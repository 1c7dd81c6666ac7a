// Colour, pixel, point and image types shared by every part of the program.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

// A GUI colour: 0x00BBGGRR (red in the low byte). The top byte is 0 for plain colours.
using TColor = std::uint32_t;

// A pixel of a raster image, colours not premultiplied by alpha. The byte order in memory
// (blue, green, red, alpha) matches a little-endian 0xAARRGGBB word.
// Trivial on purpose: TPixel{} is (0, 0, 0, 0), while large images may skip the zeroing.
struct TPixel {
  std::uint8_t b;
  std::uint8_t g;
  std::uint8_t r;
  std::uint8_t a;

  friend bool operator==(const TPixel&, const TPixel&) = default;
};
static_assert(sizeof(TPixel) == 4 && std::is_trivial_v<TPixel>);

// Builds a pixel from its four channels.
constexpr TPixel MakePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return TPixel{b, g, r, a};
}

// The pixel as 0xAARRGGBB, handy in tests and for comparisons.
constexpr std::uint32_t PixelToArgb(TPixel p) {
  return (std::uint32_t{p.a} << 24) | (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b;
}

// A point with single-precision coordinates.
struct TPointF {
  float x = 0;
  float y = 0;
};

enum TGradientType { gtLinear = 0, gtReflected = 1, gtDiamond = 2, gtRadial = 3 };

// How a fill writes its pixels: replace them, or blend over them with the source alpha.
enum TDrawMode { dmSet, dmBlend };

// A rectangle of pixels: left and top inclusive, right and bottom exclusive.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Returns the pixel memory of a released image. One large block is kept for the next image of
// about its size: the bar is rebuilt at every edit, and fresh memory costs a page fault per
// page, far more than filling it.
struct TPixelRecycler {
  std::size_t capacity = 0;
  void operator()(TPixel* pixels) const;
};
using TPixelBuffer = std::unique_ptr<TPixel[], TPixelRecycler>;

// An image of TPixel rows, stored top row first with no padding between rows.
class TRasterImage {
 public:
  TRasterImage() = default;
  // A width x height image with every pixel (0, 0, 0, 0).
  TRasterImage(int width, int height);
  // A width x height image whose pixels are left unset, for callers that write every one.
  static TRasterImage ForOverwrite(int width, int height);

  TRasterImage(TRasterImage&&) noexcept = default;
  TRasterImage& operator=(TRasterImage&&) noexcept = default;
  TRasterImage(const TRasterImage&) = delete;
  TRasterImage& operator=(const TRasterImage&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }
  std::size_t PixelCount() const { return std::size_t(FWidth) * std::size_t(FHeight); }
  // Fills are clipped to this rectangle: the whole image.
  TRect ClipRect() const { return {0, 0, FWidth, FHeight}; }

  TPixel* Row(int y) {
    assert(y >= 0 && y < FHeight);
    return FPixels.get() + std::size_t(y) * std::size_t(FWidth);
  }
  const TPixel* Row(int y) const {
    assert(y >= 0 && y < FHeight);
    return FPixels.get() + std::size_t(y) * std::size_t(FWidth);
  }
  TPixel Pixel(int x, int y) const {
    assert(x >= 0 && x < FWidth);
    return Row(y)[x];
  }
  TPixel* Bits() { return FPixels.get(); }
  const TPixel* Bits() const { return FPixels.get(); }

 private:
  TRasterImage(int width, int height, bool zeroed);

  int FWidth = 0;
  int FHeight = 0;
  TPixelBuffer FPixels;
};

// The colour of a pixel; alpha is dropped.
constexpr TColor PixelToColor(TPixel p) {
  return TColor{p.r} | TColor{p.g} << 8 | TColor{p.b} << 16;
}

// Six upper-case hex digits, red first: 0x0000FF (pure red) gives "FF0000".
std::string ColorToHex(TColor color);

// The colour as an opaque pixel; the top byte of the colour is ignored.
constexpr TPixel ColorToPixel(TColor color) {
  return MakePixel(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, 255);
}
