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
