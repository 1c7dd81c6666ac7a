#include "gradient/doublegradient.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gradient/gradientfill.h"

namespace {

constexpr TPixel kStart1 = ColorToPixel(0x404040), kEnd1 = ColorToPixel(0x8B8B8B);
constexpr TPixel kStart2 = ColorToPixel(0x5B5B5B), kEnd2 = ColorToPixel(0xCACACA);

TRasterImage RenderBar(int width, int height, float p, int split, int orientation1,
                       int orientation2) {
  return RenderDoubleGradient({0, 0, width, height}, kStart1, kEnd1, kStart2, kEnd2, orientation1,
                              orientation2, split, p);
}

// Row or column k of a part n pixels long sits at round(k * f), f = 65536 / n in single
// precision, on the gamma-corrected ramp.
TPixel PartColor(TPixel start, TPixel end, int n, int k) {
  const float f = 65536.0f / static_cast<float>(n);
  const float position = static_cast<float>(k) * f;
  return TSimpleGradientWithGammaCorrection(start, end)
      .ColorAtPosition(static_cast<std::int32_t>(std::nearbyint(position)));
}

struct BarCase {
  int width, height;
  float p;
  int split, orientation1, orientation2;
};

// The pixel the bar must show at (x, y), worked out from the layout of the two parts.
TPixel ExpectedBarPixel(const BarCase& c, int x, int y) {
  const int size = c.split == 0 ? c.height : c.width;
  const int s = static_cast<int>(std::nearbyint(static_cast<double>(size) * c.p));
  const int along = c.split == 0 ? y : x;
  const bool first = c.p == 1 || (c.p != 0 && along < s);
  const int partStart = first ? 0 : (c.p == 0 ? 0 : s);
  const int partEnd = first ? (c.p == 1 ? size : s) : size;
  const int orientation = first ? c.orientation1 : c.orientation2;
  int k, n;
  if (orientation == 0) {
    k = c.split == 0 ? y - partStart : y;
    n = c.split == 0 ? partEnd - partStart : c.height;
  } else {
    k = c.split == 1 ? x - partStart : x;
    n = c.split == 1 ? partEnd - partStart : c.width;
  }
  return first ? PartColor(kStart1, kEnd1, n, k) : PartColor(kStart2, kEnd2, n, k);
}

}  // namespace

TEST(RenderDoubleGradient, DefaultBarRows) {
  const TRasterImage bar = RenderBar(5, 380, 0.5f, 0, 0, 0);
  ASSERT_EQ(bar.Width(), 5);
  ASSERT_EQ(bar.Height(), 380);
  const std::pair<int, std::uint32_t> rows[] = {
      {0, 0x404040},   {1, 0x414141},   {95, 0x6A6A6A},  {188, 0x8A8A8A}, {189, 0x8B8B8B},
      {190, 0x5B5B5B}, {191, 0x5C5C5C}, {285, 0x9A9A9A}, {378, 0xC9C9C9}, {379, 0xCACACA},
  };
  for (auto [row, rgb] : rows)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(PixelToArgb(bar.Pixel(x, row)), 0xFF000000 | rgb) << "row " << row;
}

TEST(RenderDoubleGradient, EveryPixelFollowsThePartLayout) {
  const BarCase cases[] = {
      {5, 380, 0.5f, 0, 0, 0},   // the default bar
      {17, 23, 0.0f, 0, 0, 1},   // secondary gradient alone, over the full height
      {17, 23, 1.0f, 0, 1, 0},   // primary gradient alone
      {31, 9, 0.0f, 1, 1, 1},    // secondary alone across the full width
      {31, 9, 1.0f, 1, 1, 0},    // primary alone across the full width
      {4, 1, 0.5f, 0, 0, 0},     // s = round(0.5) = 0: the single row is the secondary start
      {10, 20, 0.3f, 1, 0, 0},   // vertical split, both parts running downwards
      {10, 20, 0.57f, 1, 1, 0},  // mixed orientations
      {12, 7, 0.15f, 0, 1, 1},   // a part one row high shows its start colour
      {7, 12, 0.93f, 1, 1, 1},
      {10, 20, 0.1f, 1, 0, 1},   // part 1 one column wide, its colour running down
      {3000, 3, 0.5f, 0, 1, 1},  // rows of long runs of one colour
      {3000, 3, 0.4f, 1, 1, 0},
  };
  for (const BarCase& c : cases) {
    const TRasterImage bar =
        RenderBar(c.width, c.height, c.p, c.split, c.orientation1, c.orientation2);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(bar.Pixel(x, y), ExpectedBarPixel(c, x, y))
            << c.width << "x" << c.height << " p " << c.p << " split " << c.split << " at " << x
            << "," << y;
  }
}

TEST(RenderDoubleGradient, SplitRoundsHalvesToEven) {
  // 5 * 0.5 gives 2, 7 * 0.5 gives 4: the first secondary row is the secondary start colour.
  EXPECT_EQ(RenderBar(1, 5, 0.5f, 0, 0, 0).Pixel(0, 2), kStart2);
  EXPECT_EQ(RenderBar(1, 5, 0.5f, 0, 0, 0).Pixel(0, 1), PartColor(kStart1, kEnd1, 2, 1));
  EXPECT_EQ(RenderBar(1, 7, 0.5f, 0, 0, 0).Pixel(0, 4), kStart2);
  EXPECT_EQ(RenderBar(7, 1, 0.5f, 1, 1, 1).Pixel(4, 0), kStart2);
}

// Rows where a rounding rule decides the colour; each value is worked out by hand from the rules,
// and the comment names the rule that a different rounding would break.
TEST(RenderDoubleGradient, RoundingRulesOfTheParts) {
  struct Case {
    int height;
    float p;
    int row;
    std::uint32_t rgb;
    const char* rule;
  } cases[] = {
      // 472 * float(65536 / 501) = 61742.5 exactly: halves go to the even position, 61742;
      // 61743 would give 0x888888.
      {1002, 0.5f, 472, 0x878787, "position rounded half to even"},
      // 978 * float(65536 / 1003) is 63902.5015 in double, 63902.5 in single precision; the
      // single-precision product rounds to 63902, the double one to 63903 (0x8A8A8A).
      {2006, 0.5f, 978, 0x898989, "position a * scale in single precision"},
      // 150 * float(0.01) = 1.49999997: one primary row. float(150) * p would round to 1.5
      // and then to 2.
      {150, 0.01f, 0, 0x404040, "split from the exact product"},
      {150, 0.01f, 1, 0x5B5B5B, "split from the exact product"},
  };
  for (const Case& c : cases) {
    const TRasterImage bar = RenderBar(3, c.height, c.p, 0, 0, 0);
    EXPECT_EQ(PixelToArgb(bar.Pixel(1, c.row)), 0xFF000000 | c.rgb)
        << c.rule << ": height " << c.height << " row " << c.row;
  }
}

TEST(RenderDoubleGradient, OffsetRectangleIsMovedToTheOrigin) {
  const TRasterImage moved =
      RenderDoubleGradient({100, 50, 105, 430}, kStart1, kEnd1, kStart2, kEnd2, 0, 0, 0, 0.5f);
  const TRasterImage plain = RenderBar(5, 380, 0.5f, 0, 0, 0);
  ASSERT_EQ(moved.Width(), 5);
  ASSERT_EQ(moved.Height(), 380);
  for (int y = 0; y < 380; ++y) ASSERT_EQ(moved.Pixel(4, y), plain.Pixel(4, y)) << y;
}
