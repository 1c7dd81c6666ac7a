#include "codeout/plaingradient.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "codeout/colorstops.h"
#include "cssgradient/colorspaces.h"
#include "cssgradient/gradientgeometry.h"
#include "cssgradient/gradientramp.h"
#include "cssgradient/gradientrender.h"
#include "cssgradient/gradientwriter.h"

namespace {

// How far, in colour levels over black and over white (so over any background: the engines mix
// plain stops premultiplied), the plain stops' straight lines may stray from the exact colour
// between them. Half a level: the stops' own rounding takes as much, and a pixel then
// rounds to one of the two levels around its exact value, as the exact image's pixel does, so the
// two are within one level whichever of the two each renderer's rounding takes.
constexpr double kPlainTolerance = 0.5;
// Neighbouring samples whose colours differ by more than this many levels get one between them.
constexpr double kSampleSpread = 0.25;
// Halving the gap between two samples this many times finds a jump to within a
// hundred-millionth of the gap's first length.
constexpr int kMaxHalvings = 28;
// The samples of one gradient along the whole line, before the halvings.
constexpr double kMaxEvenSamples = 1 << 18;
// Alpha is written with three decimals.
constexpr double kAlphaSteps = 1000;
// sRGB components within this of 0..1 are sRGB's own, not clipped.
constexpr double kGamutSlack = 1e-6;

// One place along the line: the colour there as drawn, and whether clipping made it.
struct TSample {
  TPlacedColor color;
  std::array<int, 3> bytes{};
  double alpha = 1;
  bool clipped = false;
};

// The plain colour a stop holds for the drawn colour: alpha with three decimals, each channel
// the byte whose premultiplied value is nearest the exact premultiplied one.
TSample PlainSample(double place, const TDrawnColor& drawn, bool clipped) {
  TSample s;
  s.color.place = place;
  s.clipped = clipped;
  const double a = drawn.rgba[3];
  s.alpha = std::round(a * kAlphaSteps) / kAlphaSteps;
  for (int k = 0; k < 3; ++k) {
    const double exact = drawn.rgba[k] * 255 * a;
    const double byte = s.alpha > 0 ? std::round(exact / s.alpha) : std::round(drawn.rgba[k] * 255);
    s.bytes[k] = int(std::clamp(byte, 0.0, 255.0));
    s.color.exact[k] = exact;
    s.color.kept[k] = s.bytes[k] * s.alpha;
  }
  s.color.exact[3] = a * 255;
  s.color.kept[3] = s.alpha * 255;
  for (int k = 0; k < 3; ++k) {
    s.color.exact[4 + k] = s.color.exact[k] + 255 - s.color.exact[3];
    s.color.kept[4 + k] = s.color.kept[k] + 255 - s.color.kept[3];
  }
  return s;
}

// Whether the mix at `fraction` of pair `pair` lies outside sRGB, so that drawing it clips it.
bool PairClipped(const TGradientRamp& ramp, int pair, double fraction) {
  const double weight = PairWeight(ramp.stops.stops[pair], fraction);
  const TCssColor srgb = ConvertColor(MixColorPair(ramp.pairs[pair], weight), TColorSpace::srgb);
  return std::any_of(srgb.components.begin(), srgb.components.end(),
                     [](double c) { return c < -kGamutSlack || c > 1 + kGamutSlack; });
}

// The colour of the ramp at `fraction` of pair `pair`, drawn as the engines draw it: clipped to
// sRGB per channel.
TSample PairSample(const TGradientRamp& ramp, int pair, double fraction, double place) {
  const TDrawnColor drawn = PairColorAt(ramp, pair, fraction);
  // Clipping leaves a channel at 0 or 1: a colour with none there was not clipped.
  const bool onEdge = std::any_of(drawn.rgba.begin(), drawn.rgba.begin() + 3,
                                  [](double c) { return c <= 0 || c >= 1; });
  return PlainSample(place, drawn, onEdge && PairClipped(ramp, pair, fraction));
}

double Spread(const TSample& a, const TSample& b) {
  double spread = 0;
  for (int k = 0; k < kPlacedChannels; ++k)
    spread = std::max(spread, std::abs(a.color.exact[k] - b.color.exact[k]));
  return spread;
}

// The places along the line that the box's pixel centres reach.
struct TPlaceRange {
  double low = 0;
  double high = 0;
};

TPlaceRange BoxPlaces(const TGradientGeometry& geometry, int width, int height) {
  if (geometry.kind == TGradientKind::conic) return {0, 1};
  const double left = 0.5, top = 0.5, right = width - 0.5, bottom = height - 0.5;
  TPlaceRange range{std::numeric_limits<double>::infinity(),
                    -std::numeric_limits<double>::infinity()};
  for (const double x : {left, right}) {
    for (const double y : {top, bottom}) {
      const double place = PlaceAt(geometry, x, y);
      range.low = std::min(range.low, place);
      range.high = std::max(range.high, place);
    }
  }
  if (geometry.kind == TGradientKind::radial) {
    // Nearest the centre: the centre itself, or the nearest point of the box of pixel centres.
    const double x = std::clamp(geometry.center.x, left, right);
    const double y = std::clamp(geometry.center.y, top, bottom);
    range.low = PlaceAt(geometry, x, y);
  }
  return range;
}

// The step between even samples: a pixel's length along the line (along the circle through the
// farthest pixel, for a conic gradient).
double PixelStep(const TGradientGeometry& geometry, int width, int height) {
  switch (geometry.kind) {
    case TGradientKind::linear:
      return 1;
    case TGradientKind::radial:
      return std::min(1.0, geometry.verticalScale);
    case TGradientKind::conic: {
      const double dx = std::max(geometry.center.x, width - geometry.center.x);
      const double dy = std::max(geometry.center.y, height - geometry.center.y);
      return 1 / (2 * std::numbers::pi * std::max(1.0, std::hypot(dx, dy)));
    }
  }
  return 1;
}

class TLineSampler {
 public:
  TLineSampler(const TGradientRamp& ramp, double step) : FRamp(ramp), FStep(step) {}

