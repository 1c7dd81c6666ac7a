/*
 * Checks the writer's text in two ways: fixed pairs of input and exact output, and random colours
 * that must survive writing and reading. Both go through ReadCssColor, so a failure may lie in
 * either the reader or the writer.
 */
#include "cssgradient/colorwriter.h"

#include <gtest/gtest.h>

#include <random>

#include "cssgradient/colorreader.h"
#include "cssgradient/colorspaces.h"

namespace {

TEST(WriteCssColor, WritesTheShortestFormOfEachSpace) {
  // Each row is read and written again. Alpha 0.5 keeps rgb(1 2 3 / 0.5) out of hex: 127.5 rounds
  // to 128, and 128 / 255 is not 0.5. #aabbcc80 stays long because 8 and 0 differ, and 100% of
  // lab's a is 125.
  struct TCase {
    std::string_view read;
    std::string_view written;
  } cases[] = {
      {"red", "#F00"},
      {"#1e3c72", "#1E3C72"},
      {"#aabbcc80", "#AABBCC80"},
      {"#abcd", "#ABCD"},
      {"transparent", "#0000"},
      {"rgb(1 2 3 / 0.5)", "rgb(1 2 3 / 0.5)"},
      {"rgb(12.5 0 255)", "rgb(12.5 0 255)"},
      {"rgb(none 0 255 / none)", "rgb(none 0 255 / none)"},
      {"color(srgb 1.5 0 0)", "color(srgb 1.5 0 0)"},
      {"color(srgb 0.1 0.2 0.3)", "color(srgb 0.1 0.2 0.3)"},
      {"color(srgb 1 0 0)", "color(srgb 1 0 0)"},
      {"color(srgb 0 0 none / 0.5)", "color(srgb 0 0 none / 0.5)"},
      {"hsl(120, 50%, 25%)", "hsl(120 50 25)"},
      {"hsl(none 0% 100% / 25%)", "hsl(none 0 100 / 0.25)"},
      {"hwb(1turn 10% 20%)", "hwb(360 10 20)"},
      {"lab(50% 100% -0.5)", "lab(50 125 -0.5)"},
      {"lch(50 10 -30)", "lch(50 10 -30)"},
      {"oklab(0.5 0.1 -1e-7)", "oklab(0.5 0.1 -1e-07)"},
      {"oklch(70% 0.1 none)", "oklch(0.7 0.1 none)"},
      {"color(display-p3 1 0 0 / 0)", "color(display-p3 1 0 0 / 0)"},
      {"color(xyz 0.1 0.2 0.3)", "color(xyz-d65 0.1 0.2 0.3)"},
      {"color(prophoto-rgb 0 0 none)", "color(prophoto-rgb 0 0 none)"},
  };
  for (const TCase& c : cases) EXPECT_EQ(WriteCssColor(ReadCssColor(c.read)), c.written) << c.read;
}

// Every colour the reader gives, and every colour a conversion gives, reads back from its text.
TEST(WriteCssColor, ReadsBackToTheSameColor) {
  std::mt19937 random(36);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n = 0; n < 2000; ++n) {
    // Every third colour draws its alpha from the bytes and the others are opaque; every seventh
    // has green missing, bit 1 of the mask.
    const TCssColor bytes{TColorSpace::srgb,
                          {byte(random) / 255.0, byte(random) / 255.0, byte(random) / 255.0},
                          n % 3 ? 1 : byte(random) / 255.0,
                          static_cast<std::uint8_t>(n % 7 == 0 ? 2 : 0)};
    if (bytes.missing) const_cast<TCssColor&>(bytes).components[1] = 0;
    ASSERT_EQ(ReadCssColor(WriteCssColor(bytes)), bytes) << WriteCssColor(bytes);
    TCssColor modern = bytes;  // the same sRGB colour, written as color(srgb ...)
    modern.legacy = false;
    ASSERT_EQ(ReadCssColor(WriteCssColor(modern)), modern) << WriteCssColor(modern);
    TCssColor srgb{TColorSpace::srgb, {unit(random), unit(random), unit(random)}, unit(random)};
    srgb.legacy = false;
    for (int space = 0; space < kColorSpaceCount; ++space) {
      const TCssColor color = ConvertColor(srgb, static_cast<TColorSpace>(space));
      // The == covers the legacy flag and missing bits too, so ConvertColor and the reader must
      // agree on both in each space.
      ASSERT_EQ(ReadCssColor(WriteCssColor(color)), color) << WriteCssColor(color);
    }
    // A computed legacy colour, which no rgb() text may hold exactly, stays legacy within an ulp.
    srgb.legacy = true;
    const TCssColor legacy = ReadCssColor(WriteCssColor(srgb));
    ASSERT_TRUE(legacy.legacy) << WriteCssColor(srgb);
    // Channels are written times 255 and divided again on reading, which can cost a last bit;
    // alpha is written unscaled and must match exactly.
    for (int i = 0; i < 3; ++i) ASSERT_NEAR(legacy.components[i], srgb.components[i], 1e-15);
    ASSERT_EQ(legacy.alpha, srgb.alpha);
  }
}

}  // namespace
