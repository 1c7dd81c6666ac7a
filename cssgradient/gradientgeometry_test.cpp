/*
 * Checks gradient geometry against hand-worked numbers and against properties that hold on boxes
 * of many aspects. Small builders make a gradient, GradientGeometry fits it to a box, and the
 * tests read the resulting radii, lengths and angles or ask PlaceAt for single points. The linear,
 * radial and conic sections establish PlaceAt; the last section then uses it as the reference for
 * PlaceRow, so when both fail the earlier failures are the ones to look at first. Tests share
 * nothing but the constant table of corners, so they can run in any order.
 */
#include "cssgradient/gradientgeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using H = THorizontalSide;
using V = TVerticalSide;

// The angle is a filler here: the table below expects `to right` to give 90 although 0 is passed,
// so a named side or corner has to win over the angle.
TLinearDirection To(H x, V y) { return {0, x, y}; }
// Both sides must be none for the number to count. An empty direction is something else: the tests
// expect 180 of `{}` but 0 of Angle(0).
TLinearDirection Angle(double degrees) { return {degrees, H::none, V::none}; }

// Leaves the kind at its default, so the linear tests depend on that default being linear.
TCssGradient Linear(TLinearDirection direction) {
  TCssGradient g;
  g.direction = direction;
  return g;
}

// The false flags measure from the left and top edges; true would measure from the right or
// bottom. Negative offsets put the centre outside the box, which some cases need.
TGradientPosition At(double x, double y) {
  return {{TLengthPercentage::Px(x), false}, {TLengthPercentage::Px(y), false}};
}

// Without a position the gradient keeps the default one, the middle of the box: farthest-corner on
// 200 x 100 is then expected to give sqrt(2) times 100 and 50.
TCssGradient Radial(TRadialShape shape, TRadialExtent extent, TGradientPosition at = {}) {
  TCssGradient g;
  g.kind = TGradientKind::radial;
  g.size.shape = shape;
  g.size.extent = extent;
  g.position = at;
  return g;
}

// A circle is sized by `rx` alone. Its cases pass an empty `ry` and still expect two equal radii.
TCssGradient Sized(TRadialShape shape, TLengthPercentage rx, TLengthPercentage ry,
                   TGradientPosition at = {}) {
  TCssGradient g = Radial(shape, TRadialExtent::explicitSize, at);
  g.size.radiusX = rx;
  g.size.radiusY = ry;
  return g;
}

// `from` is in degrees and goes in unreduced, so cases can pass -90 or 450 to exercise the
// wrapping.
TCssGradient Conic(double from, TGradientPosition at = {}) {
  TCssGradient g;
  g.kind = TGradientKind::conic;
  g.fromAngle = from;
  g.position = at;
  return g;
}

// Corners as fractions of a box, to be multiplied by its width and height.
const TPoint kCorners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// ---- linear ----

// CSS Images' own box for its linear examples, 200 x 100.
TEST(LinearLine, AnglesAndLengthsOnTheSpecsBox) {
  // Angles are expected back just as given, not reduced to one turn: -45 stays -45 and 720 stays
  // 720. The corner lengths also follow from the header's formula: for `to top right`, 200 sin A
  // and 100 cos A are each 89.44, together 178.885.
  struct Case {
    const char* text;
    TLinearDirection direction;
    double angle, length;
  } cases[] = {
      {"(none): to bottom", {}, 180, 100},
      {"to top", To(H::none, V::top), 0, 100},
      {"to right", To(H::right, V::none), 90, 200},
      {"to bottom", To(H::none, V::bottom), 180, 100},
      {"to left", To(H::left, V::none), 270, 200},
      // atan2(100, 200) = 26.565...; length 2WH / sqrt(W^2 + H^2) = 178.885...
      {"to top right", To(H::right, V::top), 26.56505117707799, 178.88543819998318},
      {"to bottom right", To(H::right, V::bottom), 153.43494882292202, 178.88543819998318},
      {"to bottom left", To(H::left, V::bottom), 206.56505117707798, 178.88543819998318},
      {"to top left", To(H::left, V::top), 333.43494882292202, 178.88543819998318},
      {"45deg", Angle(45), 45, 212.13203435596427},  // (200 + 100) / sqrt(2)
      {"135deg", Angle(135), 135, 212.13203435596427},
      {"-45deg", Angle(-45), -45, 212.13203435596427},
      {"30deg", Angle(30), 30, 186.60254037844388},  // 200 / 2 + 100 sqrt(3) / 2
      {"0deg", Angle(0), 0, 100},
      {"720deg", Angle(720), 720, 100},
  };
  for (const Case& c : cases) {
    const TLinearLine line = LinearLine(c.direction, 200, 100);
    EXPECT_NEAR(line.angle, c.angle, 1e-9) << c.text;
    EXPECT_NEAR(line.length, c.length, 1e-9) << c.text;
  }
}

