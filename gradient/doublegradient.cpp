#include "gradient/doublegradient.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "gradient/gradientfill.h"

namespace {

struct TBarPart {
  TRect rect;
  TPixel start, end;
  int orientation;
  bool drawn;
};

// Where part 1 ends: round(size * p), halves to even. The product of an int and a float is
// exact in double precision.
int SplitAt(int size, float p) {
  assert(p >= 0 && p <= 1);
  return static_cast<int>(std::nearbyint(static_cast<double>(size) * p));
}

// Fills rows `top` to `bottom` of a part with its gradient, which spans the whole part.
void FillPartRows(TRasterImage& image, const TBarPart& part, int top, int bottom) {
  const TRect& r = part.rect;
  const TPointF from{static_cast<float>(r.left), static_cast<float>(r.top)};
  const TPointF to = part.orientation == bdVertical ? TPointF{static_cast<float>(r.right), from.y}
                                                    : TPointF{from.x, static_cast<float>(r.bottom)};
  FillGradientRect(image, r.left, top, r.right, bottom, part.start, part.end, gtLinear, from, to,
                   dmSet, true);
}

// Parts side by side are filled row by row across both, so that memory is written in one
// sweep: filling one part and then the other, half rows at a time, takes twice as long on
// large bars. A part whose columns each have one colour copies its first row.
void FillSideBySide(TRasterImage& image, const TBarPart (&parts)[2]) {
  for (int row = 0; row < image.Height(); ++row) {
    for (const TBarPart& part : parts) {
      if (!part.drawn || part.rect.IsEmpty()) continue;
      if (part.orientation == bdVertical && row > 0)
        std::copy_n(image.Row(0) + part.rect.left, part.rect.Width(),
                    image.Row(row) + part.rect.left);
      else
        FillPartRows(image, part, row, row + 1);
    }
  }
}

}  // namespace

TRasterImage RenderDoubleGradient(TRect rect, TPixel start1, TPixel end1, TPixel start2,
                                  TPixel end2, int orientation1, int orientation2,
                                  int splitDirection, float p) {
  const int width = rect.Width();
  const int height = rect.Height();
  // Together the two parts cover every pixel, so the image need not be cleared first.
  TRasterImage image = TRasterImage::ForOverwrite(width, height);
  TBarPart parts[2] = {{{0, 0, width, height}, start1, end1, orientation1, p != 0},
                       {{0, 0, width, height}, start2, end2, orientation2, p != 1}};
  if (splitDirection == bdVertical) {
    parts[0].rect.right = parts[1].rect.left = SplitAt(width, p);
    FillSideBySide(image, parts);
  } else {
    parts[0].rect.bottom = parts[1].rect.top = SplitAt(height, p);
    for (const TBarPart& part : parts)
      if (part.drawn) FillPartRows(image, part, part.rect.top, part.rect.bottom);
  }
  return image;
}
