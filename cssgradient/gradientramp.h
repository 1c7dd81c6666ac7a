// The exact colour of a gradient at any place along its line, in one box: its stops fixed up and
// converted into the interpolation space, each pair of neighbours ready to mix, the repeat, and
// the average colour CSS paints when a repeating gradient's period is zero. The renderer's tables
// and the tests' expectations are made of it.
#pragma once

#include <vector>

#include "cssgradient/gradientgeometry.h"
#include "cssgradient/interpolation.h"
#include "cssgradient/stopresolve.h"

struct TGradientRamp {
  TInterpolationSpace space;
  TGamutMapping gamut = TGamutMapping::clip;
  // The stops' colours are in the interpolation space.
  TResolvedStops stops;
  std::vector<TColorPair> pairs;  // pair i mixes stop i with stop i + 1
  bool repeating = false;
  TRepeat repeat;
  // A repeating gradient whose period is zero, or whose places are infinitely far (a radial
  // gradient of zero height), is this one colour.
  TDrawnColor averageColor;
};

// Throws EUnsupportedInterpolation for Hueloom's gamma ramp.
TGradientRamp MakeGradientRamp(const TCssGradient& gradient, const TLineMeasure& measure,
                               TGamutMapping gamut = TGamutMapping::clip);

// The drawn colour at place `t` (CSS Images' "Coloring the Gradient Line"): before the first stop
// the first colour, from the last on the last (unless it repeats); where stops share a place, the
// colour after the change.
TDrawnColor RampColorAt(const TGradientRamp& ramp, double t);
// The drawn colour at `fraction` (0 to 1) between stop `pair` and the next, the hint applied.
TDrawnColor PairColorAt(const TGradientRamp& ramp, int pair, double fraction);
