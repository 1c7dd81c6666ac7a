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
#include "gradient/textutil.h"

namespace {

constexpr TPixel kTransparent = TPixel{0, 0, 0, 0};

struct TNamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// The CSS named colours, 0xRRGGBB: the 148 of CSS Color 4, the "grey" spellings and
// rebeccapurple among them. The sixteen basic names of CSS 1 are there with the same values.
constexpr TNamedColor kNamedColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgrey", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"grey", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgrey", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};
static_assert(std::size(kNamedColors) == 148);

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A pair of digits, or 0 when either is not hexadecimal.
std::uint8_t HexPair(char high, char low) {
  const int h = HexDigit(high), l = HexDigit(low);
  return h < 0 || l < 0 ? 0 : static_cast<std::uint8_t>(h * 16 + l);
}

std::uint8_t HexSingle(char digit) {
  const int d = HexDigit(digit);
  return d < 0 ? 0 : static_cast<std::uint8_t>(d * 17);
}

// "RRGGBBAA", "RRGGBB", "RGBA" or "RGB" after the "#" is removed.
TPixel HexToPixel(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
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
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return 0;
  if (error == std::errc::result_out_of_range) return text.front() == '-' ? -1 : 1000;
  return error == std::errc() ? value : 0;
}

// A colour channel: 0 to 255, or a percentage of 255 when it ends in "%".
std::uint8_t ChannelComponent(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.back() == '%') {
    const long long percent = WholeNumber(Trimmed(text.substr(0, text.size() - 1)));
    if (percent < 0) return 0;
    if (percent > 100) return 255;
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
  if (text.empty() || end != text.data() + text.size() || error != std::errc() ||
      std::isnan(value) || value < 0)
    return 0;
  if (value > 1) return 255;
  return static_cast<std::uint8_t>(std::nearbyint(value * 255));
}

// The parts between "(" and each "," or ")" after it, and a non-empty rest after the last one.
TPixel RgbFunctionToPixel(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = text.find('(') + 1;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] != ',' && text[i] != ')') continue;
    parts.push_back(text.substr(start, i - start));
    start = i + 1;
    if (parts.size() > 4) return kTransparent;
  }
  if (start < text.size()) parts.push_back(text.substr(start));
  if (parts.size() != 3 && parts.size() != 4) return kTransparent;
  return MakePixel(ChannelComponent(parts[0]), ChannelComponent(parts[1]),
                   ChannelComponent(parts[2]), parts.size() == 4 ? AlphaComponent(parts[3]) : 255);
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string_view WithoutSign(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return text;
}

// What ChannelComponent reads as written: a whole number, or one followed by "%".
bool IsChannelText(std::string_view text) {
  text = WithoutSign(Trimmed(text));
  if (text.ends_with('%')) text.remove_suffix(1);
  return IsDigits(text);
}

// What AlphaComponent reads as written: a plain decimal number ("0.5", ".5", "1").
bool IsAlphaText(std::string_view text) {
  text = WithoutSign(Trimmed(text));
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return IsDigits(text);
  const std::string_view before = text.substr(0, dot), after = text.substr(dot + 1);
  return (before.empty() || IsDigits(before)) && (after.empty() || IsDigits(after)) &&
         before.size() + after.size() > 0;
}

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
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", pixel.r, pixel.g, pixel.b, pixel.a);
  return text;
}

TPixel ColorTextToPixel(std::string_view text) {
  if (text.empty()) return kTransparent;
  const std::string lower = AsciiLowerCase(text);
  for (const TNamedColor& color : kNamedColors)
    if (color.name == lower)
      return MakePixel(color.rgb >> 16, (color.rgb >> 8) & 0xFF, color.rgb & 0xFF);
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
  std::string_view inner = text.substr(open + 1, text.size() - open - 2);
  for (std::size_t comma; (comma = inner.find(',')) != std::string_view::npos;) {
    parts.push_back(inner.substr(0, comma));
    inner.remove_prefix(comma + 1);
  }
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
