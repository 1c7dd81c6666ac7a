// The bar image: a rectangle divided in two parts, each filled with its own linear gradient.
#pragma once

#include "gradient/types.h"

// Split direction and part orientation: 0 divides or runs top to bottom ("Horizontal"),
// 1 left to right ("Vertical").
enum TBarDirection { bdHorizontal = 0, bdVertical = 1 };

// Renders the bar for `rect` (moved to the origin): part 1 takes the share `p` (0 to 1) of the
// height (split 0) or width (split 1), part 2 the rest; each part runs from its start to its end
// colour with gamma correction.
TRasterImage RenderDoubleGradient(TRect rect, TPixel start1, TPixel end1, TPixel start2,
                                  TPixel end2, int orientation1, int orientation2,
                                  int splitDirection, float p);
