/*
 * Turns a CSS gradient and a box size into indented JSON text holding one gradient token.
 * GradientTokensText gets the plain stops and the geometry for the same box, and TokenLine
 * rescales those stops to positions from 0 to 1. StopsValue writes them as the token's value,
 * while HueloomSettings records the geometry, the interpolation and the CSS beside them. The sink
 * and file writers pass on that same text. No state is kept between calls.
 */
#include "codeout/gradienttokens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "codeout/designtokens.h"
#include "codeout/plaingradient.h"
#include "codeout/plainline.h"
#include "cssgradient/gradientgeometry.h"
#include "cssgradient/gradientwriter.h"

namespace {

using TJson = nlohmann::ordered_json;

// Indexed by the enum's integer value, as are the two tables below, so the order of the words must
// follow the order of the enumerators.
const char* const kKindWords[] = {"linear", "radial", "conic"};
const char* const kExtentWords[] = {"closest-side", "closest-corner", "farthest-side",
                                    "farthest-corner", "explicit"};
const char* const kHueWords[] = {"shorter", "longer", "increasing", "decreasing"};

// Clamping comes before scaling, so a component outside 0 to 1 still fits two hex digits. Halves
// round away from zero: 0.5 gives 127.5, then 128, written as "80".
int Level(double component) { return int(std::lround(std::clamp(component, 0.0, 1.0) * 255)); }

// The format's colour object: sRGB components from 0 to 1, the alpha, and the hex form.
TJson ColorObject(const std::array<double, 4>& rgba) {
  // Exactly "#rrggbb" and its terminating zero. The alpha has no place here and is written as a
  // member of its own.
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", Level(rgba[0]), Level(rgba[1]), Level(rgba[2]));
  // Alpha with three decimals, as the plain form writes it.
  return {{"colorSpace", "srgb"},
          {"components", {rgba[0], rgba[1], rgba[2]}},
          {"alpha", std::round(rgba[3] * 1000) / 1000},
          {"hex", hex}};
}

// The plain form's line from 0 to 1 of the gradient line. A degenerate radial gradient has no
// 100% (its stops are in px): its line is measured against its last stop.
std::vector<TPlainLineStop> TokenLine(const TCssGradient& gradient, const TPlainGradient& plain,
                                      const TGradientGeometry& geometry) {
  // The plain form must have at least one stop. If the first has no position, there is nothing to
  // measure, and its colour is held from 0 to 1 by two equal stops.
  const TColorStop& first = plain.gradient.stops.front();
  if (!first.position) {
    const TCssColor& c = first.color;
    const std::array<double, 4> rgba{c.components[0], c.components[1], c.components[2], c.alpha};
    return {{0, rgba}, {1, rgba}};
  }
  std::vector<TPlainLineStop> line = PlainLineColors(plain.gradient, geometry.measure);
  // A zero, negative, infinite or NaN length takes the fallback. Its floor of 1 keeps the division
  // below from being by zero when the last stop lies at 0.
  double hundred = geometry.measure.hundredPercent;
  if (!(hundred > 0) || !std::isfinite(hundred)) hundred = std::max(line.back().place, 1.0);
  for (TPlainLineStop& stop : line) stop.place /= hundred;
  // A period of no length is left where it is. For red 50% and blue 75% the places 0.5 and 0.75
  // become 0 and 0.25. The shift must come after the division and before the cut, whose bounds are
  // in the divided scale.
  if (gradient.repeating && line.back().place > line.front().place) line = PeriodFromZero(line);
  return CutLine(line, 0, 1);
}

TJson StopsValue(const std::vector<TPlainLineStop>& line) {
  // Made an array at once, so that a line without stops would be written as [] and not as null.
  TJson stops = TJson::array();
  for (const TPlainLineStop& stop : line)
    stops.push_back({{"color", ColorObject(stop.rgba)}, {"position", stop.place}});
  return stops;
}

std::string InterpolationText(const TInterpolationMethod& method) {
  if (method.kind != TInterpolationKind::css) return "default";
  std::string text = "in " + std::string(ColorSpaceName(method.space));
  // The shorter way round is CSS's own default, so it is left out: "in oklch" stands for it, while
  // the longer way gives "in oklch longer hue".
  if (IsPolarSpace(method.space) && method.hue != THueMethod::shorter)
    text += std::string(" ") + kHueWords[int(method.hue)] + " hue";
  return text;
}

TJson Point(TPoint p) { return {{"x", p.x}, {"y", p.y}}; }

// "to top right" for a direction written to a side or corner.
std::string SideOrCorner(const TLinearDirection& d) {
  // The vertical side goes first, giving "to top right". With neither side set the result would be
  // a bare "to", so Geometry asks IsToSideOrCorner before calling.
  std::string text = "to";
  if (d.toY != TVerticalSide::none) text += d.toY == TVerticalSide::top ? " top" : " bottom";
  if (d.toX != THorizontalSide::none) text += d.toX == THorizontalSide::left ? " left" : " right";
  return text;
}

TJson Geometry(const TCssGradient& gradient, const TGradientGeometry& geometry) {
  TJson settings = TJson::object();
  switch (gradient.kind) {
    case TGradientKind::linear:
      // The resolved angle is written even when the gradient names a side: "to right" gives both
      // 90 and its direction.
      settings["angle"] = geometry.line.angle;
      if (gradient.direction.IsToSideOrCorner())
        settings["direction"] = SideOrCorner(gradient.direction);
      break;
    case TGradientKind::radial:
      settings["shape"] = gradient.size.shape == TRadialShape::circle ? "circle" : "ellipse";
      settings["extent"] = kExtentWords[int(gradient.size.extent)];
      settings["size"] = {{"x", geometry.shape.radiusX}, {"y", geometry.shape.radiusY}};
      settings["center"] = Point(geometry.center);
      break;
    case TGradientKind::conic:
      settings["center"] = Point(geometry.center);
      settings["fromAngle"] = geometry.startAngle;
      break;
  }
  return settings;
}

TJson HueloomSettings(const TCssGradient& gradient, const TGradientGeometry& geometry, int width,
                      int height) {
  TJson settings = {{"kind", kKindWords[int(gradient.kind)]},
                    {"repeating", gradient.repeating},
                    {"width", width},
                    {"height", height}};
  // The ordered JSON type keeps members as they were added, so the geometry lands between the box
  // and the interpolation. Moving this call changes the text written.
  settings.update(Geometry(gradient, geometry));
  settings["interpolation"] = InterpolationText(gradient.interpolation);
  settings["css"] = WriteCssGradient(gradient);
  return settings;
}

// "Radial gradient for a 1200 × 630 box, 14 plain stops".
std::string Description(const TCssGradient& gradient, int width, int height, std::size_t stops) {
  std::string kind = std::string(gradient.repeating ? "Repeating " : "") +
                     kKindWords[int(gradient.kind)] + " gradient";
  // Only the first word takes a capital: "Linear gradient", but "Repeating linear gradient". The
  // arithmetic relies on the table's words starting with a lowercase ASCII letter.
  if (!gradient.repeating) kind[0] = char(kind[0] - 'a' + 'A');
  return kind + " for a " + std::to_string(width) + " \u00D7 " + std::to_string(height) + " box, " +
         std::to_string(stops) + " plain stops";
}

}  // namespace

