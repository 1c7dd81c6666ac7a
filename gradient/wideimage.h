// An image with 16-bit samples, for output finer than colour bytes.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

// Rows top first, each pixel red, green, blue and, when the image has alpha, alpha; 0 is none
// of a channel and 65535 all of it.
class TWideImage {
 public:
  TWideImage() = default;
  // A width x height image with every sample 0.
  TWideImage(int width, int height, bool hasAlpha)
      : FWidth(width),
        FHeight(height),
        FHasAlpha(hasAlpha),
        FSamples(std::size_t(width) * std::size_t(height) * Channels()) {}

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }
  bool HasAlpha() const { return FHasAlpha; }
  // Samples a pixel.
  int Channels() const { return FHasAlpha ? 4 : 3; }

  std::uint16_t* Row(int y) {
    assert(y >= 0 && y < FHeight);
    return FSamples.data() + std::size_t(y) * std::size_t(FWidth) * Channels();
  }
  const std::uint16_t* Row(int y) const {
    assert(y >= 0 && y < FHeight);
    return FSamples.data() + std::size_t(y) * std::size_t(FWidth) * Channels();
  }

 private:
  int FWidth = 0;
  int FHeight = 0;
  bool FHasAlpha = false;
  std::vector<std::uint16_t> FSamples;
};
