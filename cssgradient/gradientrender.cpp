#include "cssgradient/gradientrender.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "cssgradient/colorlookup.h"
#include "cssgradient/renderbands.h"

namespace {

// A straight line between two samples of the exact colour stays within this share of an 8-bit
// level of it (a half of a 16-bit level).
constexpr double kSampleTolerance = 0.002;
// The table's step: the colour moves at most this share of an 8-bit level across a cell.
constexpr double kCellChange = 0.01;
// A cell whose colour moves more than this about its entry is drawn exactly (8-bit levels; 16-bit
// levels for the 16-bit table).
constexpr double kMarkChange8 = 0.3;
constexpr double kMarkChange16 = 4;
constexpr int kMinimumDepth = 4;
constexpr int kMaximumDepth = 40;
constexpr int kChunk = 512;
// A conic gradient's places wrap from a whole turn to 0 at its starting angle, where its colour
// jumps from the last stop's to the first's: pixels this near (in turns) are drawn exactly.
constexpr double kConicSeam = 1e-6;
constexpr int kBandRows = 8;
constexpr int kTableBlock = 4096;

using TRgba = std::array<double, 4>;

double LargestChange(const TRgba& a, const TRgba& b) {
  double largest = 0;
  for (int k = 0; k < 4; ++k) largest = std::max(largest, std::abs(a[k] - b[k]));
  return largest;
}

TRgba Lerp(const TRgba& a, const TRgba& b, double s) {
  TRgba c;
  for (int k = 0; k < 4; ++k) c[k] = a[k] + (b[k] - a[k]) * s;
  return c;
}

std::array<std::uint8_t, 4> Bytes8(const TRgba& c) {
  std::array<std::uint8_t, 4> bytes;
  for (int k = 0; k < 4; ++k) bytes[k] = std::uint8_t(std::lrint(c[k] * 255));
  return bytes;
}

std::array<std::uint16_t, 4> Channels16(const TRgba& c) {
  std::array<std::uint16_t, 4> channels;
  for (int k = 0; k < 4; ++k) channels[k] = std::uint16_t(std::lrint(c[k] * 65535));
  return channels;
}

std::uint32_t Pack(const std::array<std::uint8_t, 4>& b, bool bgra) {
  const std::uint8_t first = bgra ? b[2] : b[0], third = bgra ? b[0] : b[2];
  return std::uint32_t(first) | std::uint32_t(b[1]) << 8 | std::uint32_t(third) << 16 |
         std::uint32_t(b[3]) << 24;
}

std::uint32_t SwapFirstThird(std::uint32_t c) {
  return (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
}

// The runs of marked cells, in order.
std::vector<std::pair<int, int>> MarkedRuns(const std::vector<std::uint8_t>& marks, int cells) {
  std::vector<std::pair<int, int>> runs;
  for (int i = 0; i < cells; ++i) {
    if (marks[i >> 3] == 0 && (i & 7) == 0) {
      i += 7;
      continue;
    }
    if (!((marks[i >> 3] >> (i & 7)) & 1)) continue;
    if (!runs.empty() && runs.back().second == i - 1)
      runs.back().second = i;
    else
      runs.push_back({i, i});
  }
  return runs;
}

bool AnyRunMeets(const std::vector<std::pair<int, int>>& runs, int first, int last) {
  // The first run that ends at or after `first`.
  const auto run =
      std::lower_bound(runs.begin(), runs.end(), first,
                       [](const std::pair<int, int>& r, int c) { return r.second < c; });
  return run != runs.end() && run->first <= last;
}

int ThreadCount(const TRenderControl& control) {
  const int available = int(std::max(1u, std::thread::hardware_concurrency()));
  const int asked = control.threads > 0 ? control.threads : available;
  return std::clamp(asked, 1, kRenderThreadsMax);
}

}  // namespace

// A sample of the exact colour: its place and its drawn colour. Where the colour jumps (at a
// stop), two samples share the place: the colour before and the colour after.
struct TGradientRenderer::TNode {
  double place;
  TRgba color;
  bool bent;  // the line to the next sample misses the colour by more than the tolerance
};

TGradientRenderer::TGradientRenderer(const TCssGradient& gradient, int width, int height,
                                     TGamutMapping gamut)
    : FWidth(width), FHeight(height) {
  if (width < 1 || height < 1 || width > kRenderSizeMax || height > kRenderSizeMax)
    throw std::invalid_argument("a gradient is drawn from 1 x 1 to 5000 x 5000 pixels");
  FGeometry = GradientGeometry(gradient, width, height);
  FRamp = MakeGradientRamp(gradient, FGeometry.measure, gamut);
  const bool infinitelyFar = gradient.kind == TGradientKind::radial &&
                             FGeometry.shape.degenerate == TRadialDegenerate::zeroHeight;
  if (FRamp.pairs.empty() || (FRamp.repeating && FRamp.repeat.averageColor) || infinitelyFar) {
    FUniform = true;
    FUniformColor = RampColorAt(FRamp, std::numeric_limits<double>::infinity());
    return;
  }
  FindRange(gradient);
  FillTables(SampleColors());
  MarkJumps();
  FRuns8 = MarkedRuns(FMarks8, FCells);
  FRuns16 = MarkedRuns(FMarks16, FCells);
}

// The places the image's pixels take, cut to the stops (the colour is constant beyond them), or
// one period of a repeating gradient.
void TGradientRenderer::FindRange(const TCssGradient& gradient) {
  const std::vector<double>& stops = FRamp.stops.positions;
  double low = 0, high = 1;
  if (FRamp.repeating) {
    low = FRamp.repeat.first;
    high = low + FRamp.repeat.period;
  } else {
    const double corners[4][2] = {
        {0.5, 0.5}, {FWidth - 0.5, 0.5}, {0.5, FHeight - 0.5}, {FWidth - 0.5, FHeight - 0.5}};
    double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
    for (const auto& corner : corners) {
      const double t = PlaceAt(FGeometry, corner[0], corner[1]);
      lowest = std::min(lowest, t);
      highest = std::max(highest, t);
    }
    if (gradient.kind == TGradientKind::radial) lowest = 0;  // the centre may lie inside
    if (gradient.kind == TGradientKind::conic) lowest = 0, highest = 1;
    low = std::max(lowest, stops.front());
    high = std::min(highest, stops.back());
    if (high < low) high = low;
    // A range too narrow to hold a cell (every stop at one place, a 1 x 1 box) is widened:
    // beyond the stops the colour stays what it is there.
    const double narrowest = 1e-3 * std::max(1.0, std::abs(low));
    if (high - low < narrowest) high = low + narrowest;
    FBeyondBefore = lowest < low;
    FBeyondAfter = highest > high;
  }
  FOrigin = low;
  FScale = 1 / (high - low);  // one cell for now; FillTables refines it
}

std::vector<TGradientRenderer::TNode> TGradientRenderer::SampleColors() const {
  const double low = FOrigin, high = FOrigin + 1 / FScale;
  const std::vector<double>& stops = FRamp.stops.positions;
  std::vector<double> breaks{low};
  for (double p : stops)
    if (p > low && p < high) breaks.push_back(p);
  breaks.push_back(high);
  std::vector<TNode> nodes;
  const double narrowest = (high - low) * 1e-9;
  for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
    const double a = breaks[k], b = breaks[k + 1];
    if (!(b > a)) continue;
    // The colour of this piece: one pair of stops (or a constant beyond them) throughout.
    const TStopPlace around = LocateOnLine(FRamp.stops, (a + b) / 2);
    const double pa = stops[around.lower], pb = stops[around.upper];
    const bool constant =
        around.lower == around.upper || !(pb > pa) || (a + b) / 2 >= pb || (a + b) / 2 < pa;
    const TRgba fixed = RampColorAt(FRamp, (a + b) / 2).rgba;
    const auto color = [&](double t) {
      if (constant) return fixed;
      return PairColorAt(FRamp, around.lower, std::clamp((t - pa) / (pb - pa), 0.0, 1.0)).rgba;
    };
    const auto subdivide = [&](auto& self, double u, const TRgba& cu, double v, const TRgba& cv,
                               int depth) -> void {
      const double m = (u + v) / 2;
      const TRgba cm = color(m);
      const bool close = LargestChange(Lerp(cu, cv, 0.5), cm) * 255 <= kSampleTolerance;
      if ((close && depth >= kMinimumDepth) || constant) {
        nodes.push_back({u, cu, false});
        return;
      }
      if (depth >= kMaximumDepth || v - u <= narrowest) {
        nodes.push_back({u, cu, true});
        return;
      }
      self(self, u, cu, m, cm, depth + 1);
      self(self, m, cm, v, cv, depth + 1);
    };
    const TRgba ca = color(a), cb = color(b);
    subdivide(subdivide, a, ca, b, cb, 0);
    nodes.push_back({b, cb, false});
  }
  return nodes;
}