std::string GradientTokensText(const TCssGradient& gradient, int width, int height,
                               const std::string& groupName) {
  // Both results must come from the same box, because TokenLine measures the plain stops with this
  // geometry.
  const TPlainGradient plain = PlainGradient(gradient, width, height);
  const TGradientGeometry geometry = GradientGeometry(gradient, width, height);
  const std::vector<TPlainLineStop> line = TokenLine(gradient, plain, geometry);
  // The description counts the stops left after TokenLine's cut, so its number agrees with the
  // length of $value.
  const TJson token = {
      {"$type", "gradient"},
      {"$description", Description(gradient, width, height, line.size())},
      {"$value", StopsValue(line)},
      {"$extensions", {{"org.hueloom", HueloomSettings(gradient, geometry, width, height)}}}};
  // The group's name made valid as the bar's is ("x.tokens.json" names the group "x").
  const std::string group = DesignTokensGroupName(groupName + std::string(kDesignTokensExtension));
  // Double braces make an object with one member. Single ones would make a two-element array of
  // the name and its value.
  const TJson document = {{group, {{kGradientTokenName, token}}}};
  return document.dump(2) + "\n";
}

void WriteGradientTokens(const TCssGradient& gradient, int width, int height,
                         const std::string& groupName, TByteSink& sink) {
  // The text is complete before the sink gets a byte, so an exception while building it leaves the
  // sink untouched.
  const std::string text = GradientTokensText(gradient, width, height, groupName);
  sink.Write(text.data(), text.size());
}

void SaveGradientTokens(const TCssGradient& gradient, int width, int height,
                        const std::string& fileName) {
  // The group's name without its extension: the name the writer makes valid again is the same.
  std::string group = fileName.substr(fileName.find_last_of('/') + 1);
  // "out/my.header.tokens.json" has lost its folder by now and becomes "my-header". A name without
  // a slash is taken whole, since npos + 1 wraps to 0.
  group = DesignTokensGroupName(group);
  TFileSink file(fileName);
  WriteGradientTokens(gradient, width, height, group, file);
  // Reached only when building and writing have both succeeded; an exception from either leaves
  // before the commit.
  file.Commit();
}
