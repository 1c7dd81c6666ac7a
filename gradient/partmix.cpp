/*
 * Works out the colours of the lines of a bar's part by one of two routes. Gamma and sRGB mixes,
 * and any part with stops of its own, become a CSS gradient whose ramp is read at k + 0.5 for line
 * k. The other spaces of a plain part go through TSpaceMixer, which converts both ends once and
 * mixes them per line. Walkers and easers follow the lines, so these are taken in rising order
 * within a part or band.
 */
#include "gradient/partmix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <tuple>
#include <utility>

#include "cssgradient/gradientgeometry.h"
#include "cssgradient/gradientramp.h"
#include "cssgradient/gradientrender.h"
#include "cssgradient/renderbands.h"
#include "cssgradient/textutil.h"
#include "gradient/doublegradient.h"
#include "gradient/oklab.h"

namespace {

// ---- texts ----

constexpr std::string_view kSpaceTexts[kMixSpaceCount] = {"gamma", "srgb",  "srgb-linear",
                                                          "oklab", "oklch", "oklch-longer"};

std::string JoinTexts(const std::string_view* texts, int count) {
  std::string joined;
  for (int i = 0; i < count; ++i) joined.append(i ? ", " : "").append(texts[i]);
  return joined;
}

// ---- colour spaces ----

using TTriple = TColorTriple;

// TColor keeps red in its lowest byte, so 0x00FF0000 is pure blue and becomes {0, 0, 1}. The top
// byte is ignored.
TTriple EncodedRgb(TColor color) {
  return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0};
}

TTriple Mapped(TTriple v, double (*f)(double)) {
  for (double& c : v) c = f(c);
  return v;
}

// Tested on the bytes because a grey converted to OKLab can keep tiny a and b residues, from which
// atan2 would read an arbitrary hue.
bool IsGrey(TColor color) {
  return (color & 0xFF) == ((color >> 8) & 0xFF) && (color & 0xFF) == ((color >> 16) & 0xFF);
}

constexpr double kDegrees = 180 / std::numbers::pi;

// OKLCH hues of the two ends, one of them moved by a turn so that a straight mix of them runs the
// shorter or the longer way round. A grey has no hue and takes the other's first, so that the
// longer way from a grey to a colour is a whole turn, as CSS Color 4 has it.
std::pair<double, double> HueEnds(double h1, double h2, bool grey1, bool grey2, bool longer) {
  // After a grey takes the other hue the difference is 0: the shorter way holds the hue still, the
  // longer way reaches the last branch and turns a full 360.
  if (grey1) h1 = h2;
  if (grey2) h2 = h1;
  const double difference = h2 - h1;
  // The hues come from atan2, so they lie within -180 to 180. From -170 to 170 the difference is
  // 340; the start becomes 190 and the mix covers 20 degrees instead of 340.
  if (!longer) {
    if (difference > 180) h1 += 360;
    if (difference < -180) h2 += 360;
  } else if (difference > 0 && difference < 180) {
    // From 10 to 50 the start becomes 370 and the hue falls through 320 degrees; from 50 to 10 the
    // next branch raises the end to 370. Differences of 180 or more either way are already the
    // long way.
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
        // Mixing chroma and hue rather than a and b keeps opposite hues from meeting near grey.
        // The hue may lie beyond a full turn, which cos and sin accept as it is.
        const double l = FStart[0] + (FEnd[0] - FStart[0]) * share;
        const double c = FChromaStart + (FChromaEnd - FChromaStart) * share;
        const double h = (FHueStart + (FHueEnd - FHueStart) * share) / kDegrees;
        return Mapped(OklabToLinearSrgb({l, c * std::cos(h), c * std::sin(h)}), LinearToSrgb);
      }
      // Gamma lands here too and would be mixed as plain sRGB; PartLineColors and PartLineBytes
      // send it to the engine's ramp before a mixer is made.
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

  // FSpace has to stay declared before the two ends: members are initialised in this order, and
  // Converted reads FSpace while it fills them.
  TMixSpace FSpace;
  TTriple FStart, FEnd;  // in the space; OKLCH keeps OKLab here and its polar form below
  double FChromaStart = 0, FChromaEnd = 0, FHueStart = 0, FHueEnd = 0;
};

// ---- lines ----

TLineColor ExactColor(const TTriple& encoded) {
  TLineColor color{};
  std::uint8_t bytes[3];
  for (int c = 0; c < 3; ++c) {
    // OKLab mixes, or a share beyond 0 to 1, can leave sRGB; clamping first keeps the byte
    // conversion in range. In the default rounding mode a half goes to the even byte: 127.5 gives
    // 128.
    color.exact[c] = std::clamp(encoded[c], 0.0, 1.0) * 255;
    bytes[c] = static_cast<std::uint8_t>(std::nearbyint(color.exact[c]));
  }
  color.bytes = MakePixel(bytes[0], bytes[1], bytes[2]);
  return color;
}

