#include "gradient/partmix.h"

#include <gtest/gtest.h>

#include <random>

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

TEST(EasingText, ReadsTheCssFormsAndWritesThemPlainly) {
  const std::pair<const char*, const char*> cases[] = {
      {"linear", "linear"},
      {"ease", "ease"},
      {"ease-in", "ease-in"},
      {"ease-out", "ease-out"},
      {"ease-in-out", "ease-in-out"},
      {" ease-in ", "ease-in"},
      {"cubic-bezier(0.42, 0, 1, 1)", "cubic-bezier(0.42, 0, 1, 1)"},
      {"cubic-bezier(.1,-2,.9,3.5)", "cubic-bezier(0.1, -2, 0.9, 3.5)"},
      {"cubic-bezier( 0 , 1.5 , 1 , -0.5 )", "cubic-bezier(0, 1.5, 1, -0.5)"},
      {"cubic-bezier(+0.5, 0, 1, 1)", "cubic-bezier(0.5, 0, 1, 1)"},
      {"cubic-bezier(-0, -0, 1, -0)", "cubic-bezier(0, 0, 1, 0)"},
      {"\tease-in\t", "ease-in"},
      {"steps(4)", "steps(4)"},
      {"steps(4, jump-end)", "steps(4)"},
      {"steps(1,jump-start)", "steps(1, jump-start)"},
      {"steps(2, jump-none)", "steps(2, jump-none)"},
      {"steps(60, jump-both)", "steps(60, jump-both)"},
      {"steps(3, start)", "steps(3, start)"},
      {"steps(3, end)", "steps(3, end)"},
      {"Ease-In-Out", "ease-in-out"},
      {"Cubic-Bezier(0, 0, 1, 1)", "cubic-bezier(0, 0, 1, 1)"},
      {"STEPS(2, JUMP-NONE)", "steps(2, jump-none)"},
  };
  for (const auto& [text, written] : cases) {
    const std::optional<TEasing> easing = ParseEasing(text);
    ASSERT_TRUE(easing) << text;
    EXPECT_EQ(EasingText(*easing), written) << text;
    EXPECT_EQ(ParseEasing(written), easing) << text;
  }
}

// Among the refusals, last: line ends, which unlike spaces and tabs do not pad a value.
TEST(EasingText, RefusesWhatTheBarCannotTake) {
  for (const char* bad : {"",
                          "ease_in",
                          "cubic-bezier(1.1, 0, 1, 1)",
                          "cubic-bezier(0, 0, -0.1, 1)",
                          "cubic-bezier(0, 0, 1)",
                          "cubic-bezier(0, 0, 1, 1, 1)",
                          "cubic-bezier(0, x, 1, 1)",
                          "cubic-bezier(0, inf, 1, 1)",
                          "cubic-bezier(0, nan, 1, 1)",
                          "cubic-bezier(0, 0, 1, 1",
                          "cubic-bezier 0, 0, 1, 1",
                          "steps(0)",
                          "steps(61)",
                          "steps(-1)",
                          "steps(2.5)",
                          "steps(1, jump-none)",
                          "steps(2, middle)",
                          "steps(2,)",
                          "steps()",
                          "linear(0, 1)",
                          "ease-in\n",
                          "cubic-bezier(0,\r\n0, 1, 1)",
                          "cubic-bezier(0, 0, 1, 1\n)",
                          "steps\n(2)"})
    EXPECT_FALSE(ParseEasing(bad)) << bad;
}

// ---- easing ----

