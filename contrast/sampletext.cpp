#include "contrast/sampletext.h"

#include <algorithm>

namespace {

TRect Intersect(const TRect& a, const TRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

TRect At(int left, int top, TImageSize size) {
  return {left, top, left + size.width, top + size.height};
}

// The tiles of TileImage: a row of them along x, a column along y, or the whole preview.
TRect TiledArea(TBarRepeat repeat, TImageSize bar, TImageSize preview) {
  switch (repeat) {
    case brRepeatX:
      return {0, 0, preview.width, bar.height};
    case brRepeatY:
      return {0, 0, bar.width, preview.height};
    case brRepeatBoth:
      break;
  }
  return At(0, 0, preview);
}

}  // namespace

TBarPlacement BarPlacement(const TPreviewScene& scene, TImageSize bar, TImageSize preview) {
  const TRect whole = At(0, 0, preview);
  TBarPlacement placement;
  switch (scene.mode) {
    case pmActualSize:
      placement.first = At(kBarPreviewLeft, kBarPreviewTop, bar);
      placement.area = placement.first;
      break;
    case pmFitToWindow:
      placement.first = At(kBarPreviewLeft, kBarPreviewTop, FitToPreviewSize(bar, preview));
      placement.area = placement.first;
      break;
    case pmAsOnPage:
      placement.first = At(0, 0, bar);
      placement.area = TiledArea(scene.repeat, bar, preview);
      break;
  }
  placement.area = Intersect(placement.area, whole);
  if (placement.area.IsEmpty()) placement.area = {};
  return placement;
}

int LowestContrastRow(const TBarContrast& contrast, int barHeight) {
  for (int part = 0; part < 2; ++part) {
    const TPartContrast& measured = contrast.parts[part];
    if (contrast.HoldsLowest(part) && measured.orientation == bdHorizontal &&
        !measured.where.empty())
      return (measured.where.front().first + measured.where.front().last) / 2;
  }
  return barHeight / 2;
}

TRect SampleTextBox(const TBarPlacement& placement, int barHeight, int row, int lineHeight) {
  // The rows of the first copy across the area: below them a copy tiled down starts again from
  // the bar's top row, where the contrast is another.
  const TRect& first = placement.first;
  const TRect band = Intersect({placement.area.left, first.top, placement.area.right, first.bottom},
                               placement.area);
  if (band.IsEmpty() || barHeight <= 0) return {};
  // The middle of the row as the first copy shows it (shrunk in fit to window).
  const double scale = double(first.Height()) / barHeight;
  const int centre = first.top + static_cast<int>((row + 0.5) * scale);
  int top = centre - lineHeight / 2;
  top = std::max(band.top, std::min(top, band.bottom - lineHeight));
  return Intersect({band.left, top, band.right, top + lineHeight}, band);
}