void TGradientRenderer::FillTables(const std::vector<TNode>& nodes) {
  const double span = 1 / FScale;
  double steepest = 0;  // 8-bit levels per line unit, between samples that follow the colour
  for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
    const double dt = nodes[k + 1].place - nodes[k].place;
    if (dt > 0 && !nodes[k].bent)
      steepest = std::max(steepest, LargestChange(nodes[k].color, nodes[k + 1].color) * 255 / dt);
  }
  const double wanted = std::ceil(span * steepest / kCellChange);
  const double allowed = std::max(65536.0, double(FWidth) * FHeight / 64);
  const int inside = int(std::clamp(wanted, 16.0, allowed));
  const double cell = span / inside, low = FOrigin, high = FOrigin + span;
  // Where the image reaches beyond the stops, two cells of the colour there on that side: the
  // outer takes every pixel beyond, the inner lies between it and a jump at the end stop.
  const int before = FBeyondBefore ? 2 : 0, after = FBeyondAfter ? 2 : 0;
  const TRgba beforeColor = RampColorAt(FRamp, low - cell).rgba;
  const TRgba afterColor = RampColorAt(FRamp, high + cell).rgba;
  FCells = inside + before + after;
  FOrigin = low - before * cell;
  FScale = 1 / cell;
  FColors8.assign(FCells, 0);
  FColors16.assign(FCells, {});
  FMarks8.assign((FCells + 7) / 8, 0);
  FMarks16.assign((FCells + 7) / 8, 0);
  // Blocks of cells filled side by side on a few threads; a block is a whole number of bytes of
  // the marks, so no two threads write one byte.
  DrawInBands(FCells, kTableBlock, ThreadCount({}), {}, [&](int first, int end) {
    FillCells(nodes, first, end, {before, after, low, high, beforeColor, afterColor});
  });
}