TEST(EasedProgress, NamedCurvesAreTheirPublishedPoints) {
  struct TCase {
    TEasingKind kind;
    std::array<double, 4> points;
    std::array<double, 3> atQuarters;  // y at x = 0.25, 0.5, 0.75, worked out to 1e-10
  };
  const TCase cases[] = {
      {TEasingKind::ease, {0.25, 0.1, 0.25, 1}, {0.4085105914, 0.8024033876, 0.9604589783}},
      {TEasingKind::easeIn, {0.42, 0, 1, 1}, {0.0934646507, 0.3153568126, 0.6218618692}},
      {TEasingKind::easeOut, {0, 0, 0.58, 1}, {0.3781381308, 0.6846431874, 0.9065353493}},
      {TEasingKind::easeInOut, {0.42, 0, 0.58, 1}, {0.1291619310, 0.5, 0.8708380690}},
  };
  for (const TCase& c : cases) {
    const TEasing easing{c.kind};
    EXPECT_EQ(BezierPoints(easing), c.points) << EasingText(easing);
    EXPECT_EQ(EasedProgress(easing, 0, 4), 0.0);
    for (int k = 1; k <= 3; ++k)
      EXPECT_NEAR(EasedProgress(easing, k, 4), c.atQuarters[k - 1], 1e-10)
          << EasingText(easing) << " at " << k << "/4";
  }
}

// A curve that overshoots both ways is held within 0 to 1.
TEST(EasedProgress, CurvesAreHeldWithinZeroAndOne) {
  const TEasing overshoot = TEasing::CubicBezier(0, 1.5, 1, -0.5);
  EXPECT_NEAR(EasedProgress(overshoot, 1, 4), 0.5935832005, 1e-10);
  // This one reaches 1.268 at x = 0.2 and -0.268 at x = 0.8.
  const TEasing wild = TEasing::CubicBezier(0.3, 4, 0.7, -3);
  EXPECT_EQ(EasedProgress(wild, 2, 10), 1.0);
  EXPECT_EQ(EasedProgress(wild, 8, 10), 0.0);
  EXPECT_NEAR(EasedProgress(wild, 4, 10), 0.9102, 1e-4);
}

TEST(EasedProgress, StepsJumpAtExactBandEdges) {
  struct TCase {
    TEasing easing;
    int length;
    std::vector<double> progress;  // of every line
  };
  const TCase cases[] = {
      {TEasing::Steps(4), 8, {0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75}},
      {TEasing::Steps(4, TStepPosition::end), 8, {0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75}},
      {TEasing::Steps(4, TStepPosition::jumpStart), 8, {0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1}},
      {TEasing::Steps(4, TStepPosition::start), 4, {0.25, 0.5, 0.75, 1}},
      {TEasing::Steps(5, TStepPosition::jumpNone),
       10,
       {0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1}},
      {TEasing::Steps(3, TStepPosition::jumpBoth), 6, {0.25, 0.25, 0.5, 0.5, 0.75, 0.75}},
      {TEasing::Steps(1), 3, {0, 0, 0}},
      {TEasing::Steps(1, TStepPosition::jumpStart), 3, {1, 1, 1}},
      // More steps than lines: some bands have no line.
      {TEasing::Steps(10), 3, {0, 0.3, 0.6}},
  };
  for (const TCase& c : cases)
    for (int k = 0; k < c.length; ++k)
      EXPECT_DOUBLE_EQ(EasedProgress(c.easing, k, c.length), c.progress[k])
          << EasingText(c.easing) << " line " << k << " of " << c.length;
  // 3 / 11 * 55 is 14.999999999999998 in doubles; line 3 begins band 15.
  EXPECT_DOUBLE_EQ(EasedProgress(TEasing::Steps(55), 3, 11), 15.0 / 55);
  EXPECT_DOUBLE_EQ(EasedProgress(TEasing::Steps(3), 1000, 3000), 1.0 / 3);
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
  std::mt19937 random(3);
  for (int i = 0; i < 200; ++i) {
    const TColor start = random() & 0xFFFFFF, end = random() & 0xFFFFFF;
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

TEST(WideSample, IsTheExactValueHeldToItsByte) {
  const std::tuple<double, std::uint8_t, std::uint16_t> cases[] = {
      {0, 0, 0},           {255, 255, 65535}, {254.4, 254, 65381},
      {127.5, 128, 32768}, {0.374, 1, 129},  // rounds to 96, byte 0; the gamma table gives byte 1
      {1.49, 1, 383},
  };
  for (const auto& [exact, byte, sample] : cases)
    EXPECT_EQ(WideSample(exact, byte), sample) << exact;
}

}  // namespace