// The line runs through the middle of the box with half its length on either side: `to right` is
// 200 long, so from (100, 50) it reaches x = 0 and x = 200.
TEST(LinearLine, EndPointsOfTheSides) {
  struct Case {
    const char* text;
    TLinearDirection direction;
    TPoint start, end;
  } cases[] = {
      {"to right", To(H::right, V::none), {0, 50}, {200, 50}},
      {"to top", To(H::none, V::top), {100, 100}, {100, 0}},
      {"to left", To(H::left, V::none), {200, 50}, {0, 50}},
      {"(none)", {}, {100, 0}, {100, 100}},
  };
  for (const Case& c : cases) {
    const TLinearLine line = LinearLine(c.direction, 200, 100);
    EXPECT_NEAR(line.start.x, c.start.x, 1e-9) << c.text;
    EXPECT_NEAR(line.start.y, c.start.y, 1e-9) << c.text;
    EXPECT_NEAR(line.end.x, c.end.x, 1e-9) << c.text;
    EXPECT_NEAR(line.end.y, c.end.y, 1e-9) << c.text;
  }
}

// The corner rule: `to top right, red, white, blue` is red and blue exactly in the bottom-left
// and top-right corners, and its 50% runs through the other two, on boxes of every aspect.
TEST(LinearLine, CornerRulePutsHalfwayThroughTheNeighbouringCorners) {
  struct Corner {
    H x;
    V y;
    TPoint toward;  // the corner it points to, as a fraction of the box
  } corners[] = {{H::right, V::top, {1, 0}},
                 {H::right, V::bottom, {1, 1}},
                 {H::left, V::bottom, {0, 1}},
                 {H::left, V::top, {0, 0}}};
  for (const auto& [w, h] : {std::pair{200.0, 100.0}, {100.0, 300.0}, {1.0, 1000.0}, {64.0, 64.0}})
    for (const Corner& c : corners) {
      const TGradientGeometry g = GradientGeometry(Linear(To(c.x, c.y)), w, h);
      const double length = g.line.length;
      for (const TPoint& k : kCorners) {
        const double place = PlaceAt(g, k.x * w, k.y * h);
        // A corner sharing both coordinates with the target is the end, and one sharing neither is
        // the start. The other two share exactly one and must lie halfway. On 200 x 100 toward the
        // top right, the four places are 0, 89.44, 89.44 and 178.885.
        const bool ending = k.x == c.toward.x && k.y == c.toward.y;
        const bool starting = k.x != c.toward.x && k.y != c.toward.y;
        const double expected = ending ? length : starting ? 0 : length / 2;
        // The tolerance follows the line's length because the boxes differ so much: on 1 x 1000 a
        // corner's line is only about 2 px long.
        EXPECT_NEAR(place, expected, 1e-9 * length)
            << w << "x" << h << " corner " << k.x << "," << k.y << " toward " << c.toward.x << ","
            << c.toward.y;
      }
    }
}

