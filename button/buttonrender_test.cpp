#include "button/buttonrender.h"

#include <gtest/gtest.h>

#include <vector>

#include "gradient/raster.h"

namespace {

constexpr TPixel kClear{};
constexpr TPixel kFrame = ColorToPixel(0xFF8080);  // red 128, green 128, blue 255
constexpr TPixel kFill = ColorToPixel(0x800080);   // red 128, green 0, blue 128

TButtonSettings Button(int width, int height, int radius, int border, int fillMode = bfSolid) {
  TButtonSettings s;
  s.width = width;
  s.height = height;
  s.radius = radius;
  s.border = border;
  s.fillMode = fillMode;
  return s;
}

// A texture whose every pixel says where it comes from.
TRasterImage Texture(int width, int height, std::uint8_t alpha = 255) {
  TRasterImage texture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture.Row(y)[x] = MakePixel(x % 256, y % 256, (x / 256) * 16 + y / 256, alpha);
  return texture;
}

bool SamePixels(const TRasterImage& a, const TRasterImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (!(a.Pixel(x, y) == b.Pixel(x, y))) return false;
  return true;
}

}  // namespace

TEST(DrawRoundButton, StartUpDefaults) {
  const TRasterImage image = RenderButton(TButtonSettings{});
  ASSERT_EQ(image.Width(), 128);
  ASSERT_EQ(image.Height(), 128);
  for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}})
    EXPECT_EQ(image.Pixel(x, y), kClear) << x << "," << y;
  EXPECT_EQ(image.Pixel(64, 0), kFrame);
  EXPECT_EQ(image.Pixel(64, 1), kFrame);
  EXPECT_EQ(image.Pixel(64, 2), kFill);
  EXPECT_EQ(image.Pixel(1, 64), kFrame);
  EXPECT_EQ(image.Pixel(2, 64), kFill);
  EXPECT_EQ(image.Pixel(64, 125), kFill);
  EXPECT_EQ(image.Pixel(64, 126), kFrame);
  // On the corner arc the outer edge is anti-aliased: neither clear nor opaque.
  const TPixel arc = image.Pixel(2, 3);
  EXPECT_GT(arc.a, 0);
  EXPECT_LT(arc.a, 255);
}

TEST(RoundRectPath, RadiusReductions) {
  struct Case {
    double x, y, w, h, r;
    double expectedRadius;
  } cases[] = {
      {0, 0, 128, 128, 10, 10},  // no reduction
      {0, 0, 128, 50, 200, 25},  // the pill: reduced to w / 2, then to h / 2
      {2, 2, 124, 46, 200, 23},  // its interior: (50 - 2F) / 2
      {0, 0, 30, 100, 200, 15},  // narrow: w / 2
      {0, 0, 1, 1, 10, 0.5},     // one pixel: a disc inside it
  };
  for (const Case& c : cases) {
    const TPolygon path = RoundRectPath(c.x, c.y, c.w, c.h, c.r);
    ASSERT_GE(path.size(), 4u);
    // The path starts at (x + r, y) and runs right along the top edge to (x + w - r, y).
    EXPECT_DOUBLE_EQ(path[0].x, c.x + c.expectedRadius) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(path[0].y, c.y);
    EXPECT_DOUBLE_EQ(path[1].x, c.x + c.w - c.expectedRadius) << c.w << "x" << c.h;
  }
  EXPECT_TRUE(RoundRectPath(0, 0, -5, 10, 3).empty());
  EXPECT_TRUE(RoundRectPath(0, 0, 10, 0, 3).empty());
  EXPECT_EQ(RoundRectPath(5, 5, -5, -5, 0).size(), 4u);  // r = 0: the rectangle, any sign
}

TEST(DrawRoundButton, PillOf128By50) {
  const TRasterImage image = DrawRoundButton(Button(128, 50, 200, 2));
  EXPECT_EQ(image.Pixel(0, 0), kClear);
  EXPECT_EQ(image.Pixel(64, 0), kFrame);
  EXPECT_EQ(image.Pixel(64, 2), kFill);
  // The left end is a half circle of radius 25: its middle pixel is covered all but a sliver
  // (area 1 - 1/150), where a radius of 10 would cover it wholly.
  EXPECT_GE(image.Pixel(0, 24).a, 250);
  EXPECT_LT(image.Pixel(0, 24).a, 255);
  // 12 pixels from the top, the outer circle starts 25 - sqrt(25^2 - 13^2) = 3.65 pixels in.
  EXPECT_EQ(image.Pixel(2, 12), kClear);
  EXPECT_EQ(image.Pixel(4, 12).a, 255);
}

