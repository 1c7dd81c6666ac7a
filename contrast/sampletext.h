// Where the preview lays a line of sample text over the bar: on the bar's pixels, across the
// rows where the text's contrast is lowest, so the worst case is what the eye checks.
#pragma once

#include "contrast/contrast.h"
#include "gradient/previewmode.h"

// Where the preview shows the bar in a mode: `first` is the first (or only) copy of the bar,
// whole and possibly reaching past the preview; `area` is every preview pixel that shows the bar.
struct TBarPlacement {
  TRect first;
  TRect area;
  friend bool operator==(const TBarPlacement&, const TBarPlacement&) = default;
};

// As PaintPreview draws the bar: at (50, 5) as it is or shrunk to fit, or tiled from the
// top-left corner as the page repeats it.
TBarPlacement BarPlacement(const TPreviewScene& scene, TImageSize bar, TImageSize preview);

// The bar row (from 0 at its top) that holds the lowest contrast: the middle of the first span of
// the first part holding it, when that part's stripes are rows; else the bar's middle row.
int LowestContrastRow(const TBarContrast& contrast, int barHeight);

// The box of a line of text `lineHeight` high: as wide as the bar's area, centred on `row` of the
// first copy (scaled as the copy is), moved onto the rows of the first copy that the area shows
// when it would stick out, and cut to them. Empty when the preview shows none of the bar.
TRect SampleTextBox(const TBarPlacement& placement, int barHeight, int row, int lineHeight);
