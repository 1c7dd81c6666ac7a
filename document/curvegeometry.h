// The curve editor's drawing in plain numbers: where the unit square of a cubic-bezier() easing
// lies in the editor's drawing area, which handle a point hits, and where a dragged handle may go.
#pragma once

#include <array>
#include <optional>

// A point in the curve's own units (progress x, output y) or in the drawing area's pixels.
struct TCurvePoint {
  double x = 0;
  double y = 0;

  bool operator==(const TCurvePoint&) const = default;
};

// Output values the drawing shows and a handle may take: a curve may overshoot either way.
constexpr double kCurveShownMin = -0.5;
constexpr double kCurveShownMax = 1.5;
// How near to a handle's centre, in pixels, a press takes that handle.
constexpr double kHandleHitRadius = 8;

// The unit square placed in a drawing area `width` x `height` pixels: square, centred, with room
// for the shown output range above and below it and for a handle's circle at the sides.
class TCurveView {
 public:
  TCurveView(int width, int height);

  TCurvePoint ToPixels(TCurvePoint curve) const;
  TCurvePoint ToCurve(TCurvePoint pixels) const;
  // The side of the unit square in pixels.
  double Side() const { return FSide; }

 private:
  double FSide;
  double FLeft;    // pixel column of x = 0
  double FBottom;  // pixel row of y = 0
};

// The handle (0 for x1, y1; 1 for x2, y2) whose centre lies within kHandleHitRadius of `pixels`,
// the nearer one when both do; nothing when none does.
std::optional<int> HandleAt(const TCurveView& view, const std::array<double, 4>& curve,
                            TCurvePoint pixels);

// A handle's place as the easing may take it: x held to 0..1, y to the shown range.
TCurvePoint ClampHandle(TCurvePoint curve);

// Where a handle dragged to `pixels` goes: held as ClampHandle holds it and rounded to
// kHandleDecimals decimals, so that the CSS shows the numbers a designer would type.
constexpr int kHandleDecimals = 2;
TCurvePoint DraggedHandle(const TCurveView& view, TCurvePoint pixels);
