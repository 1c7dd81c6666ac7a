#include "cssgradient/gradientramp.h"

#include <cmath>

namespace {

constexpr int kAverageSamples = 4096;

// CSS Images 4, repeating gradients: when the first and last stops share a place, "the average
// color of a gradient with the same number of color stops with the same colors, but with all of
// the color stops spread evenly between 0% and 100%". The average is taken over the drawn
// colours, premultiplied (a transparent stop adds no colour), at evenly spaced samples.
TDrawnColor AverageColor(const TGradientRamp& ramp) {
  const int stops = int(ramp.stops.stops.size());
  if (stops == 1) return DrawColor(ramp.stops.stops[0].color, ramp.gamut);
  std::array<double, 4> sum{};
  for (int i = 0; i < kAverageSamples; ++i) {
    const double t = (i + 0.5) / kAverageSamples * (stops - 1);
    const int pair = std::min(int(t), stops - 2);
    const TDrawnColor c = DrawColor(MixColorPair(ramp.pairs[pair], t - pair), ramp.gamut);
    for (int k = 0; k < 3; ++k) sum[k] += c.rgba[k] * c.rgba[3];
    sum[3] += c.rgba[3];
  }
  if (!(sum[3] > 0)) return {};
  TDrawnColor average;
  for (int k = 0; k < 3; ++k) average.rgba[k] = sum[k] / sum[3];
  average.rgba[3] = sum[3] / kAverageSamples;
  return average;
}

}  // namespace

TGradientRamp MakeGradientRamp(const TCssGradient& gradient, const TLineMeasure& measure,
                               TGamutMapping gamut) {
  TGradientRamp ramp;
  ramp.space = ResolveInterpolationSpace(gradient.interpolation, gradient.stops);
  ramp.gamut = gamut;
  ramp.stops = ResolveStops(gradient.stops, measure);
  for (TResolvedStop& stop : ramp.stops.stops)
    stop.color = ConvertCarryingForward(stop.color, ramp.space.space);
  const auto& stops = ramp.stops.stops;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i)
    ramp.pairs.push_back(PrepareColorPair(stops[i].color, stops[i + 1].color, ramp.space));
  ramp.repeating = gradient.repeating;
  ramp.repeat = RepeatOf(ramp.stops);
  if (ramp.repeating) ramp.averageColor = AverageColor(ramp);
  return ramp;
}

TDrawnColor PairColorAt(const TGradientRamp& ramp, int pair, double fraction) {
  const double weight = HintedWeight(fraction, ramp.stops.stops[pair].hintExponent);
  return DrawColor(MixColorPair(ramp.pairs[pair], weight), ramp.gamut);
}

TDrawnColor RampColorAt(const TGradientRamp& ramp, double t) {
  if (ramp.pairs.empty()) return DrawColor(ramp.stops.stops[0].color, ramp.gamut);
  if (ramp.repeating) {
    if (ramp.repeat.averageColor || !std::isfinite(t)) return ramp.averageColor;
    t = WrapIntoPeriod(ramp.repeat, t);
  }
  const TStopPlace place = LocateOnLine(ramp.stops, t);
  return DrawColor(MixColorPair(ramp.pairs[place.lower], place.weight), ramp.gamut);
}
