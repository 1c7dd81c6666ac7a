// The contrast of text over every pixel of any image, as hueloom-render reports it for a
// gradient it draws.
#pragma once

#include <string>

#include "contrast/contrast.h"
#include "gradient/types.h"

// What hueloom-render's --contrast prints for one text colour over every pixel of the image, each
// seen as it shows over white: the lowest ratio and the first pixel (row by row from the top left)
// that gives it, the verdicts, and a colour that reaches `target` over every pixel.
struct TImageContrast {
  double lowest = 0;
  std::string report;
  // The first pixel that gives the lowest ratio; the colour the report proposes.
  int lowestX = 0;
  int lowestY = 0;
  TContrastProposal proposal;
};
TImageContrast MeasureImageContrast(TColor text, const TRasterImage& image, double target);
