// Where a gradient's line lies in a box of W x H pixels, and where each pixel falls along it.
// A pixel is sampled at its centre (x + 0.5, y + 0.5), as browsers sample gradients. A place
// along the line is in the line's own units:
//   linear: px along the gradient line from its starting point (the ending point at its length);
//   radial: px along the gradient ray from the centre (the ending shape at its horizontal
//           radius; divided by that radius it is CSS's 0 at the centre, 1 at the ending shape);
//   conic:  turns clockwise from the starting angle, 0 to 1.
// Px rather than fractions of the ray keep CSS's degenerate radial gradients exact: a zero-width
// ending shape makes the place |dx| px, and every percentage resolves to 0px, as CSS says.
#pragma once

#include "cssgradient/gradientmodel.h"

struct TPoint {
  double x = 0;
  double y = 0;
};

// A linear gradient's line: its direction (degrees, 0 up, clockwise), its length
// |W sin A| + |H cos A|, its end points and the unit vector from start to end.
struct TLinearLine {
  double angle = 0;
  double length = 0;
  TPoint start;
  TPoint end;
  TPoint direction;
};

// The angle of `to` a side or corner. A corner's line is perpendicular to the line through the
// two neighbouring corners, so it depends on the box's aspect: `to top right` is atan2(H, W).
double SideOrCornerAngle(THorizontalSide toX, TVerticalSide toY, double width, double height);
TLinearLine LinearLine(const TLinearDirection& direction, double width, double height);

// CSS Images' degenerate radial gradients (its "Degenerate Radial Gradients"):
//   zeroRadiusCircle: drawn as a circle of a tiny radius, so every percentage resolves to 0;
//   zeroWidth (whatever the height): an ellipse of tiny width and huge height, so a pixel's
//     place is its horizontal distance from the centre and every percentage resolves to 0;
//   zeroHeight (width not zero): an ellipse of huge width and tiny height, so every pixel is
//     infinitely far (the centre's line has no height to hold one): the last stop's colour, or
//     the average colour if the gradient repeats.
enum class TRadialDegenerate { none, zeroRadiusCircle, zeroWidth, zeroHeight };

// An ending shape's radii in px (equal for a circle) and whether it is degenerate.
struct TEndingShape {
  double radiusX = 0;
  double radiusY = 0;
  TRadialDegenerate degenerate = TRadialDegenerate::none;
};

// The point `at` names in the box.
TPoint GradientCenter(const TGradientPosition& position, double width, double height);
// The ending shape around `center`. The box's edges count as infinite lines. A corner extent of
// an ellipse keeps the aspect ratio of the matching side extent: radii sqrt(2) times the sides'.
TEndingShape EndingShape(const TRadialSize& size, TPoint center, double width, double height);

// What 100% of the line is, and what one of the stops' absolute units (px, or a degree of a
// conic gradient) is, in the line's own units.
struct TLineMeasure {
  double hundredPercent = 1;
  double perAmount = 1;
};

// Everything a renderer needs of a gradient's shape in one box, computed once.
struct TGradientGeometry {
  TGradientKind kind = TGradientKind::linear;
  TLinearLine line;       // linear
  TPoint center;          // radial and conic
  TEndingShape shape;     // radial
  double startAngle = 0;  // conic, degrees
  TLineMeasure measure;
  // radial: the factor on a pixel's vertical distance that turns the ellipse into a circle of
  // the horizontal radius (radiusX / radiusY)
  double verticalScale = 1;
};

TGradientGeometry GradientGeometry(const TCssGradient& gradient, double width, double height);

// The exact place along the line of the point (x, y) (std::atan2, no approximation): the
// reference the row functions are measured against.
double PlaceAt(const TGradientGeometry& geometry, double x, double y);

// The places of the pixels x0 .. x0 + count - 1 of row y, at their centres. Linear: one add
// and multiply a pixel. Radial: one square root. Conic: a polynomial arctangent (Abramowitz
// and Stegun 4.4.49, |error| < 2e-8 rad in exact arithmetic) and one division; in float within
// 1e-7 of a turn of the exact place (6e-8 measured over a 3840 x 2160 box): 0.0002 of a level
// where eight stops swing 255 levels each around the turn. A zero-height ending shape gives
// +infinity. No branch in any loop: they vectorise.
// A renderer calls them for a few hundred pixels at a time, so `out` stays in the first-level
// cache between the places and the colours made of them.
void PlaceRow(const TGradientGeometry& geometry, int y, int x0, int count, float* out);
void PlaceRow(const TGradientGeometry& geometry, int y, int x0, int count, double* out);
