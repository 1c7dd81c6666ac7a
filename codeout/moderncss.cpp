#include "codeout/moderncss.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <span>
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
  TPartShape shape;
};

using TStop = TGradientStop;

// "0", "12px" or "12.5px".
std::string StopPlace(int halfPixels) {
  return halfPixels % 2 == 0 ? Pixels(halfPixels / 2) : std::to_string(halfPixels / 2) + ".5px";
}

// The transparent stops around a part kept to its rows take four of a layer's stops.
constexpr std::size_t kMaxStopsPerLayer = kMaxCssGradientStops;
constexpr std::size_t kMaxStopsPerPart = kMaxStopsPerLayer - 4;

// Stops for each run of pixels between two hard edges, chosen within `tolerance`: at pixel
// centres, each run's last colour held to the edge after it and the next run's first taken from
// there, a hard change at whatever size the browser draws the part. A run of one colour is a
// band from edge to edge, its colour on every pixel however a renderer places its samples.
std::vector<TStop> StopsBetweenEdges(const std::vector<TPixel>& colors, int offset,
                                     const std::vector<int>& edges, double tolerance) {
  std::vector<TStop> stops;
  const int length = static_cast<int>(colors.size());
  int first = 0;
  for (std::size_t e = 0; e <= edges.size(); ++e) {
    const int end = e < edges.size() ? edges[e] : length;
    const std::span<const TPixel> run(colors.data() + first, std::size_t(end - first));
    const bool band = std::all_of(run.begin(), run.end(), [&](TPixel p) { return p == run[0]; });
    if (first > 0 || band) stops.push_back({run.front(), 2 * (offset + first)});
    if (!band)
      for (const std::size_t i : ChooseColorStops(run, tolerance))
        stops.push_back({run[i], 2 * (offset + first + static_cast<int>(i)) + 1});
    if (end < length || band) stops.push_back({run.back(), 2 * (offset + end)});
    first = end;
  }
  return stops;
}

// How far two colours lie apart, in levels of the channel that differs most.
int LevelDistance(TPixel a, TPixel b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The edges of a stepped part's bands: runs of one colour two pixels long or more, where the
// colour jumps by more than the level or two that a smooth stretch of the part changes by between
// two runs of one colour; sampled a little off a pixel's centre, a jump would stray further.
std::vector<int> BandEdges(const std::vector<TPixel>& colors) {
  constexpr int kJump = 2;
  std::vector<int> edges;
  const int length = static_cast<int>(colors.size());
  for (int first = 0, end; first < length; first = end) {
    for (end = first + 1; end < length && colors[end] == colors[first];) ++end;
    if (end - first < 2) continue;
    if (first > 0 && (edges.empty() || edges.back() < first) &&
        LevelDistance(colors[first - 1], colors[first]) > kJump)
      edges.push_back(first);
    if (end < length && LevelDistance(colors[end - 1], colors[end]) > kJump) edges.push_back(end);
  }
  return edges;
}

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
  AppendStops(content, ShapedStops(colors, 0, layer.shape), true);
}

// "linear-gradient(to bottom, transparent 190px, #5B5B5B 190px, #5B5B5B 190.5px, ...)": the
// part's stops moved down to its rows, with hard stops to transparent above and below them.
// `colors` run down the part. Bands already reach the part's edges.
void AppendGradientKeptToRows(TCodeContent& content, const TLayer& layer,
                              const std::vector<TPixel>& colors) {
  const int first = layer.part.rect.top - layer.tile.top;
  const int end = layer.part.rect.bottom - layer.tile.top;
  const bool above = first > 0, below = end < layer.tile.Height();
  bool bands = false;
  const std::vector<TStop> stops = ShapedStops(colors, first, layer.shape, &bands);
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
  std::vector<TLayer> layers;
  for (int i = 0; i < 2; ++i)
    if (!parts[i].rect.IsEmpty())
      layers.push_back({parts[i], parts[i].rect, false, PartShape(settings, i, parts[i])});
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

// PartGradient puts a stop at p % of a part of n lines at n * p / 100 + 0.5, and pixel k's
// centre at k + 0.5. Past two stops at one place the later colour holds, from that place on, so
// the first pixel of it is the first k at or past n * p / 100.
TPartShape PartShape(const TBarSettings& settings, int index, const TBarPart& part) {
  const auto stepped = [](const TEasing& easing) { return easing.kind == TEasingKind::steps; };
  TPartShape shape;
  shape.stepped = stepped(PartColors(settings, index).mix.easing);
  const TStopLine line = PartStopLine(settings, index);
  const int length = part.orientation == bdVertical ? part.rect.Width() : part.rect.Height();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const TStopHint& hint = line[i].hintAfter;
    if (hint.kind == THintKind::easing && stepped(hint.easing)) shape.stepped = true;
    if (i == 0 || line[i].position != line[i - 1].position) continue;
    const int edge = static_cast<int>(std::ceil(length * line[i].position / 100));
    if (edge > 0 && edge < length && (shape.hardEdges.empty() || shape.hardEdges.back() < edge))
      shape.hardEdges.push_back(edge);
  }
  return shape;
}

std::vector<TGradientStop> ShapedStops(const std::vector<TPixel>& colors, int offset,
                                       const TPartShape& shape, bool* bands) {
  if (bands) *bands = false;
  if (shape.stepped && colors.size() > 1) {
    std::vector<TStop> stops = BandStops(colors, offset);
    if (stops.size() <= kMaxStopsPerPart) {
      if (bands) *bands = true;
      return stops;
    }
  }
  // Only the edges where the colour changes: a part of one colour, or a part kept to one line.
  std::vector<int> hard;
  for (const int edge : shape.hardEdges)
    if (edge < static_cast<int>(colors.size()) && colors[edge - 1] != colors[edge])
      hard.push_back(edge);
  std::vector<int> all;
  if (shape.stepped) {
    const std::vector<int> bandEdges = BandEdges(colors);
    std::set_union(hard.begin(), hard.end(), bandEdges.begin(), bandEdges.end(),
                   std::back_inserter(all));
  }
  // Bands' edges go first, then the hard stops', when there are too many to keep: each edge
  // takes two stops and each run two at the most once the tolerance has grown.
  for (const std::vector<int>* edges : {&all, &hard}) {
    if (edges->empty() || 4 * edges->size() + 2 > kMaxStopsPerPart) continue;
    for (double tolerance = kColorStopTolerance;; tolerance *= 1.25) {
      std::vector<TStop> stops = StopsBetweenEdges(colors, offset, *edges, tolerance);
      if (stops.size() <= kMaxStopsPerPart) return stops;
    }
  }
  return SmoothStops(colors, offset);
}

std::vector<TPartGradient> PartGradients(const TBarSettings& settings, const TRasterImage& bar,
                                         bool bands) {
  if (bar.Width() != settings.width || bar.Height() != settings.height)
    return PartGradients(settings, RenderBar(settings), bands);
  const std::array<TBarPart, 2> parts = BarParts(settings);
  std::vector<TPartGradient> gradients;
  for (int i = 0; i < 2; ++i) {
    if (parts[i].rect.IsEmpty()) continue;
    TBarPart part = parts[i];
    if (part.orientation != bdVertical) part.orientation = bdHorizontal;
    const std::vector<TPixel> colors = PartColors(bar, part);
    TPartShape shape = PartShape(settings, i, part);
    shape.stepped = shape.stepped && bands;
    gradients.push_back({i, part, static_cast<int>(colors.size()), ShapedStops(colors, 0, shape)});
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
