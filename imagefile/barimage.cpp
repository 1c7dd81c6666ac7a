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
  if (!Takes16BitSamples(fileName)) {
    throw EImageExportError("16-bit images can be saved as \".png\" files only, not as \"" +
                            fileName + "\"");
  }
  TFileSink file(fileName);
  WritePng16(image, file);
  file.Commit();
}

namespace {

bool SavesWideBar(TBarImageOptions options, const std::string& fileName) {
  return options.depth16 && Takes16BitSamples(fileName);
}

}  // namespace

void SaveBarImage(const TBarSettings& settings, const TRasterImage& bar, TBarImageOptions options,
                  const std::string& fileName) {
  if (SavesWideBar(options, fileName))
    return SaveWideImageToFile(RenderWideBar(settings), fileName);
  if (options.dither) return SaveImageToFile(RenderDitheredBar(settings), fileName);
  SaveImageToFile(bar, fileName);
}

bool SaveBarImageReadsBar(TBarImageOptions options, const std::string& fileName) {
  return !SavesWideBar(options, fileName) && !options.dither;
}

std::string Depth16NotAppliedMessage(const std::string& fileName) {
  return "16-bit samples can be saved in PNG files only. \"" + fileName +
         "\" was saved with 8 bits per channel; for 16 bits, save it under a name ending in "
         "\".png\".";
}

TOutputBar::TOutputBar(const TBarSettings& settings, const TRasterImage& bar, bool dither)
    : FImage(&bar) {
  if (!dither) return;
  FDithered = RenderDitheredBar(settings);
  FImage = &FDithered;
}
