// Colours mixed as CSS Color 4 interpolates them ("Interpolation"): each colour converted into the
// interpolation space with its missing components carried forward, a missing component taking the
// other colour's value, alpha premultiplied (never the hue), the hue's arc chosen by the hue
// method, and the mix drawn in sRGB, out-of-gamut colours mapped as the caller chooses.
#pragma once

#include <array>
#include <span>
#include <stdexcept>

#include "cssgradient/csscolor.h"
#include "cssgradient/gamma.h"
#include "cssgradient/gradientmodel.h"

// A mix the CSS renderer does not draw. Every interpolation of the model is drawn now, Hueloom's
// gamma ramp too; code that still catches it finds nothing thrown.
class EUnsupportedInterpolation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a colour outside sRGB is drawn. `clip` clips each channel to 0..1, as Chromium, Firefox and
// WebKit all draw gradients today; `cssMap` is CSS Color 4's gamut mapping (MapToGamut), which
// its text asks of colours shown on a screen but no engine applies to gradients.
enum class TGamutMapping { clip, cssMap };

// The space and hue arc colours are mixed in.
struct TInterpolationSpace {
  TColorSpace space = TColorSpace::oklab;
  THueMethod hue = THueMethod::shorter;
  // Hueloom's gamma ramp (TGammaPair), outside CSS; `space` is srgb then, the stops' own space.
  bool hueloomGamma = false;
};

// Whether the colour counts as a legacy sRGB colour (hex, a name, rgb(), hsl(), hwb()), as the
// reader marks it; `color(srgb ...)` is none.
bool IsLegacySrgbColor(const TCssColor& color);

// The space a gradient's colours mix in. With no `in` written, CSS Images 4 mixes in oklab, and
// in srgb when every colour is a legacy sRGB colour; `in` names the space and the hue method.
// Hueloom's gamma ramp has its stops in srgb.
TInterpolationSpace ResolveInterpolationSpace(const TInterpolationMethod& method,
                                              std::span<const TColorStop> stops);

// The colour in `to`, as CSS Color 4 converts a colour for interpolation: a component missing
// before the conversion leaves its analogous component (reds, greens, blues, lightness,
// colourfulness, hue, opponent a, opponent b) missing after it, and a hue made powerless by the
// conversion is missing too (ConvertColor).
TCssColor ConvertCarryingForward(const TCssColor& color, TColorSpace to);

// Two colours of the interpolation space made ready to mix: each missing component filled with
// the other colour's, alpha premultiplied into every component but the hue, and the hues fixed
// up for the hue method so that a straight mix of them follows the chosen arc.
struct TColorPair {
  TColorSpace space = TColorSpace::oklab;
  std::array<double, 3> from{};
  std::array<double, 3> to{};
  double fromAlpha = 1;
  double toAlpha = 1;
  std::uint8_t missing = 0;  // what both colours lack: missing in every mix of them too
};

// `from` and `to` are already in `space.space` (ConvertCarryingForward).
TColorPair PrepareColorPair(const TCssColor& from, const TCssColor& to,
                            const TInterpolationSpace& space);
// `weight` of `to` and the rest of `from`, alpha divided out again, in the interpolation space.
TCssColor MixColorPair(const TColorPair& pair, double weight);

// Two stops of Hueloom's gamma ramp: their colours in sRGB, clipped and rounded to bytes, which
// GammaRampColor mixes through the gamma tables as the bar mixes its parts. Alpha, which the
// bar never has, is mixed straight at the ramp's share, not premultiplied.
struct TGammaPair {
  TRgbBytes from{};
  TRgbBytes to{};
  TRgbLevels fromLevels{};  // their levels, GammaExpandColor
  TRgbLevels toLevels{};
  double fromAlpha = 1;
  double toAlpha = 1;
};

// `from` and `to` in any space; a missing alpha counts as the other's.
TGammaPair PrepareGammaPair(const TCssColor& from, const TCssColor& to);

// A colour as drawn: sRGB, gamma-encoded, non-premultiplied, each of red, green, blue and alpha
// within 0..1. A fully transparent colour is drawn (0, 0, 0, 0).
struct TDrawnColor {
  std::array<double, 4> rgba{};

  bool operator==(const TDrawnColor&) const = default;
};

TDrawnColor DrawColor(const TCssColor& color, TGamutMapping gamut);
