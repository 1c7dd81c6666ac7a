// The texts of the code panel beside the bar preview: for the page's bar, the very texts that the
// code windows save and hueloom-render writes (--modern-css, .css, --codes, .tokens.json), made
// from copies of the bar so that a worker thread can make them while the window goes on.
#pragma once

#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "gradient/bar.h"
#include "imagefile/barimage.h"

// The panel's texts, in the order of its tabs.
enum class TCodeText { ModernCss, Css, ColorCodeList, DesignTokens };
inline constexpr int kCodeTextCount = 4;

// What the texts are made of, besides the bar image: equal inputs give equal texts.
struct TCodeTextInputs {
  TBarSettings settings;
  bool dither = false;      // the "Dither" box: the CSS code embeds the dithered bar
  std::string tokensGroup;  // the design tokens' group, named as the export names it

  bool operator==(const TCodeTextInputs&) const = default;
};

// The text of `which` as its file holds it (CR LF line ends in the code texts, UTF-8 JSON for
// the tokens), for the bar `bar` holds: its plain bar in the modern CSS and the tokens, the one
// its choices show (dithered with "Dither") in the CSS code.
std::string BuildCodeText(TCodeText which, TBarImages& bar, const std::string& tokensGroup);

// A pixel-for-pixel copy, for a thread that must not share the window's bar.
TRasterImage CopyImage(const TRasterImage& image);

// One update of all the texts, on copies of its inputs. It makes them quickest first, so that
// only the CSS code, whose data URL holds the whole bar as a PNG, keeps its tab waiting.
class TCodeTextJob {
 public:
  // Receives each text as it is made; called on the thread that runs the job.
  using TDeliver = std::function<void(TCodeText, std::string)>;

  // `bar` is shared, not copied: the preview's bar as it was when the update began, which the
  // window replaces rather than changes. None, or one of another size, is rendered when needed.
  TCodeTextJob(TCodeTextInputs inputs, std::shared_ptr<const TRasterImage> bar);

  // The text of `which`; one call at a time, from any thread.
  std::string Make(TCodeText which);

  // Makes the texts and hands each to `deliver`; after Cancel(), no further text is made or
  // handed on (a text being made stops at the encoder's next row, or is finished and dropped). An
  // error while making a text ends the job and is returned; null when there was none.
  std::exception_ptr Run(const TDeliver& deliver);
  // Safe from any thread.
  void Cancel() { FCancelled = true; }
  bool Cancelled() const { return FCancelled; }

  // The order in which Run makes the texts.
  static constexpr std::array<TCodeText, kCodeTextCount> kOrder = {
      TCodeText::ColorCodeList, TCodeText::ModernCss, TCodeText::DesignTokens, TCodeText::Css};

 private:
  const std::string FTokensGroup;
  TBarImages FBar;
  std::atomic<bool> FCancelled = false;
};
