/*
 * Turns a rendered bar into SVG text and writes it to a file. PartGradients supplies the geometry
 * and colour stops of each part; these become gradient definitions first, then rectangles that
 * refer to them by id. Both take the id from kPartNames at the gradient's index, so the two must
 * change together.
 */
#include "codeout/svgbar.h"

#include "codeout/moderncss.h"
#include "cssgradient/textutil.h"
#include "imagefile/bytesink.h"

namespace {

std::string HexColor(TPixel pixel) {
  return std::string("#").append(ColorToHex(PixelToColor(pixel)));
}

// The value is written without XML escaping, so it must hold no quote, ampersand or less-than
// sign.
std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ").append(name).append("=\"").append(value).append("\"");
}

std::string Attribute(const char* name, int value) {
  return Attribute(name, std::to_string(value));
}

// The gradient runs from the part's first pixel edge to its last along its axis, so offset
// halfPixels / (2 * length) is halfPixels / 2 pixels into the part.
std::string GradientElement(const TPartGradient& gradient) {
  const TRect& r = gradient.part.rect;
  // A bdVertical part changes colour from left to right, so y2 stays at the top; otherwise x2
  // stays at the left.
  const bool across = gradient.part.orientation == bdVertical;
  std::string text = "    <linearGradient" + Attribute("id", kPartNames[gradient.index]) +
                     Attribute("gradientUnits", "userSpaceOnUse") + Attribute("x1", r.left) +
                     Attribute("y1", r.top) + Attribute("x2", across ? r.right : r.left) +
                     Attribute("y2", across ? r.top : r.bottom) + ">\n";
  // In a part of length 4, halfPixels 1 gives offset 0.125 and 7 gives 0.875, the centres of its
  // first and last pixels.
  for (const TGradientStop& stop : gradient.stops)
    text += "      <stop" +
            Attribute("offset", ShortestText(stop.halfPixels / (2.0 * gradient.length))) +
            Attribute("stop-color", HexColor(stop.color)) + "/>\n";
  return text + "    </linearGradient>\n";
}

std::string RectElement(const TPartGradient& gradient) {
  const TRect& r = gradient.part.rect;
  // A single stop needs no gradient; BarSvgText tests the same count, so no definition exists to
  // refer to.
  const std::string fill = gradient.stops.size() == 1
                               ? HexColor(gradient.stops[0].color)
                               : std::string("url(#").append(kPartNames[gradient.index]) + ")";
  return "  <rect" + Attribute("x", r.left) + Attribute("y", r.top) +
         Attribute("width", r.Width()) + Attribute("height", r.Height()) + Attribute("fill", fill) +
         "/>\n";
}

}  // namespace

std::string BarSvgText(const TBarSettings& settings, const TRasterImage& bar) {
  const std::vector<TPartGradient> gradients = PartGradients(settings, bar, true);
  // The viewBox equals the size, making one user unit one pixel, as the part coordinates require.
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg" +
      Attribute("xmlns", "http://www.w3.org/2000/svg") + Attribute("version", "1.1") +
      Attribute("width", settings.width) + Attribute("height", settings.height) +
      Attribute("viewBox",
                "0 0 " + std::to_string(settings.width) + " " + std::to_string(settings.height)) +
      ">\n";
  std::string definitions;
  for (const TPartGradient& gradient : gradients)
    if (gradient.stops.size() > 1) definitions += GradientElement(gradient);
  if (!definitions.empty()) text += "  <defs>\n" + definitions + "  </defs>\n";
  for (const TPartGradient& gradient : gradients) text += RectElement(gradient);
  return text + "</svg>\n";
}

void SaveBarSvg(const TBarSettings& settings, const TRasterImage& bar,
                const std::string& fileName) {
  const std::string text = BarSvgText(settings, bar);
  TFileSink file(fileName);
  file.Write(text.data(), text.size());
  // Reached only when Write has not thrown, so a failed write is never committed.
  file.Commit();
}
