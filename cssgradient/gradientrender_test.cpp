/*
 * Checks the renderer's pixels and the colour ramp beneath it against colours worked out
 * separately. For most rendering tests TReference resolves a gradient's stops once, brings them
 * into the mixing space, then answers for one pixel at a time through ReferenceMix, with no table
 * in between. CompareWithReference renders a TCase at both depths and counts how far each pixel
 * strays, for the fixed list in Cases and for random gradients. It borrows geometry, stop placing,
 * colour conversion and gamut steps from the library, so what it tests is mixing, hints, hue paths
 * and the tables. The later tests hold the gamma ramp and the easings to the functions that colour
 * the bar's lines, mostly by exact equality.
 */
#include "cssgradient/gradientrender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cssgradient/colorreader.h"
#include "cssgradient/colorspaces.h"
#include "cssgradient/easing.h"
#include "cssgradient/gamma.h"
#include "cssgradient/stopresolve.h"

namespace {

using S = TColorSpace;
using M = THueMethod;

// ---- the reference: every pixel on its own, in double precision, straight from the rules ----

// Which family each component belongs to, for carrying a missing one forward: 1 red, 2 green,
// 3 blue, 4 lightness, 5 colourfulness, 6 hue, 7 opponent a, 8 opponent b, 0 none.
std::array<int, 3> Families(S space) {
  // The order follows each space's own components, so hsl begins with the hue where lch ends with
  // it. The spaces left to the default share 1, 2, 3, so a missing x in an xyz space carries to
  // red.
  switch (space) {
    case S::lab:
    case S::oklab:
      return {4, 7, 8};
    case S::lch:
    case S::oklch:
      return {4, 5, 6};
    case S::hsl:
      return {6, 5, 4};
    case S::hwb:
      return {6, 0, 0};
    default:
      return {1, 2, 3};
  }
}

// A colour already in the space keeps its own missing marks. Otherwise a mark moves to the
// component of the same family: hsl(none 50% 50%) going to oklch has family 6 missing at index 0,
// and oklch holds family 6 at index 2, so bit 2 is set. Marks are added to those ConvertColor
// leaves, never cleared.
TCssColor IntoSpace(const TCssColor& color, S space) {
  if (color.space == space) return color;
  TCssColor c = ConvertColor(color, space);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (color.IsMissing(i) && Families(color.space)[i] != 0 &&
          Families(color.space)[i] == Families(space)[j])
        c.missing |= 1 << j;
  return c;
}

// a and b already in `space` (IntoSpace).
std::array<double, 4> ReferenceMix(TCssColor a, TCssColor b, double w, S space, M method,
                                   TGamutMapping gamut) {
  // The value -1 matches no component, so in a rectangular space the test i != hue below holds for
  // all three and each is premultiplied.
  const int hue = IsPolarSpace(space) ? HueComponent(space) : -1;
  TCssColor mix{space, {}, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // A component missing on both sides stays marked missing in the mix. Filling the values below
    // leaves the marks in a and b alone, so the order of these tests does not disturb them.
    if (a.IsMissing(i) && b.IsMissing(i)) mix.missing |= 1 << i;
    // The side that lacks a component takes the other's value, which keeps it constant along the
    // segment. When both lack it, a becomes 0 here and b copies that 0 on the next line.
    if (a.IsMissing(i)) a.components[i] = b.IsMissing(i) ? 0 : b.components[i];
    if (b.IsMissing(i)) b.components[i] = a.components[i];
  }
  const bool alphaMissing = a.IsAlphaMissing() && b.IsAlphaMissing();
  // Alpha is filled in the same way as the components. With both alphas missing there is nothing
  // to take, and the mix ends as transparent black further down.
  double aa = a.IsAlphaMissing() ? b.alpha : a.alpha, ba = b.IsAlphaMissing() ? a.alpha : b.alpha;
  if (alphaMissing) aa = ba = 0;
  // Both hues are first brought into 0 to 360 (-20 becomes 340), then one of them is raised by a
  // turn so that a straight mix follows the wanted arc. The difference d is taken once, before any
  // change, so at most one line applies.
  if (hue >= 0) {
    double h1 = std::fmod(std::fmod(a.components[hue], 360) + 360, 360);
    double h2 = std::fmod(std::fmod(b.components[hue], 360) + 360, 360);
    const double d = h2 - h1;
    // For 350 and 10, d is -340, so the second hue becomes 370 and the halfway hue is 360. Hues
    // exactly 180 apart are left alone and run from the first straight to the second.
    if (method == M::shorter && d > 180) h1 += 360;
    if (method == M::shorter && d < -180) h2 += 360;
    // For 10 and 50, d is 40, so the first hue becomes 370 and the mix falls 320 degrees to 50.
    // Equal hues have d = 0 and fall under the next line, which makes them go a whole turn.
    if (method == M::longer && d > 0 && d < 180) h1 += 360;
    if (method == M::longer && d > -180 && d <= 0) h2 += 360;
    if (method == M::increasing && h2 < h1) h2 += 360;
    if (method == M::decreasing && h1 < h2) h1 += 360;
    a.components[hue] = h1;
    b.components[hue] = h2;
  }
  const double alpha = aa + (ba - aa) * w;
  for (int i = 0; i < 3; ++i) {
    // A hue is an angle, so scaling it by alpha would turn it to another colour; it is mixed as it
    // stands.
    const bool premultiply = i != hue && !alphaMissing;
    const double p = a.components[i] * (premultiply ? aa : 1);
    const double q = b.components[i] * (premultiply ? ba : 1);
    const double m = p + (q - p) * w;
    // Dividing by the mixed alpha undoes the premultiplying. A component of 1 at alpha 1 mixed
    // halfway with 0 at alpha 0 gives 0.5 / 0.5 = 1, so a fully transparent stop does not pull the
    // colour towards its own. An alpha of 0 would make this 0 / 0, hence the guard.
    mix.components[i] = premultiply ? (alpha == 0 ? 0 : m / alpha) : m;
  }
  mix.alpha = alpha;
  // A pixel with no alpha is all zeros whatever its colour was, so the colour channels of
  // transparent pixels are compared too, against 0.
  if (alphaMissing || !(std::clamp(alpha, 0.0, 1.0) > 0)) return {0, 0, 0, 0};
  // The gamut step comes after the mix, not on the stops, so two out-of-gamut stops are still
  // mixed with their full values.
  const TCssColor srgb = gamut == TGamutMapping::clip ? ClipToGamut(mix) : MapToGamut(mix);
  return {std::clamp(srgb.components[0], 0.0, 1.0), std::clamp(srgb.components[1], 0.0, 1.0),
          std::clamp(srgb.components[2], 0.0, 1.0), std::clamp(alpha, 0.0, 1.0)};
}

// Used when the gradient names no CSS space. One stop outside srgb, hsl and hwb is enough to move
// the whole gradient to oklab.
S DefaultSpace(const TCssGradient& g) {
  for (const TColorStop& stop : g.stops)
    if (stop.color.space != S::srgb && stop.color.space != S::hsl && stop.color.space != S::hwb)
      return S::oklab;
  return S::srgb;
}

// The exact colour of every pixel of one gradient in one box, 0 to 1 a channel.
class TReference {
 public:
  // The members are initialised in the order they are declared: the stops need the geometry's
  // measure to resolve their places. The average comes last, in the body, because it mixes stops
  // that must already be in FSpace.
  TReference(const TCssGradient& g, int width, int height, TGamutMapping gamut)
      : FGradient(g),
        FGeometry(GradientGeometry(g, width, height)),
        FStops(ResolveStops(g.stops, FGeometry.measure)),
        FSpace(g.interpolation.kind == TInterpolationKind::css ? g.interpolation.space
                                                               : DefaultSpace(g)),
        FGamut(gamut) {
    for (TResolvedStop& stop : FStops.stops) stop.color = IntoSpace(stop.color, FSpace);
    FAverage = Average();
  }

