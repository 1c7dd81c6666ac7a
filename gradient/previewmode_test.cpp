/*
 * Checks the preview's steps from the inside out: mode names, the fitted size, shrinking, tiling,
 * and then PaintPreview, which joins them. Small images are written and compared as 0xAARRGGBB
 * numbers through ImageOf and At, so expected pixels can be worked out by hand. The painting tests
 * hand over a ready bar in place of a rebuild and compare the result with the bar's own pixels,
 * with ShrinkImage or with PaintBarPreview. Colours given as TColor have red in the lowest byte,
 * unlike the ARGB numbers, so those that are not grey are compared through ColorToPixel.
 */
#include "gradient/previewmode.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gradient/raster.h"

namespace {

// An image from rows of 0xAARRGGBB values.
TRasterImage ImageOf(std::initializer_list<std::initializer_list<std::uint32_t>> rows) {
  // The first row sets the width, so there must be at least one row, and no row may be longer than
  // the first or the loop below would write past its end.
  TRasterImage image(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
  int y = 0;
  for (const auto& row : rows) {
    int x = 0;
    for (std::uint32_t argb : row)
      image.Row(y)[x++] = MakePixel(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF, argb >> 24);
    ++y;
  }
  return image;
}

std::uint32_t At(const TRasterImage& image, int x, int y) { return PixelToArgb(image.Pixel(x, y)); }

}  // namespace

// Names are matched whole and exactly: a change of case, a trailing space or the mode's number
// finds nothing.
TEST(PreviewModeName, EveryModeReadsBackAndOtherNamesAreRefused) {
  for (TPreviewMode mode : {pmActualSize, pmFitToWindow, pmAsOnPage})
    EXPECT_EQ(PreviewModeFromName(PreviewModeName(mode)), mode) << PreviewModeName(mode);
  for (std::string_view name : {"", "Fit-To-Window", "2", "as-on-page "})
    EXPECT_EQ(PreviewModeFromName(name), std::nullopt) << '"' << name << '"';
}

TEST(FitSize, KeepsABarThatFitsAndShrinksOthersByOneFactor) {
  struct TCase {
    const char* name;
    TImageSize bar, area, expected;
  };
  // The smaller of the two ratios decides: 5000 x 2000 in 4000 x 400 has 0.8 and 0.2, so both
  // sides take 0.2 and give 1000 x 400. The one-pixel side would become 0.08, cut to 0, and is
  // held at 1. An area without room is answered before the bar is compared with it.
  const TCase cases[] = {
      {"fits", {5, 380}, {300, 400}, {5, 380}},
      {"exactly fills", {300, 400}, {300, 400}, {300, 400}},
      {"too high", {5, 800}, {300, 400}, {2, 400}},  // 5 x 0.5 = 2.5, cut to 2
      {"too wide", {600, 100}, {300, 400}, {300, 50}},
      {"both, width decides", {5000, 5000}, {288, 406}, {288, 288}},
      {"both, height decides", {5000, 2000}, {4000, 400}, {1000, 400}},
      {"thin side stays one pixel", {1, 5000}, {300, 400}, {1, 400}},
      {"no room", {5, 380}, {0, 400}, {0, 0}},
      {"negative room", {5, 380}, {-20, 400}, {0, 0}},
  };
  for (const TCase& c : cases) EXPECT_EQ(FitSize(c.bar, c.area), c.expected) << c.name;
}

TEST(ShrinkImage, AveragesTheAreaEachPixelCovers) {
  struct TCase {
    const char* name;
    TRasterImage source;
    TImageSize size;
    std::vector<std::uint32_t> expected;  // row after row
  };
  // In the uneven case each target pixel covers 1.5 source pixels: the first is (0 + 0.5 x 90) /
  // 1.5 = 30, or 0x1E, and the second (0.5 x 90 + 180) / 1.5 = 150, or 0x96. With one of two
  // pixels transparent, alpha is 255 / 2 = 127.5, rounded to 0x80, while blue is divided by the
  // alpha sum and stays 0xFF. When all are transparent that sum is 0, and an empty pixel is
  // returned instead of a division.
  TCase cases[] = {
      {"same size copies", ImageOf({{0xFF102030, 0xFF405060}}), {2, 1}, {0xFF102030, 0xFF405060}},
      {"pairs of columns",
       ImageOf({{0xFF000000, 0xFF0000C8, 0xFF646464, 0xFF646464}}),
       {2, 1},
       {0xFF000064, 0xFF646464}},
      // Three to two: each target pixel takes one source pixel whole and half of the middle one.
      {"uneven ratio",
       ImageOf({{0xFF000000, 0xFF00005A, 0xFF0000B4}}),
       {2, 1},
       {0xFF00001E, 0xFF000096}},
      {"rows and columns",
       ImageOf({{0xFF000000, 0xFF000064}, {0xFF0000C8, 0xFF000064}}),
       {1, 1},
       {0xFF000064}},
      {"a uniform color stays exact",
       ImageOf({{0xFF8B8B8B, 0xFF8B8B8B, 0xFF8B8B8B}}),
       {1, 1},
       {0xFF8B8B8B}},
      // Half transparent: the alpha halves, the colour is the opaque pixel's alone.
      {"transparent lends no color", ImageOf({{0x00FF0000, 0xFF0000FF}}), {1, 1}, {0x800000FF}},
      {"all transparent", ImageOf({{0x00FF0000, 0x0000FF00}}), {1, 1}, {0x00000000}},
  };
  for (TCase& c : cases) {
    const TRasterImage shrunk = ShrinkImage(c.source, c.size);
    // The size must be right before any pixel is read, since the loop below turns each index into
    // a column and a row by the expected width.
    ASSERT_EQ(shrunk.Width(), c.size.width) << c.name;
    ASSERT_EQ(shrunk.Height(), c.size.height) << c.name;
    for (int i = 0; i < int(c.expected.size()); ++i)
      EXPECT_EQ(At(shrunk, i % c.size.width, i / c.size.width), c.expected[i])
          << c.name << ", pixel " << i;
  }
}

TEST(ShrinkImage, ALargeBarKeepsItsGradient) {
  TBarSettings settings;
  settings.width = 40;
  settings.height = 4000;
  const TRasterImage bar = RenderBar(settings);
  const TRasterImage shrunk = ShrinkImage(bar, {4, 400});
  // Each target row averages ten source rows of one gradient: it lies between their colours.
  for (int y : {0, 100, 199, 200, 399}) {
    // Both sides shrink by ten, so target row y covers source rows 10y to 10y + 9 whole: row 199
    // takes 1990 to 1999.
    const TPixel first = bar.Pixel(0, y * 10);
    const TPixel last = bar.Pixel(0, y * 10 + 9);
    const TPixel got = shrunk.Pixel(3, y);
    // The gradient may rise or fall here, so the bounds are the lower and higher of the two end
    // rows; equality is allowed because neighbouring rows can share a byte.
    EXPECT_GE(got.g, std::min(first.g, last.g)) << "row " << y;
    EXPECT_LE(got.g, std::max(first.g, last.g)) << "row " << y;
    EXPECT_EQ(got.a, 255);
  }
}

TEST(TileImage, RepeatsAlongTheDirectionFromTheTopLeftCorner) {
  const TRasterImage tile = ImageOf({{0xFF000001, 0xFF000002}, {0xFF000003, 0xFF000004}});
  const std::uint32_t under = 0xFF777777;
  struct TCase {
    const char* name;
    TBarRepeat repeat;
    // The pixel expected at (x, y): a tile's pixel or the colour under it.
    std::uint32_t (*expected)(int x, int y);
  };
  // Static, so that the expected functions below can call it without a capture; a lambda with a
  // capture would not convert to the plain function pointer in TCase.
  static const auto tilePixel = [](int x, int y) -> std::uint32_t {
    // Numbers the pixels as the tile above does: (1, 1) gives 0xFF000004, and (2, 2) wraps round
    // to 0xFF000001.
    return 0xFF000001 + (y % 2) * 2 + (x % 2);
  };
  const TCase cases[] = {
      {"repeat-x", brRepeatX, [](int x, int y) { return y < 2 ? tilePixel(x, y) : 0xFF777777; }},
      {"repeat-y", brRepeatY, [](int x, int y) { return x < 2 ? tilePixel(x, y) : 0xFF777777; }},
      {"both ways", brRepeatBoth, [](int x, int y) { return tilePixel(x, y); }},
  };
  for (const TCase& c : cases) {
    // Five is no multiple of the tile's two, so the last tile along a repeated side is cut by the
    // target's edge.
    TRasterImage target(5, 5);
    FillRect(target, target.ClipRect(), ColorToPixel(under & 0xFFFFFF));
    TileImage(target, tile, c.repeat);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        ASSERT_EQ(At(target, x, y), c.expected(x, y)) << c.name << " at " << x << "," << y;
  }
}

TEST(PaintPreview, ActualSizeIsTheBarPreview) {
  const TRasterImage bar = RenderBar(TBarSettings{});
  TRasterImage expected(120, 300);
  PaintBarPreview(expected, 0x123456, [&]() -> const TRasterImage& { return bar; });
  TRasterImage preview(120, 300);
  // The page colour and the repeat differ from the background and the default on purpose: in this
  // mode neither may reach the picture.
  PaintPreview(preview, {pmActualSize, 0x123456, 0xABCDEF, brRepeatY},
               [&]() -> const TRasterImage& { return bar; });
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(preview.Pixel(x, y), expected.Pixel(x, y));
}

TEST(PaintPreview, FitToWindowShowsALargeBarWholeAndASmallOneAsItIs) {
  TBarSettings settings;
  settings.width = 1000;
  settings.height = 2000;
  const TRasterImage large = RenderBar(settings);
  TRasterImage preview(150, 205);  // room for 100 x 200 right of and below (50, 5)
  PaintPreview(preview, {pmFitToWindow, 0x000000, 0xFFFFFF, brRepeatX},
               [&]() -> const TRasterImage& { return large; });
  // The pixels just left of and just above the bar's corner at (50, 5) still show the background,
  // so the bar starts no earlier.
  EXPECT_EQ(At(preview, 49, 5), 0xFF000000u);
  EXPECT_EQ(At(preview, 50, 4), 0xFF000000u);
  // 1000 x 2000 in a room of 100 x 200 scales by 0.1 on both sides and fills it exactly. The
  // averaging has its own tests; this one checks the size and the place.
  const TRasterImage shrunk = ShrinkImage(large, {100, 200});
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(preview.Pixel(50 + x, 5 + y), shrunk.Pixel(x, y));

  // The default bar, 5 x 380, fits the room of 100 x 395, so it is drawn unshrunk and must match
  // the actual-size preview pixel for pixel.
  const TRasterImage small = RenderBar(TBarSettings{});
  TRasterImage actual(150, 400);
  PaintBarPreview(actual, 0x000000, [&]() -> const TRasterImage& { return small; });
  TRasterImage fitted(150, 400);
  PaintPreview(fitted, {pmFitToWindow, 0x000000, 0xFFFFFF, brRepeatX},
               [&]() -> const TRasterImage& { return small; });
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 150; ++x) ASSERT_EQ(fitted.Pixel(x, y), actual.Pixel(x, y));
}

