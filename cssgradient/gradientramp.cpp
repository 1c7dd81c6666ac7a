#include "cssgradient/gradientramp.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kAverageSamples = 4096;

TRampLevels GammaLevels(const TGammaPair& pair, std::int32_t position) {
  const TGammaRampColor color = GammaLevelsRampColor(pair.fromLevels, pair.toLevels, position);
  if (pair.fromAlpha == pair.toAlpha) return {color.exact, color.bytes, pair.fromAlpha};
  const double share = double(std::clamp(position, 0, kGammaRampEnd)) / kGammaRampEnd;
  return {color.exact, color.bytes, pair.fromAlpha + (pair.toAlpha - pair.fromAlpha) * share};
}

TDrawnColor Drawn(const TRampLevels& levels) {
  if (!(levels.alpha > 0)) return {};
  return {{levels.exact[0] / 255, levels.exact[1] / 255, levels.exact[2] / 255, levels.alpha}};
}

TRampLevels Levels(const TDrawnColor& drawn) {
  TRampLevels levels;
  for (int i = 0; i < 3; ++i) {
    levels.exact[i] = drawn.rgba[i] * 255;
    levels.bytes[i] = static_cast<std::uint8_t>(std::nearbyint(levels.exact[i]));
  }
  levels.alpha = drawn.rgba[3];
  return levels;
}

// The gamma ramp's position at a place between stop `pair` and the next.
std::int32_t GammaPosition(const TResolvedStop& stop, const TStopPlace& place) {
  if (!(place.span > 0)) return place.weight > 0 ? kGammaRampEnd : 0;
  if (stop.easing || stop.hintExponent != 1) return GammaRampPosition(place.weight);
  return GammaRampPositionAlong(place.distance, place.span);
}

// `weight` of stop `pair + 1`'s colour and the rest of stop `pair`'s, drawn.
TDrawnColor MixedColor(const TGradientRamp& ramp, int pair, double weight) {
  if (ramp.space.hueloomGamma)
    return Drawn(GammaLevels(ramp.gammaPairs[pair], GammaRampPosition(weight)));
  return DrawColor(MixColorPair(ramp.pairs[pair], weight), ramp.gamut);
}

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
    const TDrawnColor c = MixedColor(ramp, pair, t - pair);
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
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    ramp.pairs.push_back(PrepareColorPair(stops[i].color, stops[i + 1].color, ramp.space));
    if (ramp.space.hueloomGamma)
      ramp.gammaPairs.push_back(PrepareGammaPair(stops[i].color, stops[i + 1].color));
  }
  ramp.repeating = gradient.repeating;
  ramp.repeat = RepeatOf(ramp.stops);
  if (ramp.repeating) ramp.averageColor = AverageColor(ramp);
  return ramp;
}

TDrawnColor PairColorAt(const TGradientRamp& ramp, int pair, double fraction) {
  const TResolvedStop& stop = ramp.stops.stops[pair];
  if (ramp.space.hueloomGamma) {
    const double span = ramp.stops.positions[pair + 1] - stop.position;
    const TStopPlace place{pair, pair + 1, PairWeight(stop, fraction), fraction * span, span};
    return Drawn(GammaLevels(ramp.gammaPairs[pair], GammaPosition(stop, place)));
  }
  return DrawColor(MixColorPair(ramp.pairs[pair], PairWeight(stop, fraction)), ramp.gamut);
}

namespace {

// Whether the ramp has more than one colour at `t`, which a repeating ramp wraps into its period.
bool WrapOntoRamp(const TGradientRamp& ramp, double& t) {
  if (ramp.pairs.empty()) return false;
  if (ramp.repeating) {
    if (ramp.repeat.averageColor || !std::isfinite(t)) return false;
    t = WrapIntoPeriod(ramp.repeat, t);
  }
  return true;
}

// Where `t` lies among the stops; nothing when the ramp is one colour there.
std::optional<TStopPlace> PlaceOnRamp(const TGradientRamp& ramp, double t) {
  if (!WrapOntoRamp(ramp, t)) return std::nullopt;
  return LocateOnLine(ramp.stops, t);
}

TDrawnColor UniformColor(const TGradientRamp& ramp) {
  if (ramp.pairs.empty() && !ramp.space.hueloomGamma)
    return DrawColor(ramp.stops.stops[0].color, ramp.gamut);
  if (ramp.pairs.empty()) {
    const TCssColor& only = ramp.stops.stops[0].color;
    return Drawn(GammaLevels(PrepareGammaPair(only, only), 0));
  }
  return ramp.averageColor;
}

// Two opaque sRGB colours with nothing missing, clipped: the mix needs no premultiplying and no
// conversion, and is drawn as it is (the general way gives the very same doubles).
bool IsOpaqueSrgb(const TGradientRamp& ramp, const TColorPair& pair) {
  return pair.space == TColorSpace::srgb && ramp.gamut == TGamutMapping::clip &&
         pair.fromAlpha == 1 && pair.toAlpha == 1 && pair.missing == 0;
}

TRampLevels OpaqueSrgbLevels(const TColorPair& pair, double weight) {
  TRampLevels levels;
  for (int i = 0; i < 3; ++i) {
    const double c = pair.from[i] + (pair.to[i] - pair.from[i]) * weight;
    levels.exact[i] = std::clamp(c, 0.0, 1.0) * 255;
    levels.bytes[i] = static_cast<std::uint8_t>(std::nearbyint(levels.exact[i]));
  }
  return levels;
}

// The colour at a place between two stops, its weight found.
TRampLevels PlacedLevels(const TGradientRamp& ramp, const TStopPlace& place) {
  const TColorPair& pair = ramp.pairs[place.lower];
  if (!ramp.space.hueloomGamma && IsOpaqueSrgb(ramp, pair))
    return OpaqueSrgbLevels(pair, place.weight);
  if (!ramp.space.hueloomGamma)
    return Levels(DrawColor(MixColorPair(pair, place.weight), ramp.gamut));
  return GammaLevels(ramp.gammaPairs[place.lower],
                     GammaPosition(ramp.stops.stops[place.lower], place));
}

}  // namespace