  // Finds the pixel's place, then the pair of stops around it, then the share of the second
  // colour, and mixes only that pair.
  std::array<double, 4> operator()(int x, int y) const {
    const auto& p = FStops.positions;
    const int n = int(p.size());
    // Pixels are sampled at their centres, so pixel 0 lies at 0.5.
    double t = PlaceAt(FGeometry, x + 0.5, y + 0.5);
    if (FGradient.repeating) {
      const double period = p.back() - p.front();
      // Stops all at one place, a lone stop included, leave no period to wrap into, and a place
      // that is not finite cannot be wrapped either. Both cases take the average colour. Written
      // as !(period > 0), the test also catches a NaN.
      if (!(period > 0) || !std::isfinite(t)) return FAverage;
      t = WrapIntoPeriod(RepeatOf(FStops), t);
    }
    // The last stop at or before t, and the share of the next.
    int lower = -1;
    while (lower + 1 < n && p[lower + 1] <= t) ++lower;
    // No stop lies at or before t, so the first colour holds, unmixed.
    if (lower < 0) return MixAt(0, 0);
    // Beyond the last stop the last colour holds, reached as the full share of the last pair. A
    // lone stop has no pair, so index n - 2 would be -1 there.
    if (lower == n - 1) return n == 1 ? MixAt(0, 0) : MixAt(n - 2, 1);
    // Here p[lower] <= t < p[lower + 1], so the divisor is above zero and the fraction stays below
    // 1. With two stops at one place the walk passes both, so a pixel exactly on a hard stop takes
    // the later colour.
    const double fraction = (t - p[lower]) / (p[lower + 1] - p[lower]);
    double weight = fraction;
    if (FStops.stops[lower].hint) {
      const double h = (*FStops.stops[lower].hint - p[lower]) / (p[lower + 1] - p[lower]);
      // The power makes the share one half at the hint: with h = 0.25 the exponent is 0.5, so a
      // fraction of 0.25 gives 0.5 and one of 0.64 gives 0.8. At h = 0 or 1 the logarithms give no
      // usable exponent, so the colour jumps just after the first stop, or stays the first until
      // the second.
      weight = h <= 0   ? (fraction > 0 ? 1 : 0)
               : h >= 1 ? (fraction >= 1 ? 1 : 0)
                        : std::pow(fraction, std::log(0.5) / std::log(h));
    }
    return MixAt(lower, weight);
  }

 private:
  std::array<double, 4> MixAt(int lower, double w) const {
    // With a single stop the upper index falls back to the same stop, which is then mixed with
    // itself.
    const int upper = std::min(lower + 1, int(FStops.stops.size()) - 1);
    return ReferenceMix(FStops.stops[lower].color, FStops.stops[upper].color, w, FSpace,
                        FGradient.interpolation.hue, FGamut);
  }

  // The stops spread evenly, no hints, averaged premultiplied over many samples.
  std::array<double, 4> Average() const {
    // The stops' places play no part: with n stops, s runs evenly over 0 to n - 1, its whole part
    // choosing the pair and the rest the share. Three stops thus give 2048 samples to each pair.
    const int n = int(FStops.stops.size());
    std::array<double, 4> sum{};
    const int samples = 4096;
    for (int i = 0; i < samples; ++i) {
      const double s = (i + 0.5) / samples * (n - 1);
      const int lower = std::min(int(s), std::max(n - 2, 0));
      const auto c = MixAt(lower, n == 1 ? 0 : s - lower);
      // Each colour counts by its alpha, so transparent samples lower the average alpha without
      // darkening the colour.
      for (int k = 0; k < 3; ++k) sum[k] += c[k] * c[3];
      sum[3] += c[3];
    }
    // With no alpha in any sample the division below would be 0 / 0.
    if (sum[3] == 0) return {0, 0, 0, 0};
    return {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3] / samples};
  }

