// The bar as the "Gradient Bar" page defines it, and its preview.
#pragma once

#include <functional>

#include "gradient/doublegradient.h"
#include "gradient/types.h"

// The settings of a bar, as read from the page's controls at one moment.
struct TBarSettings {
  int width = 5;
  int height = 380;
  float split = 0.5f;  // share of the bar taken by the primary gradient, 0 to 1
  int splitDirection = bdHorizontal;
  int orientation1 = bdHorizontal;
  int orientation2 = bdHorizontal;
  TColor start1 = 0x404040;
  TColor end1 = 0x8B8B8B;
  TColor start2 = 0x5B5B5B;
  TColor end2 = 0xCACACA;
};

// The bar image: width x height, every pixel opaque.
TRasterImage RenderBar(const TBarSettings& settings);

// Where the bar's top-left corner sits in the preview.
constexpr int kBarPreviewLeft = 50;
constexpr int kBarPreviewTop = 5;

// Paints the preview in this order: fills it with the background colour, calls `rebuildBar` for
// the bar, then draws the bar on it, cut at the preview's edges. When the rebuild throws, the
// background is what the preview shows.
void PaintBarPreview(TRasterImage& preview, TColor background,
                     const std::function<const TRasterImage&()>& rebuildBar);
