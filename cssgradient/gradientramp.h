// The exact colour of a gradient at any place along its line, in one box: its stops fixed up and
// converted into the interpolation space, each pair of neighbours ready to mix, the repeat, and
// the average colour CSS paints when a repeating gradient's period is zero. The renderer's tables
// and the tests' expectations are made of it.
#pragma once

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
// or from the share a hint or an easing gives (GammaRampPosition); the bar's lines, a gradient
// down or across a part from its first line's place to one past its last, are these colours.
TRampLevels RampLevelsAt(const TGradientRamp& ramp, double t);

// The colours at places asked for in rising order (the lines of a part, one after the other):
// RampLevelsAt's, but that an easing between two stops follows the places (TEasingFollower), as
// the bar's lines always have.
class TRampWalker {
 public:
  explicit TRampWalker(const TGradientRamp& ramp);

  TRampLevels LevelsAt(double t);
  // The bytes alone, for a caller that draws 8-bit pixels: the gamma ramp reads them from its
  // tables without working out the exact values.
  TRgbBytes BytesAt(double t);

 private:
  std::optional<TStopPlace> Place(double t);

  const TGradientRamp& FRamp;
  std::vector<std::optional<TEasingFollower>> FFollowers;  // one a pair, where it eases
};
