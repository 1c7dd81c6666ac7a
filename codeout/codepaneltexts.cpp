#include "codeout/codepaneltexts.h"

#include <algorithm>

#include "codeout/codetexts.h"
#include "codeout/designtokens.h"
#include "codeout/moderncss.h"
#include "gradient/cancelscope.h"
#include "imagefile/barimage.h"
#include "imagefile/bytesink.h"

namespace {

// As "Save as CSS" writes the content.
std::string CssFileText(const TCodeContent& content) {
  TMemorySink sink;
  WriteCssText(content, sink);
  return std::string(sink.Text());
}

// As the colour codes window saves them.
std::string ColorCodesFileText(const TBarSettings& settings) {
  TCodeContent content;
  BuildColorCodes(settings, content);
  TMemorySink sink;
  WriteColorCodesText(content, sink);
  return std::string(sink.Text());
}

bool IsBarOf(const TRasterImage& bar, const TBarSettings& settings) {
  return bar.Width() == settings.width && bar.Height() == settings.height;
}

}  // namespace

std::string BuildCodeText(TCodeText which, TBarImages& bar, const std::string& tokensGroup) {
  const TBarSettings& settings = bar.Settings();
  TCodeContent content;
  switch (which) {
    case TCodeText::ModernCss:
      // Never dithered: browsers dither the gradients they draw.
      BuildModernCssCode(settings, bar.Plain(), content);
      return CssFileText(content);
    case TCodeText::Css:
      BuildCssCode(settings, bar.Shown(), content);
      return CssFileText(content);
    case TCodeText::ColorCodeList:
      return ColorCodesFileText(settings);
    case TCodeText::DesignTokens:
      // The bar's exact colours, never dithered.
      return DesignTokensText(settings, bar.Plain(), tokensGroup);
  }
  return {};
}

TRasterImage CopyImage(const TRasterImage& image) {
  TRasterImage copy = TRasterImage::ForOverwrite(image.Width(), image.Height());
  if (!image.IsEmpty()) std::copy_n(image.Bits(), image.PixelCount(), copy.Bits());
  return copy;
}

// A bar that is not the settings' (none was built yet) is left out: the images render their own, as
// the preview would.
TCodeTextJob::TCodeTextJob(TCodeTextInputs inputs, std::shared_ptr<const TRasterImage> bar)
    : FTokensGroup(std::move(inputs.tokensGroup)),
      FBar(inputs.settings, {inputs.dither, false},
           bar && IsBarOf(*bar, inputs.settings) ? std::move(bar) : nullptr) {}

std::string TCodeTextJob::Make(TCodeText which) { return BuildCodeText(which, FBar, FTokensGroup); }

std::exception_ptr TCodeTextJob::Run(const TDeliver& deliver) {
  // The encoders check the flag row by row, so a cancelled CSS text stops inside its PNG.
  const TCancelScope scope(FCancelled);
  try {
    for (const TCodeText which : kOrder) {
      if (FCancelled) break;
      std::string text = Make(which);
      if (FCancelled) break;
      deliver(which, std::move(text));
    }
  } catch (const EWorkCancelled&) {
    return nullptr;  // what was asked for is no longer wanted
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}
