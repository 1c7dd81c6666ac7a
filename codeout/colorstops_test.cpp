#include "codeout/colorstops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "gradient/doublegradient.h"

namespace {

TPixel Grey(int level) {
  const auto v = static_cast<std::uint8_t>(level);
  return {v, v, v, 255};
}

// The largest distance, over every pixel and channel, between the row and the straight
// interpolation of its kept stops.
double WorstError(const std::vector<TPixel>& row, const std::vector<std::size_t>& stops) {
  double worst = 0;
  for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
    const TPixel a = row[stops[s]], b = row[stops[s + 1]];
    const double run = double(stops[s + 1] - stops[s]);
    for (std::size_t i = stops[s]; i <= stops[s + 1]; ++i) {
      const double t = double(i - stops[s]) / run;
      const std::uint8_t TPixel::*channels[] = {&TPixel::r, &TPixel::g, &TPixel::b};
      for (auto c : channels) {
        const double line = a.*c + t * (b.*c - a.*c);
        worst = std::max(worst, std::abs(line - row[i].*c));
      }
    }
  }
  return worst;
}

// The rows of one part of a bar as the engine renders them: column 0 of a part running down.
std::vector<TPixel> RenderedRamp(TColor start, TColor end, int length) {
  const TRasterImage image = RenderDoubleGradient(
      {0, 0, 1, length}, ColorToPixel(start), ColorToPixel(end), ColorToPixel(start),
      ColorToPixel(end), bdHorizontal, bdHorizontal, bdHorizontal, 1.0f);
  std::vector<TPixel> row;
  for (int y = 0; y < length; ++y) row.push_back(image.Pixel(0, y));
  return row;
}

std::vector<TPixel> StraightRamp(int length) {
  std::vector<TPixel> row;
  for (int i = 0; i < length; ++i) row.push_back(Grey(i * 2));
  return row;
}

std::vector<TPixel> WithOddPixel() {
  std::vector<TPixel> row(20, Grey(100));
  row[7] = Grey(103);
  return row;
}

std::vector<TPixel> RandomRow(int length) {
  std::mt19937 random(7);
  std::vector<TPixel> row;
  for (int i = 0; i < length; ++i) {
    row.push_back({std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()), 255});
  }
  return row;
}

struct TStopCase {
  const char* name;
  std::vector<TPixel> row;
  std::size_t minStops, maxStops;
};

TEST(ChooseColorStops, KeepsFewStopsWithinTheToleranceOfEveryPixel) {
  const TStopCase cases[] = {
      {"no pixels", {}, 0, 0},
      {"one pixel", {Grey(9)}, 1, 1},
      {"one color", std::vector<TPixel>(50, Grey(200)), 1, 1},
      {"two colors", {Grey(0), Grey(255)}, 2, 2},
      {"straight ramp", StraightRamp(128), 2, 2},
      {"gamma-corrected ramp", RenderedRamp(0x000000, 0xFFFFFF, 190), 3, 12},
      {"default primary part", RenderedRamp(0x404040, 0x8B8B8B, 190), 2, 8},
      {"part of 5000 rows", RenderedRamp(0x102030, 0xF0E0D0, 5000), 3, 40},
      {"one odd pixel", WithOddPixel(), 5, 5},
      {"noise", RandomRow(300), 250, 300},
  };
  for (const TStopCase& c : cases) {
    const std::vector<std::size_t> stops = ChooseColorStops(c.row);
    EXPECT_GE(stops.size(), c.minStops) << c.name;
    EXPECT_LE(stops.size(), c.maxStops) << c.name;
    if (c.row.size() > 1 && stops.size() > 1) {
      EXPECT_EQ(stops.front(), 0u) << c.name;
      EXPECT_EQ(stops.back(), c.row.size() - 1) << c.name;
    }
    EXPECT_TRUE(std::is_sorted(stops.begin(), stops.end())) << c.name;
    EXPECT_LE(WorstError(c.row, stops), kColorStopTolerance + 1e-9) << c.name;
  }
}

TEST(ChooseColorStops, KeepsTheOddPixelAndItsNeighbours) {
  const std::vector<std::size_t> expected = {0, 6, 7, 8, 19};
  EXPECT_EQ(ChooseColorStops(WithOddPixel()), expected);
}

TEST(ChooseColorStops, ToleratesExactlyOneLevel) {
  // 0, 1, 1, 2: the line from 0 to 2 passes 0.667 and 1.333, within one level of both.
  const std::vector<TPixel> row = {Grey(0), Grey(1), Grey(1), Grey(2)};
  EXPECT_EQ(ChooseColorStops(row).size(), 2u);
  // 0, 2, 0: the middle pixel is two levels off the line.
  const std::vector<TPixel> peak = {Grey(0), Grey(2), Grey(0)};
  EXPECT_EQ(ChooseColorStops(peak).size(), 3u);
  // A tolerance below one level keeps a bump of one level.
  const std::vector<TPixel> bump = {Grey(0), Grey(1), Grey(0)};
  EXPECT_EQ(ChooseColorStops(bump).size(), 2u);
  EXPECT_EQ(ChooseColorStops(bump, 0.5).size(), 3u);
}