// The colours of `length` lines, `colorOfLine(easer, k)` giving line k, worked out in order.
template <typename TColorOfLine>
std::vector<TLineColor> ComputeLines(const TEasing& easing, int length,
                                     const TColorOfLine& colorOfLine) {
  std::vector<TLineColor> lines(static_cast<std::size_t>(length));
  TLineEaser easer(easing, length);
  for (int k = 0; k < length; ++k) lines[k] = colorOfLine(easer, k);
  return lines;
}

TCssColor CssColor(TColor color) {
  const TTriple rgb = EncodedRgb(color);
  return {TColorSpace::srgb, rgb, 1, 0};
}

TInterpolationMethod Interpolation(TMixSpace space) {
  switch (space) {
    case TMixSpace::gamma:
      return {TInterpolationKind::hueloomGamma};
    case TMixSpace::srgb:
      return {TInterpolationKind::css, TColorSpace::srgb};
    case TMixSpace::srgbLinear:
      return {TInterpolationKind::css, TColorSpace::srgbLinear};
    case TMixSpace::oklab:
      return {TInterpolationKind::css, TColorSpace::oklab};
    case TMixSpace::oklch:
      return {TInterpolationKind::css, TColorSpace::oklch};
    case TMixSpace::oklchLonger:
      return {TInterpolationKind::css, TColorSpace::oklch, THueMethod::longer};
  }
  return {};
}

TGradientRamp PartRamp(TColor start, TColor end, const TPartMix& mix, int length) {
  // Only distances along the line count here: bdHorizontal runs the gradient to the bottom, so a
  // box 1 wide and `length` high gives a line of `length` pixels.
  const TCssGradient gradient = PartGradient(start, end, mix, length, bdHorizontal);
  return MakeGradientRamp(gradient, GradientGeometry(gradient, 1, length).measure);
}

TPixel PixelOf(const TRgbBytes& bytes) { return MakePixel(bytes[0], bytes[1], bytes[2]); }

// Line k of the part lies at the place k + 0.5 of PartGradient (its pixels' centres); the lines
// are walked in order, so that an easing's curve follows them.
std::vector<TLineColor> EngineLines(TColor start, TColor end, const TPartMix& mix, int length) {
  const TGradientRamp ramp = PartRamp(start, end, mix, length);
  TRampWalker walker(ramp);
  std::vector<TLineColor> lines(static_cast<std::size_t>(length));
  for (int k = 0; k < length; ++k) {
    const TRampLevels levels = walker.LevelsAt(k + 0.5);
    lines[k] = {levels.exact, PixelOf(levels.bytes)};
  }
  return lines;
}

// A midpoint is a percentage of the whole part, not of its segment: 25 in a part of 200 lines
// gives the place 50.5. Otherwise the hint is an easing without a position, the segment's own or
// else the mix's.
TColorHint LineHint(const TStopHint& hint, const TPartMix& mix, int length) {
  if (hint.kind == THintKind::midpoint)
    return TColorHint{TLinePosition::Px(0.5 + length * hint.midpoint / 100)};
  return TColorHint{{}, hint.kind == THintKind::easing ? hint.easing : mix.easing};
}

bool HasHint(const TStopHint& hint, const TPartMix& mix) {
  return hint.kind != THintKind::none || mix.easing.kind != TEasingKind::linear;
}

// A line's colour over white, as a page of its own shows a translucent one.
TLineColor OverWhite(const TRampLevels& levels) {
  // Opaque colours keep the engine's own bytes; ExactColor would round them again and could
  // differ.
  if (levels.alpha >= 1) return {levels.exact, PixelOf(levels.bytes)};
  const double alpha = levels.alpha > 0 ? levels.alpha : 0;
  TTriple encoded;
  // White is 1 in each channel, so it adds 1 - alpha. Black at alpha 0.25 gives 0.75, that is
  // 191.25 and byte 191.
  for (int c = 0; c < 3; ++c) encoded[c] = (levels.exact[c] / 255 * alpha + (1 - alpha));
  return ExactColor(encoded);
}

// Lines worked out a band at a time, each band walked in order. The bands are fixed, whatever
// the processor, so that a curve's solver (which follows the lines of its band) gives the same
// last bits on every machine.
constexpr int kLinesPerBand = 512;

// hardware_concurrency may return 0 when the count is unknown; the lower bound then still leaves
// one thread.
int LineThreads() {
  return std::clamp(int(std::thread::hardware_concurrency()), 1, kRenderThreadsMax);
}

std::vector<TLineColor> StopLineLines(TColor start, TColor end, const TPartStops& stops,
                                      const TPartMix& mix, int length) {
  const TCssGradient gradient = PartGradient(start, end, stops, mix, length, bdHorizontal);
  const TGradientRamp ramp =
      MakeGradientRamp(gradient, GradientGeometry(gradient, 1, length).measure);
  std::vector<TLineColor> lines(static_cast<std::size_t>(length));
  // Each band makes its own walker, since a walker keeps state from line to line. The ramp is only
  // read and the bands write separate elements of a vector sized beforehand, so no lock is needed.
  DrawInBands(length, kLinesPerBand, LineThreads(), {}, [&](int first, int last) {
    TRampWalker walker(ramp);
    for (int k = first; k < last; ++k) lines[k] = OverWhite(walker.LevelsAt(k + 0.5));
  });
  return lines;
}

}  // namespace

