// The colour texts of preset files: written as RRGGBBAA, read in the forms web designers type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cssgradient/csscolor.h"
#include "gradient/types.h"

// Eight upper-case hex digits, red, green, blue, alpha: "404040FF".
std::string PixelToColorText(TPixel pixel);

// A preset's colour: reads "RRGGBBAA", "#RRGGBB", "#RGB", "#RGBA" (with or without "#"), a CSS
// colour name (all 148, "grey" spellings included), "transparent", or "rgb(r, g, b)" /
// "rgba(r, g, b, a)". A text that fits none of these, or is empty, gives transparent black.
TPixel ColorTextToPixel(std::string_view text);

// Whether an "rgb(...)" or "rgba(...)" text (any letter case) is written as CSS writes it, so
// that ColorTextToPixel reads what it says: three whole numbers or percentages, then an optional
// alpha number, separated by commas and closed by ")" with nothing after. The reader itself takes
// any text after "rgb(" and counts what it cannot read as 0, which turns typing slips into black.
bool IsWellFormedRgbFunction(std::string_view text);

// A CSS colour in the bar's sRGB bytes: clipped to sRGB channel by channel, as browsers show a
// colour outside it, each channel rounded.
TPixel CssColorToPixel(const TCssColor& color);

// A colour a person typed or pasted, once the spaces around it are gone: any colour CSS Color 4
// writes (names, #RGB to #RRGGBBAA, rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch(),
// color()), or hex digits without "#" as preset files write them; or, when the text is no
// colour, why not, in words to show them.
struct TColorTextCheck {
  std::optional<TPixel> pixel;
  std::string reason;  // empty when `pixel` holds the colour
};

// Tells a colour text from a slip instead of reading the slip as transparent black, as
// ColorTextToPixel does for a preset's colours.
TColorTextCheck CheckColorText(std::string_view text);
