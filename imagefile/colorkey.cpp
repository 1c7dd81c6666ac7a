/*
 * Picks the key colour in at most two passes over the image. The first stops at an opaque pixel
 * that has the candidate colour; only then does the second gather the opaque colours in a bit set,
 * whose lowest gap becomes the key.
 */
#include "imagefile/colorkey.h"

#include <bit>

namespace {

bool SameColor(TPixel a, TPixel b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool SomeOpaquePixelHas(const TRasterImage& image, TPixel color) {
  for (int y = 0; y < image.Height(); ++y) {
    const TPixel* pixels = image.Row(y);
    for (int x = 0; x < image.Width(); ++x)
      if (pixels[x].a == 255 && SameColor(pixels[x], color)) return true;
  }
  return false;
}

TColorSet OpaqueColors(const TRasterImage& image) {
  TColorSet colors;
  for (int y = 0; y < image.Height(); ++y) {
    const TPixel* pixels = image.Row(y);
    for (int x = 0; x < image.Width(); ++x)
      if (pixels[x].a == 255) colors.Add(pixels[x]);
  }
  return colors;
}

}  // namespace

std::optional<TPixel> TColorSet::FirstMissing() const {
  for (std::size_t word = 0; word < kWords; ++word) {
    // A full word must be skipped, as countr_one would give 64, a colour of the next word. With
    // word 3 and its low 8 bits set, the result is 3 * 64 + 8 = 200.
    if (FBits[word] == ~std::uint64_t{0}) continue;
    const auto rgb = static_cast<std::uint32_t>(word * 64 + std::countr_one(FBits[word]));
    return MakePixel(rgb >> 16, rgb >> 8, rgb);
  }
  return std::nullopt;
}

std::optional<TPixel> ChooseColorKey(const TRasterImage& image, TPixel firstTransparent) {
  // The usual case (transparent corners of another colour than the frame) costs one pass.
  if (!SomeOpaquePixelHas(image, firstTransparent)) return firstTransparent;
  return OpaqueColors(image).FirstMissing();
}