TRampLevels RampLevelsAt(const TGradientRamp& ramp, double t) {
  const std::optional<TStopPlace> place = PlaceOnRamp(ramp, t);
  if (!place) return Levels(UniformColor(ramp));
  return PlacedLevels(ramp, *place);
}

TRampWalker::TRampWalker(const TGradientRamp& ramp) : FRamp(ramp) {
  const auto opaque = [&](std::size_t i) {
    if (!ramp.space.hueloomGamma) return IsOpaqueSrgb(ramp, ramp.pairs[i]);
    return ramp.gammaPairs[i].fromAlpha == 1 && ramp.gammaPairs[i].toAlpha == 1;
  };
  FPlain = !ramp.repeating && !ramp.pairs.empty();
  for (std::size_t i = 0; i < ramp.pairs.size(); ++i) FPlain = FPlain && opaque(i);
  for (std::size_t i = 0; i < ramp.pairs.size(); ++i) {
    const std::optional<TEasing>& easing = ramp.stops.stops[i].easing;
    FFollowers.push_back(easing ? std::optional(TEasingFollower(*easing)) : std::nullopt);
  }
}

// The pair of the place before is where the next place most often lies too.
TStopPlace TRampWalker::Locate(double t) {
  const std::vector<double>& p = FRamp.stops.positions;
  if (FLower + 1 < p.size() && p[FLower] <= t && t < p[FLower + 1])
    return {int(FLower), int(FLower) + 1, 0, t - p[FLower], p[FLower + 1] - p[FLower]};
  const TStopPlace place = LocateBetweenStops(FRamp.stops, t);
  if (place.span > 0) FLower = std::size_t(place.lower);
  return place;
}

std::optional<TStopPlace> TRampWalker::Place(double t) {
  if (!WrapOntoRamp(FRamp, t)) return std::nullopt;
  TStopPlace place = Locate(t);
  if (!(place.span > 0)) return place;
  std::optional<TEasingFollower>& follower = FFollowers[place.lower];
  place.weight = follower ? follower->At(place.distance, place.span)
                          : PairWeight(FRamp.stops.stops[place.lower], place.distance, place.span);
  return place;
}

TRampLevels TRampWalker::LevelsAtAnyPlace(double t) {
  const std::optional<TStopPlace> place = Place(t);
  if (!place) return Levels(UniformColor(FRamp));
  return PlacedLevels(FRamp, *place);
}

TRgbBytes TRampWalker::BytesAtAnyPlace(double t) {
  const std::optional<TStopPlace> place = Place(t);
  if (!place) return Levels(UniformColor(FRamp)).bytes;
  if (!FRamp.space.hueloomGamma) return PlacedLevels(FRamp, *place).bytes;
  const TGammaPair& pair = FRamp.gammaPairs[place->lower];
  return GammaLevelsRampBytes(pair.fromLevels, pair.toLevels,
                              GammaPosition(FRamp.stops.stops[place->lower], *place));
}

TDrawnColor RampColorAt(const TGradientRamp& ramp, double t) {
  const std::optional<TStopPlace> place = PlaceOnRamp(ramp, t);
  if (!place) return UniformColor(ramp);
  if (!ramp.space.hueloomGamma)
    return DrawColor(MixColorPair(ramp.pairs[place->lower], place->weight), ramp.gamut);
  return Drawn(GammaLevels(ramp.gammaPairs[place->lower],
                           GammaPosition(ramp.stops.stops[place->lower], *place)));
}
