/*
 * Keeps stops and midpoints in rising order by clamping each new place to what lies next to it. A
 * hint is stored in the stop before its segment, so adding or removing a stop also hands hints
 * over. Asserts alone check the preconditions, so callers ask CanInsertStop() or CanRemoveStop()
 * first.
 */
#include "gradient/stopedits.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

bool HasMidpoint(const TLineStop& stop) { return stop.hintAfter.kind == THintKind::midpoint; }

}  // namespace

// With a midpoint at 30 before the stop and the next stop at 80 with no midpoint between, 10
// becomes 30 and 90 becomes 80. The line must already be in order, as std::clamp needs low <=
// high.
double HeldStopPosition(const TStopLine& line, int index, double position) {
  const int last = int(line.size()) - 1;
  double low = 0, high = 100;
  if (index > 0) {
    const TLineStop& before = line[index - 1];
    low = HasMidpoint(before) ? before.hintAfter.midpoint : before.position;
  }
  if (index < last) {
    const TLineStop& stop = line[index];
    high = HasMidpoint(stop) ? stop.hintAfter.midpoint : line[index + 1].position;
  }
  return std::clamp(position, low, high);
}

void MoveLineStop(TStopLine& line, int index, double position) {
  line[index].position = HeldStopPosition(line, index, position);
}

bool CanInsertStop(const TStopLine& line) { return int(line.size()) < kLineStopsMax; }

bool CanRemoveStop(const TStopLine& line, int index) {
  return int(line.size()) > kLineStopsMin && index > 0 && index < int(line.size()) - 1;
}

int InsertLineStop(TStopLine& line, double position, const TCssColor& color) {
  assert(CanInsertStop(line));
  position = std::clamp(position, 0.0, 100.0);
  // The search starts at 1 and ends at the last stop, so the new stop never becomes first or last.
  // In 0, 50, 100, a stop at 50 gets index 2.
  int index = 1;
  while (index < int(line.size()) - 1 && line[index].position <= position) ++index;
  TLineStop& before = line[index - 1];
  TLineStop added{color, std::clamp(position, before.position, line[index].position), {}};
  if (before.hintAfter.kind == THintKind::easing) {
    added.hintAfter = before.hintAfter;
  } else if (HasMidpoint(before) && before.hintAfter.midpoint >= added.position) {
    // A midpoint at the new stop's place itself would sit on it; it stays in the half after it.
    added.hintAfter = before.hintAfter;
    before.hintAfter = {};
  }
  // Inserting can invalidate `before`, so both hints are settled by now.
  line.insert(line.begin() + index, added);
  return index;
}

void RemoveLineStop(TStopLine& line, int index) {
  assert(CanRemoveStop(line, index));
  TStopHint& kept = line[index - 1].hintAfter;
  // A midpoint taken from either side still lies within the joined segment, which is wider than
  // both.
  if (kept.kind == THintKind::none) kept = line[index].hintAfter;
  line.erase(line.begin() + index);
}

void MoveLineMidpoint(TStopLine& line, int index, double position) {
  assert(HasMidpoint(line[index]) && index + 1 < int(line.size()));
  line[index].hintAfter.midpoint =
      std::clamp(position, line[index].position, line[index + 1].position);
}

void SetLineHint(TStopLine& line, int index, const TStopHint& hint) {
  assert(index >= 0 && index + 1 < int(line.size()));
  TStopHint& set = line[index].hintAfter;
  set = hint;
  if (hint.kind == THintKind::midpoint)
    set.midpoint = std::clamp(hint.midpoint, line[index].position, line[index + 1].position);
}

TStopHint HalfwayMidpoint(const TStopLine& line, int index) {
  assert(index >= 0 && index + 1 < int(line.size()));
  const double halfway = (line[index].position + line[index + 1].position) / 2;
  // Between 0 and 33.3333 the halfway point 16.66665 becomes 16.667.
  return TStopHint::Midpoint(std::round(halfway * 1000) / 1000);
}
