// The edits a person makes on a line of stops, as plain functions of the line: each keeps the
// line one (2 to 64 stops, places rising, every midpoint between its two stops), so an editor
// can apply them as often as the mouse moves.
#pragma once

#include "gradient/partstops.h"

// The place of `index` held between its neighbours and the midpoints on either side of it; the
// first and last stops between 0 and 100 %.
double HeldStopPosition(const TStopLine& line, int index, double position);
// Moves the stop `index` to `position`, held as above.
void MoveLineStop(TStopLine& line, int index, double position);

// Whether one more stop fits, and whether the stop `index` may go: the first and last stay, and
// two stops always remain.
bool CanInsertStop(const TStopLine& line);
bool CanRemoveStop(const TStopLine& line, int index);

// Puts a stop of `color` at `position` (held within 0..100 %) after every stop at or before it,
// and returns its index. The hint of the segment it splits goes with the half it lies in: a
// midpoint to the half that holds it, an easing to both.
int InsertLineStop(TStopLine& line, double position, const TCssColor& color);
// Removes the stop `index` (CanRemoveStop must hold): the segment left keeps the hint before the
// stop, or the one after it when there was none before.
void RemoveLineStop(TStopLine& line, int index);

// Moves the midpoint after stop `index` (its hint must be a midpoint) to `position`, held
// between the stop and the next.
void MoveLineMidpoint(TStopLine& line, int index, double position);

// Sets the hint after stop `index` (any but the last); a midpoint is held between the stop and
// the next.
void SetLineHint(TStopLine& line, int index, const TStopHint& hint);
// A midpoint halfway between stop `index` and the next, to a thousandth of a percent: where a
// new midpoint starts, for the person to drag it on.
TStopHint HalfwayMidpoint(const TStopLine& line, int index);