// Whatever the angle and box, the starting point is at 0 and the ending point at the line's
// length, and the box's nearest and farthest corners lie exactly on them.
TEST(LinearLine, SampledAnglesStartAtZeroAndEndAtTheLength) {
  // The fixed seed repeats the same samples on each run, so a failure can be reproduced.
  std::mt19937 random(36);
  // Sides start at 0.5 to keep empty boxes out; they have their own test below.
  std::uniform_real_distribution<double> angle(-720, 720), side(0.5, 4000);
  for (int i = 0; i < 500; ++i) {
    const double a = angle(random), w = side(random), h = side(random);
    const TGradientGeometry g = GradientGeometry(Linear(Angle(a)), w, h);
    // The length never exceeds w + h, as sine and cosine are at most 1 in size, so this scales the
    // tolerance to the largest coordinates involved.
    const double tolerance = 1e-9 * (w + h);
    EXPECT_NEAR(PlaceAt(g, g.line.start.x, g.line.start.y), 0, tolerance)
        << a << " " << w << "x" << h;
    EXPECT_NEAR(PlaceAt(g, g.line.end.x, g.line.end.y), g.line.length, tolerance) << a;
    // Which corner is nearest or farthest changes with the angle's quadrant, so all four are tried
    // and the extremes kept.
    double lowest = 1e300, highest = -1e300;
    for (const TPoint& k : kCorners) {
      lowest = std::min(lowest, PlaceAt(g, k.x * w, k.y * h));
      highest = std::max(highest, PlaceAt(g, k.x * w, k.y * h));
    }
    EXPECT_NEAR(lowest, 0, tolerance) << a << " " << w << "x" << h;
    EXPECT_NEAR(highest, g.line.length, tolerance) << a << " " << w << "x" << h;
    // Compared exactly: 100% has to be the very length of the line, or a stop at 100% would miss
    // the ending point.
    EXPECT_EQ(g.measure.hundredPercent, g.line.length);
  }
}

// With both sides 0 a corner's angle has no defined direction. std::atan2(0, 0) still gives 0,
// whereas a ratio of the sides would be 0 / 0, a NaN that would spread to each place.
TEST(LinearLine, EmptyBoxesGiveALineOfNoLength) {
  for (const TLinearDirection& d :
       {To(H::right, V::top), To(H::left, V::bottom), Angle(30), Angle(90)}) {
    const TGradientGeometry g = GradientGeometry(Linear(d), 0, 0);
    EXPECT_EQ(g.line.length, 0);
    EXPECT_TRUE(std::isfinite(g.line.angle));
    EXPECT_NEAR(PlaceAt(g, 0, 0), 0, 1e-12);
  }
  // One side empty: the line's length is the other side's share only.
  EXPECT_NEAR(LinearLine(To(H::none, V::bottom), 0, 100).length, 100, 1e-12);
  // Near rather than equal, since the cosine of 90 degrees comes out as a tiny non-zero number in
  // floating point.
  EXPECT_NEAR(LinearLine(To(H::right, V::none), 0, 100).length, 0, 1e-12);
  // Without width the corner's angle is atan2(100, 0), 90 degrees, so the line is horizontal and
  // the height adds nothing to it.
  EXPECT_NEAR(LinearLine(To(H::right, V::top), 0, 100).length, 0, 1e-12);
}

// ---- radial ----

