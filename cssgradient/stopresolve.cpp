#include "cssgradient/stopresolve.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace {

// A stop or a hint of the list being fixed up, in the order written.
struct TFixupItem {
  bool isHint = false;
  std::optional<double> position;
  TCssColor color;
  std::optional<TEasing> easing;  // a hint that is an easing has no place
};

std::vector<TFixupItem> Flatten(std::span<const TColorStop> stops, const TLineMeasure& measure) {
  std::vector<TFixupItem> items;
  items.reserve(stops.size() * 3);
  const auto at = [&](const std::optional<TLinePosition>& p) -> std::optional<double> {
    if (!p) return std::nullopt;
    return LineUnits(*p, measure);
  };
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const TColorStop& stop = stops[i];
    items.push_back({false, at(stop.position), stop.color, std::nullopt});
    if (stop.position && stop.secondPosition)
      items.push_back({false, at(stop.secondPosition), stop.color, std::nullopt});
    if (!stop.hintAfter || i + 1 == stops.size()) continue;
    if (stop.hintAfter->easing)
      items.push_back({true, std::nullopt, {}, stop.hintAfter->easing});
    else
      items.push_back({true, LineUnits(stop.hintAfter->position, measure), {}, std::nullopt});
  }
  return items;
}

// Step 1: the first and last stops default to 0% and 100% (hints are never first or last).
void PlaceEnds(std::vector<TFixupItem>& items, const TLineMeasure& measure) {
  if (!items.front().position) items.front().position = 0.0;
  if (!items.back().position) items.back().position = measure.hundredPercent;
}

// Step 2: no stop or hint before the largest place given before it.
void RaiseToEarlier(std::vector<TFixupItem>& items) {
  double largest = -std::numeric_limits<double>::infinity();
  for (TFixupItem& item : items) {
    if (!item.position) continue;
    item.position = std::max(*item.position, largest);
    largest = *item.position;
  }
}

// Step 3: each run of stops without a place spread evenly between the stops around it; the
// first and last stops have places by now, so every run has both.
void SpreadRuns(std::vector<TFixupItem>& items) {
  std::size_t before = 0;  // the last stop with a place
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (items[i].isHint || !items[i].position) continue;
    std::vector<std::size_t> run;
    for (std::size_t j = before + 1; j < i; ++j)
      if (!items[j].isHint && !items[j].position) run.push_back(j);
    const double from = *items[before].position, to = *items[i].position;
    for (std::size_t k = 0; k < run.size(); ++k)
      items[run[k]].position = from + (to - from) * double(k + 1) / double(run.size() + 1);
    before = i;
  }
}

// A hint's place as the fraction H between its stops. The fix-up can leave a hint outside them
// (`red 0%, 80%, green, blue 10%` puts green at 40%, before its hint), so it is held within.
void SetHint(TResolvedStop& stop, double next, double hint) {
  const double place = std::clamp(hint, stop.position, next);
  stop.hint = place;
  if (next > stop.position)
    stop.hintExponent = HintExponent((place - stop.position) / (next - stop.position));
}

TResolvedStops Collect(const std::vector<TFixupItem>& items) {
  TResolvedStops resolved;
  std::optional<double> pendingHint;
  std::optional<TEasing> pendingEasing;
  for (const TFixupItem& item : items) {
    if (item.isHint) {
      pendingHint = item.position;
      pendingEasing = item.easing;
      continue;
    }
    if (pendingHint) SetHint(resolved.stops.back(), *item.position, *pendingHint);
    if (pendingEasing && pendingEasing->kind != TEasingKind::linear)
      resolved.stops.back().easing = pendingEasing;
    pendingHint.reset();
    pendingEasing.reset();
    resolved.stops.push_back({item.color, *item.position, std::nullopt, 1, std::nullopt});
    resolved.positions.push_back(*item.position);
  }
  return resolved;
}

}  // namespace

double LineUnits(const TLinePosition& position, const TLineMeasure& measure) {
  return position.amount * measure.perAmount + position.percent / 100 * measure.hundredPercent;
}

TResolvedStops ResolveStops(std::span<const TColorStop> stops, const TLineMeasure& measure) {
  assert(!stops.empty());
  std::vector<TFixupItem> items = Flatten(stops, measure);
  PlaceEnds(items, measure);
  RaiseToEarlier(items);
  SpreadRuns(items);
  return Collect(items);
}

TRepeat RepeatOf(const TResolvedStops& resolved) {
  TRepeat repeat;
  repeat.first = resolved.positions.front();
  repeat.period = resolved.positions.back() - repeat.first;
  repeat.averageColor = !(repeat.period > 0) || !std::isfinite(repeat.period);
  if (!repeat.averageColor) repeat.inversePeriod = 1 / repeat.period;
  return repeat;
}

double WrapIntoPeriod(const TRepeat& repeat, double t) {
  if (repeat.averageColor) return repeat.first;
  const double offset = t - repeat.first;
  double wrapped = offset - repeat.period * std::floor(offset * repeat.inversePeriod);
  // Rounding can leave the offset a hair outside [0, period).
  if (wrapped >= repeat.period) wrapped -= repeat.period;
  if (wrapped < 0) wrapped += repeat.period;
  if (wrapped >= repeat.period) wrapped = 0;
  return repeat.first + wrapped;
}

TStopPlace LocateBetweenStops(const TResolvedStops& resolved, double t) {
  const std::vector<double>& p = resolved.positions;
  const int last = int(p.size()) - 1;
  // The first stop placed after t; stops at exactly t lie before it, so the last of them shows.
  const int upper = int(std::upper_bound(p.begin(), p.end(), t) - p.begin());
  if (upper == 0) return {0, std::min(1, last), 0};
  if (upper > last) return {std::max(last - 1, 0), last, 1};
  const int lower = upper - 1;
  return {lower, upper, 0, t - p[lower], p[upper] - p[lower]};
}

TStopPlace LocateOnLine(const TResolvedStops& resolved, double t) {
  TStopPlace place = LocateBetweenStops(resolved, t);
  if (place.span > 0)
    place.weight = PairWeight(resolved.stops[place.lower], place.distance, place.span);
  return place;
}

double PairWeight(const TResolvedStop& stop, double distance, double span) {
  if (stop.easing) return EasedShare(*stop.easing, distance, span);
  return HintedWeight(distance / span, stop.hintExponent);
}

double PairWeight(const TResolvedStop& stop, double fraction) {
  if (stop.easing) return EasedShare(*stop.easing, fraction);
  return HintedWeight(fraction, stop.hintExponent);
}

double HintedWeight(double fraction, double exponent) {
  if (fraction <= 0) return 0;
  if (exponent == 1) return fraction;
  return std::pow(fraction, exponent);
}

double HintExponent(double h) {
  // CSS: C = P^(log_H 0.5). Its limits at the stops: H -> 0 gives exponent 0 (C = 1 for any
  // P > 0), H -> 1 gives +infinity (C = 0 for any P < 1).
  if (h <= 0) return 0;
  if (h >= 1) return std::numeric_limits<double>::infinity();
  if (h == 0.5) return 1;
  return std::log(0.5) / std::log(h);
}
