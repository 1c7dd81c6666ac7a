// A gradient's colour stops turned into places along its line (CSS Images' "color stop fixup"),
// and the lookup of the two stops around any place with the share of each colour there.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "cssgradient/gradientgeometry.h"
#include "cssgradient/gradientmodel.h"

// A stop at its place in the line's own units, and what lies between it and the next stop.
struct TResolvedStop {
  TCssColor color;
  double position = 0;
  // The transition hint before the next stop, held within the two stops; none if none was written.
  std::optional<double> hint;
  // The exponent the hint gives the share of the next stop's colour: log(0.5) / log(H), H the
  // hint's place between the two stops (1 without a hint; 0 at this stop, +infinity at the next).
  double hintExponent = 1;
  // Hueloom's easing before the next stop, in place of a hint: the share of the next colour is
  // EasedShare of the progress. A linear easing is no easing.
  std::optional<TEasing> easing;
};

// The stops in ascending order; a stop with two positions is two stops of one colour.
struct TResolvedStops {
  std::vector<TResolvedStop> stops;
  std::vector<double> positions;  // the stops' places again, side by side for the lookup
};

// A place of a stop or a hint in line units.
double LineUnits(const TLinePosition& position, const TLineMeasure& measure);

// The fix-up, in order: a first stop without a place at 0%, a last one at 100%; a place below
// any written (or just set) place before it raised to the largest of those; each run of stops
// without a place spread evenly between the stops around it.
TResolvedStops ResolveStops(std::span<const TColorStop> stops, const TLineMeasure& measure);

// A repeating gradient's period: its stops repeat every `period` (last place minus first).
// `averageColor` when the period is zero (or not finite): CSS then paints the average colour of
// the stops spread evenly, which the renderer finds.
struct TRepeat {
  double first = 0;
  double period = 0;
  double inversePeriod = 0;
  bool averageColor = false;
};

TRepeat RepeatOf(const TResolvedStops& resolved);
// The place within [first, first + period) that `t` repeats. The last stop's place maps to the
// first's, so at the seam between two periods the next period's first colour shows.
double WrapIntoPeriod(const TRepeat& repeat, double t);

// The colour at a place: `weight` of stop `upper`'s colour and the rest of stop `lower`'s, the
// transition hint applied. Before the first stop the first stop's colour; from the last stop on,
// the last's (of a gradient that does not repeat). Where stops share a place the colour changes
// there, and a pixel at exactly that place takes the last of them (the colour after the change).
struct TStopPlace {
  int lower = 0;
  int upper = 0;
  double weight = 0;
  // The place's distance past stop `lower` and the distance to stop `upper`, when it lies
  // between two stops (both 0 before the first stop and from the last one on).
  double distance = 0;
  double span = 0;
};

TStopPlace LocateOnLine(const TResolvedStops& resolved, double t);
// The same without the weight between two stops (left 0), for a caller that finds it itself.
TStopPlace LocateBetweenStops(const TResolvedStops& resolved, double t);

// The share of stop `stop`'s next colour at `distance` past it, `span` before the next (span >
// 0): its easing's, else its hint's.
double PairWeight(const TResolvedStop& stop, double distance, double span);
// The same at `fraction` (0 to 1) of the way between the two stops.
double PairWeight(const TResolvedStop& stop, double fraction);

// CSS's hint curve: the share C = P^exponent of the next colour at the fraction P between two
// stops, 0 at P = 0 whatever the exponent.
double HintedWeight(double fraction, double exponent);
// The exponent of a hint at the fraction H between its stops: log(0.5) / log(H); 0 for H = 0 (the
// next colour just after the first stop), +infinity for H = 1 (the first colour up to the next).
double HintExponent(double h);
