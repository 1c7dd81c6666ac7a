#include "codeout/plainline.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// The two mixes may part by this many levels.
constexpr double kMixSlack = 0.25;
// Halving a pair this many times makes its parts 1/256 of it: (1/256)^2 of its parting.
constexpr int kMaxHalvings = 8;

// The largest parting of the two mixes between neighbours, in levels.
double MixParting(const TPlainLineStop& a, const TPlainLineStop& b) {
  double worst = 0;
  for (int k = 0; k < 3; ++k)
    worst = std::max(worst, std::abs((b.rgba[3] - a.rgba[3]) * (a.rgba[k] - b.rgba[k])));
  return worst * 255 / 4;
}

void AppendMixedAlike(const TPlainLineStop& a, const TPlainLineStop& b, int depth,
                      std::vector<TPlainLineStop>& out) {
  if (depth < kMaxHalvings && MixParting(a, b) > kMixSlack) {
    const TPlainLineStop middle = MixPremultiplied(a, b, 0.5);
    AppendMixedAlike(a, middle, depth + 1, out);
    AppendMixedAlike(middle, b, depth + 1, out);
    return;
  }
  out.push_back(b);
}

TPlainLineStop WithColorOf(TPlainLineStop stop, const TPlainLineStop& other) {
  for (int k = 0; k < 3; ++k) stop.rgba[k] = other.rgba[k];
  return stop;
}

// The colour of the line at `place`, within the line's stops or beyond them.
TPlainLineStop ColorAt(const std::vector<TPlainLineStop>& line, double place) {
  if (place <= line.front().place) return {place, line.front().rgba};
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i].place < place) continue;
    const double length = line[i].place - line[i - 1].place;
    TPlainLineStop mixed = MixPremultiplied(line[i - 1], line[i],
                                            length > 0 ? (place - line[i - 1].place) / length : 1);
    mixed.place = place;
    return mixed;
  }
  return {place, line.back().rgba};
}

}  // namespace

std::vector<TPlainLineStop> PlainLineColors(const TCssGradient& plain,
                                            const TLineMeasure& measure) {
  std::vector<TPlainLineStop> line;
  for (const TColorStop& stop : plain.stops) {
    assert(stop.position && "every stop of a plain form is placed");
    const TCssColor& c = stop.color;
    line.push_back({stop.position->percent / 100 * measure.hundredPercent +
                        stop.position->amount * measure.perAmount,
                    {c.components[0], c.components[1], c.components[2], c.alpha}});
  }
  return line;
}

TPlainLineStop MixPremultiplied(const TPlainLineStop& a, const TPlainLineStop& b, double t) {
  TPlainLineStop mixed;
  mixed.place = a.place + (b.place - a.place) * t;
  const double alpha = a.rgba[3] + (b.rgba[3] - a.rgba[3]) * t;
  mixed.rgba[3] = alpha;
  for (int k = 0; k < 3; ++k) {
    const double premultiplied =
        a.rgba[k] * a.rgba[3] + (b.rgba[k] * b.rgba[3] - a.rgba[k] * a.rgba[3]) * t;
    // Where both are transparent the mix has no colour of its own: the plain one between.
    mixed.rgba[k] = alpha > 0 ? std::clamp(premultiplied / alpha, 0.0, 1.0)
                              : a.rgba[k] + (b.rgba[k] - a.rgba[k]) * t;
  }
  return mixed;
}

std::vector<TPlainLineStop> PeriodFromZero(const std::vector<TPlainLineStop>& line) {
  const double first = line.front().place, period = line.back().place - first;
  assert(period > 0);
  // The period's stops moved by whole periods so that the first lies in [0, P): the line then
  // crosses P once, where it wraps around to 0.
  const double shift = std::floor(first / period) * period;
  std::vector<TPlainLineStop> moved = line;
  for (TPlainLineStop& stop : moved) stop.place -= shift;
  if (moved.front().place == 0) return moved;
  // P lies strictly inside the moved period: the colour arriving there ends the result, the one
  // leaving it (the last of a hard stop there) starts it.
  const TPlainLineStop arriving = ColorAt(moved, period);
  TPlainLineStop leaving = arriving;
  for (const TPlainLineStop& stop : moved)
    if (stop.place == period) leaving = stop;
  std::vector<TPlainLineStop> result{{0, leaving.rgba}};
  for (const TPlainLineStop& stop : moved)
    if (stop.place > period) result.push_back({stop.place - period, stop.rgba});
  for (const TPlainLineStop& stop : moved)
    if (stop.place < period) result.push_back(stop);
  result.push_back({period, arriving.rgba});
  return result;
}

std::vector<TPlainLineStop> CutLine(const std::vector<TPlainLineStop>& line, double low,
                                    double high) {
  std::vector<TPlainLineStop> cut;
  for (const TPlainLineStop& stop : line)
    if (stop.place >= low && stop.place <= high) cut.push_back(stop);
  // A line wholly beyond one end is that end's colour.
  if (cut.empty()) return {ColorAt(line, low), ColorAt(line, high)};
  // An end that holds no stop of its own has one colour there, the line's mix.
  if (cut.front().place > low && line.front().place < low)
    cut.insert(cut.begin(), ColorAt(line, low));
  if (cut.back().place < high && line.back().place > high) cut.push_back(ColorAt(line, high));
  if (cut.size() == 1) cut.push_back(cut.front());
  return cut;
}

std::vector<TPlainLineStop> MixedAlikeEitherWay(const std::vector<TPlainLineStop>& line) {
  std::vector<TPlainLineStop> clear;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i].rgba[3] > 0) {
      clear.push_back(line[i]);
      continue;
    }
    const TPlainLineStop before = i > 0 ? WithColorOf(line[i], line[i - 1]) : line[i];
    const TPlainLineStop after = i + 1 < line.size() ? WithColorOf(line[i], line[i + 1]) : before;
    clear.push_back(i > 0 ? before : after);
    if (i > 0 && i + 1 < line.size() && before.rgba != after.rgba) clear.push_back(after);
  }
  std::vector<TPlainLineStop> out{clear.front()};
  for (std::size_t i = 1; i < clear.size(); ++i) AppendMixedAlike(clear[i - 1], clear[i], 0, out);
  return out;
}
