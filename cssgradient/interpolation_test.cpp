#include "cssgradient/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cssgradient/colorreader.h"
#include "cssgradient/colorspaces.h"
#include "cssgradient/gradientramp.h"

namespace {

using S = TColorSpace;
using M = THueMethod;

TColorStop Stop(const char* color) { return {ReadCssColor(color), {}, {}, {}}; }

TInterpolationMethod In(S space, M hue = M::shorter) {
  return {TInterpolationKind::css, space, hue};
}

// CSS Images 4: with no `in`, oklab, unless every colour is a legacy sRGB colour.
TEST(ResolveInterpolationSpace, DefaultAndWritten) {
  struct Case {
    std::vector<const char*> colors;
    TInterpolationMethod method;
    S space;
    M hue;
  } cases[] = {
      {{"red", "#00f8", "rgb(1 2 3)"}, {}, S::srgb, M::shorter},
      {{"hsl(120 50% 50%)", "hwb(30 10% 10%)", "transparent"}, {}, S::srgb, M::shorter},
      {{"red", "oklch(0.5 0.1 30)"}, {}, S::oklab, M::shorter},
      {{"red", "color(display-p3 0 1 0)"}, {}, S::oklab, M::shorter},
      {{"color(srgb 1 0 0)", "color(srgb 0 0 1)"}, {}, S::oklab, M::shorter},
      {{"red", "color(srgb 0 0 1)"}, {}, S::oklab, M::shorter},
      {{"red", "blue"}, In(S::oklch, M::longer), S::oklch, M::longer},
      {{"lab(50 10 10)", "blue"}, In(S::srgbLinear), S::srgbLinear, M::shorter},
  };
  for (const Case& c : cases) {
    std::vector<TColorStop> stops;
    for (const char* color : c.colors) stops.push_back(Stop(color));
    const TInterpolationSpace got = ResolveInterpolationSpace(c.method, stops);
    EXPECT_EQ(got.space, c.space) << c.colors[1];
    EXPECT_EQ(got.hue, c.hue) << c.colors[1];
  }
}

TEST(ResolveInterpolationSpace, TheGammaRampTakesItsStopsInSrgb) {
  const TInterpolationMethod gamma{TInterpolationKind::hueloomGamma, S::oklab, M::shorter};
  const TColorStop stops[] = {Stop("red"), Stop("oklch(0.5 0.1 30)")};
  const TInterpolationSpace got = ResolveInterpolationSpace(gamma, stops);
  EXPECT_TRUE(got.hueloomGamma);
  EXPECT_EQ(got.space, S::srgb);
  EXPECT_FALSE(ResolveInterpolationSpace({}, stops).hueloomGamma);
}

// CSS Color 4, "Interpolating with Missing Components": the analogous components.
TEST(ConvertCarryingForward, MissingComponentsStayMissingInTheirAnalogues) {
  struct Case {
    const char* color;
    S to;
    std::uint8_t missing;
  } cases[] = {
      {"hsl(none 50% 50%)", S::oklch, 1 << 2},  // hue
      // Colourfulness carried forward; the grey that a saturation of 0 makes has no hue.
      {"hsl(120 none 50%)", S::lch, (1 << 1) | (1 << 2)},
      {"hsl(120 50% none)", S::oklab, 1 << 0},  // lightness
      {"lch(50 none 30)", S::oklch, (1 << 1) | (1 << 2)},
      {"oklab(0.5 none 0.1)", S::lab, 1 << 1},           // opponent a
      {"color(srgb none 1 none)", S::displayP3, 0b101},  // reds and blues
      {"color(srgb none 1 none)", S::xyzD65, 0b101},     // x is a red, z a blue
      {"color(srgb none 1 none)", S::oklab, 0},          // nothing analogous
      {"hwb(none 10% 10%)", S::hsl, 1 << 0},             // hue
      {"hwb(120 none 10%)", S::hsl, 0},                  // whiteness has no analogue
      {"oklch(0.5 0.1 none / none)", S::hsl, (1 << 0) | kAlphaMissing},
      {"white", S::oklch, 1 << 2},  // no missing component, but a powerless hue
  };
  for (const Case& c : cases) {
    const TCssColor got = ConvertCarryingForward(ReadCssColor(c.color), c.to);
    EXPECT_EQ(got.space, c.to) << c.color;
    EXPECT_EQ(int(got.missing), int(c.missing)) << c.color << " in " << ColorSpaceName(c.to);
  }
  const TCssColor same = ReadCssColor("lch(50 none 30)");
  EXPECT_EQ(ConvertCarryingForward(same, S::lch), same);
}

// The hue halfway between two colours of one lightness and chroma, for every hue method.
TEST(MixColorPair, HueArcsOfEveryMethod) {
  struct Case {
    double from, to;
    M method;
    double halfway;  // degrees, modulo 360
  } cases[] = {
      {10, 350, M::shorter, 0},    {350, 10, M::shorter, 0},
      {10, 100, M::shorter, 55},   {0, 180, M::shorter, 90},
      {180, 0, M::shorter, 90},  // exactly opposite: plain difference
      {90, 270, M::shorter, 180},  {270, 90, M::shorter, 180},
      {10, 100, M::longer, 235},   {100, 10, M::longer, 235},
      {0, 180, M::longer, 90},     {40, 40, M::longer, 220},  // equal hues go the whole way round
      {350, 10, M::increasing, 0}, {10, 350, M::increasing, 180},
      {10, 350, M::decreasing, 0}, {350, 10, M::decreasing, 180},
      {-30, 390, M::shorter, 0},  // hues outside 0..360 are taken modulo 360 first
  };
  for (const Case& c : cases) {
    const TCssColor a{S::oklch, {0.7, 0.1, c.from}, 1, 0}, b{S::oklch, {0.7, 0.1, c.to}, 1, 0};
    const TColorPair pair = PrepareColorPair(a, b, {S::oklch, c.method});
    const double hue = std::fmod(MixColorPair(pair, 0.5).components[2] + 720, 360.0);
    EXPECT_NEAR(std::fmod(hue - c.halfway + 540, 360.0) - 180, 0, 1e-9)
        << c.from << " to " << c.to << " method " << int(c.method) << ": " << hue;
  }
}

TEST(MixColorPair, AMissingComponentTakesTheOthersAndBothMissingStaysMissing) {
  const TCssColor a{S::oklch, {0.4, 0, 0}, 1, 1 << 2};      // hue missing
  const TCssColor b{S::oklch, {0.8, 0.2, 120}, 1, 1 << 1};  // chroma missing
  const TCssColor mid = MixColorPair(PrepareColorPair(a, b, {S::oklch, M::shorter}), 0.25);
  EXPECT_NEAR(mid.components[0], 0.5, 1e-12);
  EXPECT_NEAR(mid.components[1], 0, 1e-12);    // a's chroma, both ends
  EXPECT_NEAR(mid.components[2], 120, 1e-12);  // b's hue, both ends
  EXPECT_EQ(mid.missing, 0);

  const TCssColor c{S::srgb, {0.2, 0.4, 0.6}, 1, 0b010}, d{S::srgb, {0.6, 0.0, 0.2}, 1, 0b010};
  const TCssColor both = MixColorPair(PrepareColorPair(c, d, {S::srgb, M::shorter}), 0.5);
  EXPECT_EQ(both.missing, 0b010);
  EXPECT_NEAR(both.components[0], 0.4, 1e-12);
  EXPECT_NEAR(both.components[2], 0.4, 1e-12);
}

// CSS Color 4, "Interpolating with Alpha": premultiplied, the hue left alone.
TEST(MixColorPair, PremultipliedAlphaButNotTheHue) {
  struct Case {
    TCssColor a, b;
    double weight;
    std::array<double, 3> components;
    double alpha;
  } cases[] = {
      // Red to transparent black stays red while it fades.
      {{S::srgb, {1, 0, 0}, 1, 0}, {S::srgb, {0, 0, 0}, 0, 0}, 0.5, {1, 0, 0}, 0.5},
      {{S::srgb, {1, 0, 0}, 0.2, 0}, {S::srgb, {0, 0, 1}, 0.6, 0}, 0.5, {0.25, 0, 0.75}, 0.4},
      // L and C premultiplied, h not: L = (0.6 + 0.4) / 2 / 0.75, C = (0.1 + 0.1) / 2 / 0.75.
      {{S::oklch, {0.6, 0.1, 30}, 1, 0},
       {S::oklch, {0.8, 0.2, 90}, 0.5, 0},
       0.5,
       {2.0 / 3, 0.4 / 3, 60},
       0.75},
      // A missing alpha takes the other's and is premultiplied by it.
      {{S::srgb, {1, 0, 0}, 0, kAlphaMissing},
       {S::srgb, {0, 0, 1}, 0.5, 0},
       0.5,
       {0.5, 0, 0.5},
       0.5},
      // Fully transparent at both ends: no colour to divide out.
      {{S::srgb, {1, 0, 0}, 0, 0}, {S::srgb, {0, 0, 1}, 0, 0}, 0.5, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    const TCssColor mix =
        MixColorPair(PrepareColorPair(c.a, c.b, {c.a.space, M::shorter}), c.weight);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(mix.components[i], c.components[i], 1e-12) << i;
    EXPECT_NEAR(mix.alpha, c.alpha, 1e-12);
  }
}

TEST(DrawColor, OutOfGamutClippedOrMappedAndTransparentIsZero) {
  const TCssColor p3Green = ReadCssColor("color(display-p3 0 1 0)");
  const TDrawnColor clipped = DrawColor(p3Green, TGamutMapping::clip);
  EXPECT_EQ(clipped.rgba, (std::array<double, 4>{0, 1, 0, 1}));
  const TDrawnColor mapped = DrawColor(p3Green, TGamutMapping::cssMap);
  const TCssColor expected = MapToGamut(p3Green);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(mapped.rgba[i], expected.components[i], 1e-12);
  EXPECT_LT(mapped.rgba[1], 0.99);  // mapping keeps the lightness: the green comes down
  EXPECT_EQ(DrawColor(ReadCssColor("rgb(10 20 30 / 0)"), TGamutMapping::clip).rgba,
            (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(DrawColor(ReadCssColor("rgb(10 20 30 / none)"), TGamutMapping::clip).rgba,
            (std::array<double, 4>{0, 0, 0, 0}));
}

// ---- the ramp: stops along the line ----

TCssGradient Gradient(std::vector<TColorStop> stops, TInterpolationMethod method = {}) {
  TCssGradient g;
  g.interpolation = method;
  g.stops = std::move(stops);
  return g;
}

TColorStop At(const char* color, double percent) {
  return {ReadCssColor(color), TLinePosition::Percent(percent), {}, {}};
}

const TLineMeasure kHundred{100, 1};

void ExpectColor(const TDrawnColor& got, std::array<double, 4> want, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got.rgba[i], want[i], 1e-9) << what << " channel " << i;
}

TEST(RampColorAt, BeforeAfterHardStopsAndHints) {
  const TGradientRamp hard = MakeGradientRamp(
      Gradient({At("red", 20), At("blue", 50), At("lime", 50), At("white", 80)}), kHundred);
  ExpectColor(RampColorAt(hard, -5), {1, 0, 0, 1}, "before the first stop");
  ExpectColor(RampColorAt(hard, 35), {0.5, 0, 0.5, 1}, "legacy colours mix in srgb");
  ExpectColor(RampColorAt(hard, 50), {0, 1, 0, 1}, "on a hard stop, the colour after");
  ExpectColor(RampColorAt(hard, std::nextafter(50.0, 0.0)), {0, 0, 1, 1}, "just before it");
  ExpectColor(RampColorAt(hard, 95), {1, 1, 1, 1}, "after the last stop");

  // `black, 10%, white`: halfway grey at 10%, not a straight segment.
  std::vector<TColorStop> hinted{At("black", 0), At("white", 100)};
  hinted[0].hintAfter = TColorHint{TLinePosition::Percent(10)};
  const TGradientRamp hint = MakeGradientRamp(Gradient(hinted), kHundred);
  ExpectColor(RampColorAt(hint, 10), {0.5, 0.5, 0.5, 1}, "at the hint");
  const double share = std::pow(0.5, std::log(0.5) / std::log(0.1));
  ExpectColor(RampColorAt(hint, 50), {share, share, share, 1}, "halfway between the stops");
}

// `in oklch, white, blue`: white's hue is powerless, so missing: the mix keeps blue's hue.
TEST(RampColorAt, PowerlessHueTakesTheOthers) {
  const TGradientRamp ramp =
      MakeGradientRamp(Gradient({At("white", 0), At("blue", 100)}, In(S::oklch)), kHundred);
  const TCssColor blue = ConvertColor(ReadCssColor("blue"), S::oklch);
  for (double w : {0.0, 0.1, 0.5, 0.9}) {
    const TCssColor mix = MixColorPair(ramp.pairs[0], w);
    EXPECT_NEAR(mix.components[2], blue.components[2], 1e-9) << w;
    EXPECT_NEAR(mix.components[1], blue.components[1] * w, 1e-9) << w;
  }
}

// CSS Images 4: a repeating gradient of no period paints the average of its stops spread evenly.
TEST(RampColorAt, ZeroPeriodPaintsTheAverageColour) {
  TCssGradient g = Gradient({At("red", 10), At("blue", 10)});
  g.repeating = true;
  const TGradientRamp ramp = MakeGradientRamp(g, kHundred);
  ExpectColor(RampColorAt(ramp, 3), {0.5, 0, 0.5, 1}, "red to blue in srgb");

  TCssGradient faded = Gradient({At("red", 10), At("transparent", 10), At("red", 10)});
  faded.repeating = true;
  const TDrawnColor average = RampColorAt(MakeGradientRamp(faded, kHundred), 0);
  ExpectColor(average, {1, 0, 0, 0.5}, "transparent adds no colour, half the alpha");
}

}  // namespace
