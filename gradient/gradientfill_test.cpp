/*
 * Checks gradient fills at three levels: the ramps that turn a position into a colour, the scanner
 * that turns a point into a position, and FillGradientRect, which fills a rectangle with the
 * result. Positions are fixed point, 0 at the first point and 65536 at the second. Some columns
 * and midpoints are pinned to exact bytes, which shows a change in rounding; larger fills are
 * compared pixel by pixel with a scanner built from the same arguments, which shows a wrong
 * shortcut or clip.
 */
#include "gradient/gradientfill.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr TPixel kBlack = MakePixel(0, 0, 0);
constexpr TPixel kWhite = MakePixel(255, 255, 255);
constexpr TPixel kRed = MakePixel(255, 0, 0);
constexpr TPixel kBlue = MakePixel(0, 0, 255);
constexpr TPixel kClear = TPixel{0, 0, 0, 0};

TRasterImage Filled(int width, int height, TPixel color) {
  TRasterImage image(width, height);
  FillRect(image, image.ClipRect(), color);
  return image;
}

}  // namespace

TEST(FillGradientRect, BlackToWhiteColumns) {
  struct Case {
    bool gamma;
    int column;
    std::uint32_t rgb;
  } cases[] = {
      {true, 0, 0x000000},    {true, 1, 0x0A0A0A},   {true, 64, 0x717171},   {true, 128, 0xAAAAAA},
      {true, 255, 0xFEFEFE},  {true, 256, 0xFFFFFF}, {true, 299, 0xFFFFFF},  {false, 0, 0x000000},
      {false, 1, 0x010101},   {false, 64, 0x404040}, {false, 128, 0x7F7F7F}, {false, 255, 0xFEFEFE},
      {false, 256, 0xFFFFFF},
  };
  for (bool gamma : {true, false}) {
    TRasterImage image(300, 3);
    // The line is 256 long, so column c has position c * 256. Column 128 is exactly half way:
    // 127.5 without gamma, rounded down to 0x7F. Columns 256 to 299 lie past the second point and
    // must hold the end colour.
    FillGradientRect(image, 0, 0, 300, 3, kBlack, kWhite, gtLinear, {0, 0}, {256, 0}, dmSet, gamma);
    for (const Case& c : cases) {
      if (c.gamma != gamma) continue;
      for (int row = 0; row < 3; ++row)
        EXPECT_EQ(PixelToArgb(image.Pixel(c.column, row)), 0xFF000000 | c.rgb)
            << "gamma " << gamma << " column " << c.column << " row " << row;
    }
  }
}

TEST(GradientRamps, RedToBlueMidpoint) {
  // Red falls and blue rises to the same half level. Mixed as plain bytes, 127.5 gives 0x7F; mixed
  // in the gamma ramp's levels, half the light compresses to the brighter byte 0xAA.
  EXPECT_EQ(PixelToArgb(TSimpleGradientWithGammaCorrection(kRed, kBlue).ColorAtPosition(32768)),
            0xFFAA00AAu);
  EXPECT_EQ(PixelToArgb(TSimpleGradientWithoutGammaCorrection(kRed, kBlue).ColorAtPosition(32768)),
            0xFF7F007Fu);
}

// Midway between two levels of odd difference the sum is a half: + 32767 rounds it down.
TEST(GradientRamps, GammaRampRoundsAHalfLevelDown) {
  struct Case {
    std::uint8_t from, to, expected;
  } cases[] = {
      {0, 1, 0},  // levels 0 and 1: level 0.5 becomes 0, which compresses to 0 (1 would give 1)
      {3, 9, 6},  // levels 34 and 223: 128.5 becomes 128, byte 6 (129 would give 7)
  };
  for (const Case& c : cases) {
    const TSimpleGradientWithGammaCorrection ramp(MakePixel(c.from, c.from, c.from),
                                                  MakePixel(c.to, c.to, c.to));
    EXPECT_EQ(ramp.ColorAtPosition(32768), MakePixel(c.expected, c.expected, c.expected))
        << int{c.from} << " to " << int{c.to};
  }
}

TEST(GradientRamps, EndsAndBeyondGiveTheEndColors) {
  const TSimpleGradientWithGammaCorrection gamma(kRed, kBlue);
  const TSimpleGradientWithoutGammaCorrection plain(kRed, kBlue);
  for (const TCustomGradient* ramp :
       {static_cast<const TCustomGradient*>(&gamma), static_cast<const TCustomGradient*>(&plain)}) {
    // The extreme 32-bit positions catch a ramp that multiplies before it clamps, where the
    // product could overflow and give a wrong colour.
    EXPECT_EQ(ramp->ColorAtPosition(std::numeric_limits<std::int32_t>::min()), kRed);
    EXPECT_EQ(ramp->ColorAtPosition(0), kRed);
    EXPECT_EQ(ramp->ColorAtPosition(65536), kBlue);
    EXPECT_EQ(ramp->ColorAtPosition(std::numeric_limits<std::int32_t>::max()), kBlue);
  }
}

