// The exact colour of a gradient at any place along its line, in one box: its stops fixed up and
// converted into the interpolation space, each pair of neighbours ready to mix, the repeat, and
// the average colour CSS paints when a repeating gradient's period is zero. The renderer's tables
// and the tests' expectations are made of it.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "cssgradient/gradientgeometry.h"
#include "cssgradient/interpolation.h"
#include "cssgradient/stopresolve.h"

struct TGradientRamp {
  TInterpolationSpace space;
  TGamutMapping gamut = TGamutMapping::clip;
  // The stops' colours are in the interpolation space.
  TResolvedStops stops;
  std::vector<TColorPair> pairs;       // pair i mixes stop i with stop i + 1
  std::vector<TGammaPair> gammaPairs;  // the same, for Hueloom's gamma ramp only
  bool repeating = false;
  TRepeat repeat;
  // A repeating gradient whose period is zero, or whose places are infinitely far (a radial
  // gradient of zero height), is this one colour.
  TDrawnColor averageColor;
};

TGradientRamp MakeGradientRamp(const TCssGradient& gradient, const TLineMeasure& measure,
                               TGamutMapping gamut = TGamutMapping::clip);

// The drawn colour at place `t` (CSS Images' "Coloring the Gradient Line"): before the first stop
// the first colour, from the last on the last (unless it repeats); where stops share a place, the
// colour after the change.
TDrawnColor RampColorAt(const TGradientRamp& ramp, double t);
// The drawn colour at `fraction` (0 to 1) between stop `pair` and the next, the hint applied.
TDrawnColor PairColorAt(const TGradientRamp& ramp, int pair, double fraction);

// A colour finer than bytes: red, green and blue on the scale of bytes (0 to 255), exact, and the
// bytes an 8-bit image shows of them: each exact value rounded, but that the gamma ramp takes
// its compression table's (which gives level 1 byte 1). Alpha 0 to 1.
struct TRampLevels {
  std::array<double, 3> exact{};
  TRgbBytes bytes{};
  double alpha = 1;
};

// The colour at place `t`, as RampColorAt. Hueloom's gamma ramp takes its positions between two
// stops as the bar's scanner does (GammaRampPositionAlong of the distance past the first stop),
// or from the share a hint or an easing gives (GammaRampPosition). The bar's lines, a gradient
// down or across a part from its first line's place to one past its last, are TRampWalker's.
TRampLevels RampLevelsAt(const TGradientRamp& ramp, double t);

// The colours at places asked for in rising order (the lines of a part, one after the other):
// RampLevelsAt's, but that an easing between two stops follows the places (TEasingFollower), as
// the bar's lines always have. It reads the ramp, which must outlive it.
class TRampWalker {
 public:
  explicit TRampWalker(const TGradientRamp& ramp);

  TRampLevels LevelsAt(double t) {
    const TRampLevels* levels = FPlain ? PlainLevelsAt(t, true) : nullptr;
    return levels ? *levels : LevelsAtAnyPlace(t);
  }
  // The bytes alone, for a caller that draws 8-bit pixels: the gamma ramp reads them from its
  // tables without working out the exact values.
  TRgbBytes BytesAt(double t) {
    const TRampLevels* levels = FPlain ? PlainLevelsAt(t, false) : nullptr;
    return levels ? levels->bytes : BytesAtAnyPlace(t);
  }

 private:
  // The lines of a part, the bar's own case (the gamma ramp, or sRGB), worked out here so that a
  // caller's loop holds them: nothing when `t` is not between the stops of the place before.
  const TRampLevels* PlainLevelsAt(double t, bool exact) {
    const std::vector<double>& p = FRamp.stops.positions;
    if (!(p[FLower] <= t && t < p[FLower + 1])) return nullptr;
    const double distance = t - p[FLower], span = p[FLower + 1] - p[FLower];
    const TResolvedStop& stop = FRamp.stops.stops[FLower];
    std::optional<TEasingFollower>& follower = FFollowers[FLower];
    if (FRamp.space.hueloomGamma) {
      const std::int32_t position = follower ? GammaRampPosition(follower->At(distance, span))
                                    : stop.hintExponent != 1
                                        ? GammaRampPosition(PairWeight(stop, distance, span))
                                        : GammaRampPositionAlong(distance, span);
      const TGammaPair& pair = FRamp.gammaPairs[FLower];
      if (exact) {
        const TGammaRampColor color =
            GammaLevelsRampColor(pair.fromLevels, pair.toLevels, position);
        FLevels.exact = color.exact;
        FLevels.bytes = color.bytes;
      } else {
        FLevels.bytes = GammaLevelsRampBytes(pair.fromLevels, pair.toLevels, position);
      }
      return &FLevels;
    }
    const double weight =
        follower ? follower->At(distance, span) : PairWeight(stop, distance, span);
    const TColorPair& pair = FRamp.pairs[FLower];
    for (int i = 0; i < 3; ++i) {
      const double c = pair.from[i] + (pair.to[i] - pair.from[i]) * weight;
      FLevels.exact[i] = (c < 0 ? 0 : c > 1 ? 1 : c) * 255;
      FLevels.bytes[i] = static_cast<std::uint8_t>(std::nearbyint(FLevels.exact[i]));
    }
    return &FLevels;
  }
  TRampLevels LevelsAtAnyPlace(double t);
  TRgbBytes BytesAtAnyPlace(double t);
  std::optional<TStopPlace> Place(double t);
  TStopPlace Locate(double t);

  const TGradientRamp& FRamp;
  // The ramp does not repeat and its pairs are opaque: two sRGB colours (clipped) or two of the
  // gamma ramp's.
  bool FPlain = false;
  std::size_t FLower = 0;                                  // the lower stop of the place before
  std::vector<std::optional<TEasingFollower>> FFollowers;  // one a pair, where it eases
  TRampLevels FLevels;  // the last colour PlainLevelsAt worked out
};
