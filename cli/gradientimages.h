// The images of a --gradient render and the contrast of text over them.
#pragma once

#include <cstdint>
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
  const TCssGradient& FGradient;
  int FWidth;
  int FHeight;
  bool FDither;
  std::optional<TRasterImage> FShown;
  std::optional<TWideImage> FWide;
};

// The bar's dither over a whole image of exact values: each 8-bit channel (alpha too) is the
// floor or the ceiling of its 16-bit sample's value; the ceiling goes to the pixels that
// TDitherPattern, with the image's width as its length, ranks below the rounded share of the
// ceiling times that length. A row of one colour thus takes the ceiling in exactly as many pixels
// as the bar's dither gives its line, spread as evenly; neighbouring rows are ranked apart, so
// that small shares give scattered dots.
TRasterImage DitherWideImage(const TWideImage& image);

// What --contrast prints for one text colour over every pixel of the image, each seen as it shows
// over white: the lowest ratio and the first pixel (row by row from the top left) that gives it,
// the verdicts, and a colour that reaches `target` over every pixel.
struct TImageContrast {
  double lowest = 0;
  std::string report;
};
TImageContrast MeasureImageContrast(TColor text, const TRasterImage& image, double target);