// With R = 0 every edge lies on whole pixels: the rounded renderer gives the rectangle
// renderer's pixels exactly.
TEST(DrawRoundButton, ZeroRadiusMatchesTheRectangleRenderer) {
  struct Case {
    int width, height, border;
  } cases[] = {{128, 128, 2}, {128, 50, 30}, {128, 128, 100}, {50, 30, 100},
               {1, 1, 1},     {7, 3, 0},     {9, 9, 4},       {2, 5, 1}};
  const TRasterImage texture = Texture(5, 7);
  for (int mode : {bfSolid, bfNone, bfTexture}) {
    for (const Case& c : cases) {
      TButtonSettings s = Button(c.width, c.height, 0, c.border, mode);
      s.texture = &texture;
      EXPECT_TRUE(SamePixels(DrawRoundButton(s), DrawRectButton(s)))
          << c.width << "x" << c.height << " F=" << c.border << " mode " << mode;
    }
  }
}

// The interior is rounded with R itself, not R - F: its corner arc lies further in than the
// outer one, so near the corner the band is wider than F.
TEST(DrawRoundButton, InteriorKeepsTheOuterRadius) {
  const TRasterImage image = DrawRoundButton(Button(128, 128, 10, 3, bfNone));
  // Pixel (5, 5) lies wholly inside the outer arc (centre (10, 10)) and all but a sliver
  // outside the interior arc (centre (13, 13), radius 10); with radius 7 it would be erased.
  EXPECT_GE(image.Pixel(5, 5).a, 245);
  EXPECT_EQ(image.Pixel(4, 4), kFrame);
}

TEST(ButtonRenderers, NoFillLeavesARing) {
  for (bool round : {true, false}) {
    TButtonSettings s = Button(128, 128, 10, 3, bfNone);
    s.round = round;
    const TRasterImage image = RenderButton(s);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(image.Pixel(64, i), kFrame) << "round " << round << " row " << i;
      EXPECT_EQ(image.Pixel(i, 64), kFrame) << "round " << round << " column " << i;
      EXPECT_EQ(image.Pixel(64, 127 - i), kFrame) << "round " << round;
    }
    // Every pixel of the interior away from the rounded corners is wholly transparent.
    for (int y = 3; y < 125; ++y)
      for (int x = 13; x < 115; ++x)
        ASSERT_EQ(image.Pixel(x, y), kClear) << "round " << round << " " << x << "," << y;
  }
  // The rectangle renderer clears the whole interior, corners included.
  const TRasterImage square = DrawRectButton(Button(128, 128, 10, 3, bfNone));
  EXPECT_EQ(square.Pixel(3, 3), kClear);
  EXPECT_EQ(square.Pixel(2, 3), kFrame);
}

TEST(ButtonRenderers, BorderOfHundredOn128) {
  TButtonSettings s = Button(128, 128, 10, 100);
  const TRasterImage round = DrawRoundButton(s);
  EXPECT_EQ(round.Pixel(0, 0), kClear);
  for (int i = 10; i < 118; i += 9) {
    EXPECT_EQ(round.Pixel(i, 64), kFrame) << i;
    EXPECT_EQ(round.Pixel(64, i), kFrame) << i;
  }
  const TRasterImage square = DrawRectButton(s);
  EXPECT_EQ(square.Pixel(27, 64), kFrame);
  EXPECT_EQ(square.Pixel(28, 64), kFill);
  EXPECT_EQ(square.Pixel(99, 99), kFill);
  EXPECT_EQ(square.Pixel(100, 64), kFrame);
  EXPECT_EQ(square.Pixel(64, 27), kFrame);
  EXPECT_EQ(square.Pixel(64, 100), kFrame);
}

TEST(ButtonRenderers, OnePixelButton) {
  const TRasterImage square = DrawRectButton(Button(1, 1, 10, 1));
  EXPECT_EQ(square.Pixel(0, 0), kFill);
  // The radius becomes 0.5: a disc of area pi / 4 inside the pixel, in the frame colour.
  const TPixel round = DrawRoundButton(Button(1, 1, 10, 1)).Pixel(0, 0);
  EXPECT_EQ(MakePixel(round.r, round.g, round.b), kFrame);
  EXPECT_NEAR(round.a, 200, 1);
}

