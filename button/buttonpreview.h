// Showing the button over the viewport colour, and composing it for export.
#pragma once

#include <string>

#include "gradient/types.h"

// The colour under the button when the page opens: white.
constexpr TColor kDefaultViewportColor = 0xFFFFFF;

// Height of the tool panel that covers the bottom strip of the preview.
constexpr int kButtonToolPanelHeight = 122;

struct TButtonOffset {
  int left = 0;
  int top = 0;
  friend bool operator==(const TButtonOffset&, const TButtonOffset&) = default;
};

// Where the button sits in a preview of the given size: centred horizontally, and vertically in
// the part above the tool panel; a button too large for that is anchored at the top-left.
TButtonOffset ButtonPreviewOffset(int previewWidth, int previewHeight, int buttonWidth,
                                  int buttonHeight);

// Fills the preview with the viewport colour and blends the button over it at `offset`.
void PaintButtonPreview(TRasterImage& preview, TColor viewportColor, const TRasterImage& button,
                        TButtonOffset offset);

// A width x height canvas, transparent, with the button blended at its top-left corner. The
// size comes from the size fields, so it may differ from the button's.
TRasterImage ComposeButtonTransparent(const TRasterImage& button, int width, int height);
// The same on a canvas of the viewport colour.
TRasterImage ComposeButtonOnViewport(const TRasterImage& button, int width, int height,
                                     TColor viewportColor);

// The compositions written to a file, the format chosen by its extension.
void SaveButtonTransparent(const TRasterImage& button, int width, int height,
                           const std::string& fileName);
void SaveButtonOnViewport(const TRasterImage& button, int width, int height, TColor viewportColor,
                          const std::string& fileName);
