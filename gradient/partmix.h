// How a part of the bar mixes its two colours: the colour space the mix is made in and the easing
// that maps a line's place along the part to the share of the end colour it takes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gradient/types.h"

// The colour space a part's colours are mixed in. `gamma` is the engine's own ramp (linear light
// through the gamma tables); the others are interpolation as CSS Color 4 defines it, OKLCH's hue
// going the shorter or the longer way round.
enum class TMixSpace { gamma, srgb, srgbLinear, oklab, oklch, oklchLonger };
constexpr int kMixSpaceCount = 6;

// The CSS Easing Functions: the four named curves stand for their cubic-bezier() points.
enum class TEasingKind { linear, ease, easeIn, easeOut, easeInOut, cubicBezier, steps };
constexpr int kEasingKindCount = 7;

// Where steps() puts its jumps; `start` and `end` mean `jump-start` and `jump-end`.
enum class TStepPosition { jumpStart, jumpEnd, jumpNone, jumpBoth, start, end };
constexpr int kStepPositionCount = 6;

constexpr int kStepsMin = 1;
constexpr int kStepsMax = 60;

struct TEasing {
  TEasingKind kind = TEasingKind::linear;
  std::array<double, 4> curve{0, 0, 1, 1};  // x1, y1, x2, y2: cubicBezier only
  int steps = 1;                            // steps only
  TStepPosition position = TStepPosition::jumpEnd;

  bool operator==(const TEasing&) const = default;

  static TEasing CubicBezier(double x1, double y1, double x2, double y2);
  static TEasing Steps(int count, TStepPosition position = TStepPosition::jumpEnd);
};

// A part's mix; the default one is the bar as the engine has always drawn it.
struct TPartMix {
  TMixSpace space = TMixSpace::gamma;
  TEasing easing;

  bool operator==(const TPartMix&) const = default;
  bool IsDefault() const { return *this == TPartMix{}; }
};

// The texts presets and hueloom-render use: "gamma", "srgb", "srgb-linear", "oklab", "oklch",
// "oklch-longer"; "linear", "ease", ..., "cubic-bezier(0.42, 0, 1, 1)", "steps(4)",
// "steps(4, jump-none)".
std::string MixSpaceText(TMixSpace space);
std::optional<TMixSpace> ParseMixSpace(std::string_view text);
std::string EasingText(const TEasing& easing);
// Both read keywords in any case, as CSS does, with spaces and tabs around them. Any easing CSS
// writes that the bar can take: cubic-bezier() with x1 and x2 in [0, 1], steps() with 1 to 60
// steps (2 or more for jump-none). Spaces around the numbers and commas are allowed.
std::optional<TEasing> ParseEasing(std::string_view text);
// The accepted texts, for messages: "gamma, srgb, ...".
std::string MixSpaceChoices();
std::string EasingChoices();

// The cubic-bezier() points of an easing, the named curves included; linear gives (0, 0, 1, 1).
std::array<double, 4> BezierPoints(const TEasing& easing);

// The eased progress of line `line` of a part `length` lines long, at progress line / length,
// held within 0 to 1. steps() counts its bands from the integer line * steps div length, so no
// band edge moves by rounding.
double EasedProgress(const TEasing& easing, int line, int length);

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
