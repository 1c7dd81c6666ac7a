#include "codeout/moderncss.h"

#include <algorithm>
#include <array>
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

// A background layer: the gradient of `part` drawn over `tile`, the rectangle of the bar the
// layer's image covers. Repeated both ways the tile is the whole bar, taller than a part: the
// gradient then fills the tile, or keeps to the part's rows and is transparent in the others.
// A part eased by steps() is drawn as bands of one colour with hard stops between them.
struct TLayer {
  TBarPart part;
  TRect tile;
  bool keptToRows = false;
  bool bands = false;
};

using TStop = TGradientStop;

// "0", "12px" or "12.5px".
std::string StopPlace(int halfPixels) {
  return halfPixels % 2 == 0 ? Pixels(halfPixels / 2) : std::to_string(halfPixels / 2) + ".5px";
}

// The transparent stops around a part kept to its rows take four of a layer's stops.
constexpr std::size_t kMaxStopsPerLayer = kMaxCssGradientStops;
constexpr std::size_t kMaxStopsPerPart = kMaxStopsPerLayer - 4;

// One colour stop: the colour, then its place and the comma or parenthesis after it.
void AppendStop(TCodeContent& content, const std::string& color, const std::string& at, bool last) {
  content.AppendToLine(color, kColor);
  content.AppendToLine(" " + at + (last ? ")" : ", "), kPunctuation);
}

void AppendStops(TCodeContent& content, const std::vector<TStop>& stops, bool closes) {
  for (std::size_t i = 0; i < stops.size(); ++i)
    AppendStop(content, HexColor(stops[i].color), StopPlace(stops[i].halfPixels),
               closes && i + 1 == stops.size());
}

bool OneColor(const std::vector<TPixel>& colors) {
  return std::all_of(colors.begin(), colors.end(), [&](TPixel p) { return p == colors[0]; });
}

// "linear-gradient(to bottom, #404040 0.5px, ... #8B8B8B 189.5px)" over the part's own tile.
void AppendGradient(TCodeContent& content, const TLayer& layer, const std::vector<TPixel>& colors) {
  if (OneColor(colors)) {
    const std::string color = HexColor(colors[0]);
    content.AppendToLine("linear-gradient(", kPunctuation);
    content.AppendToLine(color, kColor);
    content.AppendToLine(", ", kPunctuation);
    content.AppendToLine(color, kColor);
    content.AppendToLine(")", kPunctuation);
    return;
  }
  content.AppendToLine(layer.part.orientation == bdVertical ? "linear-gradient(to right, "
                                                            : "linear-gradient(to bottom, ",
                       kPunctuation);
  AppendStops(content, layer.bands ? BandStops(colors, 0) : SmoothStops(colors, 0), true);
}

// "linear-gradient(to bottom, transparent 190px, #5B5B5B 190px, #5B5B5B 190.5px, ...)": the
// part's stops moved down to its rows, with hard stops to transparent above and below them.
// `colors` run down the part. Bands already reach the part's edges.
void AppendGradientKeptToRows(TCodeContent& content, const TLayer& layer,
                              const std::vector<TPixel>& colors) {
  const int first = layer.part.rect.top - layer.tile.top;
  const int end = layer.part.rect.bottom - layer.tile.top;
  const bool above = first > 0, below = end < layer.tile.Height();
  const bool bands = layer.bands && colors.size() > 1;
  const std::vector<TStop> stops = bands ? BandStops(colors, first) : SmoothStops(colors, first);
  content.AppendToLine("linear-gradient(to bottom, ", kPunctuation);
  if (above) {
    AppendStop(content, "transparent", Pixels(first), false);
    if (!bands) AppendStop(content, HexColor(stops.front().color), Pixels(first), false);
  }
  AppendStops(content, stops, !below);
  if (below) {
    if (!bands) AppendStop(content, HexColor(stops.back().color), Pixels(end), false);
    AppendStop(content, "transparent", Pixels(end), true);
  }
}

void AppendLayer(TCodeContent& content, const TRasterImage& bar, const TLayer& layer) {
  std::vector<TPixel> colors = PartColors(bar, layer.part);
  if (!layer.keptToRows) return AppendGradient(content, layer, colors);
  // A part kept to its rows runs down, or has one colour.
  if (layer.part.orientation == bdVertical) colors.resize(1);
  AppendGradientKeptToRows(content, layer, colors);
}

// Whether a gradient to the bottom can draw the part: its colour runs down, or is one colour.
bool DrawnDownwards(const TRasterImage& bar, const TBarPart& part) {
  return part.orientation != bdVertical || OneColor(PartColors(bar, part));
}

// Each part that takes pixels on a tile of its own, repeated along the split.
std::vector<TLayer> PartLayers(const TBarSettings& settings) {
  const std::array<TBarPart, 2> parts = BarParts(settings);
  const TPartMix* mixes[2] = {&settings.mix1, &settings.mix2};
  std::vector<TLayer> layers;
  for (int i = 0; i < 2; ++i)
    if (!parts[i].rect.IsEmpty())
      layers.push_back(
          {parts[i], parts[i].rect, false, mixes[i]->easing.kind == TEasingKind::steps});
  return layers;
}

