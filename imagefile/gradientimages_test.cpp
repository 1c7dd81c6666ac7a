#include "imagefile/gradientimages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cssgradient/gradientreader.h"

namespace {

std::array<int, 4> Channels(TPixel p) { return {p.r, p.g, p.b, p.a}; }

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

}  // namespace
