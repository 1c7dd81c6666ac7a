/*
 * Checks luminance, contrast ratio and the choice of text colour against known colours, with
 * tables whose failures name their row. Colours are written blue first, so 0x0000FF is red.
 */
#include "app/contrast.h"

#include <gtest/gtest.h>

TEST(RelativeLuminance, MatchesTheWcagFormula) {
  struct TCase {
    const char* name;
    TColor color;
    double expected;
  };
  const TCase cases[] = {
      {"black", 0x000000, 0.0},
      {"white", 0xFFFFFF, 1.0},
      {"pure red", 0x0000FF, 0.2126},  // red lives in the low byte
      {"pure green", 0x00FF00, 0.7152},
      {"pure blue", 0xFF0000, 0.0722},
      {"grey 0x777777", 0x777777, 0.1845},  // ((0.4667 + 0.055) / 1.055)^2.4
      {"a low channel stays on the straight part", 0x0A0A0A, 10 / 255.0 / 12.92},
  };
  // The table rounds to four decimals, such as 0.1845 for the grey, so the comparison leaves
  // 0.0005 of room.
  for (const TCase& c : cases) EXPECT_NEAR(RelativeLuminance(c.color), c.expected, 5e-4) << c.name;
}

TEST(ContrastRatio, RunsFromOneToTwentyOneEitherWayRound) {
  EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xFFFFFF), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(0xFFFFFF, 0x000000), 21.0);
  // Equal colours put the same number above and below the line, so the ratio is exactly 1 whatever
  // their luminance.
  EXPECT_DOUBLE_EQ(ContrastRatio(0x878787, 0x878787), 1.0);
  // The well-known limit: 0x767676 on white just passes 4.5, 0x777777 just fails.
  EXPECT_GT(ContrastRatio(0x767676, 0xFFFFFF), 4.5);
  EXPECT_LT(ContrastRatio(0x777777, 0xFFFFFF), 4.5);
}

TEST(ReadableTextColor, PicksBlackOrWhiteByContrast) {
  struct TCase {
    const char* name;
    TColor background, expected;
  };
  // For luminance L, black gives (L + 0.05) / 0.05 and white 1.05 / (L + 0.05). They are equal
  // where (L + 0.05) squared is 0.0525, which is L = 0.179.
  const TCase cases[] = {
      {"black swatch", 0x000000, 0xFFFFFF},
      {"white swatch", 0xFFFFFF, 0x000000},
      {"the default primary start 0x404040", 0x404040, 0xFFFFFF},
      {"the default secondary end 0xCACACA", 0xCACACA, 0x000000},
      {"pure blue is dark", 0xFF0000, 0xFFFFFF},
      {"pure green is light", 0x00FF00, 0x000000},
      {"pure red: black reads better", 0x0000FF, 0x000000},
      // Luminance 0.179 is the crossing point: 0x757575 (0.178) below it, 0x767676 above.
      {"just below the crossing", 0x757575, 0xFFFFFF},
      {"just above the crossing", 0x767676, 0x000000},
  };
  for (const TCase& c : cases) EXPECT_EQ(ReadableTextColor(c.background), c.expected) << c.name;
}
