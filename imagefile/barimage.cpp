/*
 * Renders one bar in up to three forms, each at its first request, and chooses the form that a
 * save writes. SaveBarImage sends the 16-bit bar through a file sink of its own and leaves the
 * shown bar to SaveImageToFile. The renderings stay in the TBarImages object, so later calls
 * return the same image. They are stored without a lock, so first requests on one object must not
 * overlap.
 */
#include "imagefile/barimage.h"

#include "gradient/dither.h"
#include "gradient/exactbar.h"
#include "imagefile/bytesink.h"
#include "imagefile/imageexport.h"
#include "imagefile/imagewriters.h"

bool Takes16BitSamples(const std::string& fileName) {
  return LowerCaseExtension(fileName) == ".png";
}

void SaveWideImageToFile(const TWideImage& image, const std::string& fileName) {
  // Checked before the sink exists, so a refused name creates no file.
  if (!Takes16BitSamples(fileName)) {
    throw EImageExportError("16-bit images can be saved as \".png\" files only, not as \"" +
                            fileName + "\"");
  }
  TFileSink file(fileName);
  WritePng16(image, file);
  // A regular file gets its new content only here; if WritePng16 throws, the sink's destructor
  // discards what was written.
  file.Commit();
}

TBarImages::TBarImages(const TBarSettings& settings, TBarImageOptions options,
                       std::shared_ptr<const TRasterImage> plain)
    : FSettings(settings), FOptions(options), FPlain(std::move(plain)) {}

const TRasterImage& TBarImages::Plain() {
  if (!FPlain) FPlain = std::make_shared<const TRasterImage>(RenderBar(FSettings));
  return *FPlain;
}

std::shared_ptr<const TRasterImage> TBarImages::PlainShared() {
  // Called for its effect: it fills FPlain, so the pointer returned is not null.
  Plain();
  return FPlain;
}

const TRasterImage& TBarImages::Shown() {
  if (!FOptions.dither) return Plain();
  if (!FDithered) FDithered = RenderDitheredBar(FSettings);
  return *FDithered;
}

const TWideImage& TBarImages::Wide() {
  if (!FWide) FWide = RenderWideBar(FSettings);
  return *FWide;
}

void SaveBarImage(TBarImages& bar, const std::string& fileName) {
  if (bar.Options().depth16 && Takes16BitSamples(fileName))
    return SaveWideImageToFile(bar.Wide(), fileName);
  SaveImageToFile(bar.Shown(), fileName);
}

std::string Depth16NotAppliedMessage(const std::string& fileName) {
  return "16-bit samples can be saved in PNG files only. \"" + fileName +
         "\" was saved with 8 bits per channel; for 16 bits, save it under a name ending in "
         "\".png\".";
}
