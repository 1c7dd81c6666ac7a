/*
 * Turns a gradient and the size of its box into concrete geometry, then measures where points lie
 * in it. GradientGeometry resolves directions, positions and sizes once; PlaceAt and PlaceRow only
 * read the result. A place is a distance along the line for linear gradients, a distance scaled to
 * the horizontal radius for radial ones, and a fraction of a turn for conic ones, and `measure` is
 * set in the same unit. PlaceAt takes one point in doubles, while PlaceRow fills a run of pixel
 * centres through templates for float and double.
 */
#include "cssgradient/gradientgeometry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Pixels and percentage add up: 10px and 25% of a reference of 200 give 60.
double Resolve(const TLengthPercentage& length, double reference) {
  return length.px + length.percent / 100 * reference;
}

// From the far edge the offset counts backwards: 10px in an extent of 200 is at 190.
double ResolveAxis(const TPositionAxis& axis, double extent) {
  const double offset = Resolve(axis.offset, extent);
  return axis.fromEnd ? extent - offset : offset;
}

// The distances from the centre to the nearer and to the farther edge of one axis.
struct TAxisReach {
  double nearer;
  double farther;
};

// The absolute values keep this right for a centre outside the box: at -20 in an extent of 100 the
// edges are 20 and 120 away.
TAxisReach Reach(double center, double extent) {
  const double a = std::abs(center), b = std::abs(extent - center);
  return {std::min(a, b), std::max(a, b)};
}

// The radii of the ending shape before the degenerate cases are named.
TPoint ShapeRadii(const TRadialSize& size, TPoint center, double width, double height) {
  const TAxisReach rx = Reach(center.x, width), ry = Reach(center.y, height);
  const bool circle = size.shape == TRadialShape::circle;
  switch (size.extent) {
    case TRadialExtent::closestSide:
      if (circle) return {std::min(rx.nearer, ry.nearer), std::min(rx.nearer, ry.nearer)};
      return {rx.nearer, ry.nearer};
    case TRadialExtent::farthestSide:
      if (circle) return {std::max(rx.farther, ry.farther), std::max(rx.farther, ry.farther)};
      return {rx.farther, ry.farther};
    // The nearest (farthest) corner is the nearer (farther) edge of each axis. An ellipse of the
    // side extent's aspect through that corner is sqrt(2) times the side extent's ellipse.
    case TRadialExtent::closestCorner:
      if (circle) return {std::hypot(rx.nearer, ry.nearer), std::hypot(rx.nearer, ry.nearer)};
      return {std::numbers::sqrt2 * rx.nearer, std::numbers::sqrt2 * ry.nearer};
    case TRadialExtent::farthestCorner:
      if (circle) return {std::hypot(rx.farther, ry.farther), std::hypot(rx.farther, ry.farther)};
      return {std::numbers::sqrt2 * rx.farther, std::numbers::sqrt2 * ry.farther};
    case TRadialExtent::explicitSize:
      // A circle has a single radius, in pixels; its percentage is not looked at.
      if (circle) return {size.radiusX.px, size.radiusX.px};
      return {Resolve(size.radiusX, width), Resolve(size.radiusY, height)};
  }
  return {};
}

// Abramowitz and Stegun 4.4.49: atan(r) for 0 <= r <= 1, |error| <= 2e-8.
template <typename T>
T AtanUnit(T r) {
  // Evaluated in r squared from the highest coefficient down. `r` itself is added last, so a small
  // ratio keeps its precision.
  const T r2 = r * r;
  T p = T(0.0028662257);
  p = p * r2 + T(-0.0161657367);
  p = p * r2 + T(0.0429096138);
  p = p * r2 + T(-0.0752896400);
  p = p * r2 + T(0.1065626393);
  p = p * r2 + T(-0.1420889944);
  p = p * r2 + T(0.1999355085);
  p = p * r2 + T(-0.3333314528);
  return r + r * r2 * p;
}

// The clockwise angle from up of (dx, dy), dy pointing down, in turns from 0 to 1. Each choice
// of octant is a 0-or-1 factor rather than a branch, so the loop around it vectorises.
template <typename T>
T TurnsFromUp(T dx, T dy) {
  // The angle is worked out in one octant and then mirrored. For (-1, 1), down and to the left,
  // the ratio is 1 and `a` is 1/8; the lower half makes it 1/2 - 1/8 = 3/8, and the left half 1 -
  // 3/8 = 5/8 of a turn, or 225 degrees.
  const T ax = std::abs(dx), ay = std::abs(dy);
  const T larger = std::max(ax, ay), smaller = std::min(ax, ay);
  // The centre itself (0 / 0) becomes 0 / tiny, 0, with no select around a division.
  const T ratio = smaller / std::max(larger, std::numeric_limits<T>::min());
  const T a = AtanUnit(ratio) * T(1 / (2 * std::numbers::pi));   // turns, 0 to 1/8
  const T fromVertical = a + T(ax > ay) * (T(0.25) - T(2) * a);  // 0 to 1/4 from the vertical
  const T right = fromVertical + T(dy > T(0)) * (T(0.5) - T(2) * fromVertical);
  return right + T(dx < T(0)) * (T(1) - T(2) * right);
}

