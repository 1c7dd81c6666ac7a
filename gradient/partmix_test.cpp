#include "gradient/partmix.h"

#include <gtest/gtest.h>

#include <random>

#include "cssgradient/gamma.h"
#include "cssgradient/gradientgeometry.h"
#include "cssgradient/gradientrender.h"
#include "gradient/doublegradient.h"
#include "gradient/exactbar.h"

namespace {

// ---- texts ----

TEST(MixSpaceText, ReadsBackEverySpace) {
  for (int i = 0; i < kMixSpaceCount; ++i) {
    const auto space = static_cast<TMixSpace>(i);
    EXPECT_EQ(ParseMixSpace(MixSpaceText(space)), space) << MixSpaceText(space);
  }
  for (const char* bad : {"", "oklch-shorter", "hsl", "ok lab", "oklab\n"})
    EXPECT_FALSE(ParseMixSpace(bad)) << bad;
  EXPECT_EQ(ParseMixSpace("OKLCH-Longer"), TMixSpace::oklchLonger);
  // Spaces and tabs around it, as around an easing.
  EXPECT_EQ(ParseMixSpace(" oklab"), TMixSpace::oklab);
  EXPECT_EQ(ParseMixSpace("\tsrgb-linear  "), TMixSpace::srgbLinear);
}

// ---- the colours of a part's lines ----

std::vector<TPixel> Bytes(const std::vector<TLineColor>& lines) {
  std::vector<TPixel> bytes;
  for (const TLineColor& line : lines) bytes.push_back(line.bytes);
  return bytes;
}

TEST(PartLineColors, DefaultMixIsTheEnginesFill) {
  const std::tuple<TColor, TColor, int> cases[] = {
      {0x404040, 0x8B8B8B, 190}, {0x000000, 0xFFFFFF, 3}, {0x0000FF, 0xFF0000, 1000},
      {0x030201, 0x50A0F0, 37},  {0x123456, 0x123456, 5}, {0x00FF00, 0xFF00FF, 4999},
  };
  for (const auto& [start, end, length] : cases) {
    // The reference is one pixel wide and `length` high, so its row k is line k of the part.
    const TRasterImage fill =
        RenderDoubleGradient({0, 0, 1, length}, ColorToPixel(start), ColorToPixel(end), {}, {},
                             bdHorizontal, bdHorizontal, bdHorizontal, 1.0f);
    const std::vector<TPixel> lines = Bytes(PartLineColors(start, end, {}, length));
    for (int k = 0; k < length; ++k)
      ASSERT_EQ(lines[k], fill.Pixel(0, k)) << std::hex << start << " to " << end << " line " << k;
  }
}

// Eased, the gamma ramp is read at round(u * 65536): halfway from red to blue it is #AA00AA.
TEST(PartLineColors, EasedGammaRampTakesTheEasedPosition) {
  // The four lines fall in bands 0, 0, 1, 1, which jump-end puts at 0 and 0.5. The ramp is thus
  // read at positions 0 and 32768, and the end colour never appears.
  const TPartMix mix{TMixSpace::gamma, TEasing::Steps(2)};
  const std::vector<TPixel> lines = Bytes(PartLineColors(0x0000FF, 0xFF0000, mix, 4));
  const TPixel red = MakePixel(255, 0, 0), middle = MakePixel(0xAA, 0, 0xAA);
  EXPECT_EQ(lines, (std::vector<TPixel>{red, red, middle, middle}));
}

// Every line of an eased gamma ramp at its eased position, rounded to the nearest.
TEST(PartLineColors, EasedGammaPositionsAreRounded) {
  const TEasing easeIn{TEasingKind::easeIn};
  const TSimpleGradientWithGammaCorrection ramp(ColorToPixel(0x000000), ColorToPixel(0xFFFFFF));
  const std::vector<TPixel> lines =
      Bytes(PartLineColors(0x000000, 0xFFFFFF, {TMixSpace::gamma, easeIn}, 300));
  int roundedUp = 0;
  for (int k = 0; k < 300; ++k) {
    const double position = EasedProgress(easeIn, k, 300) * 65536;
    roundedUp += position - std::floor(position) > 0.5 &&
                 ramp.ColorAtPosition(std::int32_t(position)) !=
                     ramp.ColorAtPosition(std::int32_t(position) + 1);
    ASSERT_EQ(lines[k], ramp.ColorAtPosition(static_cast<std::int32_t>(std::nearbyint(position))))
        << "line " << k;
  }
  EXPECT_GT(roundedUp, 0);  // lines where rounding down would show
}

// A grey has no hue, so OKLCH mixes it with a colour along that colour's hue: as OKLab does
// (whose grey lies within 1e-8 of the axis, not on it). The longer way round is a whole turn.
TEST(PartLineColors, GreysTakeTheOtherColorsHue) {
  const std::pair<TColor, TColor> cases[] = {
      {0x808080, 0x0000FF}, {0xFF0000, 0xFFFFFF}, {0x000000, 0x00C0FF}, {0x202020, 0xE0E0E0}};
  for (const auto& [start, end] : cases) {
    const auto lch = PartLineColors(start, end, {TMixSpace::oklch, {}}, 64);
    const auto lab = PartLineColors(start, end, {TMixSpace::oklab, {}}, 64);
    for (int k = 0; k < 64; ++k)
      for (int c = 0; c < 3; ++c)
        ASSERT_NEAR(lch[k].exact[c], lab[k].exact[c], 1e-4)
            << std::hex << start << " to " << end << std::dec << " line " << k;
  }
  // Halfway round from grey to blue (hue 264) is a yellow-green of hue 84.
  const TPixel halfway =
      PartLineColors(0x808080, 0xFF0000, {TMixSpace::oklchLonger, {}}, 2)[1].bytes;
  EXPECT_GT(halfway.g, halfway.b);
  EXPECT_GT(halfway.r, halfway.b);
}

// OKLCH's hue of red is about 29 degrees and blue's 264: the shorter way passes magenta, the
// longer way green.
TEST(PartLineColors, LongerHueGoesTheOtherWayRound) {
  const TLineColor shorter = PartLineColors(0x0000FF, 0xFF0000, {TMixSpace::oklch, {}}, 2)[1];
  const TLineColor longer = PartLineColors(0x0000FF, 0xFF0000, {TMixSpace::oklchLonger, {}}, 2)[1];
  EXPECT_GT(shorter.bytes.r, shorter.bytes.g);
  EXPECT_GT(shorter.bytes.b, shorter.bytes.g);
  EXPECT_GT(longer.bytes.g, longer.bytes.r);
  EXPECT_GT(longer.bytes.g, longer.bytes.b);
}

// Every channel is clipped to sRGB and its byte is its exact value rounded.
TEST(PartLineColors, ExactValuesLieInSrgbAndRoundToTheBytes) {
  // The fixed seed gives the same colours on each run, so a failure can be repeated.
  std::mt19937 random(3);
  for (int i = 0; i < 200; ++i) {
    const TColor start = random() & 0xFFFFFF, end = random() & 0xFFFFFF;
    // 1 + i % 5 skips `gamma`, which is 0, and gives each of the other five spaces 40 colour
    // pairs. The curve runs below 0 and above 1, so held shares are covered too.
    const TPartMix mix{static_cast<TMixSpace>(1 + i % (kMixSpaceCount - 1)),
                       TEasing::CubicBezier(0.3, -0.4, 0.7, 1.4)};
    for (const TLineColor& line : PartLineColors(start, end, mix, 50)) {
      const int bytes[3] = {line.bytes.r, line.bytes.g, line.bytes.b};
      for (int c = 0; c < 3; ++c) {
        ASSERT_GE(line.exact[c], 0.0);
        ASSERT_LE(line.exact[c], 255.0);
        ASSERT_EQ(bytes[c], std::nearbyint(line.exact[c]));
      }
      ASSERT_EQ(line.bytes.a, 255);
    }
  }
}

// ---- the part as a CSS gradient ----

// Down or across, every pixel of line k lies at k + 0.5 of the part's gradient (within the
// geometry's rounding, which is why the lines are taken at k + 0.5 itself), whose engine gives
// the line's exact colour there.
TEST(PartGradient, TheEngineDrawsEachLineWhereThePartHasIt) {
  const std::tuple<int, int, int, TPartMix> cases[] = {
      {bdHorizontal, 7, 190, {}},
      {bdVertical, 333, 5, {TMixSpace::srgb, TEasing{TEasingKind::easeOut}}},
      {bdHorizontal, 1, 1, {}},
      {bdVertical, 4999, 2, {TMixSpace::gamma, TEasing::Steps(7, TStepPosition::jumpBoth)}},
  };
  for (const auto& [orientation, length, breadth, mix] : cases) {
    const TCssGradient gradient = PartGradient(0x3050E0, 0x20C040, mix, length, orientation);
    const bool across = orientation == bdVertical;
    const int width = across ? length : breadth, height = across ? breadth : length;
    const TGradientGeometry geometry = GradientGeometry(gradient, width, height);
    const TGradientRenderer renderer(gradient, width, height);
    const std::vector<TLineColor> lines = PartLineColors(0x3050E0, 0x20C040, mix, length);
    for (int k = 0; k < length; ++k) {
      const double x = across ? k + 0.5 : breadth - 0.5, y = across ? 0.5 : k + 0.5;
      ASSERT_NEAR(PlaceAt(geometry, x, y), k + 0.5, 1e-9) << "line " << k << " of " << length;
      const TDrawnColor exact = renderer.ExactColor(int(x), int(y));
      for (int c = 0; c < 3; ++c)
        ASSERT_NEAR(exact.rgba[c] * 255, lines[k].exact[c], 1e-9) << "line " << k;
    }
  }
}

// The easing is the hint between the two stops, a linear one none at all.
TEST(PartGradient, HoldsTheMixAsInterpolationAndHint) {
  const TCssGradient gamma = PartGradient(0x000000, 0xFFFFFF, {}, 10, bdHorizontal);
  EXPECT_EQ(gamma.interpolation.kind, TInterpolationKind::hueloomGamma);
  EXPECT_FALSE(gamma.stops[0].hintAfter);
  EXPECT_EQ(gamma.direction.toY, TVerticalSide::bottom);
  EXPECT_EQ(gamma.stops[1].position, TLinePosition::Px(10.5));
  const TCssGradient longer =
      PartGradient(0x000000, 0xFFFFFF, {TMixSpace::oklchLonger, TEasing::Steps(3)}, 10, bdVertical);
  EXPECT_EQ(longer.interpolation, (TInterpolationMethod{TInterpolationKind::css, TColorSpace::oklch,
                                                        THueMethod::longer}));
  EXPECT_EQ(longer.stops[0].hintAfter->easing, TEasing::Steps(3));
  EXPECT_EQ(longer.direction.toX, THorizontalSide::right);
}

// Drawn by the engine, an eased part still takes each line's share from its own line: steps(22)
// jumps at line 15 of 22, which 15 / 22 * 22 in doubles would put a line later.
TEST(PartLineColors, EngineLinesTakeTheLinesOwnShares) {
  const TEasing steps = TEasing::Steps(22);
  const std::vector<TLineColor> gamma =
      PartLineColors(0x0000FF, 0xFF0000, {TMixSpace::gamma, steps}, 22);
  const std::vector<TLineColor> srgb =
      PartLineColors(0x000000, 0xFFFFFF, {TMixSpace::srgb, steps}, 22);
  for (int k = 0; k < 22; ++k) {
    const double share = EasedProgress(steps, k, 22);
    EXPECT_EQ(gamma[k].exact,
              GammaRampColor({255, 0, 0}, {0, 0, 255}, GammaRampPosition(share)).exact)
        << "line " << k;
    EXPECT_EQ(srgb[k].exact[0], (0 + (1.0 - 0) * share) * 255) << "line " << k;
  }
}

TEST(WideSample, IsTheExactValueHeldToItsByte) {
  // A sample is the exact value times 257, rounded, then held within 128 of byte * 257, the range
  // that rounds back to that byte. For 0.374 with byte 1, 96 is below 257 - 128 and is raised to
  // 129; for 1.49, 383 already lies within 129 to 385 and stays.
  const std::tuple<double, std::uint8_t, std::uint16_t> cases[] = {
      {0, 0, 0},           {255, 255, 65535}, {254.4, 254, 65381},
      {127.5, 128, 32768}, {0.374, 1, 129},  // rounds to 96, byte 0; the gamma table gives byte 1
      {1.49, 1, 383},
  };
  for (const auto& [exact, byte, sample] : cases)
    EXPECT_EQ(WideSample(exact, byte), sample) << exact;
}

}  // namespace
