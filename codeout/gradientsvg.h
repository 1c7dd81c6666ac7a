// Any linear or radial CSS gradient as an SVG 1.1 document of one box: a rectangle filled with
// an SVG gradient whose stops are the plain form's, so that a vector drawing shows each pixel
// within a level of the gradient's exact image.
#pragma once

#include <stdexcept>
#include <string>

#include "cssgradient/gradientmodel.h"
#include "imagefile/bytesink.h"

// The gradient has no SVG drawing; the message says why and what to save instead.
class EGradientSvgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The document: `width`, `height` and `viewBox` the box's size in pixels, a <desc> holding the
// gradient's CSS, and one <rect> over the box filled with a <linearGradient> or <radialGradient>
// in user space (gradientUnits="userSpaceOnUse"): a linear one from the place of the plain form's
// first stop on the gradient line to that of its last, a radial one around the centre out to its
// last stop, an ellipse as the circle of its horizontal radius scaled in y by gradientTransform,
// a repeating one over one period with spreadMethod="repeat". Offsets are the stops' places
// along that vector (a hard stop stays two stops at one offset), alpha is stop-opacity, and where
// neighbours differ in alpha stops are added so that a renderer mixing them straight (librsvg and
// Chromium mix SVG stops so) draws what mixing them premultiplied, as CSS does, draws. A gradient
// of one colour fills the rectangle with it. Throws EGradientSvgError for a conic gradient, which
// SVG cannot draw, and what PlainGradient throws.
std::string GradientSvgText(const TCssGradient& gradient, int width, int height);

// Writes GradientSvgText into the sink.
void WriteGradientSvg(const TCssGradient& gradient, int width, int height, TByteSink& sink);

// Writes GradientSvgText to the file whole or not at all; throws EFileError on failure.
void SaveGradientSvg(const TCssGradient& gradient, int width, int height,
                     const std::string& fileName);