// Each cell's colour is the line through the samples at its centre; a cell where that line
// moves too far from the centre's colour, or runs where the samples could not follow the colour,
// is marked.
void TGradientRenderer::FillCells(const std::vector<TNode>& nodes, int first, int end,
                                  const TTableEnds& ends) {
  // The last sample at or before a place: at a place two samples share, the later one (the
  // colour after). Places only grow from here on, so the walk goes forward.
  std::size_t k = std::upper_bound(nodes.begin(), nodes.end(), FOrigin + first / FScale,
                                   [](double t, const TNode& n) { return t < n.place; }) -
                  nodes.begin();
  k = k > 0 ? k - 1 : 0;
  const auto at = [&](double t, bool& bent) {
    bent = false;
    if (ends.before && t < ends.low) return ends.beforeColor;
    if (ends.after && t >= ends.high) return ends.afterColor;
    while (k + 1 < nodes.size() && nodes[k + 1].place <= t) ++k;
    if (k + 1 >= nodes.size() || !(nodes[k + 1].place > nodes[k].place)) return nodes[k].color;
    bent = nodes[k].bent;
    const double s = (t - nodes[k].place) / (nodes[k + 1].place - nodes[k].place);
    return Lerp(nodes[k].color, nodes[k + 1].color, std::clamp(s, 0.0, 1.0));
  };
  bool bentLeft = false, bentCenter = false, bentRight = false;
  TRgba left = at(FOrigin + first / FScale, bentLeft);
  for (int i = first; i < end; ++i) {
    const TRgba center = at(FOrigin + (i + 0.5) / FScale, bentCenter);
    const TRgba right = at(FOrigin + (i + 1) / FScale, bentRight);
    const double change = std::max(LargestChange(center, left), LargestChange(center, right));
    FColors8[i] = Pack(Bytes8(center), false);
    FColors16[i] = Channels16(center);
    const bool bent = bentLeft || bentCenter || bentRight;
    if (bent || change * 255 > kMarkChange8) MarkCell(FMarks8, i);
    if (bent || change * 65535 > kMarkChange16) MarkCell(FMarks16, i);
    left = right;
    bentLeft = bentRight;
  }
}

