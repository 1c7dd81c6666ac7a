// A colour as CSS Color 4 holds it: the space it was written in, its three components in that
// space's own units, any of them missing (`none`), and its alpha. Conversions, the reader and the
// writer work on this one value, so a colour keeps what its author wrote until it is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Every space a CSS colour can be written in or interpolated in. The components' units follow
// CSS: sRGB-like and XYZ spaces 0 to 1; hsl's saturation and lightness and hwb's whiteness and
// blackness 0 to 100; lab's and lch's L 0 to 100; oklab's and oklch's L 0 to 1; hues in degrees.
enum class TColorSpace {
  srgb,
  srgbLinear,
  displayP3,
  a98Rgb,
  prophotoRgb,
  rec2020,
  xyzD50,
  xyzD65,
  lab,
  lch,
  oklab,
  oklch,
  hsl,
  hwb,
};
constexpr int kColorSpaceCount = 14;

// The name CSS gives the space: "srgb", "srgb-linear", "display-p3", ..., "xyz-d65", "lab", ...
std::string_view ColorSpaceName(TColorSpace space);
// Whether the space is one of the RGB spaces, srgb to rec2020, whose components are red, green
// and blue.
constexpr bool IsRgbSpace(TColorSpace space) { return space <= TColorSpace::rec2020; }
// Whether the space's third component (hsl's and hwb's first) is a hue.
bool IsPolarSpace(TColorSpace space);
// The component that holds the hue in a polar space: 0 for hsl and hwb, 2 for lch and oklch.
int HueComponent(TColorSpace space);

// The bit of TCssColor::missing that marks the alpha as `none`; bit i marks component i.
constexpr std::uint8_t kAlphaMissing = 1 << 3;

struct TCssColor {
  TColorSpace space = TColorSpace::srgb;
  std::array<double, 3> components{0, 0, 0};
  double alpha = 1;
  std::uint8_t missing = 0;
  // Whether an sRGB colour was written in one of CSS's legacy forms (hex, a name, rgb(), rgba())
  // rather than as color(srgb ...): a gradient of legacy colours alone mixes in sRGB when no
  // space is named. Only sRGB colours can be either (hsl and hwb are always legacy, the other
  // spaces never), so only they read it. Colours built in code default to legacy: they are the
  // program's own sRGB colours, written as hex or rgb() (one outside sRGB, which rgb() cannot
  // hold, is written as color(srgb ...) and so reads back as no legacy colour).
  bool legacy = true;

  bool IsMissing(int component) const { return (missing >> component) & 1; }
  bool IsAlphaMissing() const { return missing & kAlphaMissing; }
  bool operator==(const TCssColor&) const = default;
};
