#include "gradient/doublegradient.h"

#include <cassert>
#include <cmath>
#include <optional>

#include "gradient/gradientfill.h"
#include "gradient/raster.h"

namespace {

struct TBarPart {
  TRect rect;
  TPixel start, end;
  int orientation;
  bool drawn;

  bool Shows() const { return drawn && !rect.IsEmpty(); }
  bool HoldsRow(int row) const { return Shows() && row >= rect.top && row < rect.bottom; }
  // The colour changes from column to column, so every row of the part is the same row.
  bool RunsAcross() const { return orientation == bdVertical; }
};

// Where part 1 ends: round(size * p), halves to even. The product of an int and a float is
// exact in double precision.
int SplitAt(int size, float p) {
  assert(p >= 0 && p <= 1);
  return static_cast<int>(std::nearbyint(static_cast<double>(size) * p));
}

void FillPart(TRasterImage& image, const TBarPart& part, TRect rect, TPointF from, TPointF to) {
  FillGradientRect(image, rect.left, rect.top, rect.right, rect.bottom, part.start, part.end,
                   gtLinear, from, to, dmSet, true);
}

// A linear gradient is constant perpendicular to its direction, so one line of a part holds all
// its colours: the first row when the colour runs across, else the first column. The bar is
// then written in one sweep down the image, each row filled or copied from that line.
class TPartWriter {
 public:
  TPartWriter(TRasterImage& image, const TBarPart& part) : FPart(part) {
    const TRect& r = part.rect;
    const auto left = static_cast<float>(r.left), top = static_cast<float>(r.top);
    if (part.RunsAcross()) {
      FillPart(image, part, {r.left, r.top, r.right, r.top + 1}, {left, top},
               {static_cast<float>(r.right), top});
      FFirstRow.emplace(image.Row(r.top) + r.left, r.Width());
    } else {
      // Rendered apart, at x = 0 with the gradient's points, so that the bar's rows are written
      // from their left end; the colour of a gradient running down depends on y alone.
      FFirstColumn = TRasterImage::ForOverwrite(1, image.Height());
      FillPart(FFirstColumn, part, {0, r.top, 1, r.bottom}, {0, top},
               {0, static_cast<float>(r.bottom)});
    }
  }

  void WriteRow(TRasterImage& image, int row) const {
    TPixel* pixels = image.Row(row) + FPart.rect.left;
    if (!FPart.RunsAcross())
      WriteSpan(pixels, FPart.rect.Width(), FFirstColumn.Pixel(0, row), dmSet);
    else if (row != FPart.rect.top)
      FFirstRow->WriteTo(pixels);
  }

 private:
  const TBarPart& FPart;
  std::optional<TRowPattern> FFirstRow;
  TRasterImage FFirstColumn;
};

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
  if (splitDirection == bdVertical)
    parts[0].rect.right = parts[1].rect.left = SplitAt(width, p);
  else
    parts[0].rect.bottom = parts[1].rect.top = SplitAt(height, p);

  std::optional<TPartWriter> writers[2];
  for (int i = 0; i < 2; ++i)
    if (parts[i].Shows()) writers[i].emplace(image, parts[i]);
  for (int row = 0; row < height; ++row)
    for (int i = 0; i < 2; ++i)
      if (parts[i].HoldsRow(row)) writers[i]->WriteRow(image, row);
  return image;
}