// Where the colour jumps (a hard stop, a hint on a stop, the seam of a repeating gradient's
// periods), the cells beside it are drawn exactly too, whatever rounding does to a place.
void TGradientRenderer::MarkJumps() {
  const auto& stops = FRamp.stops.stops;
  std::vector<double> jumps;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    if (stops[i + 1].position == stops[i].position) jumps.push_back(stops[i].position);
    if (stops[i].hintExponent == 0) jumps.push_back(stops[i].position);
    if (std::isinf(stops[i].hintExponent)) jumps.push_back(stops[i + 1].position);
  }
  if (FRamp.repeating) jumps.push_back(FOrigin);
  for (double place : jumps) {
    const int cell = CellOf(place);
    for (int c : {cell - 1, cell, cell + 1}) {
      // The seam's cell before is the period's last.
      const int wrapped = FRamp.repeating ? (c + FCells) % FCells : std::clamp(c, 0, FCells - 1);
      // The outer cells beyond the stops hold every pixel beyond them, none near a stop.
      if ((FBeyondBefore && wrapped == 0) || (FBeyondAfter && wrapped == FCells - 1)) continue;
      MarkCell(FMarks8, wrapped);
      MarkCell(FMarks16, wrapped);
    }
  }
}

void TGradientRenderer::MarkCell(std::vector<std::uint8_t>& marks, int cell) {
  marks[cell >> 3] |= std::uint8_t(1 << (cell & 7));
}

bool TGradientRenderer::IsMarked(const std::vector<std::uint8_t>& marks, int cell) const {
  return (marks[cell >> 3] >> (cell & 7)) & 1;
}

int TGradientRenderer::CellOf(double place) const {
  const double f = (place - FOrigin) * FScale;
  if (!(f > 0)) return 0;
  return f >= FCells - 1 ? FCells - 1 : int(f);
}

bool TGradientRenderer::NearSeam(double place) const {
  return FGeometry.kind == TGradientKind::conic && (place < kConicSeam || place > 1 - kConicSeam);
}

// The run of pixels from (x0, y) as PlaceRow places them in float.
TRunPlaces TGradientRenderer::RunOf(int y, int x0) const {
  const TGradientGeometry& g = FGeometry;
  switch (g.kind) {
    case TGradientKind::linear: {
      const double base = (x0 + 0.5 - g.line.start.x) * g.line.direction.x +
                          (y + 0.5 - g.line.start.y) * g.line.direction.y;
      return {TPlaceKind::linear, float(base), float(g.line.direction.x), 0, 0};
    }
    case TGradientKind::radial:
      return {TPlaceKind::radial, float(x0 + 0.5 - g.center.x), 0,
              float((y + 0.5 - g.center.y) * g.verticalScale), 0};
    case TGradientKind::conic:
      return {TPlaceKind::conic, float(x0 + 0.5 - g.center.x), 0, float(y + 0.5 - g.center.y),
              float(g.startAngle / 360 - std::floor(g.startAngle / 360))};
  }
  return {};
}

std::size_t TGradientRenderer::TableBytes() const {
  return FColors8.size() * sizeof(FColors8[0]) + FColors16.size() * sizeof(FColors16[0]) +
         FMarks8.size() + FMarks16.size() +
         (FRuns8.size() + FRuns16.size()) * sizeof(std::pair<int, int>);
}

TDrawnColor TGradientRenderer::ExactColor(int x, int y) const {
  if (FUniform) return FUniformColor;
  return RampColorAt(FRamp, PlaceAt(FGeometry, x + 0.5, y + 0.5));
}

