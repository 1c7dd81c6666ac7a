/*
 * Checks the conversion from levels to exact values and 16-bit samples over the whole level range,
 * then whole bars rendered with wide samples. Each bar case is compared twice: sample by sample
 * with the reference parts from the smoothtest helpers, and, after rounding to bytes, with the
 * image from RenderBar.
 */
#include "gradient/exactbar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cssgradient/gamma.h"
#include "gradient/smoothtest_util.h"

namespace {

using smoothtest::TBarCase;
using smoothtest::TRefPart;

TEST(GammaCompressExact, FollowsTheFormulaHeldAt255) {
  // The counter is an int because a 16-bit one would wrap from 65535 to 0 and the loop would never
  // end.
  for (int level = 0; level < 65536; ++level)
    ASSERT_DOUBLE_EQ(GammaCompressExact(static_cast<std::uint16_t>(level)),
                     smoothtest::ExactValue(level))
        << level;
  EXPECT_EQ(GammaCompressExact(65535), 255.0);  // the formula gives 255.0000009
}

TEST(GammaCompress16, SampleEntries) {
  const std::pair<std::uint16_t, std::uint16_t> entries[] = {
      {0, 0},         {1, 129},  // value 0.374 (sample 96); the table's fixed entry says byte 1
      {2, 145},       {11, 394},      {17, 509},  // byte 2's level: value 1.982
      {20305, 32896},                             // byte 128's level: value 127.9984
      {32768, 43591}, {64881, 65150},             // value 253.5000008: byte 254
      {65535, 65535},
  };
  for (auto [level, sample] : entries) EXPECT_EQ(GammaCompress16(level), sample) << level;
}

// round(value * 257) for every level but 1, and rounded to 8 bits the table's byte for all.
TEST(GammaCompress16, RoundsToTheCompressionTablesByte) {
  for (int j = 0; j < 65536; ++j) {
    const auto level = static_cast<std::uint16_t>(j);
    const std::uint16_t sample = GammaCompress16(level);
    ASSERT_EQ(std::nearbyint(sample / 257.0), GammaCompress(level)) << j;
    // Level 1 is left out because the formula gives sample 96, while the table's byte 1 needs at
    // least 129; the byte check above still covers it.
    if (j != 1) {
      ASSERT_EQ(sample, std::nearbyint(smoothtest::ExactValue(j) * 257.0)) << j;
    }
  }
}

class WideBar : public testing::TestWithParam<TBarCase> {};

TEST_P(WideBar, EverySampleIsItsLinesExactValue) {
  const TBarSettings& settings = GetParam().settings;
  const TWideImage bar = RenderWideBar(settings);
  ASSERT_EQ(bar.Width(), settings.width);
  ASSERT_EQ(bar.Height(), settings.height);
  ASSERT_FALSE(bar.HasAlpha());
  for (const TRefPart& part : smoothtest::RefParts(settings))
    for (int k = 0; k < part.Lines(); ++k) {
      // k picks the line and i the pixel along it; X and Y turn the pair into image coordinates,
      // so one loop serves both orientations.
      for (int i = 0; i < part.LineLength(); ++i)
        for (int c = 0; c < 3; ++c) {
          const std::uint16_t sample = bar.Row(part.Y(k, i))[part.X(k, i) * 3 + c];
          ASSERT_EQ(sample, part.Sample(k, c))
              << "line " << k << " pixel " << i << " channel " << c;
        }
    }
}

TEST_P(WideBar, RoundedTo8BitsIsRenderBar) {
  const TWideImage wide = RenderWideBar(GetParam().settings);
  const TRasterImage bar = RenderBar(GetParam().settings);
  for (int y = 0; y < bar.Height(); ++y)
    for (int x = 0; x < bar.Width(); ++x) {
      const std::uint16_t* samples = wide.Row(y) + x * 3;
      // Byte 255 corresponds to 255 * 257 = 65535, hence the divisor. As 257 is odd, no sample
      // falls exactly halfway between two bytes, so the rule for halves cannot affect the result.
      const TPixel rounded =
          MakePixel(static_cast<std::uint8_t>(std::nearbyint(samples[0] / 257.0)),
                    static_cast<std::uint8_t>(std::nearbyint(samples[1] / 257.0)),
                    static_cast<std::uint8_t>(std::nearbyint(samples[2] / 257.0)));
      ASSERT_EQ(rounded, bar.Pixel(x, y)) << x << "," << y;
    }
}

// The case name becomes part of the test name, so names must be unique and hold only characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Bars, WideBar, testing::ValuesIn(smoothtest::BarCases()),
                         [](const auto& testCase) { return testCase.param.name; });

}  // namespace
