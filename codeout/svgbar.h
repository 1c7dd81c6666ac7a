// The bar as an SVG 1.1 document: a rectangle for each part, filled with a linear gradient whose
// stops are the modern CSS's, so that a vector drawing of the bar shows every pixel's colour.
#pragma once

#include <string>
#include <string_view>

#include "gradient/bar.h"

inline constexpr std::string_view kSvgExtension = ".svg";

// The document: `width`, `height` and `viewBox` the bar's size in pixels; each part a <rect>
// filled with a <linearGradient gradientUnits="userSpaceOnUse"> along the part's axis (a part of
// one colour is filled with it), pixel k of a part taking its colour at its centre, k + 0.5. `bar`
// is the bar rendered from `settings`; when its size is not theirs, the bar is rendered again.
std::string BarSvgText(const TBarSettings& settings, const TRasterImage& bar);

// Writes BarSvgText to the file whole or not at all; throws EFileError on failure.
void SaveBarSvg(const TBarSettings& settings, const TRasterImage& bar, const std::string& fileName);
