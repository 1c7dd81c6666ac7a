#include "cli/gradientimages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "contrast/contrast.h"
#include "cssgradient/gradientreader.h"

namespace {

// A width x height image whose every pixel has these four samples.
TWideImage UniformWide(int width, int height, std::array<std::uint16_t, 4> samples) {
  TWideImage image(width, height, true);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) std::copy(samples.begin(), samples.end(), image.Row(y) + 4 * x);
  return image;
}

std::array<int, 4> Channels(TPixel p) { return {p.r, p.g, p.b, p.a}; }

TEST(DitherWideImage, EachRowOfOneColorTakesTheUpperByteInItsShareOfPixels) {
  struct TCase {
    int width;
    std::uint16_t sample;  // exact 8-bit value sample / 257
    int lower;
    int upperPixels;  // of each row
  };
  const TCase cases[] = {
      {100, 0, 0, 0},
      {100, 65535, 255, 0},
      {100, 257 * 10, 10, 0},         // a whole level: no dither
      {100, 257 * 10 + 64, 10, 25},   // 64 / 257 of 100 is 24.9
      {100, 257 * 10 + 128, 10, 50},  // 49.8
      {7, 257 * 200 + 256, 200, 7},   // 6.97 rounds up to every pixel
      {1, 257 * 3 + 100, 3, 0},       // 0.39 of one pixel
  };
  for (const TCase& c : cases) {
    const TRasterImage image =
        DitherWideImage(UniformWide(c.width, 3, {c.sample, c.sample, 0, 65535}));
    for (int y = 0; y < 3; ++y) {
      int upper = 0;
      for (int x = 0; x < c.width; ++x) {
        const TPixel p = image.Row(y)[x];
        ASSERT_TRUE(p.r == c.lower || p.r == c.lower + 1) << c.sample;
        EXPECT_EQ(p.g, p.r) << "a channel of the same value takes the same pixels";
        EXPECT_EQ(p.b, 0);
        EXPECT_EQ(p.a, 255);
        upper += p.r > c.lower;
      }
      EXPECT_EQ(upper, c.upperPixels) << c.sample << " width " << c.width << " row " << y;
    }
  }
}

TEST(DitherWideImage, SmallSharesAreScatteredOverTheRowsNotStacked) {
  // 3 pixels of 64 at the upper byte: the rows' upper pixels are in different columns.
  const TRasterImage image = DitherWideImage(UniformWide(64, 4, {257 * 5 + 12, 0, 0, 65535}));
  std::array<int, 64> perColumn{};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 64; ++x) perColumn[x] += image.Row(y)[x].r == 6;
  EXPECT_EQ(*std::max_element(perColumn.begin(), perColumn.end()), 1);
}

TEST(DitherWideImage, TheMeanOfARowFollowsAnExactRamp) {
  // A ramp of exact values along the row; the dithered mean of the columns of a whole block of
  // rows follows the ramp's mean within a tenth of a level, which rounding misses by a quarter.
  const TCssGradient gradient = ReadCssGradient("linear-gradient(#101010, #141414)");
  TGradientImages images(gradient, 50, 400, true);
  const TWideImage& wide = images.Wide();
  const TRasterImage& shown = images.Shown();
  for (int y0 = 0; y0 + 16 <= 400; y0 += 16) {
    double exact = 0, dithered = 0;
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = 0; x < 50; ++x) {
        exact += wide.Row(y)[4 * x] / 257.0;
        dithered += shown.Row(y)[x].r;
      }
    EXPECT_NEAR(dithered / 800, exact / 800, 0.1) << "rows from " << y0;
  }
}

TEST(TGradientImages, DrawsTheExactImageAtEachDepth) {
  const TCssGradient gradient =
      ReadCssGradient("linear-gradient(to right, rgb(255 0 0 / 0.5), blue)");
  TGradientImages images(gradient, 256, 2, false);
  const TRasterImage& shown = images.Shown();
  const TWideImage& wide = images.Wide();
  EXPECT_EQ(Channels(shown.Row(1)[255]), (std::array<int, 4>{0, 0, 255, 255}));
  for (int x = 0; x < 256; x += 15) {
    const TPixel p = shown.Row(0)[x];
    const std::uint16_t* s = wide.Row(0) + 4 * x;
    for (int c = 0; c < 4; ++c)
      EXPECT_LE(std::abs(Channels(p)[c] - s[c] / 257.0), 1.0) << "x " << x << " channel " << c;
  }
  EXPECT_LT(shown.Row(0)[0].a, 140);
}

TEST(MeasureImageContrast, FindsTheFirstLowestPixelOverWhiteAndAPassingColor) {
  TRasterImage image(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.Row(y)[x] = MakePixel(0x76, 0x76, 0x76);
  image.Row(0)[0] = MakePixel(0x60, 0x60, 0x60);  // darker: more contrast with white
  TImageContrast contrast = MeasureImageContrast(0xFFFFFF, image, kContrastAaNormal);
  EXPECT_EQ(contrast.report,
            "text color FFFFFF: lowest 4.54:1 (pixel 1, 0)\n"
            "  AA normal: pass, AA large: pass, AAA normal: fail, AAA large: pass\n"
            "  passing color for 4.5:1: FFFFFF (4.54:1)\n");
  // A transparent pixel shows white, a half-transparent black one grey.
  image.Row(1)[2] = MakePixel(0, 0, 0, 0);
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
