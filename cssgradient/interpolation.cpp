#include "cssgradient/interpolation.h"

#include <algorithm>
#include <cmath>

#include "cssgradient/colorspaces.h"

namespace {

// CSS Color 4's analogous components ("Interpolating with Missing Components").
enum class TComponentKind {
  none,
  red,
  green,
  blue,
  lightness,
  colorfulness,
  hue,
  opponentA,
  opponentB
};

std::array<TComponentKind, 3> ComponentKinds(TColorSpace space) {
  using K = TComponentKind;
  switch (space) {
    case TColorSpace::lab:
    case TColorSpace::oklab:
      return {K::lightness, K::opponentA, K::opponentB};
    case TColorSpace::lch:
    case TColorSpace::oklch:
      return {K::lightness, K::colorfulness, K::hue};
    case TColorSpace::hsl:
      return {K::hue, K::colorfulness, K::lightness};
    case TColorSpace::hwb:
      return {K::hue, K::none, K::none};
    default:  // the RGB spaces, and XYZ (x, y, z are reds, greens, blues)
      return {K::red, K::green, K::blue};
  }
}

double NormalizedHue(double hue) {
  const double h = std::fmod(hue, 360.0);
  return h < 0 ? h + 360 : h;
}

// CSS Color 4's "Hue Interpolation": 360 added to one hue so that the straight mix takes the arc.
// `shorter` leaves hues exactly 180 degrees apart as they are, so it runs from the first hue
// to the second in the direction of their plain difference.
void FixUpHues(double& a, double& b, THueMethod method) {
  a = NormalizedHue(a);
  b = NormalizedHue(b);
  const double d = b - a;
  switch (method) {
    case THueMethod::shorter:
      if (d > 180)
        a += 360;
      else if (d < -180)
        b += 360;
      break;
    case THueMethod::longer:
      if (d > 0 && d < 180)
        a += 360;
      else if (d > -180 && d <= 0)
        b += 360;
      break;
    case THueMethod::increasing:
      if (b < a) b += 360;
      break;
    case THueMethod::decreasing:
      if (a < b) a += 360;
      break;
  }
}

}  // namespace

// CSS Color 4 counts hex, named, rgb(), hsl() and hwb() colours as legacy; color(srgb ...) is not.
bool IsLegacySrgbColor(const TCssColor& color) {
  return (color.space == TColorSpace::srgb && color.legacy) || color.space == TColorSpace::hsl ||
         color.space == TColorSpace::hwb;
}

TInterpolationSpace ResolveInterpolationSpace(const TInterpolationMethod& method,
                                              std::span<const TColorStop> stops) {
  switch (method.kind) {
    case TInterpolationKind::css:
      return {method.space, method.hue};
    case TInterpolationKind::cssDefault: {
      const bool legacy = std::ranges::all_of(
          stops, [](const TColorStop& stop) { return IsLegacySrgbColor(stop.color); });
      return {legacy ? TColorSpace::srgb : TColorSpace::oklab, THueMethod::shorter};
    }
    case TInterpolationKind::hueloomGamma:
      break;
  }
  return {TColorSpace::srgb, THueMethod::shorter, true};
}

TCssColor ConvertCarryingForward(const TCssColor& color, TColorSpace to) {
  if (color.space == to) return color;
  TCssColor converted = ConvertColor(color, to);
  const auto fromKinds = ComponentKinds(color.space), toKinds = ComponentKinds(to);
  for (int i = 0; i < 3; ++i) {
    if (!color.IsMissing(i) || fromKinds[i] == TComponentKind::none) continue;
    for (int j = 0; j < 3; ++j)
      if (toKinds[j] == fromKinds[i]) converted.missing |= std::uint8_t(1 << j);
  }
  return converted;
}

