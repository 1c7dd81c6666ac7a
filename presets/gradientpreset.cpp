/*
 * Converts the state of a gradient page to named text values in a preset document and back.
 * Writing rebuilds the "settings" element with one child per value; reading finds each child by
 * name, trims its text in ValueOf and hands it to the parser for its kind. A value that does not
 * parse ends in an exception, so the caller gets a complete state or none. Both directions share
 * the element names and kPageGradientText, which keeps written files readable.
 */
#include "presets/gradientpreset.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientwriter.h"
#include "cssgradient/textutil.h"
#include "gradient/printable.h"
#include "presets/colortext.h"

namespace {

// The writer and the reader both use these names, so renaming one makes files saved earlier fail
// as lacking that value.
constexpr std::string_view kSettings = "settings";
constexpr std::string_view kGradient = "gradient";
constexpr std::string_view kWidth = "width";
constexpr std::string_view kHeight = "height";
constexpr std::string_view kBackdrop = "backdrop";
constexpr std::string_view kText = "text";
constexpr std::string_view kDither = "dither";
constexpr std::string_view kBitDepth = "bitdepth";

// Being [[noreturn]] lets GradientOf end in a catch block that has no return statement.
[[noreturn]] void Refuse(std::string_view name, std::string_view value, const std::string& what) {
  throw EPresetFormatError("Invalid preset: the \"" + std::string(name) + "\" value " +
                           QuotedExcerpt(value) + " is not " + what);
}

// A value as it is read: without the spaces, tabs and line ends that an editor put around it.
std::string_view ValueOf(const TPresetXmlElem& settings, std::string_view name) {
  // Only an absent child is refused here. A child that is there but blank comes back as empty
  // text, which IntOf and ColorOf then refuse with their own messages.
  const TPresetXmlElem* element = settings.Items().Find(name);
  if (!element)
    throw EPresetFormatError("Invalid preset: the \"settings\" element has no \"" +
                             std::string(name) + "\" value");
  return Trimmed(element->Value());
}

// A whole number from `low` to `high`, a "+" allowed before it.
int IntOf(const TPresetXmlElem& settings, std::string_view name, int low, int high,
          const std::string& what) {
  const std::string_view text = ValueOf(settings, name);
  // std::from_chars takes a "-" but no "+", so a single "+" is removed first: "+300" gives 300,
  // while "++300" still fails.
  std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses trailing text, as in "12.5", where parsing stops at the point; the error
  // check catches numbers too large for an int, such as 99999999999.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      value < low || value > high)
    Refuse(name, text, what);
  return value;
}

int SideOf(const TPresetXmlElem& settings, std::string_view name) {
  return IntOf(settings, name, kGradientSizeMin, kGradientSizeMax,
               "a whole number from " + std::to_string(kGradientSizeMin) + " to " +
                   std::to_string(kGradientSizeMax));
}

// One of two values: false for `off`, true for `on`.
bool ChoiceOf(const TPresetXmlElem& settings, std::string_view name, int off, int on,
              const std::string& what) {
  const int value = IntOf(settings, name, std::min(off, on), std::max(off, on), what);
  // The range check in IntOf lets values between the two through: 12 lies within 8 to 16 and is
  // refused only here.
  if (value != off && value != on) Refuse(name, ValueOf(settings, name), what);
  return value == on;
}

TColor ColorOf(const TPresetXmlElem& settings, std::string_view name) {
  const std::string_view text = ValueOf(settings, name);
  const TColorTextCheck check = CheckColorText(text);
  if (!check.pixel) Refuse(name, text, "a color (" + check.reason + ")");
  return PixelToColor(*check.pixel);
}

TCssGradient GradientOf(const TPresetXmlElem& settings) {
  const std::string_view text = ValueOf(settings, kGradient);
  try {
    return ReadCssGradient(text, kPageGradientText);
  } catch (const ECssSyntaxError& e) {
    // The column counts from the first character of the trimmed text, not from the start of the
    // element's raw content.
    Refuse(kGradient, text,
           "a CSS gradient: " + e.Problem() + " at column " + std::to_string(e.Column()));
  }
}

}  // namespace

bool IsGradientPreset(const TPresetXml& document) {
  return document.Root().Name() == kGradientPresetRoot;
}

TPresetXmlElem& WriteGradientPreset(TPresetXml& document, const TGradientState& state) {
  TPresetXmlElemClassic& root = document.Root();
  root.SetName(std::string(kGradientPresetRoot));
  // Drops all earlier children of the root, including ones the reader would pass over, so
  // rewriting a loaded document leaves one "settings".
  root.Items().Clear();
  TPresetXmlElems& settings = root.Items().Add(kSettings).Items();
  settings.Add(kGradient, WriteCssGradient(state.gradient, kPageGradientText));
  settings.Add(kWidth, std::int64_t{state.width});
  settings.Add(kHeight, std::int64_t{state.height});
  // A TColor has red in its low byte, and ColorToPixel makes it opaque: 0x0000FF is written as
  // "FF0000FF".
  settings.Add(kBackdrop, PixelToColorText(ColorToPixel(state.backdrop)));
  settings.Add(kText, PixelToColorText(ColorToPixel(state.textColor)));
  settings.Add(kDither, std::int64_t{state.imageOptions.dither ? 1 : 0});
  settings.Add(kBitDepth, std::int64_t{state.imageOptions.depth16 ? 16 : 8});
  return *settings.Owner();
}

TGradientState ReadGradientPreset(const TPresetXml& document) {
  if (!IsGradientPreset(document))
    throw EPresetFormatError("Invalid preset: the root element is \"" + document.Root().Name() +
                             "\", not \"" + std::string(kGradientPresetRoot) + "\"");
  const TPresetXmlElem* settings = document.Root().Items().Find(kSettings);
  if (!settings) throw EPresetFormatError("Invalid preset: the file has no \"settings\" element");
  TGradientState state;
  // The values are read in this order, so a file with several bad ones is reported by the first of
  // them, the gradient before the sizes.
  state.gradient = GradientOf(*settings);
  state.width = SideOf(*settings, kWidth);
  state.height = SideOf(*settings, kHeight);
  state.backdrop = ColorOf(*settings, kBackdrop);
  state.textColor = ColorOf(*settings, kText);
  state.imageOptions.dither = ChoiceOf(*settings, kDither, 0, 1, "a dither setting (0 or 1)");
  state.imageOptions.depth16 = ChoiceOf(*settings, kBitDepth, 8, 16, "a bit depth (8 or 16)");
  return state;
}