TEST(EndingShape, EveryShapeAndExtentOnTheSpecsBox) {
  using S = TRadialShape;
  using E = TRadialExtent;
  using L = TLengthPercentage;
  const TRadialDegenerate none = TRadialDegenerate::none;
  // Expected radii come from the distances to the edges. From (20, 30) the near sides are 20 and
  // 30 away and the far ones 180 and 70, so the circle through the near corner has radius
  // sqrt(20^2 + 30^2) = 36.06. Percentages of the horizontal radius refer to the width and those
  // of the vertical one to the height: `calc(10px + 10%)` is 10 + 20 = 30.
  struct Case {
    const char* text;
    TCssGradient gradient;
    double rx, ry;
    TRadialDegenerate degenerate;
  } cases[] = {
      // CSS Images' closest-side examples: the same as `20px 30px` and, as a circle, `20px 20px`.
      {"closest-side at 20px 30px", Radial(S::ellipse, E::closestSide, At(20, 30)), 20, 30, none},
      {"circle closest-side at 20px 30px", Radial(S::circle, E::closestSide, At(20, 30)), 20, 20,
       none},
      {"farthest-side at 20px 30px", Radial(S::ellipse, E::farthestSide, At(20, 30)), 180, 70,
       none},
      {"circle farthest-side at 20px 30px", Radial(S::circle, E::farthestSide, At(20, 30)), 180,
       180, none},
      {"circle closest-corner at 20px 30px", Radial(S::circle, E::closestCorner, At(20, 30)),
       36.05551275463989, 36.05551275463989, none},
      // closest-side's aspect, sqrt(2) larger, so it passes through the corner (20, 30) away.
      {"closest-corner at 20px 30px", Radial(S::ellipse, E::closestCorner, At(20, 30)),
       28.284271247461902, 42.42640687119285, none},
      {"circle farthest-corner at 20px 30px", Radial(S::circle, E::farthestCorner, At(20, 30)),
       193.13207915827965, 193.13207915827965, none},
      {"(none): ellipse farthest-corner at center", Radial(S::ellipse, E::farthestCorner),
       141.4213562373095, 70.71067811865476, none},
      {"50% 25%", Sized(S::ellipse, L::Percent(50), L::Percent(25)), 100, 25, none},
      {"calc(10px + 10%) 3px", Sized(S::ellipse, {10, 10}, L::Px(3)), 30, 3, none},
      {"circle 40px", Sized(S::circle, L::Px(40), {}), 40, 40, none},
      {"closest-side at -20px 50%: the edges are infinite lines",
       Radial(S::ellipse, E::closestSide, At(-20, 50)), 20, 50, none},
      {"farthest-side at right 10px bottom 10px",
       Radial(S::ellipse, E::farthestSide, {{L::Px(10), true}, {L::Px(10), true}}), 190, 90, none},
      // Degenerate: a centre on an edge, or a size of zero.
      {"closest-side at left", Radial(S::ellipse, E::closestSide, At(0, 50)), 0, 50,
       TRadialDegenerate::zeroWidth},
      {"closest-corner at left", Radial(S::ellipse, E::closestCorner, At(0, 50)), 0,
       70.71067811865476, TRadialDegenerate::zeroWidth},
      {"circle closest-side at left", Radial(S::circle, E::closestSide, At(0, 50)), 0, 0,
       TRadialDegenerate::zeroRadiusCircle},
      {"circle 0px", Sized(S::circle, L::Px(0), {}), 0, 0, TRadialDegenerate::zeroRadiusCircle},
      {"closest-side at top", Radial(S::ellipse, E::closestSide, At(100, 0)), 100, 0,
       TRadialDegenerate::zeroHeight},
      {"100px 0px", Sized(S::ellipse, L::Px(100), L::Px(0)), 100, 0, TRadialDegenerate::zeroHeight},
      {"0px 0px: zero width whatever the height", Sized(S::ellipse, L::Px(0), L::Px(0)), 0, 0,
       TRadialDegenerate::zeroWidth},
      {"0px 40px", Sized(S::ellipse, L::Px(0), L::Px(40)), 0, 40, TRadialDegenerate::zeroWidth},
  };
  for (const Case& c : cases) {
    const TGradientGeometry g = GradientGeometry(c.gradient, 200, 100);
    EXPECT_NEAR(g.shape.radiusX, c.rx, 1e-9) << c.text;
    EXPECT_NEAR(g.shape.radiusY, c.ry, 1e-9) << c.text;
    EXPECT_EQ(g.shape.degenerate, c.degenerate) << c.text;
  }
}