TEST(ButtonRenderers, TextureRepeatsAndCropsFromTheImageCorner) {
  struct Case {
    int textureSize;
    int x, y;
    int textureX, textureY;
  } cases[] = {
      {64, 10, 10, 10, 10},   {64, 70, 5, 6, 5},         {64, 5, 70, 5, 6},
      {64, 100, 100, 36, 36}, {200, 100, 100, 100, 100}, {200, 64, 3, 64, 3},
  };
  for (bool round : {true, false}) {
    for (const Case& c : cases) {
      const TRasterImage texture = Texture(c.textureSize, c.textureSize);
      TButtonSettings s = Button(128, 128, 10, 2, bfTexture);
      s.round = round;
      s.texture = &texture;
      const TRasterImage image = RenderButton(s);
      EXPECT_EQ(image.Pixel(c.x, c.y), texture.Pixel(c.textureX, c.textureY))
          << "round " << round << " texture " << c.textureSize << " at " << c.x << "," << c.y;
    }
  }
}

TEST(ButtonRenderers, TranslucentTextureBlendsOnlyWhenRound) {
  const TRasterImage texture = Texture(16, 16, 0);
  TButtonSettings s = Button(32, 32, 4, 2, bfTexture);
  s.texture = &texture;
  EXPECT_EQ(DrawRoundButton(s).Pixel(16, 16), kFrame);  // a clear texture shows the frame
  EXPECT_EQ(DrawRectButton(s).Pixel(16, 16), texture.Pixel(0, 0));  // copied, a hole
}

TEST(ButtonRenderers, TextureModeWithoutATextureShowsTheFrameColor) {
  const TRasterImage empty;
  for (const TRasterImage* texture : {static_cast<const TRasterImage*>(nullptr), &empty}) {
    for (bool round : {true, false}) {
      TButtonSettings s = Button(40, 40, 10, 2, bfTexture);
      s.round = round;
      s.texture = texture;
      const TRasterImage image = RenderButton(s);
      EXPECT_EQ(image.Pixel(20, 20), kFrame) << "round " << round;
    }
  }
}

TEST(ButtonRenderers, NoBorder) {
  // The rectangle renderer replaces the whole frame; the rounded one keeps only a trace of it
  // in pixels that the corner arcs cut.
  EXPECT_EQ(DrawRectButton(Button(20, 20, 5, 0)).Pixel(0, 0), kFill);
  EXPECT_EQ(DrawRectButton(Button(20, 20, 5, 0, bfNone)).Pixel(0, 0), kClear);
  const TRasterImage round = DrawRoundButton(Button(20, 20, 5, 0));
  EXPECT_EQ(round.Pixel(10, 0), kFill);
  EXPECT_EQ(round.Pixel(0, 10), kFill);
  const TPixel arc = round.Pixel(1, 1);
  EXPECT_GT(arc.a, 0);
  EXPECT_NE(arc.g, 0);  // the frame's green shows through the anti-aliased edge
}

// Partly covered pixels take the source alpha times the coverage, rounded to the nearest.
TEST(FillCoverage, ScalesTheSourceAlphaByCoverage) {
  TCoverageMask mask(2, 1);
  mask.AddPolygon({{0, 0}, {200.0 / 255, 0}, {200.0 / 255, 1}, {0, 1}});
  mask.Resolve();
  ASSERT_EQ(mask.At(0, 0), 200);
  TRasterImage image(2, 1);
  FillCoverage(image, mask, MakePixel(10, 20, 30, 200));
  EXPECT_EQ(image.Pixel(0, 0), MakePixel(10, 20, 30, 157));  // 200 * 200 / 255 = 156.9
  EXPECT_EQ(image.Pixel(1, 0), TPixel{});
  TRasterImage opaque(2, 1);
  FillRect(opaque, opaque.ClipRect(), MakePixel(1, 2, 3, 200));
  EraseCoverage(opaque, mask);
  EXPECT_EQ(opaque.Pixel(0, 0), MakePixel(1, 2, 3, 43));  // 200 * 55 / 255 = 43.1
  EXPECT_EQ(opaque.Pixel(1, 0), MakePixel(1, 2, 3, 200));
}
