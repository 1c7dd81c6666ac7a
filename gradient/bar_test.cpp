/*
 * Checks the bar's pixels, its place in the preview, the limits of the controls and the repeat for
 * each split direction. The preview tests render a bar once and return it from the rebuild
 * callback, so the painting is tested apart from the rendering. The last preview test also uses
 * that callback to look at the preview halfway through the painting.
 */
#include "gradient/bar.h"

#include <gtest/gtest.h>

#include <new>

#include "gradient/raster.h"

TEST(RenderBar, DefaultSettingsGiveTheDefaultBar) {
  const TRasterImage bar = RenderBar(TBarSettings{});
  // The sizes are asserted, not just expected, because the pixel reads below rely on them.
  ASSERT_EQ(bar.Width(), 5);
  ASSERT_EQ(bar.Height(), 380);
  EXPECT_EQ(PixelToArgb(bar.Pixel(0, 0)), 0xFF404040u);
  // A split of 0.5 cuts 380 rows at 190: row 189 is the last of the primary part and shows its end
  // colour, row 190 the first of the secondary.
  EXPECT_EQ(PixelToArgb(bar.Pixel(4, 189)), 0xFF8B8B8Bu);
  EXPECT_EQ(PixelToArgb(bar.Pixel(2, 190)), 0xFF5B5B5Bu);
  EXPECT_EQ(PixelToArgb(bar.Pixel(3, 379)), 0xFFCACACAu);
}

TEST(RenderBar, ColorsKeepTheirRedGreenBlueOrder) {
  TBarSettings settings;
  // A TColor holds red in its lowest byte, while PixelToArgb gives red above green and blue, so
  // the two constants look reversed.
  settings.start1 = 0x0000FF;  // pure red
  settings.start2 = 0xFF0000;  // pure blue
  const TRasterImage bar = RenderBar(settings);
  EXPECT_EQ(PixelToArgb(bar.Pixel(0, 0)), 0xFFFF0000u);
  EXPECT_EQ(PixelToArgb(bar.Pixel(0, 190)), 0xFF0000FFu);
}

TEST(PaintBarPreview, DrawsTheBarAt50And5OverTheBackground) {
  const TRasterImage bar = RenderBar(TBarSettings{});
  TRasterImage preview(60, 200);  // narrower and lower than the bar needs
  PaintBarPreview(preview, 0x878787, [&]() -> const TRasterImage& { return bar; });
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 60; ++x) {
      // The bar covers columns 50 to 54; columns 55 to 59 must still show the background, and only
      // the bar's rows 0 to 194 fit.
      const bool onBar = x >= 50 && x < 55 && y >= 5;
      const TPixel expected = onBar ? bar.Pixel(x - 50, y - 5) : ColorToPixel(0x878787);
      // An assertion stops at the first wrong pixel instead of reporting up to 12000.
      ASSERT_EQ(preview.Pixel(x, y), expected) << x << "," << y;
    }
}

TEST(PaintBarPreview, BackgroundNeverChangesTheBar) {
  const TRasterImage bar = RenderBar(TBarSettings{});
  for (TColor background : {0x000000u, 0x878787u, 0xFFFFFFu}) {
    TRasterImage preview(100, 400);
    PaintBarPreview(preview, background, [&]() -> const TRasterImage& { return bar; });
    // Preview pixel (52, 100) less the bar's corner (50, 5) is bar pixel (2, 95); column 20 lies
    // left of the bar.
    EXPECT_EQ(preview.Pixel(52, 100), bar.Pixel(2, 95));
    EXPECT_EQ(preview.Pixel(20, 100), ColorToPixel(background));
  }
}

TEST(FitToBarControls, HoldsEachValueAsTheControlsWould) {
  struct TCase {
    const char* name;
    int width, height;
    float split;
    int direction;
    int expectedWidth, expectedHeight;
    float expectedSplit;
    int expectedDirection;
  };
  const TCase cases[] = {
      {"in range", 7, 5000, 0.25f, 1, 7, 5000, 0.25f, 1},
      {"too large", 9999, 5001, 1.5f, 2, 5000, 5000, 1.0f, 0},
      {"too small", 0, -4, -0.5f, -2, 1, 1, 0.0f, 0},
      {"no direction", 5, 5, 0.5f, -1, 5, 5, 0.5f, -1},
      // The float nearest 0.355 lies below it; the field rounds the decimal text.
      {"two decimals", 5, 5, 0.355f, 0, 5, 5, 0.35f, 0},
      {"an exact half goes up", 5, 5, 0.125f, 0, 5, 5, 0.13f, 0},
      {"a float just below a half", 5, 5, 0.005f, 0, 5, 5, 0.0f, 0},
  };
  // The current directions are 0, so a rejected 2 or -2 shows up as 0, while an accepted -1 stays
  // -1.
  TBarSettings current;
  current.splitDirection = current.orientation1 = current.orientation2 = 0;
  for (const TCase& c : cases) {
    TBarSettings wanted;
    wanted.width = c.width;
    wanted.height = c.height;
    wanted.split = c.split;
    wanted.splitDirection = wanted.orientation1 = wanted.orientation2 = c.direction;
    const TBarSettings fitted = FitToBarControls(wanted, current);
    EXPECT_EQ(fitted.width, c.expectedWidth) << c.name;
    EXPECT_EQ(fitted.height, c.expectedHeight) << c.name;
    EXPECT_EQ(fitted.split, c.expectedSplit) << c.name;
    EXPECT_EQ(fitted.splitDirection, c.expectedDirection) << c.name;
    EXPECT_EQ(fitted.orientation2, c.expectedDirection) << c.name;
  }
}

// The background comes first, so a rebuild that fails leaves it on screen rather than the
// pixels of an older preview.
TEST(PaintBarPreview, BackgroundIsFilledBeforeTheBarIsRebuilt) {
  // A colour that differs from the background, so pixels that were not repainted are noticed.
  const TPixel stale = MakePixel(1, 2, 3);
  const TPixel grey = ColorToPixel(0x878787);
  const auto everyPixelIs = [](const TRasterImage& image, TPixel color) {
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.Pixel(x, y) != color) return false;
    return true;
  };
  TRasterImage preview(80, 60);
  FillRect(preview, preview.ClipRect(), stale);
  const TRasterImage bar = RenderBar(TBarSettings{});
  bool backgroundBeforeRebuild = false;
  PaintBarPreview(preview, 0x878787, [&]() -> const TRasterImage& {
    // Runs in the middle of PaintBarPreview: the fill must be done by now and the bar not yet
    // drawn.
    backgroundBeforeRebuild = everyPixelIs(preview, grey);
    return bar;
  });
  EXPECT_TRUE(backgroundBeforeRebuild);

  // Made stale again, so the grey found after the exception can only come from the second call.
  FillRect(preview, preview.ClipRect(), stale);
  EXPECT_THROW(
      PaintBarPreview(preview, 0x878787, []() -> const TRasterImage& { throw std::bad_alloc(); }),
      std::bad_alloc);
  EXPECT_TRUE(everyPixelIs(preview, grey));
}

TEST(BarRepeat, FollowsTheSplitDirection) {
  EXPECT_EQ(BarRepeat(bdHorizontal), brRepeatX);
  EXPECT_EQ(BarRepeat(bdVertical), brRepeatY);
  // 2 is the Direction box's item for None; even unconverted it repeats both ways.
  for (int none : {-1, 2, 7}) EXPECT_EQ(BarRepeat(none), brRepeatBoth) << none;
}
