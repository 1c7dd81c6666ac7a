#include "gradient/types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>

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

// A large image's rows start on a huge page, so that the system can back it with huge pages.
TEST(TRasterImage, AlignsLargeImagesToHugePages) {
  const TRasterImage big = TRasterImage::ForOverwrite(1024, 1024);  // 4 MB
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big.Bits()) % (std::uintptr_t{2} << 20), 0u);
  const TRasterImage zeroed(1024, 600);
  EXPECT_EQ(zeroed.Pixel(1023, 599), (TPixel{0, 0, 0, 0}));
}

// An image that a thread releases after its spare block was freed at the thread's end (a
// thread-local or static image, destroyed later) is freed once, never again through the
// freed spare.
TEST(TRasterImage, ReleasedAfterTheSpareBlockIsFreedOnce) {
  std::thread([] {
    thread_local TRasterImage held;  // constructed first, so destroyed after the spare
    { const TRasterImage released = TRasterImage::ForOverwrite(1000, 1000); }
    held = TRasterImage::ForOverwrite(1000, 1000);  // takes the spare block
    { const TRasterImage another(1000, 1000); }     // the new spare
    EXPECT_EQ(held.Width(), 1000);
  }).join();
}