  TCssGradient FGradient;
  TGradientGeometry FGeometry;
  // After construction the stops' colours are in FSpace, which MixAt relies on.
  TResolvedStops FStops;
  S FSpace;
  TGamutMapping FGamut;
  // Worked out for every gradient, but drawn only when a repeating one has no usable period or
  // place.
  std::array<double, 4> FAverage;
};

// ---- the gradients ----

TColorStop Stop(const char* color) { return {ReadCssColor(color), {}, {}, {}}; }
TColorStop At(const char* color, TLinePosition at) { return {ReadCssColor(color), at, {}, {}}; }
// One colour at two places, which makes a flat stretch between them.
TColorStop Twice(const char* color, TLinePosition a, TLinePosition b) {
  return {ReadCssColor(color), a, b, {}};
}
// Takes the stop by value and returns the changed copy, so calls can be nested inside a list of
// stops.
TColorStop Hinted(TColorStop stop, TLinePosition hint) {
  stop.hintAfter = TColorHint{hint};
  return stop;
}
TLinePosition Pc(double p) { return TLinePosition::Percent(p); }
TLinePosition Px(double p) { return TLinePosition::Px(p); }
TLinePosition Deg(double d) { return TLinePosition::Degrees(d); }

TInterpolationMethod In(S space, M hue = M::shorter) {
  return {TInterpolationKind::css, space, hue};
}

// The base of the other builders: they call it and then overwrite what differs, so whatever it
// leaves at its default stays default in all of them.
TCssGradient Linear(double angle, TInterpolationMethod in, std::vector<TColorStop> stops) {
  TCssGradient g;
  g.direction.angle = angle;
  g.interpolation = in;
  g.stops = std::move(stops);
  return g;
}

// Replaces the whole direction, so the angle goes back to 0 and the two sides decide.
TCssGradient Corner(THorizontalSide x, TVerticalSide y, TInterpolationMethod in,
                    std::vector<TColorStop> stops) {
  TCssGradient g = Linear(0, in, std::move(stops));
  g.direction = {0, x, y};
  return g;
}

TCssGradient Radial(TRadialShape shape, TRadialExtent extent, TInterpolationMethod in,
                    std::vector<TColorStop> stops) {
  TCssGradient g = Linear(0, in, std::move(stops));
  g.kind = TGradientKind::radial;
  g.size.shape = shape;
  g.size.extent = extent;
  return g;
}

// The extent must be explicitSize here, as the two radii given are the size itself.
TCssGradient Sized(TLengthPercentage rx, TLengthPercentage ry, TInterpolationMethod in,
                   std::vector<TColorStop> stops) {
  TCssGradient g = Radial(TRadialShape::ellipse, TRadialExtent::explicitSize, in, std::move(stops));
  g.size.radiusX = rx;
  g.size.radiusY = ry;
  return g;
}

TCssGradient Conic(double from, TInterpolationMethod in, std::vector<TColorStop> stops) {
  TCssGradient g = Linear(0, in, std::move(stops));
  g.kind = TGradientKind::conic;
  g.fromAngle = from;
  return g;
}

TCssGradient Repeating(TCssGradient g) {
  g.repeating = true;
  return g;
}

// Moves the centre of a radial or conic gradient. The units differ on purpose of the call: x is a
// share of the width, y is in pixels.
TCssGradient At(TCssGradient g, double xPercent, double yPx) {
  g.position = {{TLengthPercentage::Percent(xPercent), false}, {TLengthPercentage::Px(yPx), false}};
  return g;
}

// The benchmark's eight stops, in OKLCH with two hints.
std::vector<TColorStop> EightStops() {
  std::vector<TColorStop> stops{
      At("oklch(0.35 0.1 260)", Pc(0)),   At("oklch(0.45 0.13 258)", Pc(12)),
      At("oklch(0.52 0.16 295)", Pc(25)), At("oklch(0.64 0.2 350)", Pc(40)),
      At("oklch(0.76 0.16 50)", Pc(55)),  At("oklch(0.88 0.14 95)", Pc(70)),
      At("oklch(0.78 0.12 160)", Pc(85)), At("oklch(0.98 0.01 250)", Pc(100))};
  // This hint lies a third of the way from the stop at 25% to that at 40%, so the colour changes
  // early. The next lies two thirds of the way from 70% to 85% and bends the other way.
  stops[2].hintAfter = TColorHint{Pc(30)};
  stops[5].hintAfter = TColorHint{Pc(80)};
  return stops;
}

// The default sides are odd, so a pixel centre falls exactly on the middle of the box: column 65
// at 65.5 of 131, row 39 at 39.5 of 79. The name is only pointed to, so it must outlive the case,
// as a literal does.
struct TCase {
  const char* name;
  TCssGradient gradient;
  int width = 131;
  int height = 79;
  TGamutMapping gamut = TGamutMapping::clip;
};

using H = THorizontalSide;
using V = TVerticalSide;
using E = TRadialExtent;
using TS = TRadialShape;
using LP = TLengthPercentage;

