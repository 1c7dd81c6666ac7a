/*
 * Compares resolved masks with areas worked out by hand. A table checks one pixel per small shape
 * on a 4 x 4 mask, and a disc then checks that the coverage of a whole image adds up to the known
 * area.
 */
#include "button/coverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Corners run clockwise on screen, since y grows downwards; the reversed case below runs the other
// way.
TPolygon Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

int Sum(const TCoverageMask& mask, int width, int height) {
  int sum = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) sum += mask.At(x, y);
  return sum;
}

}  // namespace

TEST(CoverageMask, ExactAreasOfSimpleShapes) {
  struct Case {
    const char* name;
    TPolygon polygon;
    int x, y;
    // The covered share times 255, rounded: a quarter gives 63.75, so 64; half gives 127.5, which
    // lround takes up to 128.
    int coverage;
  } cases[] = {
      {"whole pixels", Rect(1, 1, 3, 3), 1, 1, 255},
      {"whole pixels, right edge", Rect(1, 1, 3, 3), 2, 2, 255},
      {"outside on the right", Rect(1, 1, 3, 3), 3, 1, 0},
      {"outside above", Rect(1, 1, 3, 3), 1, 0, 0},
      {"a quarter of each of four pixels", Rect(0.5, 0.5, 1.5, 1.5), 0, 0, 64},
      {"a quarter, lower right", Rect(0.5, 0.5, 1.5, 1.5), 1, 1, 64},
      {"half a pixel cut diagonally", {{0, 0}, {1, 0}, {0, 1}}, 0, 0, 128},
      {"reversed orientation", {{1, 1}, {1, 3}, {3, 3}, {3, 1}}, 2, 2, 255},
      {"reaching left of the image", Rect(-5, 0, 2, 1), 0, 0, 255},
      {"reaching left of the image, inside", Rect(-5, 0, 2, 1), 1, 0, 255},
      {"reaching left of the image, beyond", Rect(-5, 0, 2, 1), 2, 0, 0},
      {"reaching past the right edge", Rect(2, 0, 9, 1), 3, 0, 255},
      {"reaching above the image", Rect(0, -4, 1, 1), 0, 0, 255},
      {"sloped edge across cells", {{0, 0}, {4, 0}, {4, 1}}, 1, 0, 96},  // 3/8 of the pixel
  };
  for (const Case& c : cases) {
    // Each case needs a new mask, because Resolve leaves the accumulated edges in place.
    TCoverageMask mask(4, 4);
    mask.AddPolygon(c.polygon);
    mask.Resolve();
    EXPECT_EQ(mask.At(c.x, c.y), c.coverage) << c.name;
  }
}

TEST(CoverageMask, DiscAreaAddsUp) {
  constexpr int kSize = 40;
  const double r = 15.3;
  TPolygon disc;
  for (int i = 0; i < 720; ++i) {
    const double angle = 2 * std::numbers::pi * i / 720;
    disc.push_back({20 + r * std::cos(angle), 20 + r * std::sin(angle)});
  }
  TCoverageMask mask(kSize, kSize);
  mask.AddPolygon(disc);
  mask.Resolve();
  // The 720-sided polygon is only about 0.01 pixel smaller than the circle; the tolerance also
  // absorbs rounding each pixel to 1/255.
  EXPECT_NEAR(Sum(mask, kSize, kSize) / 255.0, std::numbers::pi * r * r, 2.0);
  EXPECT_EQ(mask.At(20, 20), 255);
  EXPECT_EQ(mask.At(0, 0), 0);
}
