// The transparent colour of an RGB PNG: one colour that stands for "fully transparent".
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gradient/types.h"

// A set of 24-bit colours (alpha ignored), one bit per colour: 2 MB whatever the image size.
class TColorSet {
 public:
  TColorSet() : FBits(kWords) {}

  void Add(TPixel color) { FBits[Index(color) / 64] |= std::uint64_t{1} << (Index(color) % 64); }
  bool Has(TPixel color) const { return (FBits[Index(color) / 64] >> (Index(color) % 64)) & 1; }
  // The colour with the lowest 0xRRGGBB value that is not in the set, or nothing when every
  // one of the 2^24 colours is.
  std::optional<TPixel> FirstMissing() const;

 private:
  static constexpr std::size_t kWords = (std::size_t{1} << 24) / 64;
  static std::uint32_t Index(TPixel color) { return PixelToArgb(color) & 0xFFFFFF; }

  std::vector<std::uint64_t> FBits;
};

// The colour to name in tRNS for an image whose pixels all have alpha 255 or 0, given the first
// alpha-0 pixel in reading order. That pixel's colour when no opaque pixel has it; otherwise
// the first colour no opaque pixel has; nothing when the opaque pixels use all 2^24 colours
// (then only an alpha channel can keep them apart). Every alpha-0 pixel is to be written in
// the colour returned.
std::optional<TPixel> ChooseColorKey(const TRasterImage& image, TPixel firstTransparent);
