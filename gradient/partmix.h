// How a part of the bar mixes its two colours: the colour space the mix is made in and the easing
// that maps a line's place along the part to the share of the end colour it takes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cssgradient/easing.h"
#include "cssgradient/gradientmodel.h"
#include "gradient/partstops.h"
#include "gradient/types.h"

// The colour space a part's colours are mixed in. `gamma` is the engine's own ramp (linear light
// through the gamma tables); the others are interpolation as CSS Color 4 defines it, OKLCH's hue
// going the shorter or the longer way round.
enum class TMixSpace { gamma, srgb, srgbLinear, oklab, oklch, oklchLonger };
constexpr int kMixSpaceCount = 6;

// A part's mix; the default one is the bar as the engine has always drawn it.
struct TPartMix {
  TMixSpace space = TMixSpace::gamma;
  TEasing easing;

  bool operator==(const TPartMix&) const = default;
  bool IsDefault() const { return *this == TPartMix{}; }
};

// The texts presets and hueloom-render use: "gamma", "srgb", "srgb-linear", "oklab", "oklch",
// "oklch-longer". Read in any case, as CSS keywords are, with spaces and tabs around them.
std::string MixSpaceText(TMixSpace space);
std::optional<TMixSpace> ParseMixSpace(std::string_view text);
// The accepted texts, for messages: "gamma, srgb, ...".
std::string MixSpaceChoices();

// The colour of a line: its exact red, green and blue (0 to 255) and the bytes an image shows.
struct TLineColor {
  std::array<double, 3> exact;
  TPixel bytes;
};

// Both colours converted into `space` (not `gamma`), mixed at `share` of the way from `start` to
// `end`, converted back to sRGB and clipped to it.
std::array<double, 3> MixInSpace(TMixSpace space, TColor start, TColor end, double share);

// A part `length` lines long (at least 1) as a CSS gradient: linear, to bottom for a part whose
// colour runs down (bdHorizontal) and to right for one whose colour runs across, `start` at the
// pixel centre of its first line and `end` one line past its last, so that line k's pixels lie k
// past the first stop; the mix's space as its interpolation (the gamma ramp as Hueloom's), its
// easing as the hint between the two stops (a linear one as none).
TCssGradient PartGradient(TColor start, TColor end, const TPartMix& mix, int length,
                          int orientation);

// A part whose line has the stops `stops` between `start` and `end`: each stop at the place
// 0.5 + length * position / 100, so that a plain line is the gradient above; a midpoint as a
// transition hint, an easing as the hint of that name, and the mix's easing between two stops
// with no hint of their own.
TCssGradient PartGradient(TColor start, TColor end, const TPartStops& stops, const TPartMix& mix,
                          int length, int orientation);

// Whether the CSS gradient engine mixes the space with the bar's own arithmetic, so that it
// draws the part's lines: the gamma ramp and sRGB. The others convert the colours by OKLab's own
// matrices and the fast sRGB curve, which the engine's CSS Color 4 conversions through XYZ
// match only within 1e-7, enough to move a 16-bit sample or a dithered count.
bool EngineDrawsMix(TMixSpace space);

// The colours of the lines of a part `length` lines long, from `start` to `end` as `mix` mixes
// them: the engine's colours at the lines' places along PartGradient where it draws the mix,
// MixInSpace's otherwise. With the default mix they are FillGradientRect's bytes.
std::vector<TLineColor> PartLineColors(TColor start, TColor end, const TPartMix& mix, int length);
// Their bytes alone, which the engine gives without the exact values where it draws the mix.
std::vector<TPixel> PartLineBytes(TColor start, TColor end, const TPartMix& mix, int length);

// The same for a part with its line of stops: a plain line as above, any other drawn by the
// engine in every space, its translucent colours over white.
std::vector<TLineColor> PartLineColors(TColor start, TColor end, const TPartStops& stops,
                                       const TPartMix& mix, int length);
std::vector<TPixel> PartLineBytes(TColor start, TColor end, const TPartStops& stops,
                                  const TPartMix& mix, int length);