// Beside ordinary gradients the list holds the degenerate ones: radii of zero, a repeat with no
// period, a single stop and a hint on its own stop. Hard stops test the side a pixel falls on: 30%
// of 131 is 39.3, so the pixel centred at 38.5 is red and the one at 39.5 blue. The name of a case
// appears in its failures.
std::vector<TCase> Cases() {
  return {
      {"eight oklch stops, 30deg", Linear(30, In(S::oklch), EightStops())},
      {"eight oklch stops, wide", Linear(30, In(S::oklch), EightStops()), 700, 23},
      {"black, 10%, white", Linear(90, {}, {Hinted(Stop("black"), Pc(10)), Stop("white")})},
      {"p3 out of gamut in srgb, clipped",
       Corner(H::right, V::top, In(S::srgb),
              {Stop("color(display-p3 0 1 0)"), Stop("color(display-p3 1 0 0)")})},
      {"p3 out of gamut in srgb, mapped",
       Corner(H::right, V::top, In(S::srgb),
              {Stop("color(display-p3 0 1 0)"), Stop("color(display-p3 1 0 0)")}),
       131, 79, TGamutMapping::cssMap},
      {"lab out of gamut in display-p3",
       Linear(200, In(S::displayP3), {Stop("lab(90 -120 80)"), Stop("lab(30 80 -110)")})},
      {"white to blue in oklch", Linear(90, In(S::oklch), {Stop("white"), Stop("blue")})},
      {"longer hue", Linear(45, In(S::oklch, M::longer), {Stop("red"), Stop("blue")})},
      {"increasing hue in lch",
       Linear(135, In(S::lch, M::increasing), {Stop("red"), Stop("blue")})},
      {"decreasing hue in hsl",
       Linear(-20, In(S::hsl, M::decreasing), {Stop("red"), Stop("blue"), Stop("lime")})},
      {"hues 180 apart, shorter",
       Linear(90, In(S::oklch), {Stop("oklch(0.7 0.1 0)"), Stop("oklch(0.7 0.1 180)")})},
      {"missing hue in hsl",
       Linear(90, In(S::hsl), {Stop("hsl(none 50% 50%)"), Stop("hsl(120 80% 40%)")})},
      {"missing components in oklab", Linear(10, In(S::oklab),
                                             {Stop("color(srgb none 1 none)"),
                                              Stop("oklab(0.5 none 0.1)"), Stop("rgb(0 255 0)")})},
      {"alpha in oklab",
       Linear(160, In(S::oklab),
              {Stop("rgb(255 0 0 / 0.2)"), Stop("transparent"), Stop("rgb(0 0 255 / 0.7)")})},
      {"missing alpha in hwb",
       Linear(70, In(S::hwb), {Stop("hwb(30 10% 10% / none)"), Stop("hwb(200 20% 5% / 0.5)")})},
      {"hard stops",
       Linear(90, {},
              {At("red", Pc(30)), At("blue", Pc(30)), At("blue", Pc(60)), At("lime", Pc(60))})},
      {"two places, xyz", Linear(0, In(S::xyzD65), {Twice("red", Pc(20), Pc(40)), Stop("blue")})},
      {"hint on its stop",
       Linear(90, In(S::lch), {Hinted(At("red", Pc(20)), Pc(20)), At("blue", Pc(70))})},
      {"repeating in oklab",
       Repeating(Linear(90, In(S::oklab), {At("red", Px(10)), At("blue", Px(50))}))},
      {"repeating, short period",
       Repeating(Linear(33, In(S::srgbLinear), {At("red", Px(0)), At("blue", Px(1.7))}))},
      {"repeating, no period", Repeating(Linear(90, {}, {At("red", Px(10)), At("blue", Px(10))}))},
      {"radial farthest-corner, eight stops",
       Radial(TS::ellipse, E::farthestCorner, In(S::oklch), EightStops())},
      {"radial circle closest-side, lab", At(Radial(TS::circle, E::closestSide, In(S::lab),
                                                    {Stop("red"), Stop("yellow"), Stop("blue")}),
                                             20, 30)},
      {"radial circle of no radius",
       Sized(LP::Px(0), LP::Px(0), {}, {Stop("red"), At("blue", Pc(50))})},
      {"radial ellipse of no width",
       Sized(LP::Px(0), LP::Px(40), In(S::oklab), {Stop("red"), At("blue", Px(20))})},
      {"radial ellipse of no height",
       Sized(LP::Px(40), LP::Px(0), {}, {Stop("red"), Stop("blue")})},
      {"repeating radial of no height",
       Repeating(Sized(LP::Px(40), LP::Px(0), {}, {Stop("red"), Stop("blue")}))},
      {"repeating radial, srgb-linear",
       Repeating(Radial(TS::ellipse, E::closestCorner, In(S::srgbLinear),
                        {At("lime", Px(0)), At("blue", Px(15))}))},
      {"conic, increasing hue",
       At(Conic(30, In(S::oklch, M::increasing), {Stop("red"), Stop("yellow"), Stop("red")}), 30,
          50)},
      {"conic, eight stops", Conic(0, In(S::oklch), EightStops())},
      {"conic hard stops",
       Conic(-45, {}, {At("red", Deg(90)), At("blue", Deg(90)), At("white", Deg(270))})},
      {"repeating conic, xyz-d50",
       Repeating(Conic(10, In(S::xyzD50), {At("red", Deg(0)), At("blue", Deg(45))}))},
      {"one stop", Linear(0, In(S::hwb), {Stop("hwb(120 20% 30% / 0.5)")})},
      {"a tiny box, steep", Linear(90, In(S::oklch), EightStops()), 3, 2},
      {"a small box, many turns",
       Repeating(Conic(0, In(S::oklch, M::longer), {At("red", Deg(0)), At("lime", Deg(7))})), 40,
       40},
  };
}

// The exact value must come on the same scale as the level got, so callers multiply it by 255 or
// 65535 first. A text longer than the buffer is cut short.
std::string Describe(const TCase& c, int x, int y, int channel, long got, double exact) {
  char text[200];
  std::snprintf(text, sizeof text, "%s: pixel (%d, %d) channel %d is %ld, exactly %.4f", c.name, x,
                y, channel, got, exact);
  return text;
}

// CSS Color 4's gamut mapping ends its search for the chroma within 0.0001 of it, so the mapped
// colour wavers along the line by up to a third of an 8-bit level, which the tables smooth out.
int SixteenBitBound(TGamutMapping gamut) {
  // That is 8 levels when clipping and 128 when mapping, the latter about half of one 8-bit level.
  return gamut == TGamutMapping::clip ? kSixteenBitBound : 16 * kSixteenBitBound;
}

struct TComparison {
  long pixels = 0;
  long unequal = 0;  // pixels with a channel one level off the nearest
};

