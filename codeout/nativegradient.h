// The CSS file of a gradient as its author wrote it, for the browsers to draw themselves.
#pragma once

#include <string>

#include "cssgradient/gradientmodel.h"

// A comment saying where the browser engines depart from how CSS defines the gradient, an empty
// line, then the declaration of the gradient's canonical text (WriteCssGradient), laid out as
// the plain form's file is, for a designer to paste into a rule; lines end in CR LF, as the
// program's other CSS files. Throws
// std::invalid_argument for a gradient that has no CSS text (Hueloom's gamma mix).
std::string NativeGradientCss(const TCssGradient& gradient);
