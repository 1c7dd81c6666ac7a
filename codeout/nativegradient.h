// The CSS file of a gradient as its author wrote it, for the browsers to draw themselves.
#pragma once

#include <string>

#include "cssgradient/gradientmodel.h"

// The class the gradient's rule is written for.
inline constexpr const char* kNativeGradientClass = "hueloom-gradient";

// A comment saying where the browser engines depart from how CSS defines the gradient, then a
// rule of the class kNativeGradientClass whose background-image is the gradient's canonical text
// (WriteCssGradient); lines end in CR LF, as the program's other CSS files. Throws
// std::invalid_argument for a gradient that has no CSS text (Hueloom's gamma mix).
std::string NativeGradientCss(const TCssGradient& gradient);
