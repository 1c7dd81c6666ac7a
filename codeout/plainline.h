// The plain form's stops as colours at places along the gradient's line, and the reshaping the
// vector writers need: one period of a repeating line moved to start at 0, a line cut to a range,
// and stops added where two ways of mixing colours with alpha part.
#pragma once

#include <array>
#include <vector>

#include "cssgradient/gradientgeometry.h"
#include "cssgradient/gradientmodel.h"

// A plain colour at a place along the line (in the line's own units): sRGB components and alpha,
// each from 0 to 1, not premultiplied.
struct TPlainLineStop {
  double place = 0;
  std::array<double, 4> rgba{};

  bool operator==(const TPlainLineStop&) const = default;
};

// The stops of a plain form (every stop placed, as PlainGradient places them) at their places.
std::vector<TPlainLineStop> PlainLineColors(const TCssGradient& plain, const TLineMeasure& measure);

// The colour `t` of the way from `a` to `b`, mixed premultiplied as CSS mixes gradient stops.
TPlainLineStop MixPremultiplied(const TPlainLineStop& a, const TPlainLineStop& b, double t);

// One period of a repeating line (its first stop to its last, of length P > 0) as the same
// colours from place 0 to P: the line repeats every P, so a stop at place p is at p mod P, and
// the colour where the period crosses a multiple of P starts and ends the result.
std::vector<TPlainLineStop> PeriodFromZero(const std::vector<TPlainLineStop>& line);

// The line from place `low` to `high` (low < high): the stops between, and the colour at each
// end where the line goes on beyond it (the first or last stop's beyond the stops).
std::vector<TPlainLineStop> CutLine(const std::vector<TPlainLineStop>& line, double low,
                                    double high);

// The line with stops added between two of different alpha until mixing them premultiplied (as
// CSS does) or straight (as SVG renderers do) differs by at most a quarter of a level: the two
// mixes of a pair part by t (1 - t) (a1 - a0) (c0 - c1), at most a quarter of |(a1 - a0) (c0 -
// c1)|. A transparent stop takes its neighbour's colour (two stops, one for each side, where they
// differ), which is the premultiplied mix's colour next to it.
std::vector<TPlainLineStop> MixedAlikeEitherWay(const std::vector<TPlainLineStop>& line);
