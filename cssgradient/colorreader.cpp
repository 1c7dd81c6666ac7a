/*
 * Reads one CSS colour from a token cursor into a TCssColor, or throws ECssSyntaxError with the
 * column of the token that doesn't fit. The type of the first token picks the way: hex digits, a
 * name or a function. Most functions are driven by constant rules that say what each component may
 * be, what 100% is worth and where it is clamped; rgb() and hsl() also handle the older comma
 * form. A token is taken only once it has been accepted, so after a success the cursor stands just
 * past the colour.
 */
#include "cssgradient/colorreader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "cssgradient/textutil.h"

namespace {

// Red is in the high byte here (0xRRGGBB), and Named splits the value that way.
struct TNamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// CSS Color 4's named colours, in the order of their names.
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
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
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
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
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
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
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
// This checks the count and not the order: NamedColorRgb searches by halves, so a new name has to
// go in at its sorted place.
static_assert(std::size(kNamedColors) == 148);

// Functions whose value depends on what surrounds the colour, or that compute one: this reader
// takes only colours given by value.
constexpr std::string_view kRefusedFunctions[] = {"var",        "env",        "attr",
                                                  "calc",       "min",        "max",
                                                  "clamp",      "round",      "mod",
                                                  "rem",        "sin",        "cos",
                                                  "tan",        "asin",       "acos",
                                                  "atan",       "atan2",      "pow",
                                                  "sqrt",       "hypot",      "log",
                                                  "exp",        "abs",        "sign",
                                                  "color-mix",  "light-dark", "contrast-color",
                                                  "device-cmyk"};

// Bits to be combined into the set of forms that one component accepts.
enum TKinds : unsigned { kNumber = 1, kPercent = 2, kAngle = 4, kNone = 8 };

// One component as written.
struct TComponent {
  // A percentage keeps the number as written, 50 for 50%, until Store scales it; an angle is
  // already in degrees.
  double value = 0;
  bool isPercent = false;
  // The value stays 0 when this is set.
  bool isNone = false;
};

// How a function's components read: what each may be, what 100% stands for, where CSS clamps it
// at parse time.
struct TComponentRule {
  unsigned kinds;
  // Unused where the kinds leave out percentages, as for a hue.
  double hundredPercent;
  // Both limits apply to the value after a percentage has been scaled.
  double min;
  double max;
};

// As a limit, infinity lets std::clamp pass every finite value through.
constexpr double kInf = std::numeric_limits<double>::infinity();
// A hue is neither clamped nor wrapped, so 400deg stays 400.
constexpr TComponentRule kHue{kNumber | kAngle | kNone, 0, -kInf, kInf};

// The three rules stand in the order in which the components are written.
struct TFunctionRule {
  TColorSpace space;
  std::array<TComponentRule, 3> components;
};

// CSS Color 4's reference ranges: lab's a and b 125 at 100%, lch's chroma 150, oklab's a and b
// and oklch's chroma 0.4; lightness clamped to 0..100 (0..1), chroma to 0 and up.
constexpr TComponentRule kAny100{kNumber | kPercent | kNone, 100, -kInf, kInf};
constexpr TFunctionRule kHwbRule{TColorSpace::hwb, {kHue, kAny100, kAny100}};
// Saturation is clamped at 0 from below only, and lightness not at all: a saturation of 150% stays
// 150.
constexpr TFunctionRule kHslRule{TColorSpace::hsl,
                                 {kHue, {kNumber | kPercent | kNone, 100, 0, kInf}, kAny100}};
constexpr TComponentRule kLabLightness{kNumber | kPercent | kNone, 100, 0, 100};
// The same 50% is 50 under the lab rule above and 0.5 here.
constexpr TComponentRule kOklabLightness{kNumber | kPercent | kNone, 1, 0, 1};
// By this rule 40% for the second component is 50, and -40% is -50.
constexpr TFunctionRule kLabRule{TColorSpace::lab,
                                 {kLabLightness,
                                  {kNumber | kPercent | kNone, 125, -kInf, kInf},
                                  {kNumber | kPercent | kNone, 125, -kInf, kInf}}};
constexpr TFunctionRule kLchRule{TColorSpace::lch,
                                 {kLabLightness, {kNumber | kPercent | kNone, 150, 0, kInf}, kHue}};
constexpr TFunctionRule kOklabRule{TColorSpace::oklab,
                                   {kOklabLightness,
                                    {kNumber | kPercent | kNone, 0.4, -kInf, kInf},
                                    {kNumber | kPercent | kNone, 0.4, -kInf, kInf}}};
// By this rule a chroma of 25% is 0.1, and a negative chroma becomes 0.
constexpr TFunctionRule kOklchRule{
    TColorSpace::oklch, {kOklabLightness, {kNumber | kPercent | kNone, 0.4, 0, kInf}, kHue}};
// Nothing is clamped, so a channel of 1.2 or -0.1, outside the space's own range, is kept.
constexpr TComponentRule kPredefined{kNumber | kPercent | kNone, 1, -kInf, kInf};

struct TPredefinedSpace {
  std::string_view name;
  TColorSpace space;
};
// "xyz" is another name for "xyz-d65", so both give the same space.
constexpr TPredefinedSpace kPredefinedSpaces[] = {{"srgb", TColorSpace::srgb},
                                                  {"srgb-linear", TColorSpace::srgbLinear},
                                                  {"display-p3", TColorSpace::displayP3},
                                                  {"a98-rgb", TColorSpace::a98Rgb},
                                                  {"prophoto-rgb", TColorSpace::prophotoRgb},
                                                  {"rec2020", TColorSpace::rec2020},
                                                  {"xyz", TColorSpace::xyzD65},
                                                  {"xyz-d50", TColorSpace::xyzD50},
                                                  {"xyz-d65", TColorSpace::xyzD65}};

// Gives -1 for a character that is no hex digit; callers must rule that out before they use the
// result as a number.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Maps 0..255 onto 0..1: 51 becomes 0.2, and an alpha of 255 becomes 1.
TCssColor FromBytes(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return {TColorSpace::srgb, {r / 255.0, g / 255.0, b / 255.0}, a / 255.0, 0};
}

// Works on the caller's cursor and holds only a reference to it, so the cursor has to outlive the
// reader.
class TColorReader {
 public:
  explicit TColorReader(TCssTokenCursor& cursor) : FCursor(cursor) {}