std::string MixSpaceText(TMixSpace space) {
  // The value indexes kSpaceTexts, and ParseMixSpace turns an index back into a value, so the
  // table has to keep the order of TMixSpace.
  return std::string(kSpaceTexts[static_cast<int>(space)]);
}

// CSS keywords and function names are ASCII letters whose case does not matter.
std::optional<TMixSpace> ParseMixSpace(std::string_view text) {
  const std::string lower = AsciiLowerCase(TrimmedBlanks(text));
  const auto* found = std::find(std::begin(kSpaceTexts), std::end(kSpaceTexts), lower);
  if (found == std::end(kSpaceTexts)) return std::nullopt;
  return static_cast<TMixSpace>(found - std::begin(kSpaceTexts));
}

std::string MixSpaceChoices() { return JoinTexts(kSpaceTexts, kMixSpaceCount); }

std::array<double, 3> MixInSpace(TMixSpace space, TColor start, TColor end, double share) {
  return TSpaceMixer(space, start, end).At(share);
}

TCssGradient PartGradient(TColor start, TColor end, const TPartMix& mix, int length,
                          int orientation) {
  TCssGradient gradient;
  if (orientation == bdVertical)
    gradient.direction.toX = THorizontalSide::right;
  else
    gradient.direction.toY = TVerticalSide::bottom;
  gradient.interpolation = Interpolation(mix.space);
  TColorStop first{CssColor(start), TLinePosition::Px(0.5), std::nullopt, std::nullopt};
  if (mix.easing.kind != TEasingKind::linear) first.hintAfter = TColorHint{{}, mix.easing};
  gradient.stops = {first,
                    {CssColor(end), TLinePosition::Px(length + 0.5), std::nullopt, std::nullopt}};
  return gradient;
}

TCssGradient PartGradient(TColor start, TColor end, const TPartStops& stops, const TPartMix& mix,
                          int length, int orientation) {
  if (stops.IsPlain()) return PartGradient(start, end, mix, length, orientation);
  TCssGradient gradient = PartGradient(start, end, mix, length, orientation);
  gradient.stops.clear();
  for (const TLineStop& stop : PartStopLine(start, end, stops)) {
    TColorStop placed{stop.color, TLinePosition::Px(0.5 + length * stop.position / 100),
                      std::nullopt, std::nullopt};
    if (HasHint(stop.hintAfter, mix)) placed.hintAfter = LineHint(stop.hintAfter, mix, length);
    gradient.stops.push_back(placed);
  }
  // When the mix has an easing, the loop gives the last stop a hint too, though no segment follows
  // it. back() needs PartStopLine to return at least one stop.
  gradient.stops.back().hintAfter.reset();
  return gradient;
}

bool EngineDrawsMix(TMixSpace space) {
  return space == TMixSpace::gamma || space == TMixSpace::srgb;
}

std::vector<TLineColor> PartLineColors(TColor start, TColor end, const TPartMix& mix, int length) {
  if (length <= 0) return {};
  if (EngineDrawsMix(mix.space)) return EngineLines(start, end, mix, length);
  const TSpaceMixer mixer(mix.space, start, end);
  return ComputeLines(mix.easing, length,
                      [&](TLineEaser& easer, int k) { return ExactColor(mixer.At(easer.At(k))); });
}

std::vector<TPixel> PartLineBytes(TColor start, TColor end, const TPartMix& mix, int length) {
  std::vector<TPixel> bytes;
  if (length <= 0) return bytes;
  bytes.reserve(static_cast<std::size_t>(length));
  if (!EngineDrawsMix(mix.space)) {
    for (const TLineColor& line : PartLineColors(start, end, mix, length))
      bytes.push_back(line.bytes);
    return bytes;
  }
  const TGradientRamp ramp = PartRamp(start, end, mix, length);
  TRampWalker walker(ramp);
  // The places have to match those of EngineLines, so that PartLineBytes and PartLineColors agree
  // on a line's bytes.
  for (int k = 0; k < length; ++k) bytes.push_back(PixelOf(walker.BytesAt(k + 0.5)));
  return bytes;
}

std::vector<TLineColor> PartLineColors(TColor start, TColor end, const TPartStops& stops,
                                       const TPartMix& mix, int length) {
  if (stops.IsPlain()) return PartLineColors(start, end, mix, length);
  if (length <= 0) return {};
  return StopLineLines(start, end, stops, mix, length);
}

std::vector<TPixel> PartLineBytes(TColor start, TColor end, const TPartStops& stops,
                                  const TPartMix& mix, int length) {
  if (stops.IsPlain()) return PartLineBytes(start, end, mix, length);
  std::vector<TPixel> bytes;
  // The exact colours are needed even for bytes alone, because translucent ones are laid over
  // white before rounding. A length of 0 or less yields no lines here.
  for (const TLineColor& line : PartLineColors(start, end, stops, mix, length))
    bytes.push_back(line.bytes);
  return bytes;
}