  // Samples of pair `pair` from place `low` to `high`, both within the pair's stops.
  void SamplePair(int pair, double low, double high) {
    const double p0 = FRamp.stops.stops[pair].position;
    const double length = FRamp.stops.stops[pair + 1].position - p0;
    const int count = std::max(1, int(std::ceil((high - low) / FStep)));
    TSample previous = Sample(pair, p0, length, low);
    Add(previous);
    for (int i = 1; i <= count; ++i) {
      const double place = i == count ? high : low + (high - low) * i / count;
      const TSample next = Sample(pair, p0, length, place);
      Refine(pair, p0, length, previous, next, 0);
      Add(next);
      previous = next;
    }
  }

  // One colour from place `low` to `high`: the first stop's before it (`pair` 0, `end` 0), or
  // the last stop's after it (the last pair, `end` 1).
  void SampleFlat(int pair, double end, double low, double high) {
    Add(PairSample(FRamp, pair, end, low));
    Add(PairSample(FRamp, pair, end, high));
  }

  std::vector<TSample>& Samples() { return FSamples; }

 private:
  TSample Sample(int pair, double p0, double length, double place) const {
    const double fraction = length > 0 ? std::clamp((place - p0) / length, 0.0, 1.0) : 1;
    return PairSample(FRamp, pair, fraction, place);
  }

  // Samples between `a` and `b` until neighbours differ by at most kSampleSpread levels, or the
  // gap is so small that the change is a jump.
  void Refine(int pair, double p0, double length, const TSample& a, const TSample& b, int depth) {
    if (depth >= kMaxHalvings || Spread(a, b) <= kSampleSpread) return;
    const double middle = (a.color.place + b.color.place) / 2;
    if (!(middle > a.color.place && middle < b.color.place)) return;
    const TSample m = Sample(pair, p0, length, middle);
    Refine(pair, p0, length, a, m, depth + 1);
    Add(m);
    Refine(pair, p0, length, m, b, depth + 1);
  }

