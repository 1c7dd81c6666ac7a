// The bar's image files and embedded images with the page's two smoothing choices: the dithered
// bar instead of the rounded one, and 16-bit samples in PNG files. The window's "Save image...",
// CSS code and HTML page and the command-line tool all take the bar from here.
#pragma once

#include <string>

#include "gradient/bar.h"
#include "gradient/types.h"
#include "gradient/wideimage.h"

// The choices of the "Dither" and "16-bit PNG" check boxes.
struct TBarImageOptions {
  bool dither = false;   // the dithered bar instead of RenderBar's
  bool depth16 = false;  // 16 bits per sample; PNG files only

  bool operator==(const TBarImageOptions&) const = default;
};

// Whether a file of this name can hold 16-bit samples: its extension is ".png" in any case.
bool Takes16BitSamples(const std::string& fileName);

// Writes the image as a 16-bit PNG, replacing the file all at once. Throws EImageExportError
// when the name's extension is not ".png", EFileError when the file cannot be written.
void SaveWideImageToFile(const TWideImage& image, const std::string& fileName);

// Saves the bar as "Save image..." does. With `depth16` and a ".png" name: the exact bar at 16
// bits (RenderWideBar), whether or not `dither` is on, since it needs no dithering. Otherwise
// the dithered bar when `dither` is on, else `bar`, which must be RenderBar(settings) (the
// preview's bar), in the format of the extension (SaveImageToFile). A `depth16` that does not
// apply is ignored here: the caller tells the user (Depth16NotAppliedMessage).
void SaveBarImage(const TBarSettings& settings, const TRasterImage& bar, TBarImageOptions options,
                  const std::string& fileName);

// Whether SaveBarImage reads its `bar` for these choices and this name: not for the 16-bit and
// the dithered bar, which it makes from the settings.
bool SaveBarImageReadsBar(TBarImageOptions options, const std::string& fileName);

// What the user is told after a save with "16-bit PNG" on under a name that is not a PNG file.
std::string Depth16NotAppliedMessage(const std::string& fileName);

// The bar an embedded image (the CSS code's and the HTML page's data URL) carries: `bar`, which
// must be RenderBar(settings), or when dithering the dithered bar of the settings.
class TOutputBar {
 public:
  TOutputBar(const TBarSettings& settings, const TRasterImage& bar, bool dither);
  TOutputBar(const TOutputBar&) = delete;
  TOutputBar& operator=(const TOutputBar&) = delete;

  const TRasterImage& Image() const { return *FImage; }

 private:
  TRasterImage FDithered;
  const TRasterImage* FImage;
};
