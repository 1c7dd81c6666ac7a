// The bar as the "Gradient Bar" page defines it, and its preview.
#pragma once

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

// Fills the preview with the background colour and draws the bar on it, cut at its edges.
void PaintBarPreview(TRasterImage& preview, TColor background, const TRasterImage& bar);