// Into [0, 1): a place a rounding below 0 would otherwise wrap to exactly 1, the last stop.
template <typename T>
T WrapTurn(T t) {
  // For t = -1e-20 the floor is -1, and t + 1 rounds to exactly 1; the next line turns that into
  // 0.
  const T wrapped = t - std::floor(t);
  return wrapped < T(1) ? wrapped : T(0);
}

// Into [0, 1) from (-1, 1], with selects rather than a floor (which SSE2 cannot vectorise).
template <typename T>
T WrapOnce(T t) {
  // One addition and one subtraction are enough only because the input is already within a turn of
  // the range: -0.15 becomes 0.85. The subtraction catches 1 itself and tiny negatives that round
  // up to it.
  const T up = t + T(t < T(0));
  return up - T(up >= T(1));
}

template <typename T>
void LinearRow(const TLinearLine& line, int y, int x0, int count, T* out) {
  // The place of the first pixel's centre, hence the halves, projected on the line's direction. It
  // is worked out in double and narrowed once.
  const double base =
      (x0 + 0.5 - line.start.x) * line.direction.x + (y + 0.5 - line.start.y) * line.direction.y;
  const T first = T(base), step = T(line.direction.x);
  // Each place is computed from the index instead of adding up steps, so rounding errors do not
  // accumulate along the row and the iterations stay independent.
  for (int i = 0; i < count; ++i) out[i] = first + T(i) * step;
}

template <typename T>
void RadialRow(const TGradientGeometry& g, int y, int x0, int count, T* out) {
  // Returning early also keeps the infinite vertical scale out of the arithmetic, where a row
  // through the centre would give 0 * infinity, a NaN.
  if (g.shape.degenerate == TRadialDegenerate::zeroHeight) {
    std::fill(out, out + count, std::numeric_limits<T>::infinity());
    return;
  }
  // Scaling the vertical distance turns the ellipse into a circle of the horizontal radius: with
  // radii 100 and 50 the scale is 2, and a point 50 below the centre lies at 100, on the ending
  // shape.
  const double dy = (y + 0.5 - g.center.y) * g.verticalScale;
  const T dy2 = T(dy * dy), first = T(x0 + 0.5 - g.center.x);
  for (int i = 0; i < count; ++i) {
    const T dx = first + T(i);
    out[i] = std::sqrt(dx * dx + dy2);
  }
}

template <typename T>
void ConicRow(const TGradientGeometry& g, int y, int x0, int count, T* out) {
  const T dy = T(y + 0.5 - g.center.y), first = T(x0 + 0.5 - g.center.x);
  // Reduced to [0, 1), so -90 degrees becomes 0.75. Together with an angle from 0 to 1 this keeps
  // the difference within what WrapOnce accepts.
  const T start = T(g.startAngle / 360 - std::floor(g.startAngle / 360));
  for (int i = 0; i < count; ++i) out[i] = WrapOnce(TurnsFromUp(first + T(i), dy) - start);
}

template <typename T>
void Row(const TGradientGeometry& g, int y, int x0, int count, T* out) {
  switch (g.kind) {
    case TGradientKind::linear:
      return LinearRow(g.line, y, x0, count, out);
    case TGradientKind::radial:
      return RadialRow(g, y, x0, count, out);
    case TGradientKind::conic:
      return ConicRow(g, y, x0, count, out);
  }
}

}  // namespace

// In a box of 200 by 100, `corner` is about 26.57 degrees: top right is 26.57, bottom right
// 153.43, bottom left 206.57 and top left 333.43. In a square each is a plain diagonal.
double SideOrCornerAngle(THorizontalSide toX, TVerticalSide toY, double width, double height) {
  // Perpendicular to the diagonal from the top-left to the bottom-right corner, (W, H), and
  // pointing up and right: the direction (H, -W), whose angle from up is atan2(H, W).
  const double corner = std::atan2(height, width) / kDegree;
  const bool top = toY == TVerticalSide::top, bottom = toY == TVerticalSide::bottom;
  switch (toX) {
    case THorizontalSide::right:
      return top ? corner : bottom ? 180 - corner : 90;
    case THorizontalSide::left:
      return top ? 360 - corner : bottom ? 180 + corner : 270;
    case THorizontalSide::none:
      return bottom ? 180 : 0;
  }
  return 180;
}

