#include "gradient/raster.h"

#include <gtest/gtest.h>

TEST(BlendPixel, OpaqueReplacesTransparentKeepsHalfMixes) {
  const TPixel grey = MakePixel(0x87, 0x87, 0x87);
  EXPECT_EQ(BlendPixel(grey, MakePixel(1, 2, 3)), MakePixel(1, 2, 3));
  EXPECT_EQ(BlendPixel(grey, MakePixel(1, 2, 3, 0)), grey);
  EXPECT_EQ(BlendPixel(MakePixel(0, 0, 0), MakePixel(255, 255, 255, 128)),
            MakePixel(128, 128, 128));
  // Over a transparent pixel the source keeps its own colour.
  EXPECT_EQ(BlendPixel(TPixel{0, 0, 0, 0}, MakePixel(200, 100, 50, 60)),
            MakePixel(200, 100, 50, 60));
}

TEST(NormalizeAndClip, SortsCornersAndCutsToTheClip) {
  const TRect clip{0, 0, 10, 10};
  EXPECT_EQ(NormalizeAndClip({8, 9, 2, 3}, clip), (TRect{2, 3, 8, 9}));
  EXPECT_EQ(NormalizeAndClip({-5, -5, 20, 4}, clip), (TRect{0, 0, 10, 4}));
  EXPECT_TRUE(NormalizeAndClip({12, 0, 20, 10}, clip).IsEmpty());
  EXPECT_TRUE(NormalizeAndClip({3, 3, 3, 8}, clip).IsEmpty());
}

TEST(DrawImage, DrawsAtTheOffsetAndLeavesOutWhatFallsOutside) {
  TRasterImage target(4, 3);
  FillRect(target, target.ClipRect(), MakePixel(9, 9, 9));
  TRasterImage source(3, 3);
  FillRect(source, source.ClipRect(), MakePixel(200, 0, 0));
  DrawImage(target, source, 2, 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool covered = x >= 2 && y >= 1;
      EXPECT_EQ(target.Pixel(x, y), covered ? MakePixel(200, 0, 0) : MakePixel(9, 9, 9))
          << x << "," << y;
    }
}

// Runs long enough to be filled and rows short of them, which are copied: every row written is
// the first one, pixel for pixel, and nothing outside the rectangle changes.
TEST(RepeatFirstRow, EveryRowOfTheRectangleBecomesTheFirst) {
  struct Case {
    const char* title;
    int width;
    int runLength;  // pixels of each colour in the first row
    int singles;    // then this many pixels of their own colour at the end
  } cases[] = {
      {"one color", 40, 40, 0},
      {"runs of exactly the mean that is filled", 64, 16, 0},
      {"long runs, a short one at the end", 100, 30, 0},
      {"a long run, then one-pixel runs to the end", 80, 76, 4},
      {"runs too short to fill", 64, 15, 0},
      {"every pixel its own color", 20, 1, 0},
  };
  for (const Case& c : cases) {
    const TPixel border = MakePixel(1, 2, 3);
    TRasterImage image(c.width + 2, 5);
    FillRect(image, image.ClipRect(), border);
    for (int x = 0; x < c.width; ++x) {
      const int color = x < c.width - c.singles ? x / c.runLength : 100 + x;
      image.Row(1)[x + 1] = MakePixel(static_cast<std::uint8_t>(color), 100, 200, 255);
    }
    RepeatFirstRow(image, {1, 1, c.width + 1, 4});
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < c.width + 2; ++x) {
        const bool inside = x >= 1 && x <= c.width && y >= 1 && y < 4;
        ASSERT_EQ(image.Pixel(x, y), inside ? image.Pixel(x, 1) : border)
            << c.title << " at " << x << "," << y;
      }
  }
}
