#include "gradient/bar.h"

#include "gradient/raster.h"

TRasterImage RenderBar(const TBarSettings& s) {
  return RenderDoubleGradient({0, 0, s.width, s.height}, ColorToPixel(s.start1),
                              ColorToPixel(s.end1), ColorToPixel(s.start2), ColorToPixel(s.end2),
                              s.orientation1, s.orientation2, s.splitDirection, s.split);
}

void PaintBarPreview(TRasterImage& preview, TColor background,
                     const std::function<const TRasterImage&()>& rebuildBar) {
  FillRect(preview, preview.ClipRect(), ColorToPixel(background));
  DrawImage(preview, rebuildBar(), kBarPreviewLeft, kBarPreviewTop);
}