TEST(PaintPreview, AsOnThePageTilesTheBarOverThePageColor) {
  const TRasterImage bar = RenderBar(TBarSettings{});  // 5 x 380
  TRasterImage preview(23, 500);
  PaintPreview(preview, {pmAsOnPage, 0x000000, 0xCACACA, brRepeatX},
               [&]() -> const TRasterImage& { return bar; });
  // Columns 0 and 4 are the edges of the first tile, 5 starts the second, 13 lies inside the
  // third, and 22 is the last column of the fifth, which the preview cuts to three columns. Row
  // 379 is the bar's last and 380 the first below it.
  for (int x : {0, 4, 5, 13, 22}) {
    EXPECT_EQ(preview.Pixel(x, 0), bar.Pixel(x % 5, 0)) << x;
    EXPECT_EQ(preview.Pixel(x, 379), bar.Pixel(x % 5, 379)) << x;
    EXPECT_EQ(At(preview, x, 380), 0xFFCACACAu) << x;  // the page colour, not the preview's
  }
}

TEST(PaintPreview, AFailedRebuildLeavesTheBackground) {
  for (TPreviewMode mode : {pmActualSize, pmFitToWindow, pmAsOnPage}) {
    TRasterImage preview(60, 20);
    const TPreviewScene scene{mode, 0x010203, 0x040506, brRepeatX};
    // PaintPreview fills the background before it asks for the bar and lets the exception through,
    // so the fill is all that has been drawn when the rebuild throws. Asking for the bar first
    // would leave the preview unpainted.
    EXPECT_THROW(
        PaintPreview(preview, scene, []() -> const TRasterImage& { throw std::bad_alloc(); }),
        std::bad_alloc);
    // As on the page fills with the page colour, the other two modes with the preview's own
    // background.
    const TColor expected = mode == pmAsOnPage ? 0x040506 : 0x010203;
    EXPECT_EQ(preview.Pixel(30, 10), ColorToPixel(expected)) << PreviewModeName(mode);
  }
}
