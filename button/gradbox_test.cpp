#include "button/gradbox.h"

#include <gtest/gtest.h>

#include "gradient/gradientfill.h"

TEST(GradientBoxStyle, ItemsAndUnknownText) {
  struct Case {
    int index;
    TGradientType type;
  } cases[] = {{0, gtLinear}, {1, gtReflected}, {2, gtDiamond},
               {3, gtRadial}, {-1, gtLinear},   {4, gtLinear}};
  for (const Case& c : cases) EXPECT_EQ(GradientBoxStyle(c.index), c.type) << c.index;
}

TEST(PaintGradientBoxPreview, StoredValuesGiveHorizontalBands) {
  const TGradientBoxSettings stored;
  TRasterImage preview(90, 98);
  PaintGradientBoxPreview(preview, stored, 378, 190);
  constexpr TPixel kEnd = MakePixel(242, 242, 242);
  // Both points share x = 100: every row has one colour.
  for (int y : {0, 20, 34, 35, 60, 97}) EXPECT_EQ(preview.Pixel(0, y), preview.Pixel(89, y)) << y;
  // Row 34 is point 2, exactly the end colour, as is everything beyond it (above).
  EXPECT_EQ(preview.Pixel(45, 34), kEnd);
  EXPECT_EQ(preview.Pixel(45, 0), kEnd);
  // Below it the rows run towards the start colour at point 1 (y = 100), below the last row.
  const TPixel last = preview.Pixel(45, 97);
  EXPECT_NE(last, kEnd);
  EXPECT_NE(last, ColorToPixel(stored.startColor));
  EXPECT_EQ(last, TSimpleGradientWithoutGammaCorrection(ColorToPixel(stored.startColor), kEnd)
                      .ColorAtPosition(2979));  // 3 * 65536 / 66, rounded
}

TEST(PaintGradientBoxPreview, RadialStyleIsPlainAndCentredOnPoint1) {
  TGradientBoxSettings s;
  s.styleIndex = gtRadial;
  s.point1X = 45;
  s.point1Y = 49;
  s.point2X = 45;
  s.point2Y = 9;  // radius 40
  TRasterImage preview(90, 98);
  PaintGradientBoxPreview(preview, s, 378, 190);
  const TPixel start = ColorToPixel(s.startColor), end = ColorToPixel(s.endColor);
  EXPECT_EQ(preview.Pixel(45, 49), start);
  EXPECT_EQ(preview.Pixel(0, 0), end);
  // Points at the same distance from the centre share a colour; halfway is the plain mix.
  EXPECT_EQ(preview.Pixel(65, 49), preview.Pixel(45, 69));
  EXPECT_EQ(preview.Pixel(25, 49), preview.Pixel(45, 29));
  EXPECT_EQ(preview.Pixel(65, 49),
            TSimpleGradientWithoutGammaCorrection(start, end).ColorAtPosition(32768));
}
