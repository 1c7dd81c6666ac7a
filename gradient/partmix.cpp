#include "gradient/partmix.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "gradient/gamma.h"
#include "gradient/gradientfill.h"
#include "gradient/oklab.h"
#include "gradient/textutil.h"

namespace {

// ---- texts ----

constexpr std::string_view kSpaceTexts[kMixSpaceCount] = {"gamma", "srgb",  "srgb-linear",
                                                          "oklab", "oklch", "oklch-longer"};
constexpr std::string_view kKindTexts[kEasingKindCount] = {
    "linear", "ease", "ease-in", "ease-out", "ease-in-out", "cubic-bezier", "steps"};
constexpr std::string_view kPositionTexts[kStepPositionCount] = {
    "jump-start", "jump-end", "jump-none", "jump-both", "start", "end"};

// The cubic-bezier() points of the named curves, in TEasingKind's order from `ease`.
constexpr std::array<double, 4> kNamedCurves[4] = {
    {0.25, 0.1, 0.25, 1}, {0.42, 0, 1, 1}, {0, 0, 0.58, 1}, {0.42, 0, 0.58, 1}};

// The arguments of "name(a, b, ...)", trimmed; nothing when the text is not such a call.
std::optional<std::vector<std::string_view>> CallArguments(std::string_view text,
                                                           std::string_view name) {
  if (!text.starts_with(name) || !text.ends_with(')')) return std::nullopt;
  std::string_view inside = TrimmedBlanks(text.substr(name.size()));
  if (!inside.starts_with('(')) return std::nullopt;
  inside = inside.substr(1, inside.size() - 2);
  std::vector<std::string_view> arguments;
  for (std::size_t comma; (comma = inside.find(',')) != std::string_view::npos;) {
    arguments.push_back(TrimmedBlanks(inside.substr(0, comma)));
    inside.remove_prefix(comma + 1);
  }
  arguments.push_back(TrimmedBlanks(inside));
  return arguments;
}

std::optional<double> ParseNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
  if (points[0] < 0 || points[0] > 1 || points[2] < 0 || points[2] > 1) return std::nullopt;
  return TEasing::CubicBezier(points[0], points[1], points[2], points[3]);
}

std::optional<TEasing> ParseSteps(const std::vector<std::string_view>& arguments) {
  if (arguments.empty() || arguments.size() > 2) return std::nullopt;
  int count = 0;
  const std::string_view countText = arguments[0];
  const auto [end, error] =
      std::from_chars(countText.data(), countText.data() + countText.size(), count);
  if (error != std::errc() || end != countText.data() + countText.size()) return std::nullopt;
  TStepPosition position = TStepPosition::jumpEnd;
  if (arguments.size() == 2) {
    const auto* found =
        std::find(std::begin(kPositionTexts), std::end(kPositionTexts), arguments[1]);
    if (found == std::end(kPositionTexts)) return std::nullopt;
    position = static_cast<TStepPosition>(found - std::begin(kPositionTexts));
  }
  const int least = position == TStepPosition::jumpNone ? 2 : kStepsMin;
  if (count < least || count > kStepsMax) return std::nullopt;
  return TEasing::Steps(count, position);
}

std::string JoinTexts(const std::string_view* texts, int count) {
  std::string joined;
  for (int i = 0; i < count; ++i) joined.append(i ? ", " : "").append(texts[i]);
  return joined;
}

// ---- easing ----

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

// CSS Easing Functions' step algorithm for progress line / length (0 <= line < length).
double StepProgress(const TEasing& easing, int line, int length) {
  long long step = static_cast<long long>(line) * easing.steps / length;
  if (easing.position == TStepPosition::jumpStart || easing.position == TStepPosition::start ||
      easing.position == TStepPosition::jumpBoth)
    ++step;
  const int jumps = StepJumps(easing);
  return static_cast<double>(std::min<long long>(step, jumps)) / jumps;
}

// A coordinate of the cubic Bézier from (0, 0) to (1, 1) with inner control points p1 and p2.
double Bezier(double p1, double p2, double s) {
  const double r = 1 - s;
  return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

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
    if (std::fabs(slope) < 1e-9) break;
    s -= error / slope;
    if (s < 0 || s > 1) break;
  }
  double low = 0, high = 1;
  for (int i = 0; i < 60; ++i) {
    s = (low + high) / 2;
    (Bezier(p[0], p[2], s) < t ? low : high) = s;
  }
  return Bezier(p[1], p[3], guess = (low + high) / 2);
}

// The eased progress of the lines of a part in turn. Lines follow each other at equal steps of
// t, so the curve's parameter for a line is close to the one carried on from the two lines before,
// where Newton's method starts.
class TLineEaser {
 public:
  TLineEaser(const TEasing& easing, int length)
      : FEasing(easing), FPoints(BezierPoints(easing)), FLength(length) {}

