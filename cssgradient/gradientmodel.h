// A CSS gradient as CSS Images 4 defines it: linear, radial or conic, repeating or not, its
// colour interpolation method and its colour stop list, held as its author wrote it (positions
// not yet fixed up, lengths already in px). A reader fills it; the geometry and the stop
// resolution turn it into colours along a line for a box of a given size.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cssgradient/csscolor.h"
#include "cssgradient/easing.h"

// A length-percentage: `px` pixels plus `percent` of the reference (100 means all of it). Both
// parts are kept so that a mixed position (a stop fixed up to `calc(-25px + 50%)`) needs no layout.
struct TLengthPercentage {
  double px = 0;
  double percent = 0;

  bool operator==(const TLengthPercentage&) const = default;
  static constexpr TLengthPercentage Px(double px) { return {px, 0}; }
  static constexpr TLengthPercentage Percent(double percent) { return {0, percent}; }
};

// Where a stop or a transition hint sits on the gradient line: `amount` in the line's absolute
// unit (px along a linear line or a radial ray, degrees around a conic circle) plus `percent` of
// the line between its starting and ending points.
struct TLinePosition {
  double amount = 0;
  double percent = 0;

  bool operator==(const TLinePosition&) const = default;
  static constexpr TLinePosition Px(double px) { return {px, 0}; }
  static constexpr TLinePosition Degrees(double degrees) { return {degrees, 0}; }
  static constexpr TLinePosition Percent(double percent) { return {0, percent}; }
};

enum class TGradientKind { linear, radial, conic };

// ---- linear ----

enum class THorizontalSide { none, left, right };
enum class TVerticalSide { none, top, bottom };

// A linear gradient's direction: `to` a side or corner when either side is set, else `angle` in
// degrees (0 points up, clockwise). Nothing written means `to bottom`, which is 180deg.
struct TLinearDirection {
  double angle = 180;
  THorizontalSide toX = THorizontalSide::none;
  TVerticalSide toY = TVerticalSide::none;

  bool operator==(const TLinearDirection&) const = default;
  bool IsToSideOrCorner() const {
    return toX != THorizontalSide::none || toY != TVerticalSide::none;
  }
};

// ---- radial ----

enum class TRadialShape { circle, ellipse };
enum class TRadialExtent { closestSide, closestCorner, farthestSide, farthestCorner, explicitSize };

// A radial gradient's ending shape. With `explicitSize`, a circle's radius is `radiusX.px` (CSS
// allows a circle no percentage) and an ellipse's radii are `radiusX` (against the box's width)
// and `radiusY` (against its height). Nothing written means an ellipse to the farthest corner.
struct TRadialSize {
  TRadialShape shape = TRadialShape::ellipse;
  TRadialExtent extent = TRadialExtent::farthestCorner;
  TLengthPercentage radiusX;
  TLengthPercentage radiusY;

  bool operator==(const TRadialSize&) const = default;
};

// ---- position ----

// One axis of a resolved <position>: `offset` from the left (top) edge, or from the right
// (bottom) edge when `fromEnd`; the keywords are percentages (left 0%, center 50%, right 100%).
struct TPositionAxis {
  TLengthPercentage offset = TLengthPercentage::Percent(50);
  bool fromEnd = false;

  bool operator==(const TPositionAxis&) const = default;
};

// `at` a position of a radial or conic gradient; nothing written means the centre.
struct TGradientPosition {
  TPositionAxis x;
  TPositionAxis y;

  bool operator==(const TGradientPosition&) const = default;
};

enum class TPositionKeyword { left, center, right, top, bottom };

// One word of a <position> as written: a keyword, or a length-percentage when `keyword` is empty.
struct TPositionPart {
  std::optional<TPositionKeyword> keyword;
  TLengthPercentage length;
};

// The 1, 2 or 4 words of a <position> (CSS Values 4: three words are background-position's
// alone) resolved into an axis each; nothing when the words are no <position>, such as
// `left right`, `top 10px` or `left 10px top`.
std::optional<TGradientPosition> ResolvePosition(std::span<const TPositionPart> parts);

// ---- interpolation ----

