#include "presets/colortext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "cssgradient/colorreader.h"
#include "cssgradient/colorspaces.h"
#include "cssgradient/csstokens.h"
#include "cssgradient/textutil.h"

namespace {

// Also the answer for text that cannot be read, so callers cannot tell such text from a real
// "transparent".
constexpr TPixel kTransparent = TPixel{0, 0, 0, 0};

// Knows lower-case digits only; ColorTextToPixel lowers the text before it gets here.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A pair of digits, or 0 when either is not hexadecimal.
std::uint8_t HexPair(char high, char low) {
  // One bad digit clears the whole pair: "1g" gives 0, not 16.
  const int h = HexDigit(high), l = HexDigit(low);
  return h < 0 || l < 0 ? 0 : static_cast<std::uint8_t>(h * 16 + l);
}

// Multiplying by 17 repeats the digit, as the short notation means: "8" gives 136 (0x88) and "f"
// gives 255.
std::uint8_t HexSingle(char digit) {
  const int d = HexDigit(digit);
  return d < 0 ? 0 : static_cast<std::uint8_t>(d * 17);
}

// "RRGGBBAA", "RRGGBB", "RGBA" or "RGB" after the "#" is removed.
TPixel HexToPixel(std::string_view text) {
  // The "#" is optional, and only one is removed.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // The length alone picks the layout, and the characters are not checked first: "zzzzzz" has six,
  // so it gives black with alpha 255.
  if (text.size() == 8 || text.size() == 6)
    return MakePixel(HexPair(text[0], text[1]), HexPair(text[2], text[3]),
                     HexPair(text[4], text[5]), text.size() == 8 ? HexPair(text[6], text[7]) : 255);
  if (text.size() == 4 || text.size() == 3)
    return MakePixel(HexSingle(text[0]), HexSingle(text[1]), HexSingle(text[2]),
                     text.size() == 4 ? HexSingle(text[3]) : 255);
  return kTransparent;
}

// A whole number, saturated far beyond 255; 0 when it is not one.
long long WholeNumber(std::string_view text) {
  // std::from_chars accepts a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12px" and "1.5" both give 0.
  if (text.empty() || end != text.data() + text.size()) return 0;
  if (error == std::errc::result_out_of_range) return text.front() == '-' ? -1 : 1000;
  return error == std::errc() ? value : 0;
}

// A colour channel: 0 to 255, or a percentage of 255 when it ends in "%".
std::uint8_t ChannelComponent(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.back() == '%') {
    // The second trim allows spaces before the sign, as in "50 %".
    const long long percent = WholeNumber(Trimmed(text.substr(0, text.size() - 1)));
    if (percent < 0) return 0;
    if (percent > 100) return 255;
    // Whole-number division rounds down: 50% is 12750 / 100 = 127. The clamping above also keeps
    // the product from overflowing.
    return static_cast<std::uint8_t>(percent * 255 / 100);
  }
  const long long value = WholeNumber(text);
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Alpha from 0 to 1, rounded to the nearest step of 1/255 (ties to even).
std::uint8_t AlphaComponent(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "nan", which has to be caught here because it fails every comparison. A
  // percentage such as "50%" gives 0, as the "%" is left over.
  if (text.empty() || end != text.data() + text.size() || error != std::errc() ||
      std::isnan(value) || value < 0)
    return 0;
  if (value > 1) return 255;
  // The value is within 0 to 1 here, so the result fits a byte. 0.5 gives 127.5, which becomes 128
  // in the default rounding mode.
  return static_cast<std::uint8_t>(std::nearbyint(value * 255));
}

// The parts between "(" and each "," or ")" after it, and a non-empty rest after the last one.
TPixel RgbFunctionToPixel(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = text.find('(') + 1;
  for (std::size_t i = start; i < text.size(); ++i) {
    // A ")" separates parts just as a comma does and does not end the scan, so "rgb(1,2,3)0.5" has
    // 0.5 as its fourth part.
    if (text[i] != ',' && text[i] != ')') continue;
    parts.push_back(text.substr(start, i - start));
    start = i + 1;
    // Stops at the fifth part, so long input cannot make the list grow.
    if (parts.size() > 4) return kTransparent;
  }
  // Lets the closing parenthesis be missing: "rgb(1,2,3" still has three parts.
  if (start < text.size()) parts.push_back(text.substr(start));
  if (parts.size() != 3 && parts.size() != 4) return kTransparent;
  // The number of parts decides about alpha, not the name: "rgb" may have four and "rgba" three.
  return MakePixel(ChannelComponent(parts[0]), ChannelComponent(parts[1]),
                   ChannelComponent(parts[2]), parts.size() == 4 ? AlphaComponent(parts[3]) : 255);
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Drops one sign only, so "--5" keeps a minus and then fails IsDigits.
std::string_view WithoutSign(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return text;
}

// What ChannelComponent reads as written: a whole number, or one followed by "%".
bool IsChannelText(std::string_view text) {
  text = WithoutSign(Trimmed(text));
  // No trim follows, so "50 %" is refused here although ChannelComponent reads it. The range is
  // not checked: "300" passes and is clamped when read.
  if (text.ends_with('%')) text.remove_suffix(1);
  return IsDigits(text);
}

// What AlphaComponent reads as written: a plain decimal number ("0.5", ".5", "1").
bool IsAlphaText(std::string_view text) {
  text = WithoutSign(Trimmed(text));
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return IsDigits(text);
  const std::string_view before = text.substr(0, dot), after = text.substr(dot + 1);
  // Either side of the dot may be empty but not both: "5." and ".5" pass, "." does not. A second
  // dot ends up in the part after the first and fails IsDigits, as do exponents.
  return (before.empty() || IsDigits(before)) && (after.empty() || IsDigits(after)) &&
         before.size() + after.size() > 0;
}

// Setting bit 0x20 turns an ASCII capital into its small letter, so lowerName must consist of
// small letters only.
bool SameLetters(std::string_view text, std::string_view lowerName) {
  if (text.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((text[i] | 0x20) != lowerName[i]) return false;
  return true;
}

std::string Quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

TColorTextCheck NoColor(std::string reason) { return {std::nullopt, std::move(reason)}; }

// Letters, digits and hyphens, as a colour's name is written.
bool IsWord(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "#" and 3, 4, 6 or 8 hex digits; without the "#" only when every character is a hex digit, so
// that a mistyped name gets the reason a name needs.
std::optional<std::string> HexCodeFault(std::string_view text) {
  const bool marked = text.front() == '#';
  const std::string_view digits = marked ? text.substr(1) : text;
  const auto notHex = std::find_if_not(digits.begin(), digits.end(), IsHexDigit);
  if (notHex != digits.end()) {
    if (!marked) return std::nullopt;
    return Quoted(text) + " holds " + Quoted(std::string(1, *notHex)) +
           ", which is no hex digit: a color code uses 0 to 9 and A to F";
  }
  const std::size_t count = digits.size();
  if (count == 3 || count == 4 || count == 6 || count == 8) return std::string();
  return Quoted(text) + " has " + std::to_string(count) +
         " hex digits: a color code has 3, 4, 6 or 8";
}

}  // namespace

std::string PixelToColorText(TPixel pixel) {
  // Eight digits and the terminating zero.
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", pixel.r, pixel.g, pixel.b, pixel.a);
  return text;
}

TPixel ColorTextToPixel(std::string_view text) {
  if (text.empty()) return kTransparent;
  const std::string lower = AsciiLowerCase(text);
  if (const std::optional<std::uint32_t> rgb = NamedColorRgb(lower))
    return MakePixel(*rgb >> 16, (*rgb >> 8) & 0xFF, *rgb & 0xFF);
  if (lower == "transparent") return kTransparent;
  if (lower.starts_with("rgb(") || lower.starts_with("rgba(")) return RgbFunctionToPixel(lower);
  return HexToPixel(lower);
}

bool IsWellFormedRgbFunction(std::string_view text) {
  const std::size_t open = text.find('(');
  if (open == std::string_view::npos || !text.ends_with(')')) return false;
  const std::string_view name = text.substr(0, open);
  if (!SameLetters(name, "rgb") && !SameLetters(name, "rgba")) return false;
  std::vector<std::string_view> parts;
  // The checks above ensure a "(" and a later ")", so the length cannot go below zero. For
  // "rgb(1,2,3)" it is 10 - 3 - 2 = 5, the text "1,2,3".
  std::string_view inner = text.substr(open + 1, text.size() - open - 2);
  for (std::size_t comma; (comma = inner.find(',')) != std::string_view::npos;) {
    parts.push_back(inner.substr(0, comma));
    inner.remove_prefix(comma + 1);
  }
  // The rest after the last comma is added even when empty, so "rgb(1,2,3,)" has an empty fourth
  // part and is refused as alpha.
  parts.push_back(inner);
  if (parts.size() != 3 && parts.size() != 4) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (!IsChannelText(parts[i])) return false;
  return parts.size() == 3 || IsAlphaText(parts[3]);
}

TPixel CssColorToPixel(const TCssColor& color) {
  const TCssColor srgb = ClipToGamut(ConvertColor(color, TColorSpace::srgb));
  const auto byte = [](double share) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(share, 0.0, 1.0) * 255));
  };
  return MakePixel(byte(srgb.components[0]), byte(srgb.components[1]), byte(srgb.components[2]),
                   byte(srgb.alpha));
}

TColorTextCheck CheckColorText(std::string_view text) {
  text = Trimmed(text);
  const std::string forms =
      "use a name such as \"navy\", #RRGGBB, or a CSS color function such as rgb() or oklch()";
  if (text.empty()) return NoColor("No color given: " + forms);
  if (const auto fault = HexCodeFault(text)) {
    if (!fault->empty()) return NoColor(*fault);
    // Hex digits without "#", as preset files write them: the program's own form, not CSS's.
    if (text.front() != '#') return {ColorTextToPixel(text), {}};
  }
  try {
    return {CssColorToPixel(ReadCssColor(text)), {}};
  } catch (const ECssSyntaxError& error) {
    // A word that is no name gets the forms a colour takes; a word CSS refuses here, or a slip
    // inside a function, the reader's own words.
    if (IsWord(text) && std::string_view(error.what()).ends_with("a color expected at column 1"))
      return NoColor(Quoted(text) + " is not a color: " + forms);
    return NoColor(error.what());
  }
}
