// The bar's image files and embedded images with the page's two smoothing choices: the dithered
// bar instead of the rounded one, and 16-bit samples in PNG files. The window's "Save image...",
// CSS code and HTML page and the command-line tool all take the bar from here.
#pragma once

#include <memory>
#include <optional>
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

// The bar's images for one set of settings and the two smoothing choices, each made when first
// asked for: the plain bar, the dithered one and the 16-bit one. The one holder of a rendered bar:
// the preview's commands, their jobs on a worker thread, the code panel and the command-line tool
// all read the bar through it. It may start from the preview's own bar, shared, not copied.
class TBarImages {
 public:
  TBarImages(const TBarSettings& settings, TBarImageOptions options,
             std::shared_ptr<const TRasterImage> plain = nullptr);

  const TBarSettings& Settings() const { return FSettings; }
  TBarImageOptions Options() const { return FOptions; }
  // RenderBar(settings).
  const TRasterImage& Plain();
  // The plain bar, for another holder to share.
  std::shared_ptr<const TRasterImage> PlainShared();
  // The bar of image files and embedded images (the CSS code's and the HTML page's data URL):
  // dithered when asked for, else the plain bar.
  const TRasterImage& Shown();
  // RenderWideBar(settings): the exact bar at 16 bits.
  const TWideImage& Wide();

 private:
  TBarSettings FSettings;
  TBarImageOptions FOptions;
  std::shared_ptr<const TRasterImage> FPlain;
  std::optional<TRasterImage> FDithered;
  std::optional<TWideImage> FWide;
};

// Saves the bar as "Save image..." does. With "16-bit PNG" and a ".png" name: the exact bar at 16
// bits, whether or not "Dither" is on, since it needs no dithering. Otherwise the shown bar
// (dithered with "Dither"), in the format of the extension (SaveImageToFile). A 16-bit choice
// that does not apply is ignored here: the caller tells the user (Depth16NotAppliedMessage).
void SaveBarImage(TBarImages& bar, const std::string& fileName);

// What the user is told after a save with "16-bit PNG" on under a name that is not a PNG file.
std::string Depth16NotAppliedMessage(const std::string& fileName);
