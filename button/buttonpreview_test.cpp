/*
 * Checks where the button lands in a preview, how it blends over the viewport colour, and how it
 * is composed on an export canvas. The offset cases are pure arithmetic; the other two tests
 * render a default button, 128 pixels a side, and compare single pixels of the result with it.
 */
#include "button/buttonpreview.h"

#include <gtest/gtest.h>

#include "button/buttonrender.h"

namespace {

constexpr TPixel kWhite = MakePixel(255, 255, 255);
constexpr TPixel kBlack = MakePixel(0, 0, 0);

}  // namespace

TEST(ButtonPreviewOffset, CentredAboveTheToolPanel) {
  // Halves are truncated across as well: (413 - 128) div 2 = 285 div 2 = 142, the same left as at
  // width 412.
  struct Case {
    int previewWidth, previewHeight, buttonWidth, buttonHeight;
    TButtonOffset expected;
  } cases[] = {
      {412, 411, 128, 128, {142, 80}},  // (411 - 128 - 122) div 2 = 161 div 2
      {412, 411, 500, 500, {0, 0}},     // larger than the visible part: anchored
      {412, 411, 412, 200, {0, 44}},    // (411 - 200 - 122) div 2 = 89 div 2
      {412, 411, 413, 288, {0, 0}},     // -1 div 2 rounds toward zero
      {413, 411, 128, 129, {142, 80}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ButtonPreviewOffset(c.previewWidth, c.previewHeight, c.buttonWidth, c.buttonHeight),
              c.expected)
        << c.buttonWidth << "x" << c.buttonHeight;
}

TEST(PaintButtonPreview, ButtonBlendedOverTheViewportColor) {
  const TRasterImage button = RenderButton(TButtonSettings{});
  TRasterImage preview(412, 411);
  PaintButtonPreview(preview, 0x000000, button, {142, 80});
  EXPECT_EQ(preview.Pixel(0, 0), kBlack);
  EXPECT_EQ(preview.Pixel(142, 80), kBlack);  // the button's clear corner
  EXPECT_EQ(preview.Pixel(142 + 64, 80 + 1), button.Pixel(64, 1));
  // Row 410 lies in the bottom 122 rows, under the tool panel, which must be filled too.
  EXPECT_EQ(preview.Pixel(411, 410), kBlack);
  // An anti-aliased corner pixel mixes the frame with the viewport colour, opaque.
  const TPixel edge = preview.Pixel(142 + 2, 80 + 3);
  EXPECT_EQ(edge.a, 255);
  EXPECT_GT(edge.b, 0);
  EXPECT_LT(edge.b, 255);
}

TEST(ComposeButton, CanvasTakesTheSizeFieldsNotTheImage) {
  const TRasterImage button = RenderButton(TButtonSettings{});
  // The same size, one wider (columns 128 to 199 stay bare canvas) and one that crops the button.
  struct Case {
    int width, height;
  } cases[] = {{128, 128}, {200, 128}, {100, 60}};
  for (const Case& c : cases) {
    const TRasterImage clear = ComposeButtonTransparent(button, c.width, c.height);
    const TRasterImage white = ComposeButtonOnViewport(button, c.width, c.height, 0xFFFFFF);
    // Asserted, so that a wrong size ends the test before the loops read pixels by it.
    ASSERT_EQ(clear.Width(), c.width);
    ASSERT_EQ(clear.Height(), c.height);
    ASSERT_EQ(white.Width(), c.width);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool onButton = x < 128 && y < 128;
        ASSERT_EQ(clear.Pixel(x, y), onButton ? button.Pixel(x, y) : TPixel{})
            << c.width << " " << x << "," << y;
        // Pixels under the button are left out here: its partly clear edge mixes with white and so
        // differs from the source.
        if (!onButton) {
          ASSERT_EQ(white.Pixel(x, y), kWhite) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(white.Pixel(0, 0), kWhite);
    EXPECT_EQ(white.Pixel(64, 2), button.Pixel(64, 2));
  }
}
