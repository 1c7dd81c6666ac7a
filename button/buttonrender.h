// The Web 2.0 button: a rectangle with rounded or square corners, an outer band in the frame
// colour and an interior that is a solid colour, transparent or a picture texture.
#pragma once

#include "button/coverage.h"
#include "gradient/types.h"

// Interior kinds of the button.
enum TButtonFillMode {
  bfSolid = 0,    // the fill colour
  bfNone = 1,     // transparent
  bfTexture = 3,  // the texture, repeated from the image's top-left corner
};

// The settings of a button, as read from the page's controls at one moment.
struct TButtonSettings {
  int width = 128;   // 1..500
  int height = 128;  // 1..500
  int radius = 10;   // corner radius, 0..200; the rounded renderer only
  int border = 2;    // width of the outer band, 0..100
  bool round = true;
  TColor frameColor = 0xFF8080;  // red 128, green 128, blue 255
  TColor fillColor = 0x800080;   // red 128, green 0, blue 128
  int fillMode = bfSolid;
  // The texture of fill mode 3; none (or an empty image) before a picture was loaded.
  const TRasterImage* texture = nullptr;
};

// The rounded renderer when `round` is set, else the rectangle renderer.
TRasterImage RenderButton(const TButtonSettings& settings);

// Anti-aliased rounded rectangles: the outer shape in the frame colour, the interior (the same
// radius, reduced only by the interior's own size) composited over it.
TRasterImage DrawRoundButton(const TButtonSettings& settings);

// Whole pixels, no blending: a frame-coloured rectangle and the interior rectangle replacing
// its pixels.
TRasterImage DrawRectButton(const TButtonSettings& settings);

// The rounded-rectangle path RR(x, y, w, h, r); empty when r > 0 and w or h is not positive.
// Arcs are divided finely enough that no chord strays more than a thousandth of a pixel.
TPolygon RoundRectPath(double x, double y, double w, double h, double r);

// Composites `source` over the image with each pixel's alpha scaled by the mask's coverage.
void FillCoverage(TRasterImage& image, const TCoverageMask& mask, TPixel source);
// The same with the texture pixel (x mod tw, y mod th) as the source of pixel (x, y).
void FillCoverage(TRasterImage& image, const TCoverageMask& mask, const TRasterImage& texture);
// Multiplies each pixel's alpha by (1 - coverage); a pixel left with no alpha is cleared.
void EraseCoverage(TRasterImage& image, const TCoverageMask& mask);