TEST(TGradientScanner, PositionsOfTheFourTypes) {
  const TPointF points[] = {{10, 10}, {15, 10}, {5, 10}, {10, 15}, {13, 14}, {20, 10}};
  struct Case {
    TGradientType type;
    std::int32_t positions[6];
  } cases[] = {
      {gtLinear, {0, 32768, -32768, 0, 19661, 65536}},
      {gtReflected, {0, 32768, 32768, 0, 19661, 65536}},
      {gtDiamond, {0, 32768, 32768, 32768, 26214, 65536}},
      {gtRadial, {0, 32768, 32768, 32768, 32768, 65536}},
  };
  for (const Case& c : cases) {
    // The line is 10 long, so one unit of distance is 6553.6 positions. Point (13, 14) shows what
    // is measured: linear takes the 3 along the line (19660.8, rounded to 19661), diamond the
    // larger offset 4 (26214), radial the distance 5 (32768). Point (5, 10), behind the start,
    // separates linear's negative position from reflected's mirrored one.
    const TGradientScanner scanner(kBlack, kWhite, c.type, {10, 10}, {20, 10}, true);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(scanner.PositionAtPoint(points[i].x, points[i].y), c.positions[i])
          << "type " << c.type << " point " << i;
  }
}

TEST(TGradientScanner, FarPointsSaturateTheirPosition) {
  const TGradientScanner scanner(kBlack, kWhite, gtLinear, {0, 0}, {1, 0}, false);
  EXPECT_EQ(scanner.PositionAtPoint(1e9f, 0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(scanner.PositionAtPoint(-1e9f, 0), std::numeric_limits<std::int32_t>::min());
}

TEST(FillGradientRect, CoincidingPointsGiveTheMeanColorEverywhere) {
  for (TGradientType type : {gtLinear, gtReflected, gtDiamond, gtRadial}) {
    for (bool gamma : {true, false}) {
      TRasterImage image(7, 5);
      FillGradientRect(image, 0, 0, 7, 5, kBlack, kWhite, type, {3, 2}, {3, 2}, dmSet, gamma);
      // Coinciding points give no length to measure positions by, so one mean colour fills the
      // rectangle. Without gamma it is (0 * 255 + 255 * 255 + 255) / 510 = 128, one above the
      // ramp's midpoint 0x7F, because the mean rounds a half up.
      const std::uint32_t expected = gamma ? 0xFFAAAAAA : 0xFF808080;
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
          ASSERT_EQ(PixelToArgb(image.Pixel(x, y)), expected) << type << " " << gamma;
    }
  }
}

TEST(FillGradientRect, MeanColorWeighsByAlphaAndSkipsTransparentEnds) {
  const TPixel halfRed = MakePixel(255, 0, 0, 100);
  // A fully transparent end adds no visible colour, so the mean is the other end unchanged, its
  // alpha of 100 not halved, whichever end is transparent.
  EXPECT_EQ(TSimpleGradientWithoutGammaCorrection(kClear, halfRed).MeanColor(), halfRed);
  EXPECT_EQ(TSimpleGradientWithoutGammaCorrection(halfRed, kClear).MeanColor(), halfRed);
  // (255 * 100 + 0 * 255 + 177) / 355 = 72; alpha (355 + 1) / 2.
  EXPECT_EQ(TSimpleGradientWithoutGammaCorrection(halfRed, kBlue).MeanColor(),
            MakePixel(72, 0, 183, 178));
}

TEST(FillGradientRect, TransparencyRules) {
  // Two transparent colours clear the rectangle whatever their colour bytes.
  TRasterImage cleared = Filled(6, 4, kWhite);
  FillGradientRect(cleared, 0, 0, 6, 4, MakePixel(9, 9, 9, 0), MakePixel(1, 2, 3, 0), gtRadial,
                   {0, 0}, {4, 4}, dmSet, true);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(cleared.Pixel(x, y), kClear);

  // Two opaque colours give opaque pixels everywhere.
  for (TGradientType type : {gtLinear, gtReflected, gtDiamond, gtRadial}) {
    TRasterImage image(20, 20);
    FillGradientRect(image, 0, 0, 20, 20, kRed, kBlue, type, {10, 10}, {3, 17}, dmSet, true);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(image.Pixel(x, y).a, 255) << type;
  }

  // A fade into transparency keeps the hue of the visible colour.
  TRasterImage fade(3, 1);
  // Column 1 has position 32768, where alpha 127.5 rounds down to 127. The transparent end's green
  // must not show anywhere: even the last pixel, with alpha 0, keeps red's colour bytes instead of
  // being cleared.
  FillGradientRect(fade, 0, 0, 3, 1, kRed, MakePixel(0, 255, 0, 0), gtLinear, {0, 0}, {2, 0}, dmSet,
                   false);
  EXPECT_EQ(fade.Pixel(0, 0), kRed);
  EXPECT_EQ(fade.Pixel(1, 0), MakePixel(255, 0, 0, 127));
  EXPECT_EQ(fade.Pixel(2, 0), MakePixel(255, 0, 0, 0));
}

TEST(FillGradientRect, ReversedCornersFillTheSamePixelsAndFillsAreClipped) {
  auto fill = [](int x, int y, int x2, int y2) {
    TRasterImage image = Filled(10, 8, kWhite);
    // The gradient's points are image coordinates, not offsets into the rectangle, so moving or
    // clipping the rectangle changes which pixels are written but not the colour a pixel gets.
    FillGradientRect(image, x, y, x2, y2, kRed, kBlue, gtDiamond, {4, 4}, {1, 7}, dmSet, true);
    return image;
  };
  const TRasterImage straight = fill(2, 1, 7, 6);
  const TRasterImage reversed = fill(7, 6, 2, 1);
  const TRasterImage beyond = fill(-20, -20, 40, 40);
  const TRasterImage outside = fill(12, 0, 30, 8);
  const TGradientScanner scanner(kRed, kBlue, gtDiamond, {4, 4}, {1, 7}, true);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      // The rectangle is half open: corners (2, 1) and (7, 6) cover columns 2 to 6 and rows 1 to
      // 5, whichever corner comes first.
      const bool inside = x >= 2 && x < 7 && y >= 1 && y < 6;
      const TPixel expected = inside ? scanner.ColorAtPixel(x, y) : kWhite;
      EXPECT_EQ(straight.Pixel(x, y), expected) << x << "," << y;
      EXPECT_EQ(reversed.Pixel(x, y), expected) << x << "," << y;
      EXPECT_EQ(beyond.Pixel(x, y), scanner.ColorAtPixel(x, y)) << x << "," << y;
      EXPECT_EQ(outside.Pixel(x, y), kWhite) << x << "," << y;
    }
}

// The row and column shortcuts must give what evaluating every pixel on its own gives.
TEST(FillGradientRect, EveryPixelMatchesItsOwnEvaluation) {
  struct Case {
    TGradientType type;
    TPointF o1, o2;
    TPixel c1, c2;
  } cases[] = {
      {gtLinear, {2, 3}, {2, 40}, kRed, kBlue},          // constant along rows
      {gtLinear, {2, 3}, {40, 3}, kRed, kBlue},          // constant along columns
      {gtReflected, {20, 3}, {5, 3}, kBlack, kWhite},    // constant along columns
      {gtLinear, {1.5f, 2}, {30, 33.25f}, kRed, kBlue},  // diagonal
      {gtDiamond, {16, 12}, {20, 18}, kBlack, kWhite},
      {gtRadial, {16, 12}, {16, 30}, kRed, MakePixel(0, 0, 255, 90)},
      {gtRadial, {16, 12}, {30, 12}, kRed, kRed},  // one colour
  };
  for (const Case& c : cases) {
    for (bool gamma : {true, false}) {
      for (TDrawMode mode : {dmSet, dmBlend}) {
        const TPixel background = MakePixel(30, 60, 90);
        TRasterImage image = Filled(33, 25, background);
        FillGradientRect(image, 1, 2, 31, 24, c.c1, c.c2, c.type, c.o1, c.o2, mode, gamma);
        const TGradientScanner scanner(c.c1, c.c2, c.type, c.o1, c.o2, gamma);
        for (int y = 2; y < 24; ++y)
          for (int x = 1; x < 31; ++x) {
            const TPixel own = scanner.ColorAtPixel(x, y);
            // Only the radial case that ends at alpha 90 has translucent pixels to blend; in the
            // others both colours are opaque.
            ASSERT_EQ(image.Pixel(x, y), mode == dmSet ? own : BlendPixel(background, own))
                << "type " << c.type << " gamma " << gamma << " at " << x << "," << y;
          }
      }
    }
  }
}