// Every 8-bit channel within one level of the exact value rounded, every 16-bit channel within
// its bound; a failure names the case, the pixel and the channel.
TComparison CompareWithReference(const TCase& c) {
  // Both depths are drawn from one renderer, then compared in a single pass with the reference,
  // which is worked out once per pixel.
  const TGradientRenderer renderer(c.gradient, c.width, c.height, c.gamut);
  std::vector<std::uint8_t> bytes(std::size_t(c.width) * c.height * 4);
  std::vector<std::uint16_t> wide(bytes.size());
  // These are EXPECT and not ASSERT because a fatal assertion can only stand in a function that
  // returns nothing.
  EXPECT_TRUE(renderer.RenderRgba8(bytes.data(), c.width * 4, TChannelOrder::rgba));
  // The same number serves both calls since the stride counts bytes at 8 bits and channels at 16
  // bits.
  EXPECT_TRUE(renderer.RenderRgba16(wide.data(), c.width * 4, TChannelOrder::rgba));
  const TReference reference(c.gradient, c.width, c.height, c.gamut);
  TComparison result;
  // Shared by both depths. Only mismatches raise it, and after three the rest go unreported, so a
  // broken table does not flood the output.
  int failures = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const auto exact = reference(x, y);
      const std::size_t at = (std::size_t(y) * c.width + x) * 4;
      bool equal = true;
      for (int k = 0; k < 4; ++k) {
        const long got = bytes[at + k], want = std::lrint(exact[k] * 255);
        // A value a hair from a half rounds either way: both levels are the nearest.
        equal = equal && std::abs(got - exact[k] * 255) <= 0.5 + 1e-6;
        // The whole level is allowed against the rounded value; a wider miss is a failure at once,
        // while being merely on the wrong side is counted in `unequal`.
        if (std::abs(got - want) > 1 && failures++ < 3)
          ADD_FAILURE() << Describe(c, x, y, k, got, exact[k] * 255);
        const long got16 = wide[at + k], want16 = std::lrint(exact[k] * 65535);
        if (std::abs(got16 - want16) > SixteenBitBound(c.gamut) && failures++ < 3)
          ADD_FAILURE() << "16-bit " << Describe(c, x, y, k, got16, exact[k] * 65535);
      }
      // A pixel counts once, however many of its channels are off.
      result.unequal += !equal;
    }
  result.pixels = long(c.width) * c.height;
  return result;
}

TEST(GradientRenderer, EveryPixelAgainstTheReference) {
  TComparison all;
  for (const TCase& c : Cases()) {
    const TComparison one = CompareWithReference(c);
    std::printf("%-40s %6.2f%% one level off\n", c.name, 100.0 * one.unequal / one.pixels);
    // One pixel in twenty may be off in a single case. The extra 2 is for tiny boxes: 3 x 2 pixels
    // divided by 20 is 0, which would allow none.
    EXPECT_LE(one.unequal, one.pixels / 20 + 2) << c.name;
    all.pixels += one.pixels;
    all.unequal += one.unequal;
  }
  std::printf("pixels one level off the exact value: %ld of %ld (%.3f%%)\n", all.unequal,
              all.pixels, 100.0 * all.unequal / all.pixels);
  // Over all the cases together the limit is tighter, one pixel in a hundred, so no more than a
  // few cases can come near their own limit.
  EXPECT_LE(all.unequal, all.pixels / 100);
}

// Gradients drawn at random from every kind, space, hue method, hint, alpha and colour.
TEST(GradientRenderer, RandomGradientsAgainstTheReference) {
  // The fixed seed gives the same draws on every run, so a failing number n can be found again.
  // The distributions may differ between standard libraries, so another platform can see other
  // gradients.
  std::mt19937 random(36);
  const auto uniform = [&](double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(random);
  };
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const char* colors[] = {"red",
                          "#0f08",
                          "transparent",
                          "white",
                          "black",
                          "oklch(0.7 0.3 150)",
                          "lab(60 100 -90)",
                          "color(display-p3 0 1 0)",
                          "hsl(none 80% 40%)",
                          "oklch(0.5 none 20 / 0.6)",
                          "hwb(200 10% 20%)",
                          "color(rec2020 1 0.2 0)",
                          "oklab(0.8 -0.3 none)",
                          "rgb(0 0 255 / none)"};
  TComparison all;
  for (int n = 0; n < 150; ++n) {
    TCssGradient g;
    // The casts from numbers rely on the enumerators counting up from 0. Adding or removing a draw
    // anywhere in this loop changes every gradient after it.
    g.kind = TGradientKind(pick(3));
    g.repeating = pick(4) == 0;
    g.direction.angle = uniform(-400, 400);
    g.size.shape = TRadialShape(pick(2));
    g.size.extent = TRadialExtent(pick(4));
    g.position = {{LP::Percent(uniform(-20, 120)), false}, {LP::Px(uniform(-10, 80)), false}};
    g.fromAngle = uniform(-360, 360);
    // One gradient in four keeps the default interpolation, so the choice of space from the stops
    // is tested too.
    if (pick(4) != 0)
      g.interpolation = In(TColorSpace(pick(kColorSpaceCount)), THueMethod(pick(4)));
    const int stops = 2 + pick(5);
    // Runs forward through the stops and may start below 0%, so some gradients begin outside the
    // box.
    double place = uniform(-20, 30);
    for (int i = 0; i < stops; ++i) {
      TColorStop stop = Stop(colors[pick(std::size(colors))]);
      // A third of the stops get no place of their own. Of the others, one in five repeats the
      // place before, which makes a hard stop.
      if (pick(3) != 0) stop.position = Pc(place += pick(5) == 0 ? 0 : uniform(0, 40));
      // The next stop may lie nearer than the hint, or at the same place, so hints at or past
      // their next stop occur as well.
      if (i + 1 < stops && pick(3) == 0) stop.hintAfter = TColorHint{Pc(place + uniform(0, 20))};
      g.stops.push_back(stop);
    }
    const TComparison one = CompareWithReference({"random", g, 61 + pick(60), 37 + pick(40)});
    all.pixels += one.pixels;
    all.unequal += one.unequal;
    // Stops at the first gradient that fails and gives its number, since the case's name is the
    // same for all of them.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "random gradient " << n;
      break;
    }
  }
  std::printf("random gradients, pixels one level off: %.3f%%\n", 100.0 * all.unequal / all.pixels);
  EXPECT_LE(all.unequal, all.pixels / 100);
}

