/*
 * Renders a gradient as an 8-bit and a 16-bit image, each made on first request and kept for later
 * calls. With dithering on, the 8-bit image is derived from the 16-bit one, so asking for it fills
 * both. Saving asks for just one of them.
 */
#include "imagefile/gradientimages.h"

#include <cstddef>
#include <cstdint>

#include "cssgradient/gradientrender.h"
#include "gradient/dither.h"
#include "imagefile/barimage.h"
#include "imagefile/imageexport.h"

TGradientImages::TGradientImages(const TCssGradient& gradient, int width, int height, bool dither)
    : FGradient(gradient), FWidth(width), FHeight(height), FDither(dither) {}

const TRasterImage& TGradientImages::Shown() {
  if (FShown) return *FShown;
  if (FDither) return FShown.emplace(DitherWideImage(Wide()));
  TRasterImage image = TRasterImage::ForOverwrite(FWidth, FHeight);
  const TGradientRenderer renderer(FGradient, FWidth, FHeight);
  renderer.RenderRgba8(reinterpret_cast<std::uint8_t*>(image.Row(0)), std::ptrdiff_t{4} * FWidth,
                       TChannelOrder::bgra);
  return FShown.emplace(std::move(image));
}

const TWideImage& TGradientImages::Wide() {
  if (FWide) return *FWide;
  // With alpha always: the PNG writer leaves it out when every pixel is opaque.
  TWideImage image(FWidth, FHeight, true);
  const TGradientRenderer renderer(FGradient, FWidth, FHeight);
  // The stride counts 16-bit samples, not bytes: a width of 100 gives 400, though the row takes
  // 800 bytes.
  renderer.RenderRgba16(image.Row(0), std::ptrdiff_t{4} * FWidth, TChannelOrder::rgba);
  return FWide.emplace(std::move(image));
}

void SaveGradientImage(TGradientImages& images, bool depth16, const std::string& fileName) {
  // A file name that cannot take 16-bit samples falls through to the 8-bit image.
  if (depth16 && Takes16BitSamples(fileName)) return SaveWideImageToFile(images.Wide(), fileName);
  SaveImageToFile(images.Shown(), fileName);
}
