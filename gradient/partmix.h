// How a part of the bar mixes its two colours: the colour space the mix is made in and the easing
// that maps a line's place along the part to the share of the end colour it takes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cssgradient/easing.h"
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

// The colours of the lines of a part `length` lines long, from `start` to `end` as `mix` mixes
// them. With the default mix they are the engine's: FillGradientRect's bytes.
std::vector<TLineColor> PartLineColors(TColor start, TColor end, const TPartMix& mix, int length);
