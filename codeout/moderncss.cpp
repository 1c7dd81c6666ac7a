#include "codeout/moderncss.h"

#include <string>
#include <vector>

#include "codeout/codetexts.h"
#include "codeout/colorstops.h"

namespace {

enum { kComment = 0, kProperty = 1, kColor = 2, kPunctuation = 3 };

// "12px", or "0" for no length.
std::string Pixels(int length) { return length == 0 ? "0" : std::to_string(length) + "px"; }

// Text is appended to a literal's string rather than written `"#" + ...`: GCC 12 takes that
// operator's insert for an overlapping copy (-Wrestrict).
std::string HexColor(TPixel pixel) {
  return std::string("#").append(ColorToHex(PixelToColor(pixel)));
}

// The colours along a part's gradient: its first column downwards, or its first row to the
// right when its colour runs across.
std::vector<TPixel> PartColors(const TRasterImage& bar, const TBarPart& part) {
  std::vector<TPixel> colors;
  const TRect& r = part.rect;
  if (part.orientation == bdVertical) {
    colors.assign(bar.Row(r.top) + r.left, bar.Row(r.top) + r.right);
  } else {
    for (int y = r.top; y < r.bottom; ++y) colors.push_back(bar.Pixel(r.left, y));
  }
  return colors;
}

// "linear-gradient(to bottom, #404040 0.5px, ... #8B8B8B 189.5px)": each pixel kept as a stop
// stands at its centre.
void AppendGradient(TCodeContent& content, const TBarPart& part,
                    const std::vector<TPixel>& colors) {
  const std::vector<std::size_t> stops = ChooseColorStops(colors);
  if (stops.size() == 1) {
    const std::string color = HexColor(colors[0]);
    content.AppendToLine("linear-gradient(", kPunctuation);
    content.AppendToLine(color, kColor);
    content.AppendToLine(", ", kPunctuation);
    content.AppendToLine(color, kColor);
    content.AppendToLine(")", kPunctuation);
    return;
  }
  content.AppendToLine(
      part.orientation == bdVertical ? "linear-gradient(to right, " : "linear-gradient(to bottom, ",
      kPunctuation);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    content.AppendToLine(HexColor(colors[stops[i]]), kColor);
    const std::string at = std::string(" ").append(std::to_string(stops[i])) + ".5px";
    content.AppendToLine(at + (i + 1 < stops.size() ? ", " : ")"), kPunctuation);
  }
}

std::string JoinLayers(const std::vector<TBarPart>& parts, std::string (*text)(const TRect&)) {
  std::string joined;
  for (const TBarPart& part : parts) {
    if (!joined.empty()) joined += ", ";
    joined += text(part.rect);
  }
  return joined + ";";
}

std::string LayerSize(const TRect& r) { return Pixels(r.Width()) + " " + Pixels(r.Height()); }
std::string LayerPosition(const TRect& r) { return Pixels(r.left) + " " + Pixels(r.top); }

void AddProperty(TCodeContent& content, const char* name) {
  content.AddLine(std::string(name) + ": ", kProperty);
}

}  // namespace

void BuildModernCssCode(const TBarSettings& settings, const TRasterImage& bar,
                        TCodeContent& content) {
  // A bar of another size (the preview's rebuild failed, or the caller had none) is made anew.
  if (bar.Width() != settings.width || bar.Height() != settings.height)
    return BuildModernCssCode(settings, RenderBar(settings), content);
  std::vector<TBarPart> parts;
  for (const TBarPart& part : BarParts(settings))
    if (!part.rect.IsEmpty()) parts.push_back(part);

  content.ClearContent();
  content.AddLine("/* Modern CSS: the browser draws the bar, no image */", kComment);
  content.AddLine("", kComment);
  AddProperty(content, "background-color");
  content.AppendToLine(std::string("#").append(ColorToHex(CssBackgroundColor(settings))), kColor);
  content.AppendToLine(";", kPunctuation);

  AddProperty(content, "background-image");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) content.AppendToLine(", ", kPunctuation);
    AppendGradient(content, parts[i], PartColors(bar, parts[i]));
  }
  content.AppendToLine(";", kPunctuation);
  AddProperty(content, "background-size");
  content.AppendToLine(JoinLayers(parts, LayerSize), kPunctuation);
  AddProperty(content, "background-position");
  content.AppendToLine(JoinLayers(parts, LayerPosition), kPunctuation);
  AddProperty(content, "background-repeat");
  content.AppendToLine(BackgroundRepeat(settings.splitDirection), kPunctuation);
}

bool SaveModernCssFile(const TBarSettings& settings, const TRasterImage& bar,
                       const std::string& fileName, std::string* failure) {
  TCodeContent content;
  BuildModernCssCode(settings, bar, content);
  return SaveCssFile(content, fileName, failure);
}
