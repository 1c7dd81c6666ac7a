// Hueloom's easing between two colours, outside CSS: the easing functions of CSS Easing (the named
// curves, cubic-bezier() and steps()) mapping the progress from one colour to the next to the
// share of the next colour taken. It shapes a part of the bar and the colours between two stops
// of a gradient.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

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

// The texts presets, hueloom-render and gradient texts use: "linear", "ease", ...,
// "cubic-bezier(0.42, 0, 1, 1)", "steps(4)", "steps(4, jump-none)".
std::string EasingText(const TEasing& easing);
// Reads keywords in any case, as CSS does, with spaces and tabs around them. Any easing CSS
// writes that the bar can take: cubic-bezier() with x1 and x2 in [0, 1], steps() with 1 to 60
// steps (2 or more for jump-none). Spaces around the numbers and commas are allowed.
std::optional<TEasing> ParseEasing(std::string_view text);
// The accepted texts, for messages: "linear, ease, ..., steps(N) or ...".
std::string EasingChoices();

// The cubic-bezier() points of an easing, the named curves included; linear gives (0, 0, 1, 1).
std::array<double, 4> BezierPoints(const TEasing& easing);

// The share of the way taken at `progress` (0 to 1, held to it), held within 0 to 1: CSS
// Easing's output for that input. steps() takes its band from floor(progress * steps).
double EasedShare(const TEasing& easing, double progress);
// The share at `distance` of the way along `span` (span > 0): EasedShare of distance / span, but
// that steps() takes its band from floor(distance * steps / span), so a band whose edge falls
// exactly on a place (an integer distance of a part's lines) starts there, whatever the
// rounding of the quotient.
double EasedShare(const TEasing& easing, double distance, double span);

// The eased progress of line `line` of a part `length` lines long, at progress line / length
// (0 <= line <= length), held within 0 to 1: EasedShare of it, but that steps() counts its bands
// from the integer line * steps div length, so no band edge moves by rounding.
double EasedProgress(const TEasing& easing, int line, int length);

// EasedShare along a span at places asked for in rising order: a curve's solver starts from the
// parameters of the two places before, which lie close when the places follow at equal steps,
// so the values may differ from EasedShare's in their last bits (by up to 1e-4 where x's slope
// vanishes, cubic-bezier(1, 0, 0, 1) at 0.5, whose x within 1e-12 leaves the parameter loose).
class TEasingFollower {
 public:
  explicit TEasingFollower(const TEasing& easing);

  double At(double distance, double span);

 private:
  TEasing FEasing;
  std::array<double, 4> FPoints;
  int FSolved = 0;  // places solved so far, whose last two parameters follow
  double FLast = 0, FBeforeLast = 0;
};

// The eased progress of the lines of a part, asked for in turn from line 0: EasedProgress of
// each, but that a curve's solver follows the lines (TEasingFollower), so the values may differ
// from EasedProgress's in their last bits.
class TLineEaser {
 public:
  TLineEaser(const TEasing& easing, int length);

  double At(int line);

 private:
  TEasing FEasing;
  int FLength;
  TEasingFollower FFollower;
};
