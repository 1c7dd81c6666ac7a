/*
 * Works out where a preview shows the bar and where a line of sample text lies on it.
 * BarPlacement() gives the first copy and the visible area, and SampleTextBox() uses both to turn
 * a bar row, such as one from LowestContrastRow(), into a box in preview coordinates.
 */
#include "gradient/sampletext.h"

#include <algorithm>

namespace {

TRect Intersect(const TRect& a, const TRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

TRect At(int left, int top, TImageSize size) {
  return {left, top, left + size.width, top + size.height};
}

// The tiles of TileImage: a row of them along x, a column along y, or the one.
TRect TiledArea(TBarRepeat repeat, TImageSize bar, TImageSize preview) {
  switch (repeat) {
    case brRepeatX:
      return {0, 0, preview.width, bar.height};
    case brRepeatY:
      return {0, 0, bar.width, preview.height};
    case brOnce:
      break;
  }
  return At(0, 0, bar);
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
  // Only the area is cut; the first copy keeps its full height, from which SampleTextBox() takes
  // its scale.
  placement.area = Intersect(placement.area, whole);
  if (placement.area.IsEmpty()) placement.area = {};
  return placement;
}

int LowestContrastRow(const TBarContrast& contrast, int barHeight) {
  for (int part = 0; part < 2; ++part) {
    const TPartContrast& measured = contrast.parts[part];
    // Part 0 is tried first, and only its first range counts: 10 to 15 gives row 12.
    if (contrast.HoldsLowest(part) && measured.orientation == bdHorizontal &&
        !measured.where.empty())
      return (measured.where.front().first + measured.where.front().last) / 2;
  }
  return barHeight / 2;
}

TRect SampleTextBox(const TBarPlacement& placement, int barHeight, int row, int lineHeight) {
  const TRect& area = placement.area;
  if (area.IsEmpty() || barHeight <= 0) return {};
  // The middle of the row as the first copy shows it (shrunk in fit to window).
  const double scale = double(placement.first.Height()) / barHeight;
  // The half aims at the row's middle: row 10 of 100, shown 50 high, lies int(10.5 * 0.5) = 5
  // below the top.
  const int centre = placement.first.top + static_cast<int>((row + 0.5) * scale);
  int top = centre - lineHeight / 2;
  // The upper limit is applied last, so in an area lower than the line the box starts at the
  // area's top and is cut at its bottom.
  top = std::max(area.top, std::min(top, area.bottom - lineHeight));
  return Intersect({area.left, top, area.right, top + lineHeight}, area);
}