// The benchmark's gradients at 4K, where the tables are cut to their size limit, checked at a
// lattice of pixels.
TEST(GradientRenderer, FourKAgainstTheReferenceAtALattice) {
  // One buffer serves all three gradients, as each render overwrites every pixel.
  constexpr int kW = 3840, kH = 2160;
  std::vector<std::uint8_t> bytes(std::size_t(kW) * kH * 4);
  TCssGradient linear = Linear(30, In(S::oklch), EightStops());
  for (const TCssGradient& g :
       {linear, Radial(TS::ellipse, E::farthestCorner, In(S::oklch), EightStops()),
        Conic(0, In(S::oklch), EightStops())}) {
    const TGradientRenderer renderer(g, kW, kH);
    // Fatal, because comparing an undrawn buffer would only produce misleading failures.
    ASSERT_TRUE(renderer.RenderRgba8(bytes.data(), kW * 4, TChannelOrder::rgba));
    const TReference reference(g, kW, kH, TGamutMapping::clip);
    long checked = 0, unequal = 0;
    int failures = 0;
    // The steps of 13 and 11 check 167 x 350 = 58450 pixels. Both are odd, so the columns visited
    // take every remainder modulo 16 and are not tied to one position within a vector.
    for (int y = 0; y < kH; y += 13)
      for (int x = 0; x < kW; x += 11) {
        const auto exact = reference(x, y);
        bool equal = true;
        for (int k = 0; k < 4; ++k) {
          const double got = bytes[(std::size_t(y) * kW + x) * 4 + k];
          equal = equal && std::abs(got - exact[k] * 255) <= 0.5 + 1e-6;
          if (std::abs(got - std::lrint(exact[k] * 255)) > 1 && failures++ < 3)
            ADD_FAILURE() << "4K pixel (" << x << ", " << y << ") channel " << k << " is " << got
                          << ", exactly " << exact[k] * 255;
        }
        ++checked;
        unequal += !equal;
      }
    std::printf("4K kind %d: %.3f%% one level off\n", int(g.kind), 100.0 * unequal / checked);
    // One in a hundred of the checked pixels, so at most 584.
    EXPECT_LE(unequal, checked / 100);
  }
}

TEST(GradientRenderer, ChannelOrderAndStride) {
  // The alpha below 1 shows whether colours are stored premultiplied: red in the first pixel is
  // about 47.6, where a premultiplied store would hold about 24.
  const TCssGradient g = Linear(90, {}, {Stop("rgb(10 20 30 / 0.45)"), Stop("rgb(200 100 50)")});
  const TGradientRenderer renderer(g, 5, 3);
  // Twenty bytes of pixels and twelve of padding in each row.
  constexpr int kStride = 5 * 4 + 12;
  // The filler is looked for again after the rows are drawn, so a write past a row's end shows up.
  std::vector<std::uint8_t> rgba(kStride * 3, 0xEE), bgra(kStride * 3, 0xEE);
  renderer.RenderRgba8(rgba.data(), kStride, TChannelOrder::rgba);
  renderer.RenderRgba8(bgra.data(), kStride, TChannelOrder::bgra);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const std::uint8_t* p = &rgba[y * kStride + x * 4];
      const std::uint8_t* q = &bgra[y * kStride + x * 4];
      const TDrawnColor exact = renderer.ExactColor(x, y);
      EXPECT_NEAR(p[0], exact.rgba[0] * 255, 1) << x;
      EXPECT_NEAR(p[3], exact.rgba[3] * 255, 1) << x;
      // Exact equality: the order may only swap the first and third channels and must leave every
      // value alone.
      EXPECT_EQ((std::array{q[0], q[1], q[2], q[3]}), (std::array{p[2], p[1], p[0], p[3]})) << x;
    }
    for (int i = 20; i < kStride; ++i) EXPECT_EQ(rgba[y * kStride + i], 0xEE) << "padding";
  }
  std::vector<std::uint16_t> wide(5 * 4 * 3), wideBgra(wide.size());
  // The stride is 20 channels, five pixels of four, so these rows have no padding.
  renderer.RenderRgba16(wide.data(), 20, TChannelOrder::rgba);
  renderer.RenderRgba16(wideBgra.data(), 20, TChannelOrder::bgra);
  EXPECT_EQ(wide[0], wideBgra[2]);
  EXPECT_EQ(wide[2], wideBgra[0]);
  EXPECT_NEAR(wide[3], renderer.ExactColor(0, 0).rgba[3] * 65535, kSixteenBitBound);
}

TEST(GradientRenderer, CancelledBetweenBands) {
  const TCssGradient g = Linear(30, In(S::oklch), EightStops());
  const TGradientRenderer renderer(g, 64, 200);
  std::vector<std::uint8_t> bytes(64 * 200 * 4, 0);
  // Two threads ask at the same time, so the count has to be atomic.
  std::atomic<int> asked{0};
  TRenderControl control;
  control.threads = 2;
  // The first three questions are answered no and every later one yes, so at most three bands are
  // drawn. The test therefore needs the 200 rows to make more than three bands; with fewer the
  // render would finish and return true.
  control.cancelled = [&] { return ++asked > 3; };
  EXPECT_FALSE(renderer.RenderRgba8(bytes.data(), 64 * 4, TChannelOrder::rgba, control));
  // The last byte is the alpha of the last pixel. All the stops are opaque, so drawing it would
  // leave something other than 0.
  EXPECT_EQ(bytes.back(), 0) << "the last band is never drawn";
  // The same renderer and buffer are used again, which shows that a cancelled render leaves
  // nothing behind that stops the next one.
  control.cancelled = [] { return false; };
  EXPECT_TRUE(renderer.RenderRgba8(bytes.data(), 64 * 4, TChannelOrder::rgba, control));
  EXPECT_NE(bytes.back(), 0);
}