  double At(int line) {
    if (FEasing.kind == TEasingKind::steps) return StepProgress(FEasing, line, FLength);
    const double t = static_cast<double>(line) / FLength;
    if (FEasing.kind == TEasingKind::linear) return t;
    double s = FSolved == 0 ? t : FSolved == 1 ? FLast : 2 * FLast - FBeforeLast;
    s = std::clamp(s, 0.0, 1.0);
    const double y = CurveProgress(FPoints, t, s);
    FBeforeLast = std::exchange(FLast, s);
    ++FSolved;
    return std::clamp(y, 0.0, 1.0);
  }

 private:
  TEasing FEasing;
  std::array<double, 4> FPoints;
  int FLength;
  int FSolved = 0;  // lines solved so far, whose last two parameters follow
  double FLast = 0, FBeforeLast = 0;
};

// ---- colour spaces ----

using TTriple = TColorTriple;

TTriple EncodedRgb(TColor color) {
  return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0};
}

TTriple Mapped(TTriple v, double (*f)(double)) {
  for (double& c : v) c = f(c);
  return v;
}

bool IsGrey(TColor color) {
  return (color & 0xFF) == ((color >> 8) & 0xFF) && (color & 0xFF) == ((color >> 16) & 0xFF);
}

constexpr double kDegrees = 180 / std::numbers::pi;

// OKLCH hues of the two ends, one of them moved by a turn so that a straight mix of them runs the
// shorter or the longer way round. A grey has no hue and takes the other's first, so that the
// longer way from a grey to a colour is a whole turn, as CSS Color 4 has it.
std::pair<double, double> HueEnds(double h1, double h2, bool grey1, bool grey2, bool longer) {
  if (grey1) h1 = h2;
  if (grey2) h2 = h1;
  const double difference = h2 - h1;
  if (!longer) {
    if (difference > 180) h1 += 360;
    if (difference < -180) h2 += 360;
  } else if (difference > 0 && difference < 180) {
    h1 += 360;
  } else if (difference > -180 && difference <= 0) {
    h2 += 360;
  }
  return {h1, h2};
}

TTriple Mix(const TTriple& a, const TTriple& b, double share) {
  return {a[0] + (b[0] - a[0]) * share, a[1] + (b[1] - a[1]) * share, a[2] + (b[2] - a[2]) * share};
}

// Both ends converted into the space once, for the many lines of a part.
class TSpaceMixer {
 public:
  TSpaceMixer(TMixSpace space, TColor start, TColor end)
      : FSpace(space), FStart(Converted(start)), FEnd(Converted(end)) {
    if (space == TMixSpace::oklch || space == TMixSpace::oklchLonger) {
      FChromaStart = std::hypot(FStart[1], FStart[2]);
      FChromaEnd = std::hypot(FEnd[1], FEnd[2]);
      std::tie(FHueStart, FHueEnd) = HueEnds(std::atan2(FStart[2], FStart[1]) * kDegrees,
                                             std::atan2(FEnd[2], FEnd[1]) * kDegrees, IsGrey(start),
                                             IsGrey(end), space == TMixSpace::oklchLonger);
    }
  }

  // The sRGB colour at `share` of the way, its channels not yet clipped.
  TTriple At(double share) const {
    switch (FSpace) {
      case TMixSpace::srgbLinear:
        return Mapped(Mix(FStart, FEnd, share), LinearToSrgb);
      case TMixSpace::oklab:
        return Mapped(OklabToLinearSrgb(Mix(FStart, FEnd, share)), LinearToSrgb);
      case TMixSpace::oklch:
      case TMixSpace::oklchLonger: {
        const double l = FStart[0] + (FEnd[0] - FStart[0]) * share;
        const double c = FChromaStart + (FChromaEnd - FChromaStart) * share;
        const double h = (FHueStart + (FHueEnd - FHueStart) * share) / kDegrees;
        return Mapped(OklabToLinearSrgb({l, c * std::cos(h), c * std::sin(h)}), LinearToSrgb);
      }
      default:
        return Mix(FStart, FEnd, share);
    }
  }

 private:
  TTriple Converted(TColor color) const {
    switch (FSpace) {
      case TMixSpace::srgbLinear:
        return Mapped(EncodedRgb(color), SrgbToLinear);
      case TMixSpace::oklab:
      case TMixSpace::oklch:
      case TMixSpace::oklchLonger:
        return LinearSrgbToOklab(Mapped(EncodedRgb(color), SrgbToLinear));
      default:
        return EncodedRgb(color);
    }
  }

  TMixSpace FSpace;
  TTriple FStart, FEnd;  // in the space; OKLCH keeps OKLab here and its polar form below
  double FChromaStart = 0, FChromaEnd = 0, FHueStart = 0, FHueEnd = 0;
};

// ---- lines ----