  // Only looks at the first token; the method it hands over to takes it, so a refused token is
  // still the next one in the cursor.
  TCssColor Read() {
    FCursor.SkipWhitespace();
    const TCssToken token = FCursor.Peek();
    switch (token.type) {
      case TCssTokenType::hash:
        return Hex(token);
      case TCssTokenType::ident:
        return Named(token);
      case TCssTokenType::function:
        return Function(token);
      default:
        Fail("a color expected", token);
    }
  }

 private:
  // Every syntax error of the class is thrown from here, with the cursor's whole text and the
  // column of the token at fault.
  [[noreturn]] void Fail(std::string_view problem, const TCssToken& at) const {
    throw ECssSyntaxError(FCursor.Text(), problem, at.column);
  }

  [[noreturn]] void Unsupported(const TCssToken& at) const {
    Fail(AsciiLowerCase(DecodedName(at)) + "() is not supported", at);
  }

  // Called before the other checks on a token, so that calc() gets a message naming it rather than
  // a general "expected" one.
  void RefuseComputed(const TCssToken& token) const {
    if (IsComputedFunction(token)) Unsupported(token);
  }

  TCssColor Hex(const TCssToken& token) {
    const std::string digits = DecodedName(token);
    std::array<std::uint32_t, 8> d{};
    const bool allHex = std::ranges::all_of(digits, [](char c) { return HexDigit(c) >= 0; });
    const std::size_t n = digits.size();
    // This has to come before the loop below: it keeps the index within the eight slots and a -1
    // out of them.
    if (!allHex || (n != 3 && n != 4 && n != 6 && n != 8)) Fail("a color expected", token);
    for (std::size_t i = 0; i < n; ++i) d[i] = HexDigit(digits[i]);
    FCursor.Take();
    // One digit stands for a doubled pair, and times 17 does just that: 0xA gives 170, which is
    // 0xAA. So the digits f80 read as 255, 136, 0. Without a fourth digit the colour is opaque.
    if (n <= 4) return FromBytes(d[0] * 17, d[1] * 17, d[2] * 17, n == 4 ? d[3] * 17 : 255);
    // Two digits make a byte: 8 and 0 give 8 * 16 + 0 = 128.
    return FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5],
                     n == 8 ? d[6] * 16 + d[7] : 255);
  }

  TCssColor Named(const TCssToken& token) {
    // Its value depends on the surrounding element, so it gets its own message instead of counting
    // as an unknown name.
    if (NameIs(token, "currentcolor")) Fail("currentcolor is not supported", token);
    // Handled apart from the table, whose entries hold no alpha and come out opaque.
    if (NameIs(token, "transparent")) {
      FCursor.Take();
      return {TColorSpace::srgb, {0, 0, 0}, 0, 0};
    }
    // The table is in lower case and its search compares exactly, so the name is lowered first.
    const std::optional<std::uint32_t> rgb = NamedColorRgb(AsciiLowerCase(DecodedName(token)));
    if (!rgb) Fail("a color expected", token);
    FCursor.Take();
    // For coral, 0xFF7F50, this gives 255, 127 and 80.
    return FromBytes(*rgb >> 16, (*rgb >> 8) & 0xFF, *rgb & 0xFF, 255);
  }

  // The name only picks the reader here; OpenArguments takes the token later. The names ending in
  // "a" share a reader with the plain ones, so alpha is optional in both.
  TCssColor Function(const TCssToken& token) {
    RefuseComputed(token);
    if (NameIs(token, "rgb") || NameIs(token, "rgba")) return Rgb();
    if (NameIs(token, "hsl") || NameIs(token, "hsla")) return Hsl();
    if (NameIs(token, "hwb")) return Modern(kHwbRule);
    if (NameIs(token, "lab")) return Modern(kLabRule);
    if (NameIs(token, "lch")) return Modern(kLchRule);
    if (NameIs(token, "oklab")) return Modern(kOklabRule);
    if (NameIs(token, "oklch")) return Modern(kOklchRule);
    if (NameIs(token, "color")) return Predefined();
    Fail("a color expected", token);
  }

  // Past the function's name, with relative colours refused.
  void OpenArguments() {
    FCursor.Take();
    FCursor.SkipWhitespace();
    const TCssToken& first = FCursor.Peek();
    // Without this check `from` would fail as a component, with a message that doesn't say why.
    if (first.Is(TCssTokenType::ident) && NameIs(first, "from"))
      Fail("relative colors (from) are not supported", first);
  }

  // Reads one value and takes its token. `kinds` decides which token types pass, and `expected` is
  // the message for all others; a comma or a slash is never accepted, so separators are up to the
  // caller.
  TComponent Component(unsigned kinds, std::string_view expected) {
    FCursor.SkipWhitespace();
    const TCssToken token = FCursor.Peek();
    RefuseComputed(token);
    TComponent component;
    if (token.Is(TCssTokenType::number) && (kinds & kNumber)) {
      component.value = token.value;
    } else if (token.Is(TCssTokenType::percentage) && (kinds & kPercent)) {
      component.value = token.value;
      component.isPercent = true;
    } else if (token.Is(TCssTokenType::dimension) && (kinds & kAngle)) {
      // Angles are turned into degrees here: 0.25turn becomes 90.
      component.value = token.value * AngleUnit(token, expected);
    } else if (token.Is(TCssTokenType::ident) && (kinds & kNone) && NameIs(token, "none")) {
      component.isNone = true;
    } else {
      Fail(expected, token);
    }
    // Catches overflow, also from the unit conversion: 1e308turn times 360 is more than a double
    // holds.
    if (!std::isfinite(component.value)) Fail("a number within range expected", token);
    FCursor.Take();
    return component;
  }

  // The degrees in one of the unit: 100grad is 90, and so is 0.25turn. A dimension with any other
  // unit, such as px, fails with the caller's message.
  double AngleUnit(const TCssToken& token, std::string_view expected) const {
    if (NameIs(token, "deg")) return 1;
    if (NameIs(token, "rad")) return 180 / std::numbers::pi;
    if (NameIs(token, "grad")) return 0.9;
    if (NameIs(token, "turn")) return 360;
    Fail(expected, token);
  }

  // Words the error from the same bits that Component tests, so the two agree; `none` is accepted
  // where allowed but not mentioned. The angle is tested first because a hue takes plain numbers
  // too.
  static std::string_view Expected(unsigned kinds) {
    if (kinds & kAngle) return "a number or angle expected";
    if ((kinds & kPercent) && (kinds & kNumber)) return "a number or percentage expected";
    return kinds & kPercent ? "a percentage expected" : "a number expected";
  }

  // Reads one component by its rule into the colour: percentages scaled, parse-time clamping.
  void Store(TCssColor& color, int i, const TComponent& c, const TComponentRule& rule) {
    // The component keeps the 0 it was set up with, and its bit tells that apart from a written 0:
    // `none` in third place sets bit 2, the value 4.
    if (c.isNone) {
      color.missing |= 1 << i;
      return;
    }
    const double value = c.isPercent ? c.value / 100 * rule.hundredPercent : c.value;
    // The clamp follows the scaling: a lab lightness of 120% is first 120 and then 100.
    color.components[i] = std::clamp(value, rule.min, rule.max);
  }

  void StoreAlpha(TCssColor& color, const TComponent& c) {
    if (c.isNone) {
      // The value is the same as for a written 0; only the flag tells the two apart.
      color.alpha = 0;
      color.missing |= kAlphaMissing;
      return;
    }
    // 150% becomes 1, and -0.2 becomes 0.
    color.alpha = std::clamp(c.isPercent ? c.value / 100 : c.value, 0.0, 1.0);
  }

  // The modern form's end: an optional "/ alpha", then ")".
  void ModernEnd(TCssColor& color) {
    FCursor.SkipWhitespace();
    // Without a slash the alpha stays at the 1 that the caller started the colour with.
    if (FCursor.Peek().IsDelim('/')) {
      FCursor.Take();
      StoreAlpha(color, Component(kNumber | kPercent | kNone, "a number or percentage expected"));
      FCursor.SkipWhitespace();
      Close("\")\" expected");
    } else {
      // A slash was still possible at this point, so the message names both.
      Close("\"/\" or \")\" expected");
    }
  }

  // Takes the closing bracket, which leaves the cursor on whatever follows the function.
  void Close(std::string_view expected) {
    FCursor.SkipWhitespace();
    if (!FCursor.Peek().Is(TCssTokenType::closeParen)) Fail(expected, FCursor.Peek());
    FCursor.Take();
  }

  // The legacy form's end: an optional ", alpha", then ")".
  void LegacyEnd(TCssColor& color) {
    FCursor.SkipWhitespace();
    if (FCursor.Peek().Is(TCssTokenType::comma)) {
      FCursor.Take();
      // The alpha may be a number or a percentage whichever of the two the channels used, but not
      // `none`.
      StoreAlpha(color, Component(kNumber | kPercent, "a number or percentage expected"));
      Close("\")\" expected");
    } else {
      Close("\",\" or \")\" expected");
    }
  }

  void LegacyComma() {
    FCursor.SkipWhitespace();
    if (!FCursor.Peek().Is(TCssTokenType::comma)) Fail("\",\" expected", FCursor.Peek());
    FCursor.Take();
  }

  // Tells the two forms apart after the first component. It leaves the comma in place, because
  // LegacyComma takes it.
  bool NextIsComma() {
    FCursor.SkipWhitespace();
    return FCursor.Peek().Is(TCssTokenType::comma);
  }

  // Reads three components by the rule, with no commas between them, and then the end.
  TCssColor Modern(const TFunctionRule& rule) {
    OpenArguments();
    // Opaque and with nothing missing to start with; Store and StoreAlpha change only what the
    // text gives.
    TCssColor color{rule.space, {0, 0, 0}, 1, 0};
    for (int i = 0; i < 3; ++i) {
      const unsigned kinds = rule.components[i].kinds;
      Store(color, i, Component(kinds, Expected(kinds)), rule.components[i]);
    }
    ModernEnd(color);
    return color;
  }

  // rgb() and rgba(): channels 0 to 255 (100% = 255), clamped; the legacy form all numbers or
  // all percentages, with commas and no `none`.
  TCssColor Rgb() {
    OpenArguments();
    constexpr TComponentRule kChannel{kNumber | kPercent | kNone, 255, 0, 255};
    TCssColor color{TColorSpace::srgb, {0, 0, 0}, 1, 0};
    // All kinds are allowed for the first channel, since the form isn't known until the token
    // after it has been seen.
    const TComponent first = Component(kNumber | kPercent | kNone, Expected(kNumber | kPercent));
    Store(color, 0, first, kChannel);
    // A leading `none` rules out the legacy form, so rgb(none, 0, 0) goes on as modern and fails
    // at its first comma.
    if (!first.isNone && NextIsComma()) {
      // The first channel fixes the kind of the other two: rgb(10%, 20, 30) fails at the 20.
      const unsigned kinds = first.isPercent ? kPercent : kNumber;
      for (int i = 1; i < 3; ++i) {
        LegacyComma();
        Store(color, i, Component(kinds, Expected(kinds)), kChannel);
      }
      LegacyEnd(color);
    } else {
      for (int i = 1; i < 3; ++i)
        Store(color, i, Component(kChannel.kinds, Expected(kNumber | kPercent)), kChannel);
      ModernEnd(color);
    }
    // The channels were clamped on the 0..255 scale, so this brings them into 0..1: 50% is 127.5
    // there and 0.5 here. A missing channel stays 0.
    for (double& c : color.components) c /= 255;
    return color;
  }

  // hsl() and hsla(): the legacy form takes percentages only, with commas and no `none`.
  TCssColor Hsl() {
    OpenArguments();
    TCssColor color{TColorSpace::hsl, {0, 0, 0}, 1, 0};
    // The hue reads the same way in both forms; the token after it decides which one this is.
    const TComponent hue = Component(kHue.kinds, Expected(kHue.kinds));
    Store(color, 0, hue, kHue);
    if (!hue.isNone && NextIsComma()) {
      for (int i = 1; i < 3; ++i) {
        LegacyComma();
        // The limits are those of the modern form; only the accepted kinds are narrower.
        Store(color, i, Component(kPercent, Expected(kPercent)), kHslRule.components[i]);
      }
      LegacyEnd(color);
    } else {
      for (int i = 1; i < 3; ++i) {
        const unsigned kinds = kHslRule.components[i].kinds;
        Store(color, i, Component(kinds, Expected(kinds)), kHslRule.components[i]);
      }
      ModernEnd(color);
    }
    return color;
  }

  // Reads color(): the name of a space, three components and an optional alpha after a slash. The
  // comma form doesn't exist here.
  TCssColor Predefined() {
    OpenArguments();
    const TCssToken name = FCursor.Peek();
    // Stays null both for an unknown name and for a token that is no identifier, so one check
    // below covers the two.
    const TPredefinedSpace* found = nullptr;
    if (name.Is(TCssTokenType::ident))
      for (const TPredefinedSpace& space : kPredefinedSpaces)
        if (NameIs(name, space.name)) found = &space;
    if (!found) Fail("a color space expected", name);
    FCursor.Take();
    TCssColor color{found->space, {0, 0, 0}, 1, 0};
    // Hex, named and rgb() colours have the same space, so this flag is what sets color(srgb ...)
    // apart from them.
    if (found->space == TColorSpace::srgb) color.legacy = false;
    for (int i = 0; i < 3; ++i)
      Store(color, i, Component(kPredefined.kinds, Expected(kNumber | kPercent)), kPredefined);
    ModernEnd(color);
    return color;
  }

  TCssTokenCursor& FCursor;
};

}  // namespace

