#include "gradient/doublegradient.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <span>

#include "gradient/gradientfill.h"
#include "gradient/raster.h"

namespace {

// A part with its colours.
struct TPaintedPart : TBarPart {
  TPixel start, end;
  std::span<const TPixel> lines;  // the colour of each line, when not the ramp's

  bool Shows() const { return !rect.IsEmpty(); }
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

void FillPart(TRasterImage& image, const TPaintedPart& part, TRect rect, TPointF from, TPointF to) {
  FillGradientRect(image, rect.left, rect.top, rect.right, rect.bottom, part.start, part.end,
                   gtLinear, from, to, dmSet, true);
}

// A linear gradient is constant perpendicular to its direction, so one line of a part holds all
// its colours: the first row when the colour runs across, else the first column. The bar is
// then written in one sweep down the image, each row filled or copied from that line.
class TPartWriter {
 public:
  TPartWriter(TRasterImage& image, const TPaintedPart& part) : FPart(part) {
    const TRect& r = part.rect;
    const auto left = static_cast<float>(r.left), top = static_cast<float>(r.top);
    if (!part.lines.empty()) {
      WriteGivenLine(image);
    } else if (part.RunsAcross()) {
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

  // The part's line of all colours written from the colours it was given.
  void WriteGivenLine(TRasterImage& image) {
    const TRect& r = FPart.rect;
    assert(FPart.lines.size() == std::size_t(FPart.RunsAcross() ? r.Width() : r.Height()));
    if (FPart.RunsAcross()) {
      std::copy(FPart.lines.begin(), FPart.lines.end(), image.Row(r.top) + r.left);
      FFirstRow.emplace(image.Row(r.top) + r.left, r.Width());
    } else {
      FFirstColumn = TRasterImage::ForOverwrite(1, image.Height());
      std::copy(FPart.lines.begin(), FPart.lines.end(), FFirstColumn.Row(r.top));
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
  const TPaintedPart& FPart;
  std::optional<TRowPattern> FFirstRow;
  TRasterImage FFirstColumn;
};

}  // namespace

std::array<TBarPart, 2> SplitDoubleGradient(int width, int height, int orientation1,
                                            int orientation2, int splitDirection, float p) {
  std::array<TBarPart, 2> parts = {TBarPart{{0, 0, width, height}, orientation1},
                                   TBarPart{{0, 0, width, height}, orientation2}};
  if (splitDirection == bdVertical)
    parts[0].rect.right = parts[1].rect.left = SplitAt(width, p);
  else
    parts[0].rect.bottom = parts[1].rect.top = SplitAt(height, p);
  return parts;
}

TRasterImage RenderDoubleGradient(TRect rect, TPixel start1, TPixel end1, TPixel start2,
                                  TPixel end2, int orientation1, int orientation2,
                                  int splitDirection, float p) {
  return RenderDoubleGradient(rect, start1, end1, start2, end2, orientation1, orientation2,
                              splitDirection, p, {});
}

TRasterImage RenderDoubleGradient(TRect rect, TPixel start1, TPixel end1, TPixel start2,
                                  TPixel end2, int orientation1, int orientation2,
                                  int splitDirection, float p, const TGivenPartLines& lines) {
  const int width = rect.Width();
  const int height = rect.Height();
  // Together the two parts cover every pixel, so the image need not be cleared first.
  TRasterImage image = TRasterImage::ForOverwrite(width, height);
  // A split of 0 or 1 leaves one part empty: SplitAt gives 0 or the whole size.
  const std::array<TBarPart, 2> split =
      SplitDoubleGradient(width, height, orientation1, orientation2, splitDirection, p);
  const TPaintedPart parts[2] = {{split[0], start1, end1, lines[0]},
                                 {split[1], start2, end2, lines[1]}};

  std::optional<TPartWriter> writers[2];
  for (int i = 0; i < 2; ++i)
    if (parts[i].Shows()) writers[i].emplace(image, parts[i]);
  for (int row = 0; row < height; ++row)
    for (int i = 0; i < 2; ++i)
      if (parts[i].HoldsRow(row)) writers[i]->WriteRow(image, row);
  return image;
}
