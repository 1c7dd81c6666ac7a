/*
 * Reads, writes and evaluates CSS easing functions. ParseEasing turns a text into a TEasing and
 * EasingText turns it back, both using the same name tables. Evaluation splits by kind: steps()
 * finds the band the progress lies in and divides jumps, linear returns the progress, and the
 * curves solve x for the curve's parameter and take y there. TEasingFollower carries the
 * parameters of its last two places from call to call to start the solver close to the answer, and
 * TLineEaser puts it to work for whole lines of a fixed length.
 */
#include "cssgradient/easing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "cssgradient/textutil.h"

namespace {

// ---- texts ----

constexpr std::string_view kKindTexts[kEasingKindCount] = {
    "linear", "ease", "ease-in", "ease-out", "ease-in-out", "cubic-bezier", "steps"};
// Indexed by TStepPosition in EasingText, and ParseSteps casts a found index back to it, so the
// order must be the enum's.
constexpr std::string_view kPositionTexts[kStepPositionCount] = {
    "jump-start", "jump-end", "jump-none", "jump-both", "start", "end"};

// The cubic-bezier() points of the named curves, in TEasingKind's order from `ease`.
constexpr std::array<double, 4> kNamedCurves[4] = {
    {0.25, 0.1, 0.25, 1}, {0.42, 0, 1, 1}, {0, 0, 0.58, 1}, {0.42, 0, 0.58, 1}};

// The arguments of "name(a, b, ...)", trimmed; nothing when the text is not such a call.
std::optional<std::vector<std::string_view>> CallArguments(std::string_view text,
                                                           std::string_view name) {
  // Blanks between the name and the parenthesis are accepted, so "steps (4)" is a call too. The
  // returned views point into `text`, which must outlive them.
  if (!text.starts_with(name) || !text.ends_with(')')) return std::nullopt;
  std::string_view inside = TrimmedBlanks(text.substr(name.size()));
  if (!inside.starts_with('(')) return std::nullopt;
  // The text ends with ")" and this part starts with "(", so it has at least two characters and
  // the subtraction can't wrap.
  inside = inside.substr(1, inside.size() - 2);
  std::vector<std::string_view> arguments;
  for (std::size_t comma; (comma = inside.find(',')) != std::string_view::npos;) {
    arguments.push_back(TrimmedBlanks(inside.substr(0, comma)));
    inside.remove_prefix(comma + 1);
  }
  // What follows the last comma is added even when empty: "steps()" gives one empty argument and
  // "steps(4,)" gives "4" and an empty one. The number parsing then refuses the empty ones, as the
  // position lookup does.
  arguments.push_back(TrimmedBlanks(inside));
  return arguments;
}

std::optional<double> ParseNumber(std::string_view text) {
  // from_chars takes no leading plus sign, so it is dropped first.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "0.5x" is refused. The finite check is needed because
  // from_chars also reads "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<TEasing> ParseCubicBezier(const std::vector<std::string_view>& arguments) {
  if (arguments.size() != 4) return std::nullopt;
  std::array<double, 4> points{};
  for (int i = 0; i < 4; ++i) {
    const auto number = ParseNumber(arguments[i]);
    if (!number) return std::nullopt;
    points[i] = *number;
  }
  // Only the x coordinates are limited, as the solver needs x to rise along the curve. The y
  // coordinates may lie outside 0 to 1; EasedShare and TEasingFollower clamp the result.
  if (points[0] < 0 || points[0] > 1 || points[2] < 0 || points[2] > 1) return std::nullopt;
  return TEasing::CubicBezier(points[0], points[1], points[2], points[3]);
}

std::optional<TEasing> ParseSteps(const std::vector<std::string_view>& arguments) {
  if (arguments.empty() || arguments.size() > 2) return std::nullopt;
  int count = 0;
  const std::string_view countText = arguments[0];
  const auto [end, error] =
      std::from_chars(countText.data(), countText.data() + countText.size(), count);
  // Parsing stops at the first character that is no part of an integer, so "2.5" leaves ".5" over
  // and is refused; a count too large for an int comes back as an error.
  if (error != std::errc() || end != countText.data() + countText.size()) return std::nullopt;
  TStepPosition position = TStepPosition::jumpEnd;
  if (arguments.size() == 2) {
    const auto* found =
        std::find(std::begin(kPositionTexts), std::end(kPositionTexts), arguments[1]);
    if (found == std::end(kPositionTexts)) return std::nullopt;
    position = static_cast<TStepPosition>(found - std::begin(kPositionTexts));
  }
  // One step with jump-none would make StepJumps 0, and StepShare divides by it.
  const int least = position == TStepPosition::jumpNone ? 2 : kStepsMin;
  if (count < least || count > kStepsMax) return std::nullopt;
  return TEasing::Steps(count, position);
}

std::string JoinTexts(const std::string_view* texts, int count) {
  std::string joined;
  for (int i = 0; i < count; ++i) joined.append(i ? ", " : "").append(texts[i]);
  return joined;
}

// ---- steps ----

// The number of jumps of steps(): the output takes the values 0, 1 / jumps, ..., 1.
int StepJumps(const TEasing& easing) {
  switch (easing.position) {
    case TStepPosition::jumpNone:
      return easing.steps - 1;
    case TStepPosition::jumpBoth:
      return easing.steps + 1;
    default:
      return easing.steps;
  }
}

bool JumpsAtStart(TStepPosition position) {
  return position == TStepPosition::jumpStart || position == TStepPosition::start ||
         position == TStepPosition::jumpBoth;
}

// CSS Easing Functions' step algorithm from the band `step` the progress lies in (0 to steps).
double StepShare(const TEasing& easing, long long step) {
  if (JumpsAtStart(easing.position)) ++step;
  const int jumps = StepJumps(easing);
  // The cap matters at full progress, where the band equals the step count. steps(4, jump-start)
  // then has step 5 of 4 jumps and jump-none step 4 of 3; both must give 1.
  return static_cast<double>(std::min<long long>(step, jumps)) / jumps;
}

// The step algorithm for progress line / length (0 <= line <= length), its band counted in
// integers.
double StepProgress(const TEasing& easing, int line, int length) {
  return StepShare(easing, static_cast<long long>(line) * easing.steps / length);
}

// ---- cubic-bezier() ----

// A coordinate of the cubic Bézier from (0, 0) to (1, 1) with inner control points p1 and p2.
double Bezier(double p1, double p2, double s) {
  // The end point at 0 adds nothing and the one at 1 leaves s cubed. For `ease` at s = 0.5, x is
  // 0.375 * (0.25 + 0.25) + 0.125 = 0.3125 and y is 0.375 * (0.1 + 1) + 0.125 = 0.5375.
  const double r = 1 - s;
  return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

// The derivative of Bezier by s, which Newton's method divides by.
double BezierSlope(double p1, double p2, double s) {
  const double r = 1 - s;
  return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

// y at x = t: with x1 and x2 in [0, 1], x rises with the curve's parameter s, so one s gives t.
// Newton's method from a nearby s (`guess`, updated to the solution) converges in a few steps
// for most curves; bisection, which always does, takes over when it strays.
double CurveProgress(const std::array<double, 4>& p, double t, double& guess) {
  double s = guess;
  for (int i = 0; i < 8; ++i) {
    const double error = Bezier(p[0], p[2], s) - t;
    if (std::fabs(error) < 1e-12) return Bezier(p[1], p[3], guess = s);
    const double slope = BezierSlope(p[0], p[2], s);
    // A nearly flat x would throw the next s far away or divide by zero.
    if (std::fabs(slope) < 1e-9) break;
    s -= error / slope;
    if (s < 0 || s > 1) break;
  }
  // Bisection starts afresh from the whole range, whatever Newton's method reached, including when
  // its 8 rounds run out. After 60 halvings the bracket is 2^-60 wide, about 1e-18.
  double low = 0, high = 1;
  for (int i = 0; i < 60; ++i) {
    s = (low + high) / 2;
    (Bezier(p[0], p[2], s) < t ? low : high) = s;
  }
  return Bezier(p[1], p[3], guess = (low + high) / 2);
}

}  // namespace

TEasing TEasing::CubicBezier(double x1, double y1, double x2, double y2) {
  TEasing easing;
  easing.kind = TEasingKind::cubicBezier;
  easing.curve = {x1, y1, x2, y2};
  return easing;
}

TEasing TEasing::Steps(int count, TStepPosition position) {
  TEasing easing;
  easing.kind = TEasingKind::steps;
  easing.steps = count;
  easing.position = position;
  return easing;
}

std::string EasingText(const TEasing& easing) {
  switch (easing.kind) {
    case TEasingKind::cubicBezier: {
      // A point read as -0 is written "0", as every other zero is.
      std::string text = "cubic-bezier(";
      for (int i = 0; i < 4; ++i)
        text.append(i ? ", " : "").append(ShortestText(easing.curve[i] + 0.0));
      return text + ")";
    }
    case TEasingKind::steps: {
      std::string text = "steps(" + std::to_string(easing.steps);
      // jump-end is left out because ParseSteps assumes it when no position is given. `end` is a
      // value of its own and is written, as in "steps(4, end)".
      if (easing.position != TStepPosition::jumpEnd)
        text.append(", ").append(kPositionTexts[static_cast<int>(easing.position)]);
      return text + ")";
    }
    default:
      return std::string(kKindTexts[static_cast<int>(easing.kind)]);
  }
}

std::optional<TEasing> ParseEasing(std::string_view original) {
  // The lower-case copy must live to the end of the function, as `text` and the arguments cut from
  // it are views into it.
  const std::string lower = AsciiLowerCase(TrimmedBlanks(original));
  const std::string_view text = lower;
  // Casting the index to a kind relies on the plain names coming before cubicBezier in
  // TEasingKind.
  for (int kind = 0; kind < static_cast<int>(TEasingKind::cubicBezier); ++kind)
    if (text == kKindTexts[kind]) return TEasing{static_cast<TEasingKind>(kind)};
  if (const auto arguments = CallArguments(text, "cubic-bezier"))
    return ParseCubicBezier(*arguments);
  if (const auto arguments = CallArguments(text, "steps")) return ParseSteps(*arguments);
  return std::nullopt;
}

std::string EasingChoices() {
  // The limits are spelled out by hand in this message, so a change to kStepsMin or kStepsMax must
  // be made here too.
  return JoinTexts(kKindTexts, static_cast<int>(TEasingKind::cubicBezier)) +
         ", cubic-bezier(x1, y1, x2, y2) with x1 and x2 from 0 to 1, steps(N) or steps(N, "
         "position) with N from 1 to 60 and position one of " +
         JoinTexts(kPositionTexts, kStepPositionCount) + " (jump-none needs 2 or more steps)";
}

std::array<double, 4> BezierPoints(const TEasing& easing) {
  switch (easing.kind) {
    case TEasingKind::cubicBezier:
      return easing.curve;
    case TEasingKind::ease:
    case TEasingKind::easeIn:
    case TEasingKind::easeOut:
    case TEasingKind::easeInOut:
      return kNamedCurves[static_cast<int>(easing.kind) - static_cast<int>(TEasingKind::ease)];
    default:
      // With these points x and y are the same function of s, so the curve is the straight line.
      // TEasingFollower asks for points whatever the kind, so linear and steps need an answer as
      // well.
      return {0, 0, 1, 1};
  }
}

double EasedShare(const TEasing& easing, double progress) {
  const double t = std::clamp(progress, 0.0, 1.0);
  switch (easing.kind) {
    case TEasingKind::linear:
      return t;
    case TEasingKind::steps:
      return StepShare(easing, static_cast<long long>(std::floor(t * easing.steps)));
    default: {
      double s = t;
      return std::clamp(CurveProgress(BezierPoints(easing), t, s), 0.0, 1.0);
    }
  }
}

double EasedShare(const TEasing& easing, double distance, double span) {
  const double t = std::clamp(distance / span, 0.0, 1.0);
  if (easing.kind != TEasingKind::steps) return EasedShare(easing, t);
  // Multiplying before dividing keeps exact band edges: distance 29 of 50 with 50 steps gives 1450
  // / 50 = 29, while 29 / 50 * 50 comes out just below 29 and would floor to 28. The ends are
  // taken from t, so distances outside the span stay within the bands.
  const double band = t <= 0   ? 0
                      : t >= 1 ? easing.steps
                               : std::floor(distance * easing.steps / span);
  return StepShare(easing, static_cast<long long>(band));
}

double EasedProgress(const TEasing& easing, int line, int length) {
  // A new easer carries nothing over, so for a run of lines it is cheaper to keep one TLineEaser.
  return TLineEaser(easing, length).At(line);
}

TEasingFollower::TEasingFollower(const TEasing& easing)
    : FEasing(easing), FPoints(BezierPoints(easing)) {}

// Places follow each other at equal steps, so the curve's parameter for a place is close to the
// one carried on from the two places before, where Newton's method starts.
double TEasingFollower::At(double distance, double span) {
  if (FEasing.kind == TEasingKind::steps || FEasing.kind == TEasingKind::linear)
    return EasedShare(FEasing, distance, span);
  const double t = std::clamp(distance / span, 0.0, 1.0);
  // The first place starts from t, the second from the last solution, later ones from the straight
  // line through the last two: after 0.30 and 0.34 the guess is 0.38. A poor guess, as after a
  // jump in distance, costs time but not correctness, since bisection takes over.
  double s = FSolved == 0 ? t : FSolved == 1 ? FLast : 2 * FLast - FBeforeLast;
  s = std::clamp(s, 0.0, 1.0);
  const double y = CurveProgress(FPoints, t, s);
  // CurveProgress has replaced s by the solution, so it is the solution that is carried on, not
  // the guess.
  FBeforeLast = std::exchange(FLast, s);
  ++FSolved;
  return std::clamp(y, 0.0, 1.0);
}

TLineEaser::TLineEaser(const TEasing& easing, int length)
    : FEasing(easing), FLength(length), FFollower(easing) {}

double TLineEaser::At(int line) {
  // Steps go through integers, so a line exactly on a band's edge falls in the right band without
  // rounding.
  if (FEasing.kind == TEasingKind::steps) return StepProgress(FEasing, line, FLength);
  return FFollower.At(line, FLength);
}
