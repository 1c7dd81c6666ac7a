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
// box within one level of the gradient's exact image.
TPlainGradient PlainGradient(const TCssGradient& gradient, int width, int height);

// The CSS file of the plain form, as hueloom-render --modern-css writes it for a gradient.
std::string PlainGradientCss(const TCssGradient& gradient, int width, int height);
