// Writes a colour as CSS text that reads back (by ReadCssColor) to the very same value.
#pragma once

#include <string>

#include "cssgradient/csscolor.h"

// The rule: an sRGB colour whose components and alpha are all whole bytes is hex (#RGB, #RGBA,
// #RRGGBB or #RRGGBBAA, upper case); another sRGB colour within 0..1 is rgb() when its channels
// read back exactly, else color(srgb ...); every other space is its own function (hsl(), hwb(),
// lab(), lch(), oklab(), oklch()) or color(space ...); each number the shortest decimal that
// reads back to the same double, a missing component `none`, alpha after "/" unless it is 1.
// A value CSS would clamp on reading (lab's L beyond 0..100, say) is written as it is.
std::string WriteCssColor(const TCssColor& color);
