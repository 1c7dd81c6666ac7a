// A CSS gradient's images and their files, as the "Gradient" page's "Save image..." and
// hueloom-render's --gradient write them.
#pragma once

#include <optional>
#include <string>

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
  TCssGradient FGradient;  // a copy: a job on another thread may draw it after a change
  int FWidth;
  int FHeight;
  bool FDither;
  std::optional<TRasterImage> FShown;
  std::optional<TWideImage> FWide;
};

// The image file `fileName` in the format of its extension (SaveImageToFile's): with `depth16`,
// a format that takes 16-bit samples (PNG) is written from the exact 16-bit image, dithered or
// not, as the bar's files are; every other format from the 8-bit image.
void SaveGradientImage(TGradientImages& images, bool depth16, const std::string& fileName);