  // A sample at the place of the one before and of the same colour adds nothing; of another
  // colour it is a jump (a hard stop).
  void Add(const TSample& sample) {
    if (!FSamples.empty()) {
      const TSample& last = FSamples.back();
      if (last.color.place == sample.color.place && last.bytes == sample.bytes &&
          last.alpha == sample.alpha)
        return;
    }
    FSamples.push_back(sample);
  }

  const TGradientRamp& FRamp;
  double FStep;
  std::vector<TSample> FSamples;
};

bool IsClipped(const TCssColor& color) {
  const TCssColor srgb = ConvertColor(color, TColorSpace::srgb);
  return std::any_of(srgb.components.begin(), srgb.components.end(),
                     [](double c) { return c < -kGamutSlack || c > 1 + kGamutSlack; });
}

// The samples over the places `range` of a ramp that is not one colour: one colour before the
// first stop and after the last, each pair of stops between.
std::vector<TSample> SampleRamp(const TGradientRamp& ramp, TPlaceRange range, double step) {
  const auto& stops = ramp.stops.stops;
  TLineSampler sampler(ramp, step);
  const double first = stops.front().position, last = stops.back().position;
  const int lastPair = int(stops.size()) - 2;
  if (range.low < first) sampler.SampleFlat(0, 0, range.low, std::min(range.high, first));
  for (int pair = 0; pair + 1 < int(stops.size()); ++pair) {
    const double low = std::max(range.low, stops[pair].position);
    const double high = std::min(range.high, stops[pair + 1].position);
    if (stops[pair + 1].position > stops[pair].position && low <= high)
      sampler.SamplePair(pair, low, high);
  }
  if (range.high > last) sampler.SampleFlat(lastPair, 1, std::max(range.low, last), range.high);
  return std::move(sampler.Samples());
}

TCssColor PlainColor(const std::array<int, 3>& bytes, double alpha) {
  return {TColorSpace::srgb, {bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0}, alpha, 0};
}

// A place in the gradient's own units: a percentage of the line, or px (degrees) where 100% of
// the line is nothing (a degenerate radial gradient's percentages all resolve to 0).
// Rounded to a billionth of its unit: far below what an engine's float places tell apart, and
// the rounding errors of the geometry (0.09999999999999995%) stay out of the text.
TLinePosition PlainPosition(double place, const TLineMeasure& measure) {
  const auto rounded = [](double value) { return std::round(value * 1e9) / 1e9; };
  if (measure.hundredPercent > 0 && std::isfinite(measure.hundredPercent))
    return TLinePosition::Percent(rounded(place * 100 / measure.hundredPercent));
  return {rounded(place / measure.perAmount), 0};
}

// The gradient with no stops and no interpolation method: its geometry alone, whatever it holds.
TCssGradient WithGeometryOf(TCssGradient gradient) {
  gradient.interpolation = {};
  gradient.stops.clear();
  return gradient;
}

// One colour over the whole box: two stops of it.
TPlainGradient OneColor(TCssGradient plain, const TDrawnColor& drawn, bool clipped) {
  const TSample s = PlainSample(0, drawn, clipped);
  plain.stops.assign(2, TColorStop{PlainColor(s.bytes, s.alpha), {}, {}, {}});
  return {plain, clipped};
}

// "#1E3C72", or "rgb(30 60 114 / 0.5)" with alpha.
std::string PlainColorText(const TCssColor& color) {
  int bytes[3];
  for (int k = 0; k < 3; ++k) bytes[k] = int(std::lround(color.components[k] * 255));
  char text[64];
  if (color.alpha == 1) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
  } else {
    char alpha[32];
    const auto end = std::to_chars(alpha, alpha + sizeof alpha - 1, color.alpha);
    *end.ptr = 0;
    std::snprintf(text, sizeof text, "rgb(%d %d %d / %s)", bytes[0], bytes[1], bytes[2], alpha);
  }
  return text;
}

}  // namespace

