/*
 * Turns a gradient model into CSS text by joining small strings, where a part left at its default
 * gives an empty one. WriteCssGradient writes the function's name, then one argument made of the
 * words from Geometry and Method, then the stops. AppendWord joins the words, so an empty part
 * leaves no stray space, and an empty first argument leaves no comma. The functions share no
 * state; the gradient's kind is passed down to the stops because it decides the unit of their
 * positions.
 */
#include "cssgradient/gradientwriter.h"

#include <charconv>
#include <stdexcept>

#include "cssgradient/colorwriter.h"
#include "cssgradient/textutil.h"

namespace {

// Negative zero also equals 0, so it is written as "0" and not "-0".
std::string WithUnit(double value, std::string_view unit) {
  return value == 0 ? "0" : ShortestText(value) + std::string(unit);
}

// px and % at once has no form without calc(), which the reader does not take.
std::string Mixed(double amount, std::string_view unit, double percent) {
  // With both amounts zero the last line gives "0" through WithUnit; 10 and 0 in px give "10px", 0
  // and 25 give "25%".
  if (amount != 0 && percent != 0)
    return "calc(" + ShortestText(amount) + std::string(unit) + " + " + ShortestText(percent) +
           "%)";
  return percent != 0 ? WithUnit(percent, "%") : WithUnit(amount, unit);
}

std::string LengthPercentage(const TLengthPercentage& value) {
  return Mixed(value.px, "px", value.percent);
}

// The amount does not carry its unit: the same 90 is "90deg" in a conic gradient and "90px" in the
// others.
std::string LinePosition(const TLinePosition& position, TGradientKind kind) {
  return Mixed(position.amount, kind == TGradientKind::conic ? "deg" : "px", position.percent);
}

void AppendWord(std::string& out, std::string_view word) {
  if (word.empty()) return;
  if (!out.empty()) out += ' ';
  out += word;
}

std::string LinearDirection(const TLinearDirection& direction) {
  // Only an angle of exactly 180 is left out. -180 points the same way but is written "-180deg",
  // so that the number itself reads back.
  if (!direction.IsToSideOrCorner())
    return direction.angle == 180 ? "" : WithUnit(direction.angle, "deg");
  std::string text = "to";
  if (direction.toY != TVerticalSide::none)
    AppendWord(text, direction.toY == TVerticalSide::top ? "top" : "bottom");
  if (direction.toX != THorizontalSide::none)
    AppendWord(text, direction.toX == THorizontalSide::left ? "left" : "right");
  return text;
}

std::string_view ExtentName(TRadialExtent extent) {
  switch (extent) {
    case TRadialExtent::closestSide:
      return "closest-side";
    case TRadialExtent::closestCorner:
      return "closest-corner";
    case TRadialExtent::farthestSide:
      return "farthest-side";
    default:
      return "";  // farthest-corner, the default, and an explicit size
  }
}

std::string RadialSize(const TRadialSize& size) {
  const bool circle = size.shape == TRadialShape::circle;
  // A circle writes radiusX.px alone. An ellipse writes both radii even when they are equal,
  // because a single length would read back as a circle.
  if (size.extent == TRadialExtent::explicitSize)
    return circle ? WithUnit(size.radiusX.px, "px")
                  : LengthPercentage(size.radiusX) + " " + LengthPercentage(size.radiusY);
  std::string text = circle ? "circle" : "";
  AppendWord(text, ExtentName(size.extent));
  return text;
}

// An axis as one word of the one- or two-word forms.
std::string AxisWord(const TPositionAxis& axis, bool horizontal) {
  if (axis.offset == TLengthPercentage::Percent(0)) return horizontal ? "left" : "top";
  if (axis.offset == TLengthPercentage::Percent(50)) return "center";
  if (axis.offset == TLengthPercentage::Percent(100)) return horizontal ? "right" : "bottom";
  return LengthPercentage(axis.offset);
}

std::string Position(const TGradientPosition& position) {
  if (position == TGradientPosition{}) return "";
  const TPositionAxis& x = position.x;
  const TPositionAxis& y = position.y;
  // One offset from the far edge puts both axes in the four-word form, so the other axis must name
  // its near edge and keywords are not used for offsets.
  if (x.fromEnd || y.fromEnd)
    return std::string("at ") + (x.fromEnd ? "right " : "left ") + LengthPercentage(x.offset) +
           (y.fromEnd ? " bottom " : " top ") + LengthPercentage(y.offset);
  const std::string xWord = AxisWord(x, true);
  const std::string yWord = AxisWord(y, false);
  if (yWord == "center") return "at " + xWord;
  // `center` for x can go only before `top` or `bottom`. With y at 10px a lone "10px" would be
  // read as x, so "at center 10px" keeps both words.
  if (xWord == "center" && (yWord == "top" || yWord == "bottom")) return "at " + yWord;
  return "at " + xWord + " " + yWord;
}

std::string_view HueName(THueMethod hue) {
  switch (hue) {
    case THueMethod::longer:
      return "longer hue";
    case THueMethod::increasing:
      return "increasing hue";
    case THueMethod::decreasing:
      return "decreasing hue";
    default:
      return "";  // shorter, the default
  }
}

std::string Method(const TInterpolationMethod& method) {
  switch (method.kind) {
    // The kind decides whether `in` is written, not the space: an explicit srgb stays "in srgb"
    // even where the default would mix the same way.
    case TInterpolationKind::cssDefault:
      return "";
    case TInterpolationKind::hueloomGamma:
      throw std::invalid_argument("Hueloom's gamma mix has no CSS text");
    case TInterpolationKind::css:
      break;
  }
  std::string text = "in " + std::string(ColorSpaceName(method.space));
  // A hue method set with a space that has no hue is dropped without an error.
  if (IsPolarSpace(method.space)) AppendWord(text, HueName(method.hue));
  return text;
}

std::string Geometry(const TCssGradient& gradient) {
  std::string text;
  switch (gradient.kind) {
    case TGradientKind::linear:
      text = LinearDirection(gradient.direction);
      break;
    case TGradientKind::radial:
      text = RadialSize(gradient.size);
      AppendWord(text, Position(gradient.position));
      break;
    case TGradientKind::conic:
      if (gradient.fromAngle != 0) text = "from " + WithUnit(gradient.fromAngle, "deg");
      AppendWord(text, Position(gradient.position));
      break;
  }
  return text;
}

std::string_view FunctionName(TGradientKind kind) {
  switch (kind) {
    case TGradientKind::linear:
      return "linear-gradient(";
    case TGradientKind::radial:
      return "radial-gradient(";
    default:
      return "conic-gradient(";
  }
}

std::string Hint(const TColorHint& hint, TGradientKind kind, TGradientTextOptions options) {
  // Without the option an eased hint falls back to its position, which is "0" if none was set.
  if (options.easingHints && hint.easing) return EasingText(*hint.easing);
  return LinePosition(hint.position, kind);
}

void AppendStops(std::string& out, const TCssGradient& gradient, TGradientTextOptions options) {
  for (std::size_t i = 0; i < gradient.stops.size(); ++i) {
    const TColorStop& stop = gradient.stops[i];
    if (i > 0) out += ", ";
    out += WriteCssColor(stop.color);
    if (stop.position) {
      out += ' ' + LinePosition(*stop.position, gradient.kind);
      if (stop.secondPosition) out += ' ' + LinePosition(*stop.secondPosition, gradient.kind);
    }
    // The hint brings its own comma and the next stop adds another at the top of the loop, giving
    // "#F00, 30px, #00F".
    if (stop.hintAfter && i + 1 < gradient.stops.size())
      out += ", " + Hint(*stop.hintAfter, gradient.kind, options);
  }
}

}  // namespace

std::string WriteCssGradient(const TCssGradient& gradient, TGradientTextOptions options) {
  std::string out = gradient.repeating ? "repeating-" : "";
  out += FunctionName(gradient.kind);
  std::string first = Geometry(gradient);
  AppendWord(first, Method(gradient.interpolation));
  if (!first.empty()) out += first + ", ";
  AppendStops(out, gradient, options);
  return out + ")";
}