void TGradientRenderer::DrawRows8(int y0, int y1, std::uint8_t* pixels, std::ptrdiff_t stride,
                                  bool bgra) const {
  float places[kChunk];
  double exact[kChunk];
  const TColorTable table{FColors8.data(), float(FOrigin), float(FScale), FCells - 1, bgra};
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
    for (int x0 = 0; x0 < FWidth; x0 += kChunk) {
      const int count = std::min(kChunk, FWidth - x0);
      std::uint32_t* out = row + x0;
      if (FRamp.repeating) {
        // Wrapped in double: a float place far along the line would blur a short period.
        PlaceRow(FGeometry, y, x0, count, exact);
        for (int i = 0; i < count; ++i) {
          const int cell = CellOf(WrapIntoPeriod(FRamp.repeat, exact[i]));
          out[i] = IsMarked(FMarks8, cell) || NearSeam(exact[i])
                       ? Pack(Bytes8(ExactColor(x0 + i, y).rgba), bgra)
                   : bgra ? SwapFirstThird(FColors8[cell])
                          : FColors8[cell];
        }
        continue;
      }
      float low = 0, high = 0;
      PlaceAndLookUp(RunOf(y, x0), count, table, places, out, &low, &high);
      const bool seam = NearSeam(low) || NearSeam(high);
      if (!seam &&
          (FRuns8.empty() || !AnyRunMeets(FRuns8, LookupCell(low, table), LookupCell(high, table))))
        continue;
      for (int i = 0; i < count; ++i)
        if (IsMarked(FMarks8, LookupCell(places[i], table)) || NearSeam(places[i]))
          out[i] = Pack(Bytes8(ExactColor(x0 + i, y).rgba), bgra);
    }
  }
}

void TGradientRenderer::DrawRows16(int y0, int y1, std::uint16_t* pixels, std::ptrdiff_t stride,
                                   bool bgra) const {
  double places[kChunk];
  for (int y = y0; y < y1; ++y) {
    std::uint16_t* row = pixels + y * stride;
    for (int x0 = 0; x0 < FWidth; x0 += kChunk) {
      const int count = std::min(kChunk, FWidth - x0);
      PlaceRow(FGeometry, y, x0, count, places);
      for (int i = 0; i < count; ++i) {
        const double t = FRamp.repeating ? WrapIntoPeriod(FRamp.repeat, places[i]) : places[i];
        const int cell = CellOf(t);
        std::array<std::uint16_t, 4> c = IsMarked(FMarks16, cell) || NearSeam(places[i])
                                             ? Channels16(ExactColor(x0 + i, y).rgba)
                                             : FColors16[cell];
        if (bgra) std::swap(c[0], c[2]);
        std::copy(c.begin(), c.end(), row + 4 * (x0 + i));
      }
    }
  }
}

bool TGradientRenderer::RenderRgba8(std::uint8_t* pixels, std::ptrdiff_t stride,
                                    TChannelOrder order, const TRenderControl& control) const {
  const bool bgra = order == TChannelOrder::bgra;
  if (FUniform) {
    const std::uint32_t c = Pack(Bytes8(FUniformColor.rgba), bgra);
    return DrawInBands(FHeight, kBandRows, ThreadCount(control), control.cancelled,
                       [&](int y0, int y1) {
                         for (int y = y0; y < y1; ++y) {
                           auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
                           std::fill(row, row + FWidth, c);
                         }
                       });
  }
  return DrawInBands(FHeight, kBandRows, ThreadCount(control), control.cancelled,
                     [&](int y0, int y1) { DrawRows8(y0, y1, pixels, stride, bgra); });
}

bool TGradientRenderer::RenderRgba16(std::uint16_t* pixels, std::ptrdiff_t stride,
                                     TChannelOrder order, const TRenderControl& control) const {
  const bool bgra = order == TChannelOrder::bgra;
  if (FUniform) {
    std::array<std::uint16_t, 4> c = Channels16(FUniformColor.rgba);
    if (bgra) std::swap(c[0], c[2]);
    return DrawInBands(FHeight, kBandRows, ThreadCount(control), control.cancelled,
                       [&](int y0, int y1) {
                         for (int y = y0; y < y1; ++y)
                           for (int x = 0; x < FWidth; ++x)
                             std::copy(c.begin(), c.end(), pixels + y * stride + 4 * x);
                       });
  }
  return DrawInBands(FHeight, kBandRows, ThreadCount(control), control.cancelled,
                     [&](int y0, int y1) { DrawRows16(y0, y1, pixels, stride, bgra); });
}