// The hue interpolation method of a polar space (CSS Color 4); `shorter` when none is written.
enum class THueMethod { shorter, longer, increasing, decreasing };

// The spaces an interpolation method names, CSS Color 4's <rectangular-color-space> and
// <polar-color-space>, in the order it lists them; `xyz` is its other name for xyz-d65.
struct TInterpolationSpaceName {
  std::string_view name;
  TColorSpace space;
};
inline constexpr TInterpolationSpaceName kInterpolationSpaces[] = {
    {"srgb", TColorSpace::srgb},
    {"srgb-linear", TColorSpace::srgbLinear},
    {"display-p3", TColorSpace::displayP3},
    {"a98-rgb", TColorSpace::a98Rgb},
    {"prophoto-rgb", TColorSpace::prophotoRgb},
    {"rec2020", TColorSpace::rec2020},
    {"lab", TColorSpace::lab},
    {"oklab", TColorSpace::oklab},
    {"xyz", TColorSpace::xyzD65},
    {"xyz-d50", TColorSpace::xyzD50},
    {"xyz-d65", TColorSpace::xyzD65},
    {"hsl", TColorSpace::hsl},
    {"hwb", TColorSpace::hwb},
    {"lch", TColorSpace::lch},
    {"oklch", TColorSpace::oklch},
};

// `cssDefault`: no `in` written, so CSS's default applies. `css`: `in space [hue] hue`.
// `hueloomGamma`: Hueloom's own gamma ramp (the bar's TMixSpace::gamma), outside CSS, which the
// program writes as CSS only through the plain form of its stops.
enum class TInterpolationKind { cssDefault, css, hueloomGamma };

struct TInterpolationMethod {
  TInterpolationKind kind = TInterpolationKind::cssDefault;
  TColorSpace space = TColorSpace::oklab;  // with `css` only
  THueMethod hue = THueMethod::shorter;    // with `css` and a polar `space` only

  bool operator==(const TInterpolationMethod&) const = default;
};

// ---- stops ----

// What shapes the colours between a stop and the next one. CSS has one kind, the transition
// hint: `position`, the place of the halfway colour. The second is Hueloom's own, outside CSS:
// an `easing` (the named curves, cubic-bezier() and steps()) mapping the progress from one stop
// to the next to the share of the next stop's colour; when it is set, `position` is unused.
struct TColorHint {
  TLinePosition position;
  std::optional<TEasing> easing = std::nullopt;

  bool operator==(const TColorHint&) const = default;
};

// A colour stop with zero, one or two positions (a second only after a first), and the hint
// between it and the next stop (never on the last).
struct TColorStop {
  TCssColor color;
  std::optional<TLinePosition> position;
  std::optional<TLinePosition> secondPosition;
  std::optional<TColorHint> hintAfter;

  bool operator==(const TColorStop&) const = default;
};

// ---- the gradient ----

struct TCssGradient {
  TGradientKind kind = TGradientKind::linear;
  bool repeating = false;
  TLinearDirection direction;  // linear
  TRadialSize size;            // radial
  TGradientPosition position;  // radial and conic
  double fromAngle = 0;        // conic, degrees
  TInterpolationMethod interpolation;
  std::vector<TColorStop> stops;  // one or more

  bool operator==(const TCssGradient&) const = default;
};

// ---- texts ----

// How a gradient text is read and written. `easingHints`: Hueloom's easing between two stops is
// a hint of its own, written as the bar's stop lists write it ("red, ease-in, blue", steps(4),
// cubic-bezier(...), linear); off, as in CSS, a hint is a position only.
struct TGradientTextOptions {
  bool easingHints = false;
};

// ---- units ----

// A length in px, the unit's name in any case: px, and the absolute units cm, mm, Q, in, pt and
// pc (CSS Values 4: 1in = 2.54cm = 96px = 72pt = 6pc, 1Q = 0.25mm). Nothing for any other unit:
// a length relative to a font or a viewport has no size in a gradient image of its own.
std::optional<double> AbsoluteLengthToPx(double value, std::string_view unit);
// An angle in degrees, the unit's name in any case: deg, grad (400 a turn), rad, turn.
std::optional<double> AngleToDegrees(double value, std::string_view unit);
