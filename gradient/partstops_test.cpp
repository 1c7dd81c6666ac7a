#include "gradient/partstops.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gradient/bar.h"
#include "gradient/exactbar.h"
#include "gradient/partmix.h"
#include "gradient/stoplisttext.h"

namespace {

// A part drawn from a stop list whose first and last colours are its start and end.
std::vector<TLineColor> Lines(const char* stopList, const TPartMix& mix, int length) {
  const TSplitLine split = SplitStopLine(ReadStopList(stopList));
  return PartLineColors(split.start, split.end, split.stops, mix, length);
}

void ExpectExact(const TLineColor& line, std::array<double, 3> expected, const char* what) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(line.exact[c], expected[c], 1e-9) << what << " " << c;
}

const TPartMix kSrgb{TMixSpace::srgb, {}};

// Line k of a part lies at k + 0.5 of its line, a stop at p % at 0.5 + length * p / 100: with 100
// lines, line 50 is the stop at 50 % and line 25 halfway to it.
TEST(PartLineColors, ManyStopsAreDrawnAtTheirPlaces) {
  const std::vector<TLineColor> lines = Lines("red, lime, blue", kSrgb, 100);
  ExpectExact(lines[0], {255, 0, 0}, "first");
  ExpectExact(lines[25], {127.5, 127.5, 0}, "halfway to lime");
  ExpectExact(lines[50], {0, 255, 0}, "lime");
  ExpectExact(lines[75], {0, 127.5, 127.5}, "halfway to blue");
}

TEST(PartLineColors, HintsShapeTheirSegment) {
  // A midpoint puts the halfway colour at its place.
  ExpectExact(Lines("red, 25%, blue", kSrgb, 100)[25], {127.5, 0, 127.5}, "midpoint");
  // The part's easing shapes the segments without a hint; a hint's own easing the others, a
  // linear one undoing the part's.
  const TPartMix stepped{TMixSpace::srgb, TEasing::Steps(2)};
  const std::vector<TLineColor> lines = Lines("red, lime 50%, linear, blue", stepped, 100);
  ExpectExact(lines[20], {255, 0, 0}, "first band of steps(2)");
  ExpectExact(lines[30], {127.5, 127.5, 0}, "second band of steps(2)");
  ExpectExact(lines[75], {0, 127.5, 127.5}, "linear after it");
  ExpectExact(Lines("red, ease-in, blue", kSrgb, 100)[50],
              Lines("red, blue", {TMixSpace::srgb, {TEasingKind::easeIn}}, 100)[50].exact,
              "ease-in");
}

TEST(PartLineColors, StopsSharingAPlaceChangeTheColourThere) {
  const std::vector<TLineColor> lines = Lines("red, red 50%, blue 50%, blue", kSrgb, 100);
  ExpectExact(lines[49], {255, 0, 0}, "before");
  ExpectExact(lines[50], {0, 0, 255}, "at the change");
}

// A translucent stop is drawn over white: from red to transparent, premultiplied, is red to white.
TEST(PartLineColors, TranslucentStopsAreDrawnOverWhite) {
  const std::vector<TLineColor> lines = Lines("red, oklab(0.5 0.1 0.1 / 0), red", kSrgb, 100);
  ExpectExact(lines[25], {255, 127.5, 127.5}, "half transparent");
  ExpectExact(lines[50], {255, 255, 255}, "transparent");
  EXPECT_EQ(StopColorOnBar(ReadStopList("rgb(255 0 0 / 0.5), red")[0].color), TColor(0x8080FF));
  // A colour outside sRGB is clipped into it.
  EXPECT_EQ(StopColorOnBar(ReadStopList("color(srgb 1.5 -0.2 0.5), red")[0].color),
            TColor(0x8000FF));
}

// A line that only says what the plain part says (a midpoint halfway is no hint) draws the plain
// part: the same bytes where the engine draws the mix, the same exact values within 1e-3 of a
// level elsewhere (the bar's own OKLab matrices and the engine's differ by about 1e-7).
TEST(PartLineColors, AMidpointHalfwayDrawsThePlainPart) {
  for (int space = 0; space < kMixSpaceCount; ++space) {
    const TPartMix mix{static_cast<TMixSpace>(space), {}};
    const int length = 301;
    const std::vector<TLineColor> plain = PartLineColors(0x3050E0, 0x20C040, mix, length);
    TPartStops stops;
    stops.startHint = TStopHint::Midpoint(50);
    const std::vector<TLineColor> lines = PartLineColors(0x3050E0, 0x20C040, stops, mix, length);
    ASSERT_EQ(lines.size(), plain.size());
    for (int k = 0; k < length; ++k) {
      for (int c = 0; c < 3; ++c)
        ASSERT_NEAR(lines[k].exact[c], plain[k].exact[c], 1e-3) << MixSpaceText(mix.space) << k;
      if (EngineDrawsMix(mix.space)) {
        ASSERT_EQ(lines[k].bytes, plain[k].bytes) << k;
      }
    }
  }
}

TEST(SplitStopLine, GivesThePartsFieldsBack) {
  TPartStops stops;
  stops.startPosition = 10;
  stops.startHint = TStopHint::Eased(TEasing::Steps(3));
  stops.inner = {{StopColor(0x00FF00), 40, TStopHint::Midpoint(45)}};
  stops.endPosition = 90;
  const TSplitLine split = SplitStopLine(PartStopLine(0x0000FF, 0xFF0000, stops));
  EXPECT_EQ(split.start, TColor(0x0000FF));
  EXPECT_EQ(split.end, TColor(0xFF0000));
  EXPECT_EQ(split.stops, stops);
  EXPECT_TRUE(SplitStopLine(PartStopLine(1, 2, {})).stops.IsPlain());
}

// The bar, its 16-bit form and its exact values all draw a part's stops.
TEST(RenderBar, DrawsEachPartsStops) {
  TBarSettings s;
  s.width = 3;
  s.height = 120;
  s.split = 0.5f;
  s.mix1 = {TMixSpace::oklch, {TEasingKind::easeOut}};
  const TSplitLine primary =
      SplitStopLine(ReadStopList("#102030, gold 30%, 40%, teal, steps(3), white"));
  s.start1 = primary.start;
  s.end1 = primary.end;
  s.stops1 = primary.stops;
  const TRasterImage bar = RenderBar(s);
  const std::vector<TLineColor> lines = PartLineColors(s.start1, s.end1, s.stops1, s.mix1, 60);
  const std::vector<TExactPart> exact = ExactBarParts(s);
  const TWideImage wide = RenderWideBar(s);
  for (int k = 0; k < 60; ++k) {
    ASSERT_EQ(bar.Pixel(2, k), lines[k].bytes) << k;
    ASSERT_EQ(exact[0].lines[k].bytes, lines[k].bytes) << k;
    ASSERT_EQ(wide.Row(k)[0], WideSample(lines[k].exact[0], lines[k].bytes.r)) << k;
  }
}

}  // namespace