// Repeated both ways, every layer repeats with the whole bar, so each tile is the whole bar, the
// parts stacked in it. A part drawn downwards keeps to its rows; one whose colour runs across
// fills the tile, so it goes under the other. A linear gradient cannot keep a colour running
// across to some rows: with two such parts there are no such layers, and nothing is returned.
std::vector<TLayer> WholeBarLayers(const TRasterImage& bar, std::vector<TLayer> parts) {
  const TRect whole{0, 0, bar.Width(), bar.Height()};
  std::vector<TLayer> kept, filling;
  for (TLayer& layer : parts) {
    const bool fills = layer.part.rect == whole || !DrawnDownwards(bar, layer.part);
    layer.tile = whole;
    layer.keptToRows = !fills;
    (fills ? filling : kept).push_back(layer);
  }
  if (filling.size() > 1) return {};
  kept.insert(kept.end(), filling.begin(), filling.end());
  return kept;
}

std::string JoinLayers(const std::vector<TLayer>& layers, std::string (*text)(const TRect&)) {
  std::string joined;
  for (const TLayer& layer : layers) {
    if (!joined.empty()) joined += ", ";
    joined += text(layer.tile);
  }
  return joined + ";";
}

std::string LayerSize(const TRect& r) { return Pixels(r.Width()) + " " + Pixels(r.Height()); }
std::string LayerPosition(const TRect& r) { return Pixels(r.left) + " " + Pixels(r.top); }

void AddProperty(TCodeContent& content, const char* name) {
  content.AddLine(std::string(name) + ": ", kProperty);
}

}  // namespace

// Each kept pixel at its centre, `offset` pixels into the tile.
std::vector<TGradientStop> SmoothStops(const std::vector<TPixel>& colors, int offset) {
  std::vector<TStop> stops;
  for (const std::size_t i : ChooseAtMostColorStops(colors, kMaxStopsPerPart))
    stops.push_back({colors[i], 2 * (offset + static_cast<int>(i)) + 1});
  return stops;
}

// Each run of one colour from its first pixel's edge to its last one's, so that each band of
// steps() has its colour on every pixel however the browser places its samples.
std::vector<TGradientStop> BandStops(const std::vector<TPixel>& colors, int offset) {
  std::vector<TStop> stops;
  for (std::size_t first = 0, end; first < colors.size(); first = end) {
    for (end = first + 1; end < colors.size() && colors[end] == colors[first];) ++end;
    stops.push_back({colors[first], 2 * (offset + static_cast<int>(first))});
    stops.push_back({colors[first], 2 * (offset + static_cast<int>(end))});
  }
  return stops;
}

std::vector<TPartGradient> PartGradients(const TBarSettings& settings, const TRasterImage& bar,
                                         bool bands) {
  if (bar.Width() != settings.width || bar.Height() != settings.height)
    return PartGradients(settings, RenderBar(settings), bands);
  const std::array<TBarPart, 2> parts = BarParts(settings);
  const TPartMix* mixes[2] = {&settings.mix1, &settings.mix2};
  std::vector<TPartGradient> gradients;
  for (int i = 0; i < 2; ++i) {
    if (parts[i].rect.IsEmpty()) continue;
    TBarPart part = parts[i];
    if (part.orientation != bdVertical) part.orientation = bdHorizontal;
    const std::vector<TPixel> colors = PartColors(bar, part);
    const bool stepped = bands && mixes[i]->easing.kind == TEasingKind::steps && colors.size() > 1;
    gradients.push_back({i, part, static_cast<int>(colors.size()),
                         stepped ? BandStops(colors, 0) : SmoothStops(colors, 0)});
  }
  return gradients;
}

void BuildModernCssCode(const TBarSettings& settings, const TRasterImage& bar,
                        TCodeContent& content) {
  // A bar of another size (the preview's rebuild failed, or the caller had none) is made anew.
  if (bar.Width() != settings.width || bar.Height() != settings.height)
    return BuildModernCssCode(settings, RenderBar(settings), content);
  const std::vector<TLayer> parts = PartLayers(settings);
  const bool bothWays = BarRepeat(settings.splitDirection) == brRepeatBoth;
  std::vector<TLayer> layers = bothWays ? WholeBarLayers(bar, parts) : parts;
  const char* repeat = BackgroundRepeat(settings.splitDirection);
  if (layers.empty()) {  // two stacked parts running across: they repeat across only
    layers = parts;
    repeat = BackgroundRepeat(bdHorizontal);
  }

  content.ClearContent();
  content.AddLine("/* Modern CSS: the browser draws the bar, no image */", kComment);
  content.AddLine("", kComment);
  AddProperty(content, "background-color");
  content.AppendToLine(std::string("#").append(ColorToHex(CssBackgroundColor(settings))), kColor);
  content.AppendToLine(";", kPunctuation);

  AddProperty(content, "background-image");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (i > 0) content.AppendToLine(", ", kPunctuation);
    AppendLayer(content, bar, layers[i]);
  }
  content.AppendToLine(";", kPunctuation);
  AddProperty(content, "background-size");
  content.AppendToLine(JoinLayers(layers, LayerSize), kPunctuation);
  AddProperty(content, "background-position");
  content.AppendToLine(JoinLayers(layers, LayerPosition), kPunctuation);
  AddProperty(content, "background-repeat");
  content.AppendToLine(repeat, kPunctuation);
}

void SaveModernCssFile(const TBarSettings& settings, const TRasterImage& bar,
                       const std::string& fileName) {
  TCodeContent content;
  BuildModernCssCode(settings, bar, content);
  SaveCssFile(content, fileName);
}