// A corner extent's ending shape passes through its corner; a side extent's meets its side.
TEST(EndingShape, MeetsTheCornerOrSideItIsSizedBy) {
  using S = TRadialShape;
  using E = TRadialExtent;
  const double w = 200, h = 100;
  // Two centres off the middle, one exactly in it where near and far sides tie, and one outside
  // the box.
  for (const TPoint c : {TPoint{20, 30}, TPoint{150, 80}, TPoint{100, 50}, TPoint{-30, 120}})
    for (const S shape : {S::circle, S::ellipse}) {
      const auto g = [&](E e) { return GradientGeometry(Radial(shape, e, At(c.x, c.y)), w, h); };
      // Picks the nearer edge, by distance, so it also works for a centre outside: -30 is 30 from
      // the left and 230 from the right. On a tie the far edge is taken, which is harmless because
      // both are equally distant.
      const double nearX = std::abs(c.x) < std::abs(w - c.x) ? 0 : w;
      const double nearY = std::abs(c.y) < std::abs(h - c.y) ? 0 : h;
      const TGradientGeometry closest = g(E::closestCorner), farthest = g(E::farthestCorner);
      // A place is scaled to the horizontal radius, so any point on the ending shape's outline
      // reads radiusX, even a corner that is mostly above or below the centre.
      EXPECT_NEAR(PlaceAt(closest, nearX, nearY), closest.shape.radiusX, 1e-9) << c.x << "," << c.y;
      EXPECT_NEAR(PlaceAt(farthest, w - nearX, h - nearY), farthest.shape.radiusX, 1e-9)
          << c.x << "," << c.y;
      // Ellipses only, since a circle touches just the nearer side: at (20, 30) its radius is 20
      // and the top edge is 30 away. The ellipse meets both: the 30 px up to the top edge are
      // scaled by 20 / 30 and also read 20.
      if (shape == S::ellipse) {
        const TGradientGeometry side = g(E::closestSide);
        EXPECT_NEAR(PlaceAt(side, nearX, c.y), side.shape.radiusX, 1e-9);
        EXPECT_NEAR(PlaceAt(side, c.x, nearY), side.shape.radiusX, 1e-9);
      }
    }
}

TEST(RadialPlaces, DegenerateShapesAsCssDrawsThem) {
  const auto at = [](const TCssGradient& gradient) { return GradientGeometry(gradient, 200, 100); };
  // Zero width: a horizontal linear gradient mirrored across the centre, percentages at 0px.
  const TGradientGeometry narrow =
      at(Radial(TRadialShape::ellipse, TRadialExtent::closestSide, At(0, 50)));
  EXPECT_EQ(narrow.measure.hundredPercent, 0);
  // The point is 45 px above the centre (0, 50), yet the place is 30: vertical distance must not
  // count here.
  EXPECT_DOUBLE_EQ(PlaceAt(narrow, 30, 5), 30);
  EXPECT_DOUBLE_EQ(PlaceAt(narrow, -30, 95), 30);
  // A circle of zero radius stays a circle.
  const TGradientGeometry dot =
      at(Radial(TRadialShape::circle, TRadialExtent::closestSide, At(0, 50)));
  EXPECT_EQ(dot.measure.hundredPercent, 0);
  // Here vertical distance does count: 30 across and 40 down from (0, 50) make 50. That is what
  // separates this case from the zero-width ellipse.
  EXPECT_DOUBLE_EQ(PlaceAt(dot, 30, 90), 50);
  // Zero height: every pixel infinitely far.
  const TGradientGeometry flat =
      at(Sized(TRadialShape::ellipse, TLengthPercentage::Px(100), TLengthPercentage::Px(0)));
  // This point is straight above the centre (100, 50), with no horizontal distance at all. It must
  // still be infinitely far, and not a NaN from multiplying 0 by infinity.
  EXPECT_EQ(PlaceAt(flat, 100, 40), INFINITY);
  float row[4];
  PlaceRow(flat, 40, 0, 4, row);
  for (float place : row) EXPECT_EQ(place, INFINITY);
  // An ellipse's ray is its horizontal radius: the ending shape at rx px above the centre too.
  const TGradientGeometry oval =
      at(Sized(TRadialShape::ellipse, TLengthPercentage::Px(80), TLengthPercentage::Px(20)));
  EXPECT_DOUBLE_EQ(oval.measure.hundredPercent, 80);
  // The point is 20 px above the centre, and the vertical scale 80 / 20 = 4 turns that into 80.
  EXPECT_DOUBLE_EQ(PlaceAt(oval, 100, 30), 80);
  EXPECT_DOUBLE_EQ(PlaceAt(oval, 180, 50), 80);
}

