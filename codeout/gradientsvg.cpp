#include "codeout/gradientsvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "codeout/plaingradient.h"
#include "codeout/plainline.h"
#include "cssgradient/gradientwriter.h"
#include "cssgradient/textutil.h"

namespace {

constexpr const char* kGradientId = "gradient";
// A zero-width ending shape makes a pixel's place its horizontal distance from the centre: an
// ellipse this many times taller than wide leaves a vertical distance of 5000 px a two-hundredth
// of a pixel.
constexpr double kZeroWidthStretch = 1e6;

std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ").append(name).append("=\"").append(value).append("\"");
}

// A coordinate rounded to a billionth of a pixel: the geometry's rounding errors
// (2.0000000000000004) stay out of the text, and no renderer tells such places apart.
std::string Number(double value) { return ShortestText(std::round(value * 1e9) / 1e9 + 0.0); }

std::string Attribute(const char* name, double value) { return Attribute(name, Number(value)); }

int Level(double component) { return int(std::lround(std::clamp(component, 0.0, 1.0) * 255)); }

std::string HexColor(const std::array<double, 4>& rgba) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", Level(rgba[0]), Level(rgba[1]), Level(rgba[2]));
  return hex;
}

// stop-color, and stop-opacity (three decimals, as the plain form's alpha) when not opaque.
std::string ColorAttributes(const char* colorName, const char* opacityName,
                            const std::array<double, 4>& rgba) {
  std::string text = Attribute(colorName, HexColor(rgba));
  if (rgba[3] < 1) text += Attribute(opacityName, std::round(rgba[3] * 1000) / 1000);
  return text;
}

// The stops of a line from place `from` (offset 0) to `to` (offset 1).
std::string StopElements(const std::vector<TPlainLineStop>& line, double from, double to) {
  std::string text;
  const double length = to - from;
  for (const TPlainLineStop& stop : MixedAlikeEitherWay(line)) {
    const double offset = length > 0 ? std::clamp((stop.place - from) / length, 0.0, 1.0) : 0;
    text += "      <stop" + Attribute("offset", offset) +
            ColorAttributes("stop-color", "stop-opacity", stop.rgba) + "/>\n";
  }
  return text;
}

std::string Spread(bool repeating) {
  return repeating ? Attribute("spreadMethod", "repeat") : std::string();
}

std::string LinearElement(const TCssGradient& gradient, const TGradientGeometry& geometry,
                          const std::vector<TPlainLineStop>& line) {
  const TLinearLine& l = geometry.line;
  const double from = line.front().place, to = line.back().place;
  const auto at = [&](double place, bool y) {
    return (y ? l.start.y : l.start.x) + (y ? l.direction.y : l.direction.x) * place;
  };
  return "    <linearGradient" + Attribute("id", kGradientId) +
         Attribute("gradientUnits", "userSpaceOnUse") + Attribute("x1", at(from, false)) +
         Attribute("y1", at(from, true)) + Attribute("x2", at(to, false)) +
         Attribute("y2", at(to, true)) + Spread(gradient.repeating) + ">\n" +
         StopElements(line, from, to) + "    </linearGradient>\n";
}

// SVG's radial gradient runs from the centre (offset 0) to the circle of radius r (offset 1), and
// repeats from the centre: a repeating line's period is moved to start there.
std::string RadialElement(const TCssGradient& gradient, const TGradientGeometry& geometry,
                          std::vector<TPlainLineStop> line) {
  if (gradient.repeating) line = PeriodFromZero(line);
  const double radius = std::max(line.back().place, 0.0);
  const TPoint& c = geometry.center;
  std::string text = "    <radialGradient" + Attribute("id", kGradientId) +
                     Attribute("gradientUnits", "userSpaceOnUse") + Attribute("cx", c.x) +
                     Attribute("cy", c.y) + Attribute("r", radius) + Attribute("fx", c.x) +
                     Attribute("fy", c.y);
  // The place is the distance with the vertical one times verticalScale: the circle's y scaled
  // by its inverse about the centre.
  const double scale = geometry.verticalScale > 0 ? 1 / geometry.verticalScale : kZeroWidthStretch;
  if (scale != 1)
    text += Attribute("gradientTransform", "translate(0 " + Number(c.y * (1 - scale)) +
                                               ") scale(1 " + ShortestText(scale) + ")");
  return text + Spread(gradient.repeating) + ">\n" + StopElements(line, 0, radius) +
         "    </radialGradient>\n";
}

// The plain form's stops as a line; a repeating line of no period would be one colour, which
// the plain form already is.
std::string GradientElement(const TCssGradient& gradient, const TCssGradient& plain,
                            const TGradientGeometry& geometry) {
  const std::vector<TPlainLineStop> line = PlainLineColors(plain, geometry.measure);
  if (gradient.kind == TGradientKind::linear) return LinearElement(gradient, geometry, line);
  return RadialElement(gradient, geometry, line);
}

}  // namespace

std::string GradientSvgText(const TCssGradient& gradient, int width, int height) {
  if (gradient.kind == TGradientKind::conic)
    throw EGradientSvgError("SVG cannot draw a conic gradient; save it as an image (PNG) instead");
  const TPlainGradient plain = PlainGradient(gradient, width, height);
  // The canonical CSS text holds no character that XML character data escapes (&, <).
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg" +
      Attribute("xmlns", "http://www.w3.org/2000/svg") + Attribute("version", "1.1") +
      Attribute("width", width) + Attribute("height", height) +
      Attribute("viewBox", "0 0 " + std::to_string(width) + " " + std::to_string(height)) + ">\n" +
      "  <desc>" + WriteCssGradient(gradient) + "</desc>\n";
  const std::string rect = "  <rect" + Attribute("x", 0) + Attribute("y", 0) +
                           Attribute("width", width) + Attribute("height", height);
  // One colour: the plain form's two stops are unplaced.
  const TColorStop& first = plain.gradient.stops.front();
  if (!first.position) {
    const TCssColor& c = first.color;
    return text + rect +
           ColorAttributes("fill", "fill-opacity",
                           {c.components[0], c.components[1], c.components[2], c.alpha}) +
           "/>\n</svg>\n";
  }
  const TGradientGeometry geometry = GradientGeometry(plain.gradient, width, height);
  return text + "  <defs>\n" + GradientElement(gradient, plain.gradient, geometry) + "  </defs>\n" +
         rect + Attribute("fill", std::string("url(#") + kGradientId + ")") + "/>\n</svg>\n";
}

void WriteGradientSvg(const TCssGradient& gradient, int width, int height, TByteSink& sink) {
  const std::string text = GradientSvgText(gradient, width, height);
  sink.Write(text.data(), text.size());
}

void SaveGradientSvg(const TCssGradient& gradient, int width, int height,
                     const std::string& fileName) {
  TFileSink file(fileName);
  WriteGradientSvg(gradient, width, height, file);
  file.Commit();
}