namespace {

// One colour everywhere: a single stop, a repeating gradient of no period, a radial gradient of
// no height.
bool IsOneColor(const TGradientRamp& ramp, TPlaceRange box) {
  return ramp.stops.stops.size() == 1 || !std::isfinite(box.low) || !std::isfinite(box.high) ||
         (ramp.repeating && ramp.repeat.averageColor);
}

// The fewest samples that keep the plain form within its tolerance, as stops of `plain`.
void AppendPlainStops(const std::vector<TSample>& samples, const TLineMeasure& measure,
                      TCssGradient& plain) {
  std::vector<TPlacedColor> placed;
  placed.reserve(samples.size());
  for (const TSample& s : samples) placed.push_back(s.color);
  for (const std::size_t i :
       ChooseAtMostPlacedStops(placed, kPlainTolerance, kMaxCssGradientStops)) {
    const TSample& s = samples[i];
    plain.stops.push_back(
        TColorStop{PlainColor(s.bytes, s.alpha), PlainPosition(s.color.place, measure), {}, {}});
  }
  if (plain.stops.size() == 1) plain.stops.push_back(plain.stops.front());
}

}  // namespace

TPlainGradient PlainGradient(const TCssGradient& gradient, int width, int height) {
  if (width < 1 || height < 1 || width > kRenderSizeMax || height > kRenderSizeMax)
    throw std::invalid_argument("a gradient is drawn from 1 x 1 to 5000 x 5000 pixels");
  const TGradientGeometry geometry = GradientGeometry(gradient, width, height);
  const TGradientRamp ramp = MakeGradientRamp(gradient, geometry.measure);
  TCssGradient plain = WithGeometryOf(gradient);
  const TPlaceRange box = BoxPlaces(geometry, width, height);
  const auto& stops = ramp.stops.stops;
  if (IsOneColor(ramp, box)) {
    bool clipped = false;
    for (const TResolvedStop& stop : stops) clipped = clipped || IsClipped(stop.color);
    return OneColor(plain, RampColorAt(ramp, box.high), clipped);
  }
  // A repeating gradient's plain form repeats one period of it, stop for stop.
  const TPlaceRange range =
      ramp.repeating ? TPlaceRange{stops.front().position, stops.back().position} : box;
  const double step =
      std::max(PixelStep(geometry, width, height), (range.high - range.low) / kMaxEvenSamples);
  const std::vector<TSample> samples = SampleRamp(ramp, range, step);
  AppendPlainStops(samples, geometry.measure, plain);
  const bool clipped =
      std::any_of(samples.begin(), samples.end(), [](const TSample& s) { return s.clipped; });
  return {plain, clipped};
}

// The writer writes every stop's colour once, in order, as WriteCssColor does,
// so each is found after the one before.
std::string PlainGradientText(const TCssGradient& plain) {
  TCssGradient marked = plain;
  // A colour no plain stop holds marks each stop's place in the text.
  for (TColorStop& stop : marked.stops)
    stop.color = {TColorSpace::xyzD65, {0.125, 0.25, 0.5}, 1, 0};
  const std::string written = WriteCssGradient(marked);
  const std::string marker = "color(xyz-d65 0.125 0.25 0.5)";
  std::string text;
  std::size_t from = 0;
  for (const TColorStop& stop : plain.stops) {
    const std::size_t at = written.find(marker, from);
    text += written.substr(from, at - from) + PlainColorText(stop.color);
    from = at + marker.size();
  }
  return text + written.substr(from);
}

std::string PlainGradientCss(const TCssGradient& gradient, int width, int height) {
  const TPlainGradient plain = PlainGradient(gradient, width, height);
  std::string css = "/* The plain form of the gradient for a " + std::to_string(width) + " x " +
                    std::to_string(height) +
                    " box: " + std::to_string(plain.gradient.stops.size()) +
                    " stops of sRGB colours, drawn alike by Chromium, Firefox and WebKit */\r\n";
  if (plain.clippedToSrgb)
    css +=
        "/* A colour outside sRGB was clipped into it, each channel, as the engines clip it */\r\n";
  return css + "\r\nbackground-image: " + PlainGradientText(plain.gradient) + ";";
}
