// The bar preview's three ways of showing the bar: where the page's layout puts it (actual
// size), shrunk to fit the preview, or repeated over the whole preview as a web page repeats
// its background.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "gradient/bar.h"

enum TPreviewMode { pmActualSize = 0, pmFitToWindow = 1, pmAsOnPage = 2 };

// The mode's name as the settings keep it, and back; a name that is none of them gives nothing.
std::string_view PreviewModeName(TPreviewMode mode);
std::optional<TPreviewMode> PreviewModeFromName(std::string_view name);

struct TImageSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const TImageSize&, const TImageSize&) = default;
};

// The size at which a bar is shown in an area: its own when it fits, else scaled down by one
// factor for both sides (the shape kept) until it fits, each side at least one pixel. An area
// without room gives 0 x 0.
TImageSize FitSize(TImageSize bar, TImageSize area);

// The bar's size in fit to window: FitSize in the room right of and below the bar's corner
// (kBarPreviewLeft, kBarPreviewTop). The painter and the sample text's placement both take it.
TImageSize FitToPreviewSize(TImageSize bar, TImageSize preview);

// `source` shrunk to `size` (no side larger than the source's): each new pixel is the average
// of the source area it covers, weighted by alpha so that transparent pixels lend no colour.
TRasterImage ShrinkImage(const TRasterImage& source, TImageSize size);

// Draws `tile` over `target` as a page draws its background image: from the top-left corner,
// repeated along x, along y, or both ways; the rest of the target is left as it was.
void TileImage(TRasterImage& target, const TRasterImage& tile, TBarRepeat repeat);

// What the preview shows around and under the bar.
struct TPreviewScene {
  TPreviewMode mode = pmActualSize;
  TColor background = 0x878787;   // the preview's own background (actual size, fit to window)
  TColor pageColor = 0xCACACA;    // the page's background colour under the image (as on the page)
  TBarRepeat repeat = brRepeatX;  // how the page repeats the image
};

// Paints the preview in the scene's mode: fills it with the background, calls `rebuildBar` for
// the bar, then shows it. Actual size is PaintBarPreview; fit to window draws the bar at the
// same place, shrunk to the room right and below it when it does not fit; as on the page
// repeats the bar from the top-left corner over the page colour. When the rebuild throws, the
// background is what the preview shows.
void PaintPreview(TRasterImage& preview, const TPreviewScene& scene,
                  const std::function<const TRasterImage&()>& rebuildBar);
