#include "gradient/types.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ColorToHex, WritesRedGreenBlueFromTheLowByteUp) {
  struct Case {
    TColor color;
    const char* hex;
  } cases[] = {
      {0x0000FF, "FF0000"}, {0x00FF00, "00FF00"}, {0xFF0000, "0000FF"},
      {0xCACACA, "CACACA"}, {0x123456, "563412"}, {0x01ABCDEF, "EFCDAB"},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorToHex(c.color), c.hex) << std::hex << c.color;
}

TEST(ColorToPixel, IsOpaqueAndIgnoresTheTopByte) {
  EXPECT_EQ(PixelToArgb(ColorToPixel(0x0000FF)), 0xFFFF0000u);
  EXPECT_EQ(PixelToArgb(ColorToPixel(0x80563412)), 0xFF123456u);
}

TEST(PixelToColor, UndoesColorToPixelAndDropsAlpha) {
  EXPECT_EQ(PixelToColor(ColorToPixel(0x123456)), 0x123456u);
  EXPECT_EQ(PixelToColor(MakePixel(0xFF, 0, 0, 7)), 0x0000FFu);
}

TEST(TRasterImage, StartsTransparentBlack) {
  TRasterImage image(3, 2);
  EXPECT_EQ(image.PixelCount(), 6u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.Pixel(x, y), (TPixel{0, 0, 0, 0}));
  EXPECT_TRUE(TRasterImage().IsEmpty());
  EXPECT_THROW(TRasterImage(-1, 5), std::invalid_argument);
}

TEST(TRasterImage, ReusesTheMemoryOfAReleasedLargeImage) {
  const TPixel* released;
  {
    TRasterImage big = TRasterImage::ForOverwrite(1000, 1000);
    std::fill_n(big.Bits(), big.PixelCount(), MakePixel(1, 2, 3));
    released = big.Bits();
  }
  TRasterImage same(1000, 900);
  EXPECT_EQ(same.Bits(), released);
  // Reused memory is cleared like fresh memory.
  EXPECT_EQ(same.Pixel(999, 899), (TPixel{0, 0, 0, 0}));
  EXPECT_EQ(same.Pixel(0, 0), (TPixel{0, 0, 0, 0}));
}
