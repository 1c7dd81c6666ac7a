// The plain form of any CSS gradient: the same geometry with stops of plain sRGB colours, no
// interpolation method, no hints and no easings, the one form that Chromium, Firefox and WebKit
// all draw as CSS defines it.
#pragma once

#include <string>

#include "cssgradient/gradientmodel.h"

struct TPlainGradient {
  // Stops of plain colours (#RRGGBB, or rgb(r g b / a) where alpha is needed), at most 128.
  TCssGradient gradient;
  // A colour sRGB cannot hold was clipped into it, as the engines clip it.
  bool clippedToSrgb = false;
};

// The fewest plain stops along the gradient's line that keep every pixel of a width x height
// box within one level of the gradient's exact image (clipped to sRGB per channel).
//
// The plain form is made for that one box: its stops sit at the places its pixels reach (one
// period of a repeating gradient, stop for stop), as percentages of the line (px for a
// degenerate radial gradient, whose percentages are all 0), so in a box of another size its
// stops fall elsewhere.
//
// How: a gradient's colour depends only on the place along its line, so the exact colour is
// sampled there, a pixel's length apart (along the circle through the farthest pixel, for a
// conic gradient) and closer where neighbours differ by more than a quarter of a level, which
// finds a jump (a hard stop, a hint at its stop) to within a hundred-millionth of a pixel. The
// stops are chosen among the samples (ChooseAtMostPlacedStops) so that the straight line between
// two stops' plain colours is within half a level of every sample's exact colour over black and
// over white, as the engines mix plain stops (premultiplied sRGB): with the stops' own rounding
// to whole bytes (alpha to three decimals) at most half a level, each pixel then rounds to one
// of the two levels around its exact colour. Where more than 128 stops would be needed, the
// tolerance grows until they are 128 (but two stops for each jump are kept whatever it takes).
// Throws what the renderer throws: for a mix it does not draw (EUnsupportedInterpolation), and
// for a box outside 1 x 1 to kRenderSizeMax on each side (std::invalid_argument).
TPlainGradient PlainGradient(const TCssGradient& gradient, int width, int height);

// The CSS text of a plain form's gradient (PlainGradient's `gradient`): the canonical text of
// WriteCssGradient, each colour as #RRGGBB or rgb(r g b / a) rather than its shortest form.
std::string PlainGradientText(const TCssGradient& plain);

// The CSS file of the plain form, as hueloom-render --modern-css writes it for a gradient, laid
// out as the bar's modern CSS is: a comment saying what it is (and that a colour was clipped,
// when one was), an empty line and the declaration, "background-image: ...;", lines ending in
// CR LF.
std::string PlainGradientCss(const TCssGradient& gradient, int width, int height);