// Both radii are 0, so the shape decides the kind: an ellipse counts as zero width before its
// height is considered, while a circle has its own case.
TEST(RadialPlaces, EmptyBoxIsDegenerate) {
  EXPECT_EQ(GradientGeometry(Radial(TRadialShape::ellipse, TRadialExtent::farthestCorner), 0, 0)
                .shape.degenerate,
            TRadialDegenerate::zeroWidth);
  EXPECT_EQ(GradientGeometry(Radial(TRadialShape::circle, TRadialExtent::farthestCorner), 0, 0)
                .shape.degenerate,
            TRadialDegenerate::zeroRadiusCircle);
}

// ---- conic ----

TEST(ConicPlaces, TurnsClockwiseFromUpAfterTheStartingAngle) {
  // The centre is (150, 100). Starting at 90 degrees, the point straight up is 0 - 0.25 turns,
  // which wraps to 0.75; 450 behaves like 90, so straight down is 0.5 - 0.25 = 0.25.
  struct Case {
    double from;
    TPoint point;
    double turns;
  } cases[] = {
      {0, {150, 0}, 0},        {0, {300, 100}, 0.25}, {0, {150, 200}, 0.5}, {0, {0, 100}, 0.75},
      {0, {250, 0}, 0.125},    {90, {300, 100}, 0},   {90, {150, 0}, 0.75}, {-90, {150, 0}, 0.25},
      {450, {150, 200}, 0.25}, {0, {150, 100}, 0},  // the centre itself
  };
  for (const Case& c : cases) {
    const TGradientGeometry g = GradientGeometry(Conic(c.from), 300, 200);
    // Compared without wrapping, so a place just under a whole turn fails where 0 is expected.
    EXPECT_NEAR(PlaceAt(g, c.point.x, c.point.y), c.turns, 1e-12)
        << "from " << c.from << " at " << c.point.x << "," << c.point.y;
  }
  // CSS Images' `conic-gradient(at 25% 30%, ...)` on its 300 x 200 box.
  TGradientPosition quarter{{TLengthPercentage::Percent(25), false},
                            {TLengthPercentage::Percent(30), false}};
  const TGradientGeometry g = GradientGeometry(Conic(0, quarter), 300, 200);
  EXPECT_DOUBLE_EQ(g.center.x, 75);
  EXPECT_DOUBLE_EQ(g.center.y, 60);
  EXPECT_DOUBLE_EQ(g.measure.hundredPercent, 1);
  // Stops in degrees are multiplied by this: 90 degrees become 0.25 turns.
  EXPECT_DOUBLE_EQ(g.measure.perAmount, 1.0 / 360);
}

// ---- rows ----

double TurnDistance(double a, double b) {
  // Places on a circle meet at the seam: 0.9999 and 0.0001 are 0.0002 apart, not 0.9998. Both
  // arguments must lie within one turn.
  const double d = std::abs(a - b);
  return std::min(d, 1 - d);
}