// The tables stay within a tenth of the 8-bit image at 4K and at the largest size, even where the
// colour changes fast enough to want more cells.
TEST(GradientRenderer, TablesSmallBesideTheImage) {
  // At 1700 x 1700 a cell per 64 pixels would be about 45000, so the allowance of 65536 cells
  // applies: some 0.8 MB against a limit of 1.16 MB. The two larger sizes are bound by the cell
  // per 64 pixels.
  for (auto [w, h] : {std::pair{3840, 2160}, {5000, 5000}, {1700, 1700}}) {
    for (const TCssGradient& g :
         {Linear(30, In(S::oklch), EightStops()), Conic(0, In(S::oklch), EightStops()),
          Repeating(Linear(30, In(S::oklch, M::longer), {At("red", Px(0)), At("lime", Px(9))}))}) {
      const TGradientRenderer renderer(g, w, h);
      EXPECT_LE(renderer.TableBytes(), std::size_t(w) * h * 4 / 10) << w << " x " << h;
    }
  }
}

TEST(GradientRenderer, SizesWithinTheBarsLimits) {
  const TCssGradient g = Linear(30, {}, {Stop("red"), Stop("blue")});
  // Each side is tried just outside both ends of its range while the other side is valid, so
  // neither check can hide the other.
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {5001, 10}, {10, 5001}})
    EXPECT_THROW(TGradientRenderer(g, w, h), std::invalid_argument) << w << " x " << h;
  // The limit itself is allowed, and so is a side of one pixel.
  EXPECT_NO_THROW(TGradientRenderer(g, 5000, 1));
}

// ---- Hueloom's own mixes ----

TInterpolationMethod Gamma() { return {TInterpolationKind::hueloomGamma, S::oklab, M::shorter}; }

// The hint has an easing but no place, so the curve alone shapes the way to the next colour.
TColorStop Eased(TColorStop stop, const TEasing& easing) {
  stop.hintAfter = TColorHint{{}, easing};
  return stop;
}

// Only for colours read as sRGB with channels from 0 to 1, as the hex ones passed here are.
// Rounding matters: a byte divided by 255 and multiplied again can land a hair below itself, and a
// plain cast would then lose a level.
TRgbBytes BytesOf(const char* color) {
  const TCssColor c = ReadCssColor(color);
  return {std::uint8_t(std::lrint(c.components[0] * 255)),
          std::uint8_t(std::lrint(c.components[1] * 255)),
          std::uint8_t(std::lrint(c.components[2] * 255))};
}

// The gamma ramp from a stop at 0.5px to one at length + 0.5px: the pixel centre of line k lies k
// past the first, at the single-precision position the bar's scanner gives line k.
TEST(GradientRamp, TheGammaRampAtALinesPlaceIsTheBarsColour) {
  const std::pair<const char*, const char*> pairs[] = {{"#404040", "#8b8b8b"},
                                                       {"#000000", "#ffffff"},
                                                       {"#3050e0", "#20c040"},
                                                       {"#010203", "#000000"}};
  for (const int length : {1, 3, 380, 997, 4999, 5000})
    for (const auto& [from, to] : pairs) {
      const TCssGradient g = Linear(180, Gamma(), {At(from, Px(0.5)), At(to, Px(length + 0.5))});
      const TGradientRamp ramp = MakeGradientRamp(g, {double(length), 1});
      // Single precision is part of what is tested: the same sum in double precision can round to
      // another position on some lines.
      const float scale = 65536.0f / float(length);
      for (int k = 0; k < length; ++k) {
        const auto position = std::int32_t(std::nearbyint(float(k) * scale));
        const TGammaRampColor want = GammaRampColor(BytesOf(from), BytesOf(to), position);
        const TRampLevels got = RampLevelsAt(ramp, k + 0.5);
        // No tolerance: the gradient and the bar must agree to the last bit.
        ASSERT_EQ(got.exact, want.exact) << from << " " << to << " line " << k << " of " << length;
        ASSERT_EQ(got.bytes, want.bytes) << from << " " << to << " line " << k;
        ASSERT_EQ(got.alpha, 1.0);
        const TDrawnColor drawn = RampColorAt(ramp, k + 0.5);
        for (int c = 0; c < 3; ++c) ASSERT_EQ(drawn.rgba[c], want.exact[c] / 255);
      }
      // Places before the first stop and at the last one must give the stops' own bytes.
      EXPECT_EQ(RampLevelsAt(ramp, 0).bytes, BytesOf(from));
      EXPECT_EQ(RampLevelsAt(ramp, length + 0.5).bytes, BytesOf(to));
    }
}

