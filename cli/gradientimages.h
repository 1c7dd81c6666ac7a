// The images of a --gradient render.
#pragma once

#include <optional>

#include "cssgradient/gradientmodel.h"
#include "gradient/types.h"
#include "gradient/wideimage.h"

// A CSS gradient's images at one size, each drawn when first asked for: the 8-bit one (dithered
// when asked for) and the 16-bit one, which the dithered one is made from.
class TGradientImages {
 public:
  TGradientImages(const TCssGradient& gradient, int width, int height, bool dither);

  // What 8-bit image files and the contrast take.
  const TRasterImage& Shown();
  // Four 16-bit samples a pixel, red first.
  const TWideImage& Wide();

 private:
  const TCssGradient& FGradient;
  int FWidth;
  int FHeight;
  bool FDither;
  std::optional<TRasterImage> FShown;
  std::optional<TWideImage> FWide;
};
