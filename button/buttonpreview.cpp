/*
 * Places a rendered button on a backdrop, for the preview and for export. The save functions
 * compose a canvas and pass it to SaveImageToFile; the viewport variant goes through
 * PaintButtonPreview at offset (0, 0), so it blends as the preview does, without the centring.
 */
#include "button/buttonpreview.h"

#include <algorithm>

#include "gradient/raster.h"
#include "imagefile/imageexport.h"

TButtonOffset ButtonPreviewOffset(int previewWidth, int previewHeight, int buttonWidth,
                                  int buttonHeight) {
  // Integer division rounds toward zero, as the layout's centring does.
  const int left = (previewWidth - buttonWidth) / 2;
  const int top = (previewHeight - buttonHeight - kButtonToolPanelHeight) / 2;
  // Each axis is clamped separately: a 500 x 128 button in a 412 x 411 preview has left -44 raised
  // to 0 but keeps top 80.
  return {std::max(left, 0), std::max(top, 0)};
}

void PaintButtonPreview(TRasterImage& preview, TColor viewportColor, const TRasterImage& button,
                        TButtonOffset offset) {
  // The fill comes first because DrawImage blends with the pixels already there.
  FillRect(preview, preview.ClipRect(), ColorToPixel(viewportColor));
  DrawImage(preview, button, offset.left, offset.top);
}

TRasterImage ComposeButtonTransparent(const TRasterImage& button, int width, int height) {
  TRasterImage canvas(width, height);
  DrawImage(canvas, button, 0, 0);
  return canvas;
}

TRasterImage ComposeButtonOnViewport(const TRasterImage& button, int width, int height,
                                     TColor viewportColor) {
  TRasterImage canvas(width, height);
  PaintButtonPreview(canvas, viewportColor, button, {});
  return canvas;
}

void SaveButtonTransparent(const TRasterImage& button, int width, int height,
                           const std::string& fileName) {
  SaveImageToFile(ComposeButtonTransparent(button, width, height), fileName);
}

void SaveButtonOnViewport(const TRasterImage& button, int width, int height, TColor viewportColor,
                          const std::string& fileName) {
  SaveImageToFile(ComposeButtonOnViewport(button, width, height, viewportColor), fileName);
}
