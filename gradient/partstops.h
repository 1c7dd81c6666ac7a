// A part of the bar as a line of colour stops: its Start and End colours are the first and last
// stops, and between them up to 62 more, each at its place along the part, with what shapes the
// colours from one stop to the next: nothing (the part's own easing), a midpoint as CSS has it,
// or an easing of its own.
#pragma once

#include <optional>
#include <vector>

#include "cssgradient/csscolor.h"
#include "cssgradient/easing.h"
#include "gradient/types.h"

constexpr int kLineStopsMin = 2;
constexpr int kLineStopsMax = 64;

// What lies between a stop and the next one.
enum class THintKind { none, midpoint, easing };

struct TStopHint {
  THintKind kind = THintKind::none;
  double midpoint = 0;  // midpoint only: the place of the halfway colour, % along the part
  TEasing easing;       // easing only; a linear one overrides the part's easing with none

  bool operator==(const TStopHint&) const = default;
  static TStopHint Midpoint(double percent) { return {THintKind::midpoint, percent, {}}; }
  static TStopHint Eased(const TEasing& easing) { return {THintKind::easing, 0, easing}; }
};

// A stop: any CSS colour (a translucent one is drawn over white, as on a page of its own), its
// place in % along the part (0 to 100), and the hint before the next stop (none on the last).
struct TLineStop {
  TCssColor color;
  double position = 0;
  TStopHint hintAfter;

  bool operator==(const TLineStop&) const = default;
};

// A whole line, first stop first: 2 to 64 stops, their places rising (two may share one, a
// hard change of colour), every midpoint between its two stops.
using TStopLine = std::vector<TLineStop>;

// What a part holds beside its Start and End colours. The default, the part as it has always
// been, is two stops at 0 and 100 % with no hint between them.
struct TPartStops {
  double startPosition = 0;
  TStopHint startHint;  // between the Start colour and the next stop
  std::vector<TLineStop> inner;
  double endPosition = 100;

  bool operator==(const TPartStops&) const = default;
  bool IsPlain() const { return *this == TPartStops{}; }
  int StopCount() const { return int(inner.size()) + 2; }
};

// One of the program's own colours as a stop's colour: opaque sRGB, written as hex.
TCssColor StopColor(TColor color);
// A stop's colour as the bar shows it: clipped into sRGB, drawn over white, rounded to bytes.
TColor StopColorOnBar(const TCssColor& color);

// The whole line of a part.
TStopLine PartStopLine(TColor start, TColor end, const TPartStops& stops);

// A line split into the part's fields: the first and last stops' colours as the bar shows them.
struct TSplitLine {
  TColor start = 0;
  TColor end = 0;
  TPartStops stops;
};
TSplitLine SplitStopLine(const TStopLine& line);

// What is wrong with the line, or nothing when it is one (see TStopLine): "a part has 2 to 64
// stops", "stop 3 lies before stop 2", ...
std::optional<std::string> StopLineProblem(const TStopLine& line);