// Expects a name already in lower case. The search gives the first entry not less than the name,
// which may be the end or a different one: "blu" lands on "blue", so the names are compared again.
std::optional<std::uint32_t> NamedColorRgb(std::string_view lowerName) {
  const auto found = std::ranges::lower_bound(kNamedColors, lowerName, {}, &TNamedColor::name);
  if (found == std::end(kNamedColors) || found->name != lowerName) return std::nullopt;
  return found->rgb;
}

// Only a function token counts, so a bare word such as `min` gives false.
bool IsComputedFunction(const TCssToken& token) {
  if (!token.Is(TCssTokenType::function)) return false;
  for (const std::string_view name : kRefusedFunctions)
    if (NameIs(token, name)) return true;
  return false;
}

// Stops after the colour, so the caller can go on reading from the same cursor.
TCssColor ReadCssColor(TCssTokenCursor& cursor) { return TColorReader(cursor).Read(); }

// Takes a text that holds one colour and nothing else but whitespace around it: "red blue" fails
// at the column of "blue".
TCssColor ReadCssColor(std::string_view text) {
  TCssTokenCursor cursor(text);
  const TCssColor color = ReadCssColor(cursor);
  cursor.SkipWhitespace();
  if (!cursor.Peek().Is(TCssTokenType::end))
    throw ECssSyntaxError(text, "the end of the text expected", cursor.Peek().column);
  return color;
}