// An easing takes the ramp's position from its share; a colour outside sRGB is clipped to its
// bytes first; alpha goes straight at the ramp's share.
TEST(GradientRamp, TheGammaRampEasedClippedAndTranslucent) {
  // The control points lie outside 0 to 1, so the share does not simply grow: it rises to about
  // 0.62, falls back to about 0.38 and then climbs to 1.
  const TEasing curve = TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6);
  const TCssGradient eased =
      Linear(90, Gamma(), {Eased(At("#3050e0", Px(0.5)), curve), At("#20c040", Px(300.5))});
  const TGradientRamp ramp = MakeGradientRamp(eased, {300, 1});
  for (int k = 0; k < 300; ++k) {
    // The stops are 300 apart and start at 0.5, so line k lies at the share k / 300.
    const std::int32_t position = GammaRampPosition(EasedShare(curve, k / 300.0));
    ASSERT_EQ(RampLevelsAt(ramp, k + 0.5).exact,
              GammaRampColor(BytesOf("#3050e0"), BytesOf("#20c040"), position).exact)
        << k;
  }
  const TCssGradient wide =
      Linear(90, Gamma(), {At("color(display-p3 0 1 0 / 0.2)", Px(0)), At("#ff000080", Px(10))});
  const TGradientRamp wideRamp = MakeGradientRamp(wide, {10, 1});
  EXPECT_EQ(RampLevelsAt(wideRamp, 0).bytes, (TRgbBytes{0, 255, 0}));
  EXPECT_DOUBLE_EQ(RampLevelsAt(wideRamp, 0).alpha, 0.2);
  // Halfway between 0.2 and 128 / 255 is about 0.351.
  EXPECT_NEAR(RampLevelsAt(wideRamp, 5).alpha, 0.2 + (128 / 255.0 - 0.2) / 2, 1e-4);
  EXPECT_EQ(RampLevelsAt(wideRamp, 10).bytes, (TRgbBytes{255, 0, 0}));
}

// An easing between two stops of a CSS space: the share is EasedShare's, its steps jumping at
// the lines of their edges.
TEST(GradientRamp, AnEasingHintGivesTheShareOfTheNextColour) {
  // With 22 steps over 22 pixels each line sits exactly on a step's edge, where a share a hair too
  // small would give the step before.
  const TEasing steps = TEasing::Steps(22);
  const TCssGradient g =
      Linear(180, In(S::srgb), {Eased(At("black", Px(0.5)), steps), At("white", Px(22.5))});
  const TGradientRamp ramp = MakeGradientRamp(g, {22, 1});
  for (int k = 0; k < 22; ++k)
    ASSERT_EQ(RampLevelsAt(ramp, k + 0.5).exact[0], EasedProgress(steps, k, 22) * 255) << k;
  // A linear easing is no hint at all.
  const TCssGradient linear =
      Linear(180, In(S::srgb), {Eased(At("black", Px(0)), TEasing{}), At("white", Px(10))});
  // The easing is dropped when the ramp is made, so a place of 2.5 out of 10 gives exactly a
  // quarter of 255.
  EXPECT_FALSE(MakeGradientRamp(linear, {10, 1}).stops.stops[0].easing);
  EXPECT_EQ(RampLevelsAt(MakeGradientRamp(linear, {10, 1}), 2.5).exact[0], 0.25 * 255);
}

// Walked in order, an easing's curve is solved from the places before, as the bar's lines are
// (TLineEaser): where x's slope vanishes that moves the share by up to 1e-4, a level or more.
TEST(TRampWalker, FollowsTheCurveAsTheBarsLinesDo) {
  const int length = 300;
  for (const TEasing& easing : {TEasing::CubicBezier(1, 0, 0, 1), TEasing{TEasingKind::ease},
                                TEasing::Steps(22), TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6)}) {
    const TCssGradient g = Linear(
        180, In(S::srgb), {Eased(At("black", Px(0.5)), easing), At("white", Px(length + 0.5))});
    const TGradientRamp ramp = MakeGradientRamp(g, {double(length), 1});
    // The walker and the easer both carry their last solution forward, so each easing gets a fresh
    // pair and both are asked for the same lines in the same rising order.
    TRampWalker walker(ramp);
    TLineEaser easer(easing, length);
    for (int k = 0; k < length; ++k)
      ASSERT_EQ(walker.LevelsAt(k + 0.5).exact[0], easer.At(k) * 255)
          << EasingText(easing) << " line " << k;
  }
  // Bytes alone are the levels' bytes, the gamma ramp's from its tables.
  const TCssGradient gamma = Linear(
      180, Gamma(), {Eased(At("#010203", Px(0.5)), TEasing::Steps(5)), At("#fefdfc", Px(40.5))});
  const TGradientRamp ramp = MakeGradientRamp(gamma, {40, 1});
  // Two walkers over one ramp, so that asking one for its levels cannot change the state from
  // which the other gives its bytes.
  TRampWalker levels(ramp), bytes(ramp);
  // The places run from -1.5 to 42.5, past the stops at 0.5 and 40.5 on both sides.
  for (int k = -2; k < 43; ++k) ASSERT_EQ(bytes.BytesAt(k + 0.5), levels.LevelsAt(k + 0.5).bytes);
}

// The renderer draws both within one level of their exact colours.
TEST(GradientRenderer, DrawsTheGammaRampAndEasings) {
  // These are held to the renderer's own ExactColor, as TReference knows neither the gamma mix nor
  // easings. The steps make hard jumps inside a segment.
  const TCssGradient cases[] = {
      Linear(90, Gamma(), {Stop("#3050e0"), Stop("#20c040"), Stop("white")}),
      Linear(30, Gamma(), {Hinted(Stop("black"), Pc(20)), Stop("#ff8000")}),
      Linear(90, In(S::oklch), {Eased(Stop("red"), TEasing{TEasingKind::easeInOut}), Stop("blue")}),
      Linear(0, Gamma(), {Eased(Stop("black"), TEasing::Steps(5)), Stop("white")}),
  };
  for (const TCssGradient& g : cases) {
    const int w = 211, h = 37;
    const TGradientRenderer renderer(g, w, h);
    std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4);
    ASSERT_TRUE(renderer.RenderRgba8(pixels.data(), w * 4, TChannelOrder::rgba));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const TDrawnColor exact = renderer.ExactColor(x, y);
        // The distance is taken from the unrounded value, which is stricter than one level from
        // the rounded one: that could be up to 1.5 away.
        for (int c = 0; c < 4; ++c)
          ASSERT_LE(std::abs(pixels[(std::size_t(y) * w + x) * 4 + c] - exact.rgba[c] * 255), 1.0)
              << x << ", " << y << " channel " << c;
      }
  }
}

}  // namespace
