/*
 * Exercises MeasureImageContrast with white text over a small grey image, checking the whole
 * report text, then the ratio and place once a fully transparent pixel is added, and last black
 * text over a single half-transparent pixel.
 */
#include "contrast/imagecontrast.h"

#include <gtest/gtest.h>

#include "contrast/contrast.h"
#include "gradient/raster.h"

namespace {

TEST(MeasureImageContrast, FindsTheFirstLowestPixelOverWhiteAndAPassingColor) {
  TRasterImage image(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.Row(y)[x] = MakePixel(0x76, 0x76, 0x76);
  // The lowest pixel must then be the second one, so the test tells a search from a default of 0,
  // 0.
  image.Row(0)[0] = MakePixel(0x60, 0x60, 0x60);  // darker: more contrast with white
  TImageContrast contrast = MeasureImageContrast(0xFFFFFF, image, kContrastAaNormal);
  EXPECT_EQ(contrast.report,
            "text color FFFFFF: lowest 4.54:1 (pixel 1, 0)\n"
            "  AA normal: pass, AA large: pass, AAA normal: fail, AAA large: pass\n"
            "  passing color for 4.5:1: FFFFFF (4.54:1)\n");
  // A transparent pixel shows white, a half-transparent black one grey.
  image.Row(1)[2] = MakePixel(0, 0, 0, 0);
  // No colour passes now: black over 606060 reaches only about 3.3:1, and anything lighter does
  // worse over white.
  contrast = MeasureImageContrast(0xFFFFFF, image, kContrastAaNormal);
  EXPECT_DOUBLE_EQ(contrast.lowest, 1);
  EXPECT_NE(contrast.report.find("lowest 1.00:1 (pixel 2, 1)"), std::string::npos)
      << contrast.report;
  EXPECT_NE(contrast.report.find("passing color for 4.5:1: none"), std::string::npos)
      << contrast.report;
  TRasterImage grey(1, 1);
  grey.Row(0)[0] = MakePixel(0, 0, 0, 128);  // over white: 7F7F7F
  EXPECT_DOUBLE_EQ(MeasureImageContrast(0, grey, kContrastAaNormal).lowest,
                   ContrastRatio(0, 0x7F7F7F));
}

}  // namespace
