// The text gradient box's preview: a two-colour gradient in one of four styles.
#pragma once

#include "gradient/types.h"

// The dialog's settings, as read from its controls at one moment.
struct TGradientBoxSettings {
  TColor startColor = 0x8000FF;  // red 255, green 0, blue 128
  TColor endColor = 0xF2F2F2;
  int styleIndex = 0;  // item of the style box; -1 when typed text matches no item
  // The point fields, in pixels of the preview even though their labels say "Percent".
  int point1X = 100, point1Y = 100;
  int point2X = 100, point2Y = 34;
};

// The gradient type of a style item: Linear, Reflected, Diamond, Radial. Anything else
// (typed text that matches no item) is treated as Linear.
TGradientType GradientBoxStyle(int styleIndex);

// Fills the rectangle (0, 0)-(areaWidth, areaHeight), cut to the preview, with the gradient,
// plain (no gamma correction). The dialog passes its own size, which covers the whole preview.
void PaintGradientBoxPreview(TRasterImage& preview, const TGradientBoxSettings& settings,
                             int areaWidth, int areaHeight);
