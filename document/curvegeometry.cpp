/*
 * Places the unit square in the drawing area and converts points between curve units and pixels.
 * Hit testing works in pixels, so a handle's reach is the same at any size, while a drag is
 * converted to curve units, rounded and then clamped.
 */
#include "document/curvegeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kShownRange = kCurveShownMax - kCurveShownMin;

double Distance(TCurvePoint a, TCurvePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// The shown output range is taller than the square is wide, so the height decides the side
// unless the area is narrow.
TCurveView::TCurveView(int width, int height) {
  // At least 1, so that the side stays positive in a tiny area and ToCurve can divide by it.
  const double usableWidth = std::max(1.0, width - 2 * kHandleHitRadius);
  const double usableHeight = std::max(1.0, height - 2 * kHandleHitRadius);
  FSide = std::min(usableWidth, usableHeight / kShownRange);
  FLeft = (width - FSide) / 2;
  // The lower edge of the centred range, moved up by half a side as kCurveShownMin is negative:
  // for 220 x 340, 332 - 81 = 251.
  FBottom = (height + kShownRange * FSide) / 2 + kCurveShownMin * FSide;
}

TCurvePoint TCurveView::ToPixels(TCurvePoint curve) const {
  return {FLeft + curve.x * FSide, FBottom - curve.y * FSide};
}

TCurvePoint TCurveView::ToCurve(TCurvePoint pixels) const {
  return {(pixels.x - FLeft) / FSide, (FBottom - pixels.y) / FSide};
}

std::optional<int> HandleAt(const TCurveView& view, const std::array<double, 4>& curve,
                            TCurvePoint pixels) {
  std::optional<int> nearest;
  double nearestDistance = kHandleHitRadius;
  for (int handle = 0; handle < 2; ++handle) {
    const TCurvePoint centre = view.ToPixels({curve[2 * handle], curve[2 * handle + 1]});
    const double distance = Distance(centre, pixels);
    // A handle exactly at the radius counts, and at equal distances the second handle wins.
    if (distance <= nearestDistance) {
      nearest = handle;
      nearestDistance = distance;
    }
  }
  return nearest;
}

TCurvePoint ClampHandle(TCurvePoint curve) {
  return {std::clamp(curve.x, 0.0, 1.0), std::clamp(curve.y, kCurveShownMin, kCurveShownMax)};
}

TCurvePoint DraggedHandle(const TCurveView& view, TCurvePoint pixels) {
  constexpr double kScale = 100;  // 10 to the power kHandleDecimals
  // kScale is written out by hand, so changing kHandleDecimals stops the build here.
  static_assert(kHandleDecimals == 2);
  const TCurvePoint curve = view.ToCurve(pixels);
  return ClampHandle(
      {std::round(curve.x * kScale) / kScale, std::round(curve.y * kScale) / kScale});
}