// The row functions against PlaceAt over a 3840 x 2160 box, in float and in double: linear and
// radial within a thousandth of a pixel, conic within 1e-7 of a turn (its fast arctangent).
TEST(PlaceRow, MatchesTheExactPlaceOverA4kBox) {
  const int w = 3840, h = 2160;
  // Puts the centre at x = 1152 and, counted from the bottom edge, y = 2160 - 700 = 1460.
  TGradientPosition offCentre{{TLengthPercentage::Percent(30), false},
                              {TLengthPercentage::Px(700), true}};
  struct Case {
    const char* text;
    TCssGradient gradient;
    // Floats between 2048 and 4096 are about 0.00024 apart, so pixel places this far along cannot
    // be held much closer than a thousandth.
    double floatTolerance;
  } cases[] = {
      {"linear 30deg", Linear(Angle(30)), 1e-3},
      {"linear to top left", Linear(To(H::left, V::top)), 1e-3},
      {"linear 90deg", Linear(Angle(90)), 1e-3},
      {"radial farthest-corner", Radial(TRadialShape::ellipse, TRadialExtent::farthestCorner),
       1e-3},
      {"radial circle off centre",
       Radial(TRadialShape::circle, TRadialExtent::closestSide, offCentre), 1e-3},
      {"radial zero width", Radial(TRadialShape::ellipse, TRadialExtent::closestSide, At(0, 500)),
       1e-3},
      {"conic", Conic(0), 1e-7},
      {"conic from 37deg off centre", Conic(37, offCentre), 1e-7},
  };
  std::vector<float> single(w);
  std::vector<double> dual(w);
  for (const Case& c : cases) {
    const TGradientGeometry g = GradientGeometry(c.gradient, w, h);
    const bool conic = c.gradient.kind == TGradientKind::conic;
    double worstFloat = 0, worstDouble = 0;
    // Besides the first and last rows these include the ones next to a centre: 1079 and 1080
    // sample half a pixel either side of y = 1080, and 1459 half a pixel above 1460. Angles change
    // fastest there.
    for (int y : {0, 1, 700, 1079, 1080, 1459, 2159}) {
      // The type of the buffer picks the overload, so both precisions are run on the same row.
      PlaceRow(g, y, 0, w, single.data());
      PlaceRow(g, y, 0, w, dual.data());
      for (int x = 0; x < w; ++x) {
        const double exact = PlaceAt(g, x + 0.5, y + 0.5);
        const double f = conic ? TurnDistance(single[x], exact) : std::abs(single[x] - exact);
        const double d = conic ? TurnDistance(dual[x], exact) : std::abs(dual[x] - exact);
        worstFloat = std::max(worstFloat, f);
        worstDouble = std::max(worstDouble, d);
        // Needs its own check because TurnDistance treats 1 and 0 as the same place and would let
        // a whole turn through.
        if (conic) {
          EXPECT_TRUE(single[x] >= 0 && single[x] < 1) << c.text << " " << x << "," << y;
        }
      }
    }
    EXPECT_LE(worstFloat, c.floatTolerance) << c.text;
    // The arctangent's 2e-8 rad is about 3.2e-9 of a turn, which leaves room under 1e-8; the other
    // kinds have no approximation to allow for.
    EXPECT_LE(worstDouble, conic ? 1e-8 : 1e-9) << c.text;
  }
}

// A starting angle a hair past a pixel's angle leaves it a hair below a whole turn, which in float
// rounds to 1: it wraps to 0, so every place is within [0, 1).
TEST(PlaceRow, ConicPlacesStayBelowAWholeTurn) {
  // The odd width puts the centre exactly on pixel 150's centre. Its raw place is -1e-7 / 360,
  // about -2.8e-10 turns; one turn more is closer to 1 than to the float below it, which is some
  // 6e-8 away.
  const TGradientGeometry g = GradientGeometry(Conic(1e-7), 301, 200);  // centre x 150.5
  float row[3];
  for (int y : {0, 50, 99}) {
    PlaceRow(g, y, 149, 3, row);  // the middle pixel straight above the centre: 0 turns
    for (float place : row) EXPECT_TRUE(place >= 0 && place < 1) << y << ": " << place;
  }
}

// A renderer asks for a row in pieces, so a piece starting at x0 = 120 must continue the previous
// one without a visible step. Equality up to rounding is enough.
TEST(PlaceRow, APartOfARowIsThatPartOfTheWholeRow) {
  for (const TCssGradient& gradient :
       {Linear(Angle(200)), Radial(TRadialShape::ellipse, TRadialExtent::closestCorner),
        Conic(10)}) {
    const TGradientGeometry g = GradientGeometry(gradient, 300, 200);
    std::vector<double> whole(300), part(50);
    PlaceRow(g, 17, 0, 300, whole.data());
    PlaceRow(g, 17, 120, 50, part.data());
    for (int i = 0; i < 50; ++i) EXPECT_NEAR(part[i], whole[120 + i], 1e-9) << i;
  }
}

}  // namespace
