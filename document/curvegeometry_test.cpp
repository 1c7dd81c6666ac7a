#include "document/curvegeometry.h"

#include <gtest/gtest.h>

// A 220 x 340 area: the shown range (2 units high) takes 340 - 16 = 324 pixels, so the side is
// 162, the square's left edge at (220 - 162) / 2 = 29 and y = 0 at 170 + 162 - 81 = 251.
TEST(CurveViewTest, PlacesTheUnitSquareAndMapsBack) {
  const TCurveView view(220, 340);
  EXPECT_DOUBLE_EQ(view.Side(), 162);
  struct Case {
    TCurvePoint curve, pixels;
  } cases[] = {
      {{0, 0}, {29, 251}},
      {{1, 1}, {191, 89}},
      {{0, kCurveShownMax}, {29, 8}},
      {{1, kCurveShownMin}, {191, 332}},
      {{0.5, 0.5}, {110, 170}},
  };
  for (const Case& c : cases) {
    const TCurvePoint pixels = view.ToPixels(c.curve);
    EXPECT_DOUBLE_EQ(pixels.x, c.pixels.x) << c.curve.x << ", " << c.curve.y;
    EXPECT_DOUBLE_EQ(pixels.y, c.pixels.y) << c.curve.x << ", " << c.curve.y;
    const TCurvePoint back = view.ToCurve(c.pixels);
    EXPECT_NEAR(back.x, c.curve.x, 1e-12);
    EXPECT_NEAR(back.y, c.curve.y, 1e-12);
  }
}

// A wide, low area: the height still decides, and the square stays centred.
TEST(CurveViewTest, WideAreaKeepsTheSquareCentred) {
  const TCurveView view(600, 216);
  EXPECT_DOUBLE_EQ(view.Side(), 100);
  EXPECT_DOUBLE_EQ(view.ToPixels({0, 0}).x, 250);
  EXPECT_DOUBLE_EQ(view.ToPixels({1, 0}).x, 350);
  // A narrow, tall one: the width decides.
  const TCurveView narrow(116, 600);
  EXPECT_DOUBLE_EQ(narrow.Side(), 100);
  EXPECT_DOUBLE_EQ(narrow.ToPixels({0, 0.5}).y, 300);
}

TEST(CurveHandlesTest, HitTesting) {
  const TCurveView view(220, 340);
  const std::array<double, 4> curve{0.25, 0.1, 0.75, 0.9};
  const TCurvePoint first = view.ToPixels({0.25, 0.1});
  const TCurvePoint second = view.ToPixels({0.75, 0.9});
  struct Case {
    const char* name;
    TCurvePoint at;
    std::optional<int> handle;
  } cases[] = {
      {"on the first", first, 0},
      {"on the second", second, 1},
      {"at the hit radius", {first.x + kHandleHitRadius, first.y}, 0},
      {"just outside it", {first.x, first.y - kHandleHitRadius - 0.5}, std::nullopt},
      {"on the curve's end point, no handle", view.ToPixels({1, 1}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HandleAt(view, curve, c.at), c.handle) << c.name;
}

// Both handles within reach: the press takes the nearer.
TEST(CurveHandlesTest, OverlappingHandlesGiveTheNearer) {
  const TCurveView view(220, 340);
  const std::array<double, 4> curve{0.5, 0.5, 0.52, 0.5};
  const TCurvePoint second = view.ToPixels({0.52, 0.5});
  EXPECT_EQ(HandleAt(view, curve, {second.x + 1, second.y}), 1);
  EXPECT_EQ(HandleAt(view, curve, view.ToPixels({0.49, 0.5})), 0);
}

TEST(CurveHandlesTest, ClampingKeepsXInTheSquareAndYInTheShownRange) {
  struct Case {
    TCurvePoint wanted, kept;
  } cases[] = {
      {{0.3, 0.7}, {0.3, 0.7}},   {{-0.2, 0.5}, {0, 0.5}},  {{1.4, 0.5}, {1, 0.5}},
      {{0.5, 2.0}, {0.5, 1.5}},   {{0.5, -3}, {0.5, -0.5}}, {{2, -2}, {1, -0.5}},
      {{0.5, 1.25}, {0.5, 1.25}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClampHandle(c.wanted), c.kept) << c.wanted.x << ", " << c.wanted.y;
}

// A drag gives hundredths, held like any handle: the 162-pixel square of a 220 x 340 area.
TEST(CurveHandlesTest, DraggedHandleIsRoundedAndHeld) {
  const TCurveView view(220, 340);
  struct Case {
    TCurvePoint pixels, handle;
  } cases[] = {
      {{29 + 0.254 * 162, 251 - 0.746 * 162}, {0.25, 0.75}},
      {{29 + 0.5 * 162, 251 - 1.2 * 162}, {0.5, 1.2}},
      {{0, 251}, {0, 0}},                   // left of the square
      {{219, 0}, {1, kCurveShownMax}},      // above the shown range
      {{110, 339}, {0.5, kCurveShownMin}},  // below it
  };
  for (const Case& c : cases) {
    const TCurvePoint handle = DraggedHandle(view, c.pixels);
    EXPECT_NEAR(handle.x, c.handle.x, 1e-12) << c.pixels.x << ", " << c.pixels.y;
    EXPECT_NEAR(handle.y, c.handle.y, 1e-12) << c.pixels.x << ", " << c.pixels.y;
  }
}
