#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "gradient/dither.h"

namespace {

// A width x height image whose every pixel has these four samples.
TWideImage UniformWide(int width, int height, std::array<std::uint16_t, 4> samples) {
  TWideImage image(width, height, true);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) std::copy(samples.begin(), samples.end(), image.Row(y) + 4 * x);
  return image;
}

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

}  // namespace