TEST(ChooseAtMostColorStops, KeepsOneLevelWhileTheLimitAllowsIt) {
  const std::vector<TPixel> ramp = RenderedRamp(0x102030, 0xF0C080, 2000);
  EXPECT_EQ(ChooseAtMostColorStops(ramp, 128), ChooseColorStops(ramp));
}

// A row that turns at every pixel needs a stop at each within one level; held to 16 stops it
// strays further.
TEST(ChooseAtMostColorStops, StraysJustEnoughToKeepToTheLimit) {
  std::vector<TPixel> zigzag;
  for (int i = 0; i < 400; ++i) zigzag.push_back(Grey(i % 2 == 0 ? 100 : 110));
  ASSERT_EQ(ChooseColorStops(zigzag).size(), zigzag.size());
  const std::vector<std::size_t> stops = ChooseAtMostColorStops(zigzag, 16);
  EXPECT_LE(stops.size(), 16u);
  EXPECT_GE(stops.size(), 2u);
  EXPECT_LE(WorstError(zigzag, stops), 10.0);
}

// ---- placed samples ----

TPlacedColor Placed(double place, double exact, double kept) {
  return {place,
          {exact, exact, exact, 255, exact, exact, exact},
          {kept, kept, kept, 255, kept, kept, kept}};
}

// The largest distance between the line through the kept stops' kept channels and the exact
// channels of the samples between them.
double WorstPlacedError(const std::vector<TPlacedColor>& samples,
                        const std::vector<std::size_t>& stops) {
  double worst = 0;
  for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
    const TPlacedColor &a = samples[stops[s]], &b = samples[stops[s + 1]];
    for (std::size_t i = stops[s] + 1; i < stops[s + 1]; ++i) {
      const double t = (samples[i].place - a.place) / (b.place - a.place);
      for (int k = 0; k < kPlacedChannels; ++k)
        worst = std::max(worst,
                         std::abs(a.kept[k] + t * (b.kept[k] - a.kept[k]) - samples[i].exact[k]));
    }
  }
  return worst;
}

TEST(ChoosePlacedStops, UnevenPlacesOnOneLineAreTwoStops) {
  std::vector<TPlacedColor> samples;
  for (const double place : {0.0, 0.1, 0.7, 3.0, 3.01, 9.5, 10.0})
    samples.push_back(Placed(place, place * 20, place * 20));
  EXPECT_EQ(ChoosePlacedStops(samples, 0.5), (std::vector<std::size_t>{0, 6}));
}

// Two samples at one place are a hard stop: both kept, however small the jump.
TEST(ChoosePlacedStops, AJumpIsKeptAsTwoStopsAtOnePlace) {
  const std::vector<TPlacedColor> samples = {Placed(0, 0, 0), Placed(1, 0, 0), Placed(1, 0.1, 0),
                                             Placed(2, 0.1, 0)};
  EXPECT_EQ(ChoosePlacedStops(samples, 0.5), (std::vector<std::size_t>{0, 1, 2, 3}));
}

// The lines run between the kept (rounded) channels and hold to the exact ones: a curve rounded
// to whole levels, within the tolerance of its exact values, with fewer stops for more room.
TEST(ChoosePlacedStops, LinesBetweenKeptStopsHoldToTheExactColors) {
  std::vector<TPlacedColor> samples;
  for (int i = 0; i <= 1000; ++i) {
    const double place = i * 0.37, exact = 255 * std::pow(i / 1000.0, 2.4);
    samples.push_back(Placed(place, exact, std::round(exact)));
  }
  const std::vector<std::size_t> tight = ChoosePlacedStops(samples, 0.5);
  const std::vector<std::size_t> loose = ChoosePlacedStops(samples, 2);
  EXPECT_LE(WorstPlacedError(samples, tight), 0.5 + 1e-9);
  EXPECT_LE(WorstPlacedError(samples, loose), 2 + 1e-9);
  EXPECT_LT(loose.size(), tight.size());
  EXPECT_EQ(tight.front(), 0u);
  EXPECT_EQ(tight.back(), 1000u);
  const std::vector<std::size_t> few = ChooseAtMostPlacedStops(samples, 0.5, 5);
  EXPECT_LE(few.size(), 5u);
  EXPECT_EQ(ChooseAtMostPlacedStops(samples, 0.5, 1000), tight);
}

}  // namespace
