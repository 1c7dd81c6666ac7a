/*
 * Checks edits of a gradient's line of stops, with the lines before and after given as CSS text. A
 * table row is read into a TStopLine, edited in place and compared with the expected line, which
 * is read from text too, so both sides pass through ReadStopList and WriteStopList. The edited
 * line must also satisfy StopLineProblem. A second test covers the limits: which stops may be
 * removed, and how many a line takes.
 */
#include "gradient/stopedits.h"

#include <gtest/gtest.h>

#include <functional>

#include "gradient/stoplisttext.h"

namespace {

// Each row: the line as CSS, the edit, and the line after it, worked out from the rules in
// stopedits.h. Every line after an edit must still be one.
struct TEditCase {
  const char* name;
  const char* before;
  // Changes the line in place. The insert rows capture gold by reference, so they must run while
  // it is in scope, as the loop below does. Some also check the returned index: inserting at 50
  // where a stop already lies at 50 gives 2, behind that stop.
  std::function<void(TStopLine&)> edit;
  // May use colour names and leave out implied places, since it is read and rewritten before the
  // comparison.
  const char* after;
};

TEST(StopEdits, KeepTheLineOne) {
  // Red sits in the low byte, so 0x00D7FF is red FF, green D7, blue 00, which the rows write as
  // #FFD700.
  const TCssColor gold = StopColor(0x00D7FF);
  const TEditCase cases[] = {
      {"move within its neighbours", "red, lime 40%, blue",
       [](TStopLine& l) { MoveLineStop(l, 1, 55); }, "red, lime 55%, blue"},
      {"move held at the next stop", "red, lime 40%, white 70%, blue",
       [](TStopLine& l) { MoveLineStop(l, 1, 90); }, "red, lime 70%, white 70%, blue"},
      {"move held at the midpoint before it", "red, 30%, lime 40%, blue",
       [](TStopLine& l) { MoveLineStop(l, 1, 10); }, "red, 30%, lime 30%, blue"},
      {"move held at its own midpoint", "red, lime 40%, 60%, blue",
       [](TStopLine& l) { MoveLineStop(l, 1, 80); }, "red, lime 60%, 60%, blue"},
      {"the first stop within 0 %", "red 10%, blue", [](TStopLine& l) { MoveLineStop(l, 0, -5); },
       "red, blue"},
      {"the last stop within 100 %", "red, blue 90%", [](TStopLine& l) { MoveLineStop(l, 1, 120); },
       "red, blue"},
      {"insert between", "red, blue",
       [&](TStopLine& l) { EXPECT_EQ(InsertLineStop(l, 25, gold), 1); }, "red, #FFD700 25%, blue"},
      {"insert after a stop at its place", "red, lime 50%, blue",
       [&](TStopLine& l) { EXPECT_EQ(InsertLineStop(l, 50, gold), 2); },
       "red, lime 50%, #FFD700 50%, blue"},
      {"insert at 100 % goes before the last", "red, blue",
       [&](TStopLine& l) { EXPECT_EQ(InsertLineStop(l, 100, gold), 1); },
       "red, #FFD700 100%, blue"},
      {"a midpoint after the new stop goes with it", "red, 70%, blue",
       [&](TStopLine& l) { InsertLineStop(l, 40, gold); }, "red, #FFD700 40%, 70%, blue"},
      {"a midpoint before the new stop stays", "red, 30%, blue",
       [&](TStopLine& l) { InsertLineStop(l, 40, gold); }, "red, 30%, #FFD700 40%, blue"},
      {"an easing goes to both halves", "red, ease-in, blue",
       [&](TStopLine& l) { InsertLineStop(l, 50, gold); },
       "red, ease-in, #FFD700 50%, ease-in, blue"},
      {"remove keeps the hint before", "red, 20%, lime 40%, ease-out, blue",
       [](TStopLine& l) { RemoveLineStop(l, 1); }, "red, 20%, blue"},
      {"remove takes the hint after when none before", "red, lime 40%, 70%, blue",
       [](TStopLine& l) { RemoveLineStop(l, 1); }, "red, 70%, blue"},
      {"a midpoint within its stops", "red, lime 40%, 60%, blue",
       [](TStopLine& l) { MoveLineMidpoint(l, 1, 10); }, "red, lime 40%, 40%, blue"},
      {"a hint set on a plain segment", "red, lime 40%, blue",
       [](TStopLine& l) { SetLineHint(l, 1, TStopHint::Eased({TEasingKind::easeIn})); },
       "red, lime 40%, ease-in, blue"},
      {"a hint replaced", "red, 30%, lime 40%, blue",
       [](TStopLine& l) { SetLineHint(l, 0, TStopHint::Eased({TEasingKind::linear})); },
       "red, linear, lime 40%, blue"},
      {"a hint taken away", "red, lime 40%, steps(3), blue",
       [](TStopLine& l) { SetLineHint(l, 1, {}); }, "red, lime 40%, blue"},
      {"a midpoint set held between its stops", "red, lime 40%, blue 60%",
       [](TStopLine& l) { SetLineHint(l, 1, TStopHint::Midpoint(75)); },
       "red, lime 40%, 60%, blue 60%"},
      {"a midpoint halfway", "red 10%, lime 40%, blue",
       [](TStopLine& l) { SetLineHint(l, 0, HalfwayMidpoint(l, 0)); },
       "red 10%, 25%, lime 40%, blue"},
      {"a midpoint halfway to a thousandth", "red, lime 33.3%, blue",
       [](TStopLine& l) { SetLineHint(l, 1, HalfwayMidpoint(l, 1)); },
       "red, lime 33.3%, 66.65%, blue"},
      {"a midpoint halfway between two stops at one place", "red, lime 40%, blue 40%",
       [](TStopLine& l) { SetLineHint(l, 1, HalfwayMidpoint(l, 1)); },
       "red, lime 40%, 40%, blue 40%"},
  };
  for (const TEditCase& c : cases) {
    TStopLine line = ReadStopList(c.before);
    c.edit(line);
    EXPECT_EQ(WriteStopList(line), WriteStopList(ReadStopList(c.after))) << c.name;
    // Checked on the edited line itself, because text read for the comparison has its places and
    // midpoints fixed up on the way in.
    EXPECT_FALSE(StopLineProblem(line)) << c.name;
  }
}

TEST(StopEdits, FirstAndLastStayAndTwoRemain) {
  const TStopLine three = ReadStopList("red, lime, blue");
  EXPECT_FALSE(CanRemoveStop(three, 0));
  EXPECT_TRUE(CanRemoveStop(three, 1));
  EXPECT_FALSE(CanRemoveStop(three, 2));
  // With two stops both indexes are ends, and removing one would leave fewer than the two a line
  // needs.
  EXPECT_FALSE(CanRemoveStop(ReadStopList("red, blue"), 1));
  // Inserts at 50 pile up on one place, which a line allows, so the count alone ends the loop: 62
  // inserts take it from 2 stops to 64.
  TStopLine full = ReadStopList("red, blue");
  while (CanInsertStop(full)) InsertLineStop(full, 50, StopColor(0));
  EXPECT_EQ(int(full.size()), kLineStopsMax);
}

}  // namespace