TColorPair PrepareColorPair(const TCssColor& from, const TCssColor& to,
                            const TInterpolationSpace& space) {
  TColorPair pair;
  pair.space = space.space;
  pair.from = from.components;
  pair.to = to.components;
  // A missing component takes the other colour's; missing in both, it stays missing.
  for (int i = 0; i < 3; ++i) {
    const bool a = from.IsMissing(i), b = to.IsMissing(i);
    if (a && b) {
      pair.missing |= std::uint8_t(1 << i);
      pair.from[i] = pair.to[i] = 0;
    } else if (a) {
      pair.from[i] = pair.to[i];
    } else if (b) {
      pair.to[i] = pair.from[i];
    }
  }
  pair.fromAlpha = from.IsAlphaMissing() ? to.alpha : from.alpha;
  pair.toAlpha = to.IsAlphaMissing() ? from.alpha : to.alpha;
  if (from.IsAlphaMissing() && to.IsAlphaMissing()) {
    pair.missing |= kAlphaMissing;
    pair.fromAlpha = pair.toAlpha = 0;
  }
  const int hue = IsPolarSpace(space.space) ? HueComponent(space.space) : -1;
  if (hue >= 0) FixUpHues(pair.from[hue], pair.to[hue], space.hue);
  // Premultiplied after the missing alpha is filled in (a missing alpha premultiplies by the
  // other's); both missing, the components are left as they are.
  if (!(pair.missing & kAlphaMissing)) {
    for (int i = 0; i < 3; ++i) {
      if (i == hue) continue;
      pair.from[i] *= pair.fromAlpha;
      pair.to[i] *= pair.toAlpha;
    }
  }
  return pair;
}

TCssColor MixColorPair(const TColorPair& pair, double weight) {
  TCssColor mix{pair.space, {}, 1, pair.missing};
  const double alpha = pair.fromAlpha + (pair.toAlpha - pair.fromAlpha) * weight;
  const int hue = IsPolarSpace(pair.space) ? HueComponent(pair.space) : -1;
  const bool premultiplied = !(pair.missing & kAlphaMissing);
  for (int i = 0; i < 3; ++i) {
    double c = pair.from[i] + (pair.to[i] - pair.from[i]) * weight;
    if (premultiplied && i != hue) c = alpha != 0 ? c / alpha : 0;
    mix.components[i] = c;
  }
  mix.alpha = alpha;
  return mix;
}

namespace {

TRgbBytes SrgbBytes(const TCssColor& color) {
  const TCssColor srgb = ClipToGamut(color, TColorSpace::srgb);
  TRgbBytes bytes{};
  for (int i = 0; i < 3; ++i)
    bytes[i] = static_cast<std::uint8_t>(std::nearbyint(srgb.components[i] * 255));
  return bytes;
}

double AlphaOr(const TCssColor& color, const TCssColor& other) {
  if (!color.IsAlphaMissing()) return color.alpha;
  return other.IsAlphaMissing() ? 1 : other.alpha;
}

}  // namespace

TGammaPair PrepareGammaPair(const TCssColor& from, const TCssColor& to) {
  TGammaPair pair;
  pair.from = SrgbBytes(from);
  pair.to = SrgbBytes(to);
  pair.fromLevels = GammaExpandColor(pair.from);
  pair.toLevels = GammaExpandColor(pair.to);
  pair.fromAlpha = std::clamp(AlphaOr(from, to), 0.0, 1.0);
  pair.toAlpha = std::clamp(AlphaOr(to, from), 0.0, 1.0);
  return pair;
}

TDrawnColor DrawColor(const TCssColor& color, TGamutMapping gamut) {
  const double alpha = color.IsAlphaMissing() ? 0 : std::clamp(color.alpha, 0.0, 1.0);
  if (!(alpha > 0)) return {};
  const TCssColor srgb = gamut == TGamutMapping::clip ? ClipToGamut(color, TColorSpace::srgb)
                                                      : MapToGamut(color, TColorSpace::srgb);
  TDrawnColor drawn;
  for (int i = 0; i < 3; ++i) drawn.rgba[i] = std::clamp(srgb.components[i], 0.0, 1.0);
  drawn.rgba[3] = alpha;
  return drawn;
}
