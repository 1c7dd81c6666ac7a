/*
 * Checks colour conversion and gamut mapping against white points, worked values, round trips
 * between spaces and a second OKLab path. Inputs are built by Color or read from CSS text by
 * ReadCssColor, so the latter cases lean on the reader too. Converted colours mostly go through
 * ExpectNear, which leaves the legacy flag out, while clipped and mapped ones are mostly compared
 * by TCssColor's ==, which takes it in. The random tests use fixed seeds, so a failing colour
 * comes back when the same build runs again.
 */
#include "cssgradient/colorspaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cssgradient/colorreader.h"

namespace {

// XYZ of a white with Y set to 1, from its chromaticity x and y: X = x / y and Z = (1 - x - y) /
// y. D65 comes to about 0.9505, 1, 1.0891.
constexpr TColorTriple kD65 = {0.3127 / 0.3290, 1, (1 - 0.3127 - 0.3290) / 0.3290};
constexpr TColorTriple kD50 = {0.3457 / 0.3585, 1, (1 - 0.3457 - 0.3585) / 0.3585};

// No component is missing, and legacy keeps its default of true, which counts wherever the result
// is compared with ==.
TCssColor Color(TColorSpace space, TColorTriple components, double alpha = 1) {
  return {space, components, alpha, 0};
}

// The tolerance covers the components alone. Space, missing bits and alpha must match exactly, so
// a hue wrongly marked missing fails even when its number is close.
void ExpectNear(const TCssColor& got, const TCssColor& want, double tolerance,
                const std::string& what) {
  EXPECT_EQ(got.space, want.space) << what;
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(got.components[i], want.components[i], tolerance) << what << " component " << i;
  EXPECT_EQ(got.missing, want.missing) << what;
  EXPECT_EQ(got.alpha, want.alpha) << what;
}

// Each RGB space's white is its own white point: the matrices and curves hold together.
TEST(ConvertColor, TakesEachRgbSpacesWhiteToItsWhitePoint) {
  // srgb stands here twice: its own white is D65, so the row into xyz-d50 also needs the
  // adaptation from one white to the other.
  struct TCase {
    TColorSpace space;
    TColorSpace xyz;
    TColorTriple white;
  } cases[] = {
      {TColorSpace::srgb, TColorSpace::xyzD65, kD65},
      {TColorSpace::srgbLinear, TColorSpace::xyzD65, kD65},
      {TColorSpace::displayP3, TColorSpace::xyzD65, kD65},
      {TColorSpace::a98Rgb, TColorSpace::xyzD65, kD65},
      {TColorSpace::rec2020, TColorSpace::xyzD65, kD65},
      {TColorSpace::prophotoRgb, TColorSpace::xyzD50, kD50},
      {TColorSpace::srgb, TColorSpace::xyzD50, kD50},
  };
  for (const TCase& c : cases)
    ExpectNear(ConvertColor(Color(c.space, {1, 1, 1}), c.xyz), Color(c.xyz, c.white), 1e-6,
               std::string(ColorSpaceName(c.space)) + " to " + std::string(ColorSpaceName(c.xyz)));
}

// Values worked out from CSS Color 4's own examples and definitions.
TEST(ConvertColor, GivesCssColor4sValues) {
  // Several rows can be followed by hand. hwb(0 20 30) is a red with its top channel at 1 - 0.3 =
  // 0.7 and the others at 0.2; in hwb(0 60 60) the sum of 120 passes 100, which leaves the grey 60
  // / 120 = 0.5. Hue -240 is 120 after a full turn. For rec2020, 0.5 to the power 2.4 is about
  // 0.18946, which scales D65 white.
  struct TCase {
    TCssColor from;
    TCssColor to;
    // Rows whose target is exact use this default; one rounded to 5 places needs half a unit of
    // its last place, 5e-6.
    double tolerance = 1e-9;
  } cases[] = {
      // CSS Color 4's example, given to 5 places.
      {Color(TColorSpace::srgb, {1, 0, 0}), Color(TColorSpace::oklab, {0.62796, 0.22486, 0.12585}),
       5e-6},
      {Color(TColorSpace::srgb, {1, 1, 1}), Color(TColorSpace::lab, {100, 0, 0})},
      {Color(TColorSpace::hsl, {120, 100, 25}), Color(TColorSpace::srgb, {0, 0.5, 0})},
      {Color(TColorSpace::hsl, {-240, 100, 25}), Color(TColorSpace::srgb, {0, 0.5, 0})},
      {Color(TColorSpace::hwb, {0, 20, 30}), Color(TColorSpace::srgb, {0.7, 0.2, 0.2})},
      {Color(TColorSpace::hwb, {0, 60, 60}), Color(TColorSpace::srgb, {0.5, 0.5, 0.5})},
      {Color(TColorSpace::srgb, {0, 0.5, 0}), Color(TColorSpace::hsl, {120, 100, 25})},
      {Color(TColorSpace::lch, {50, 10, 90}), Color(TColorSpace::lab, {50, 0, 10})},
      {Color(TColorSpace::oklab, {0.5, -0.1, 0}), Color(TColorSpace::oklch, {0.5, 0.1, 180})},
      // rec2020 is display-referred: a plain gamma of 2.4.
      {Color(TColorSpace::rec2020, {0.5, 0.5, 0.5}),
       Color(TColorSpace::xyzD65,
             {kD65[0] * 0.18946457081379978, 0.18946457081379978, kD65[2] * 0.18946457081379978})},
      // Extended odd-symmetrically below 0.
      {Color(TColorSpace::srgb, {-0.5, 0, 0}),
       Color(TColorSpace::srgbLinear, {-0.21404114048223255, 0, 0})},
      {Color(TColorSpace::a98Rgb, {-0.5, 0, 0}),
       ConvertColor(Color(TColorSpace::a98Rgb, {0.5, 0, 0}), TColorSpace::a98Rgb)},
  };
  // Row 11, counted from 0, converts a98-rgb to itself, which must leave the red at -0.5, not at
  // the 0.5 its target was built with. A row inserted before it shifts the index.
  cases[11].to.components[0] = -0.5;
  for (const TCase& c : cases)
    ExpectNear(ConvertColor(c.from, c.to.space), c.to, c.tolerance,
               std::string(ColorSpaceName(c.from.space)) + " to " +
                   std::string(ColorSpaceName(c.to.space)));
}

TEST(ConvertColor, GoesThereAndBackBetweenEveryPairOfSpaces) {
  std::mt19937 random(36);
  std::uniform_real_distribution<double> unit(0.05, 0.95);
  for (int n = 0; n < 200; ++n) {
    const TCssColor srgb =
        Color(TColorSpace::srgb, {unit(random), unit(random), unit(random)}, 0.5);
    // Each colour is first moved into space a, and the trip runs from there through b and back.
    // That makes 14 * 14 = 196 trips a colour, those with a equal to b among them.
    for (int a = 0; a < kColorSpaceCount; ++a) {
      const TCssColor from = ConvertColor(srgb, static_cast<TColorSpace>(a));
      for (int b = 0; b < kColorSpaceCount; ++b) {
        const TCssColor back =
            ConvertColor(ConvertColor(from, static_cast<TColorSpace>(b)), from.space);
        // Spaces with components up to 100 get a tolerance 100 times wider, 1e-7 in place of 1e-9,
        // so the relative precision asked for stays alike.
        const double scale = from.space == TColorSpace::lab || from.space == TColorSpace::lch ||
                                     from.space == TColorSpace::hsl ||
                                     from.space == TColorSpace::hwb
                                 ? 100
                                 : 1;
        ExpectNear(back, from, 1e-9 * scale,
                   std::string(ColorSpaceName(from.space)) + " through " +
                       std::string(ColorSpaceName(static_cast<TColorSpace>(b))));
        // Stops at the first bad trip, since one broken conversion could otherwise fail in
        // thousands of the 39200.
        if (HasFailure()) return;
      }
    }
  }
}

// CSS Color 4: an achromatic colour converted into a polar space has a powerless hue, and it
// comes out missing; a hue written by hand stays.
TEST(ConvertColor, MakesPowerlessHuesMissing) {
  // Close pairs pin the threshold from both sides. #808080 is grey and loses its hue, while
  // #808081, one level bluer, keeps it. Likewise 60% + 60% in hwb is a grey, but 50% + 49% leaves
  // 1% of colour.
  struct TCase {
    const char* text;
    TColorSpace to;
    bool hueMissing;
  } cases[] = {
      {"white", TColorSpace::oklch, true},        {"white", TColorSpace::lch, true},
      {"white", TColorSpace::hsl, true},          {"white", TColorSpace::hwb, true},
      {"#808080", TColorSpace::oklch, true},      {"#808080", TColorSpace::lch, true},
      {"black", TColorSpace::hsl, true},          {"hwb(90 60% 60%)", TColorSpace::hsl, true},
      {"hsl(90 0% 40%)", TColorSpace::lch, true}, {"#010000", TColorSpace::oklch, false},
      {"#808081", TColorSpace::lch, false},       {"hwb(90 50% 49%)", TColorSpace::hsl, false},
      {"blue", TColorSpace::oklch, false},
  };
  for (const TCase& c : cases) {
    const TCssColor converted = ConvertColor(ReadCssColor(c.text), c.to);
    EXPECT_EQ(converted.IsMissing(HueComponent(c.to)), c.hueMissing)
        << c.text << " in " << ColorSpaceName(c.to);
  }
  // A conversion to the same space changes nothing, so the hue of 30 survives a saturation of 0.
  EXPECT_EQ(ConvertColor(ReadCssColor("hsl(30 0% 50%)"), TColorSpace::hsl).components[0], 30);
}

TEST(ConvertColor, TakesMissingComponentsAsZeroAndKeepsAlpha) {
  const TCssColor missing = ReadCssColor("rgb(none 128 255 / none)");
  const TCssColor zero = ReadCssColor("rgb(0 128 255 / 0)");
  for (int space = 0; space < kColorSpaceCount; ++space) {
    const TCssColor a = ConvertColor(missing, static_cast<TColorSpace>(space));
    const TCssColor b = ConvertColor(zero, static_cast<TColorSpace>(space));
    // Converting to srgb, the space it was written in, returns the colour with its red still
    // missing, so that case is left out.
    if (a.space == missing.space) continue;
    // Equal to the last bit, as both inputs must enter the arithmetic with the same 0 for red.
    EXPECT_EQ(a.components, b.components) << ColorSpaceName(a.space);
    EXPECT_TRUE(a.IsAlphaMissing()) << ColorSpaceName(a.space);
  }
}

// The bar's own OKLab path (Ottosson's matrices) and CSS's path through XYZ agree.
TEST(LinearSrgbToOklab, AgreesWithCssColor4sPath) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int n = 0; n < 1000; ++n) {
    // Both paths start from linear light, so sRGB's transfer curve plays no part in the
    // difference.
    const TColorTriple linear = {unit(random), unit(random), unit(random)};
    const TColorTriple bar = LinearSrgbToOklab(linear);
    const TCssColor css = ConvertColor(Color(TColorSpace::srgbLinear, linear), TColorSpace::oklab);
    for (int i = 0; i < 3; ++i) ASSERT_NEAR(bar[i], css.components[i], 1e-7);
  }
}