TLinearLine LinearLine(const TLinearDirection& direction, double width, double height) {
  TLinearLine line;
  line.angle = direction.IsToSideOrCorner()
                   ? SideOrCornerAngle(direction.toX, direction.toY, width, height)
                   : direction.angle;
  const double sin = std::sin(line.angle * kDegree), cos = std::cos(line.angle * kDegree);
  // The box's extent along the direction, so that the lines perpendicular to the ends pass through
  // its corners. A box of 200 by 100 gives 200 at 90 degrees and about 212.1 at 45.
  line.length = std::abs(width * sin) + std::abs(height * cos);
  // y grows downwards, so an angle of 0, pointing up, has to become (0, -1).
  line.direction = {sin, -cos};
  const TPoint center{width / 2, height / 2};
  const double half = line.length / 2;
  line.start = {center.x - sin * half, center.y + cos * half};
  line.end = {center.x + sin * half, center.y - cos * half};
  return line;
}

TPoint GradientCenter(const TGradientPosition& position, double width, double height) {
  return {ResolveAxis(position.x, width), ResolveAxis(position.y, height)};
}

// The width is tested before the height, so an ellipse with both radii zero counts as zeroWidth.
// Negative radii are classed with zero.
TEndingShape EndingShape(const TRadialSize& size, TPoint center, double width, double height) {
  const TPoint radii = ShapeRadii(size, center, width, height);
  TEndingShape shape{radii.x, radii.y, TRadialDegenerate::none};
  if (size.shape == TRadialShape::circle) {
    if (radii.x <= 0) shape.degenerate = TRadialDegenerate::zeroRadiusCircle;
  } else if (radii.x <= 0) {
    shape.degenerate = TRadialDegenerate::zeroWidth;
  } else if (radii.y <= 0) {
    shape.degenerate = TRadialDegenerate::zeroHeight;
  }
  return shape;
}

TGradientGeometry GradientGeometry(const TCssGradient& gradient, double width, double height) {
  TGradientGeometry g;
  g.kind = gradient.kind;
  switch (gradient.kind) {
    case TGradientKind::linear:
      g.line = LinearLine(gradient.direction, width, height);
      g.measure = {g.line.length, 1};
      break;
    case TGradientKind::radial:
      g.center = GradientCenter(gradient.position, width, height);
      g.shape = EndingShape(gradient.size, g.center, width, height);
      // A negative radius is held to 0 here, though `shape` keeps it as it was resolved.
      g.measure = {std::max(g.shape.radiusX, 0.0), 1};
      switch (g.shape.degenerate) {
        case TRadialDegenerate::none:
          g.verticalScale = g.shape.radiusX / g.shape.radiusY;
          break;
        case TRadialDegenerate::zeroRadiusCircle:
          // Without a radius there is no aspect to divide out, so places stay true distances from
          // the centre.
          g.verticalScale = 1;
          break;
        case TRadialDegenerate::zeroWidth:
          // The vertical distance drops out, leaving places that depend on the horizontal distance
          // alone.
          g.verticalScale = 0;
          g.measure.hundredPercent = 0;
          break;
        case TRadialDegenerate::zeroHeight:
          g.verticalScale = std::numeric_limits<double>::infinity();
          break;
      }
      break;
    case TGradientKind::conic:
      g.center = GradientCenter(gradient.position, width, height);
      g.startAngle = gradient.fromAngle;
      // Places are turns, so the whole circle measures 1 and a degree 1/360.
      g.measure = {1, 1.0 / 360};
      break;
  }
  return g;
}

// Takes any point, not a pixel index: the centre of pixel x is at x + 0.5, which PlaceRow adds by
// itself. Conic places can differ slightly from PlaceRow's, which approximates the arctangent.
double PlaceAt(const TGradientGeometry& g, double x, double y) {
  switch (g.kind) {
    case TGradientKind::linear:
      return (x - g.line.start.x) * g.line.direction.x + (y - g.line.start.y) * g.line.direction.y;
    case TGradientKind::radial: {
      if (g.shape.degenerate == TRadialDegenerate::zeroHeight)
        return std::numeric_limits<double>::infinity();
      return std::hypot(x - g.center.x, (y - g.center.y) * g.verticalScale);
    }
    case TGradientKind::conic: {
      // Passing dx first and the upward distance second measures clockwise from up, from -1/2 to
      // 1/2 of a turn. The start angle is not reduced here, so the difference may be several turns
      // off and needs WrapTurn's floor.
      const double turns = std::atan2(x - g.center.x, g.center.y - y) / (2 * std::numbers::pi);
      return WrapTurn(turns - g.startAngle / 360);
    }
  }
  assert(false);
  return 0;
}

// Writes the places of pixels x0 to x0 + count - 1 of row `y`; `out` must have room for `count`
// values.
void PlaceRow(const TGradientGeometry& geometry, int y, int x0, int count, float* out) {
  Row(geometry, y, x0, count, out);
}

void PlaceRow(const TGradientGeometry& geometry, int y, int x0, int count, double* out) {
  Row(geometry, y, x0, count, out);
}
