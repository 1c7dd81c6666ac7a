// The few raster operations the program needs beyond gradients: plain fills and drawing one
// image onto another.
#pragma once

#include <vector>

#include "gradient/types.h"

// Writes `color` over `count` pixels in the given mode.
void WriteSpan(TPixel* dest, int count, TPixel color, TDrawMode mode);

// Fills `rect`, cut to the image, with one colour.
void FillRect(TRasterImage& image, TRect rect, TPixel color, TDrawMode mode = dmSet);

// Draws `source` onto `target` with its top-left corner at (x, y), blending each pixel by its
// alpha (source over); the part outside the target is left out.
void DrawImage(TRasterImage& target, const TRasterImage& source, int x, int y);

// A row of pixels to be written again and again, kept in the form that writes it fastest: as
// runs of one colour when they are long (filling costs less than copying), else as the pixels
// themselves, which must outlive the pattern.
class TRowPattern {
 public:
  TRowPattern(const TPixel* pixels, int count);
  // Writes the row's `count` pixels to `dest`.
  void WriteTo(TPixel* dest) const;

 private:
  struct TRun {
    TPixel color;
    int length;
  };
  const TPixel* FPixels;
  int FCount;
  std::vector<TRun> FRuns;  // empty when the pixels are copied
};

// Copies the top row of `rect` (inside the image) into every other row of `rect`.
void RepeatFirstRow(TRasterImage& image, TRect rect);

// `source` over `dest`, colours not premultiplied.
TPixel BlendPixel(TPixel dest, TPixel source);

// `rect` with its corners sorted and cut to `clip`; empty when nothing remains.
TRect NormalizeAndClip(TRect rect, TRect clip);
