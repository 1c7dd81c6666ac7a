// The undo steps of an edit of a line of stops, and their names: "Move Primary Stop 2".
#pragma once

#include <QString>

enum class TStopAction { none, move, add, remove, color, moveMidpoint, hint };

// What an edit did, and to which stop (or, for a midpoint or a hint, to which segment: the one
// after that stop), counted from 1.
struct TStopStep {
  TStopAction action = TStopAction::none;
  int number = 0;

  bool operator==(const TStopStep&) const = default;
};

// The step as Edit > Undo names it, with the line's own name ("Primary"): "Add Primary Stop 3",
// "Primary Stop 2 Color", "Move Primary Midpoint 1", "Primary Hint 2" (the hint after stop 2 made,
// changed or taken away).
QString StopStepName(const QString& lineName, TStopStep step);
