// The 4K gradient the CSS gradient benchmarks draw: eight stops in OKLCH with two transition
// hints, linear at 30°, radial (ellipse, farthest-corner) or conic, and the same stops in sRGB
// for the yardsticks that mix in sRGB.
#pragma once

#include <array>

#include "cssgradient/colorspaces.h"
#include "cssgradient/gradientmodel.h"

namespace benchgradient {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

// The eight stops, in sRGB (0 to 1) at their places along the gradient line.
struct TBenchStop {
  double offset;
  double red, green, blue;
};
constexpr std::array<TBenchStop, 8> kStops{{
    {0.00, 0.12, 0.24, 0.45},
    {0.12, 0.16, 0.32, 0.60},
    {0.25, 0.42, 0.25, 0.71},
    {0.40, 0.85, 0.30, 0.55},
    {0.55, 0.98, 0.55, 0.30},
    {0.70, 0.95, 0.85, 0.40},
    {0.85, 0.40, 0.80, 0.60},
    {1.00, 0.95, 0.97, 1.00},
}};

// The stops as an OKLCH gradient of `kind`, with two transition hints: linear at 30°, radial an
// ellipse to the farthest corner at the centre, conic from 0deg at the centre.
inline TCssGradient BenchCssGradient(TGradientKind kind) {
  TCssGradient gradient;
  gradient.kind = kind;
  gradient.interpolation = {TInterpolationKind::css, TColorSpace::oklch, THueMethod::shorter};
  for (const TBenchStop& stop : kStops) {
    TCssColor srgb;
    srgb.components = {stop.red, stop.green, stop.blue};
    gradient.stops.push_back({ConvertColor(srgb, TColorSpace::oklch),
                              TLinePosition::Percent(stop.offset * 100),
                              {},
                              {}});
  }
  gradient.stops[2].hintAfter = TColorHint{TLinePosition::Percent(30)};
  gradient.stops[5].hintAfter = TColorHint{TLinePosition::Percent(80)};
  if (kind == TGradientKind::linear) gradient.direction.angle = 30;
  return gradient;
}

}  // namespace benchgradient
