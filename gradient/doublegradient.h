// The bar image: a rectangle divided in two parts, each filled with its own linear gradient.
#pragma once

#include <array>
#include <vector>

#include "gradient/types.h"

// Split direction and part orientation: 0 divides or runs top to bottom ("Horizontal"),
// 1 left to right ("Vertical").
enum TBarDirection { bdHorizontal = 0, bdVertical = 1 };

// Where a part of the bar lies and which way its colour runs.
struct TBarPart {
  TRect rect;       // empty when the part takes no pixels
  int orientation;  // bdHorizontal: top to bottom; bdVertical: left to right
};

// The two parts of a width x height bar: part 1 takes round(size * p) (halves to even) of the
// height (split 0) or width (split 1), part 2 the rest.
std::array<TBarPart, 2> SplitDoubleGradient(int width, int height, int orientation1,
                                            int orientation2, int splitDirection, float p);

// Renders the bar for `rect` (moved to the origin): part 1 takes the share `p` (0 to 1) of the
// height (split 0) or width (split 1), part 2 the rest; each part runs from its start to its end
// colour with gamma correction.
TRasterImage RenderDoubleGradient(TRect rect, TPixel start1, TPixel end1, TPixel start2,
                                  TPixel end2, int orientation1, int orientation2,
                                  int splitDirection, float p);

// The colour of every line of each part (a row of a part whose colour runs down, a column of one
// whose colour runs across), or nothing for a part drawn from its start and end colours.
using TGivenPartLines = std::array<std::vector<TPixel>, 2>;

// The same bar, a part given its lines' colours taking them instead of the ramp's.
TRasterImage RenderDoubleGradient(TRect rect, TPixel start1, TPixel end1, TPixel start2,
                                  TPixel end2, int orientation1, int orientation2,
                                  int splitDirection, float p, const TGivenPartLines& lines);