TLineColor ExactColor(const TTriple& encoded) {
  TLineColor color{};
  std::uint8_t bytes[3];
  for (int c = 0; c < 3; ++c) {
    color.exact[c] = std::clamp(encoded[c], 0.0, 1.0) * 255;
    bytes[c] = static_cast<std::uint8_t>(std::nearbyint(color.exact[c]));
  }
  color.bytes = MakePixel(bytes[0], bytes[1], bytes[2]);
  return color;
}

TLineColor GammaLine(const TSimpleGradientWithGammaCorrection& ramp, std::int32_t position) {
  const TWidePixel levels = ramp.LevelsAtPosition(position);
  const std::uint16_t wide[3] = {std::uint16_t(levels.r), std::uint16_t(levels.g),
                                 std::uint16_t(levels.b)};
  return {{GammaCompressExact(wide[0]), GammaCompressExact(wide[1]), GammaCompressExact(wide[2])},
          MakePixel(GammaCompress(wide[0]), GammaCompress(wide[1]), GammaCompress(wide[2]))};
}

// The colours of `length` lines, `colorOfLine(easer, k)` giving line k, worked out in order.
template <typename TColorOfLine>
std::vector<TLineColor> ComputeLines(const TEasing& easing, int length,
                                     const TColorOfLine& colorOfLine) {
  std::vector<TLineColor> lines(static_cast<std::size_t>(length));
  auto compute = [&](int first, int end) {
    TLineEaser easer(easing, length);
    for (int k = first; k < end; ++k) lines[k] = colorOfLine(easer, k);
  };
  compute(0, length);
  return lines;
}

std::vector<TLineColor> GammaLines(TColor start, TColor end, const TEasing& easing, int length) {
  const TSimpleGradientWithGammaCorrection ramp(ColorToPixel(start), ColorToPixel(end));
  // The engine's own positions when nothing eases them: a scanner along the part.
  const TGradientScanner scanner(ColorToPixel(start), ColorToPixel(end), gtLinear, {0, 0},
                                 {static_cast<float>(length), 0}, true);
  const bool eased = easing.kind != TEasingKind::linear;
  return ComputeLines(easing, length, [&](TLineEaser& easer, int k) {
    const std::int32_t position =
        eased ? static_cast<std::int32_t>(std::nearbyint(easer.At(k) * 65536))
              : scanner.PositionAtPoint(static_cast<float>(k), 0);
    return GammaLine(ramp, position);
  });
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

std::string MixSpaceText(TMixSpace space) {
  return std::string(kSpaceTexts[static_cast<int>(space)]);
}

// CSS keywords and function names are ASCII letters whose case does not matter.
std::optional<TMixSpace> ParseMixSpace(std::string_view text) {
  const std::string lower = AsciiLowerCase(TrimmedBlanks(text));
  const auto* found = std::find(std::begin(kSpaceTexts), std::end(kSpaceTexts), lower);
  if (found == std::end(kSpaceTexts)) return std::nullopt;
  return static_cast<TMixSpace>(found - std::begin(kSpaceTexts));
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
      if (easing.position != TStepPosition::jumpEnd)
        text.append(", ").append(kPositionTexts[static_cast<int>(easing.position)]);
      return text + ")";
    }
    default:
      return std::string(kKindTexts[static_cast<int>(easing.kind)]);
  }
}

std::optional<TEasing> ParseEasing(std::string_view original) {
  const std::string lower = AsciiLowerCase(TrimmedBlanks(original));
  const std::string_view text = lower;
  for (int kind = 0; kind < static_cast<int>(TEasingKind::cubicBezier); ++kind)
    if (text == kKindTexts[kind]) return TEasing{static_cast<TEasingKind>(kind)};
  if (const auto arguments = CallArguments(text, "cubic-bezier"))
    return ParseCubicBezier(*arguments);
  if (const auto arguments = CallArguments(text, "steps")) return ParseSteps(*arguments);
  return std::nullopt;
}

std::string MixSpaceChoices() { return JoinTexts(kSpaceTexts, kMixSpaceCount); }

std::string EasingChoices() {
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
      return {0, 0, 1, 1};
  }
}

double EasedProgress(const TEasing& easing, int line, int length) {
  return TLineEaser(easing, length).At(line);
}

std::array<double, 3> MixInSpace(TMixSpace space, TColor start, TColor end, double share) {
  return TSpaceMixer(space, start, end).At(share);
}

std::vector<TLineColor> PartLineColors(TColor start, TColor end, const TPartMix& mix, int length) {
  if (mix.space == TMixSpace::gamma) return GammaLines(start, end, mix.easing, length);
  const TSpaceMixer mixer(mix.space, start, end);
  return ComputeLines(mix.easing, length,
                      [&](TLineEaser& easer, int k) { return ExactColor(mixer.At(easer.At(k))); });
}
