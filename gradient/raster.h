// The few raster operations the program needs beyond gradients: plain fills and drawing one
// image onto another.
#pragma once

#include "gradient/types.h"

// Writes `color` over `count` pixels in the given mode.
void WriteSpan(TPixel* dest, int count, TPixel color, TDrawMode mode);

// Fills `rect`, cut to the image, with one colour.
void FillRect(TRasterImage& image, TRect rect, TPixel color, TDrawMode mode = dmSet);

// Draws `source` onto `target` with its top-left corner at (x, y), blending each pixel by its
// alpha (source over); the part outside the target is left out.
void DrawImage(TRasterImage& target, const TRasterImage& source, int x, int y);

// `source` over `dest`, colours not premultiplied.
TPixel BlendPixel(TPixel dest, TPixel source);

// `rect` with its corners sorted and cut to `clip`; empty when nothing remains.
TRect NormalizeAndClip(TRect rect, TRect clip);