TEST(ClipToGamut, ClipsEachChannelOnItsOwn) {
  const TCssColor clipped = ClipToGamut(ReadCssColor("color(srgb 1.2 -0.1 0.5 / none)"));
  // The missing alpha becomes a plain 0 with its bit cleared, as == compares the missing bits too.
  TCssColor expected = Color(TColorSpace::srgb, {1, 0, 0.5}, 0);
  expected.legacy = false;  // a color(srgb ...) clipped is one still
  EXPECT_EQ(clipped, expected);
  // P3's red has more than 1 of red and less than 0 of green in sRGB, so both ends of the range
  // are clipped.
  const TCssColor p3 = ClipToGamut(ReadCssColor("color(display-p3 1 0 0)"));
  EXPECT_EQ(p3.components[1], 0);
  EXPECT_EQ(p3.components[0], 1);
}

TEST(MapToGamut, KeepsColoursInGamutAndMapsTheOthersWithinIt) {
  const TCssColor inside = ReadCssColor("rgb(10 200 30 / 0.5)");
  EXPECT_EQ(MapToGamut(inside), inside);
  // At full lightness the result is exactly white whatever the chroma, and the next case gives
  // exactly black with its alpha kept.
  EXPECT_EQ(MapToGamut(ReadCssColor("oklch(1 0.3 30)")), Color(TColorSpace::srgb, {1, 1, 1}));
  EXPECT_EQ(MapToGamut(ReadCssColor("lab(0 40 40 / 0.25)")),
            Color(TColorSpace::srgb, {0, 0, 0}, 0.25));
  // The hue of 1000 degrees is 280 after two full turns.
  for (const char* text : {"color(display-p3 1 0 0)", "oklch(0.8 0.4 140)", "lch(52 120 1000)",
                           "color(rec2020 0 0 1)"}) {
    const TCssColor origin = ReadCssColor(text);
    const TCssColor mapped = MapToGamut(origin);
    EXPECT_TRUE(InGamut(mapped)) << text;
    EXPECT_FALSE(InGamut(origin)) << text;
    // Lightness stays; chroma goes.
    const TCssColor a = ConvertColor(origin, TColorSpace::oklch);
    const TCssColor b = ConvertColor(mapped, TColorSpace::oklch);
    // The last clip may move the colour by less than 0.02 in OKLab, and lightness is one
    // coordinate of that distance, hence this bound.
    EXPECT_NEAR(a.components[0], b.components[0], 0.02) << text;
    EXPECT_LT(b.components[1], a.components[1]) << text;
  }
}

}  // namespace
