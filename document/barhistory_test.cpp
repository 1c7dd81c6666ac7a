#include "document/barhistory.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// A page reduced to its state: the history reads it and puts states back on it, and every
// state put back comes in as a change, as the controls' change signals would bring it.
class BarHistoryTest : public testing::Test {
 protected:
  TBarState page;
  int applied = 0;
  TBarHistory history{[this] { return page; },
                      [this](const TBarState& state) {
                        ++applied;
                        page = state;
                        history.Changed(TBarChange::Width);  // an echo must not become a step
                      }};

  void Set(TBarChange change, int width) {
    page.settings.width = width;
    history.Changed(change);
  }
  int Steps() const { return history.Count(); }
};

TEST_F(BarHistoryTest, UndoPutsBackTheStateBeforeAndRedoTheStateAfter) {
  const TBarState start = page;
  page.settings.start1 = 0x0000FF;
  page.settings.orientation2 = bdVertical;
  page.rotated = true;
  history.Changed(TBarChange::Color);
  const TBarState changed = page;
  history.Undo();
  EXPECT_EQ(page, start);
  history.Redo();
  EXPECT_EQ(page, changed);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(applied, 2);  // the push itself puts nothing back: the page shows it already
}

// Which runs of changes become how many steps.
TEST_F(BarHistoryTest, ConsecutiveChangesOfOneFieldAreOneStep) {
  struct Case {
    const char* name;
    std::vector<TBarChange> changes;
    int steps;
  };
  const std::vector<Case> cases = {
      {"typing in one field", {TBarChange::Width, TBarChange::Width, TBarChange::Width}, 1},
      {"two fields", {TBarChange::Width, TBarChange::Height}, 2},
      {"back to the first field", {TBarChange::Width, TBarChange::Split, TBarChange::Width}, 3},
      {"stepping a selector", {TBarChange::Direction, TBarChange::Direction}, 1},
      {"two selectors", {TBarChange::Orientation1, TBarChange::Orientation2}, 2},
      {"color picks", {TBarChange::Color, TBarChange::Color}, 2},
      {"rotations", {TBarChange::Rotate, TBarChange::Rotate}, 2},
      {"presets", {TBarChange::OpenPreset, TBarChange::OpenPreset}, 2},
  };
  for (const Case& c : cases) {
    TBarState state;
    TBarHistory fresh([&] { return state; }, [&](const TBarState& s) { state = s; });
    int value = 10;
    for (TBarChange change : c.changes) {
      state.settings.width = ++value;
      fresh.Changed(change);
    }
    EXPECT_EQ(fresh.Count(), c.steps) << c.name;
    while (fresh.CanUndo()) fresh.Undo();
    EXPECT_EQ(state, TBarState()) << c.name;
  }
}

TEST_F(BarHistoryTest, TypingBackToTheStartLeavesNoStep) {
  Set(TBarChange::Width, 50);
  Set(TBarChange::Width, 5);
  EXPECT_EQ(Steps(), 0);
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(BarHistoryTest, AChangeThatChangesNothingIsNoStep) {
  history.Changed(TBarChange::Split);
  EXPECT_EQ(Steps(), 0);
}

TEST_F(BarHistoryTest, PuttingAStateBackRecordsNothing) {
  Set(TBarChange::Height, 7);
  Set(TBarChange::Split, 8);
  history.Undo();
  history.Undo();
  history.Redo();
  EXPECT_EQ(Steps(), 2);
  EXPECT_EQ(history.Index(), 1);
  EXPECT_EQ(page.settings.width, 7);
}

// After an undo, typing in the same field again is a new step: undo then returns to the state
// the undo showed, not to one before it.
TEST_F(BarHistoryTest, AChangeAfterAnUndoNeverJoinsTheStepBelow) {
  Set(TBarChange::Width, 10);
  Set(TBarChange::Height, 20);
  history.Undo();  // width 10 shows
  Set(TBarChange::Width, 30);
  EXPECT_EQ(Steps(), 2);
  history.Undo();
  EXPECT_EQ(page.settings.width, 10);
  history.Undo();
  EXPECT_EQ(page.settings.width, 5);
}

TEST_F(BarHistoryTest, AChangeAfterUndoDropsTheRedoSteps) {
  Set(TBarChange::Width, 10);
  history.Undo();
  Set(TBarChange::Split, 20);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(Steps(), 1);
}

TEST_F(BarHistoryTest, AGroupIsOneStepOfItsKind) {
  {
    TBarHistory::TGroup rotation(history, TBarChange::Rotate);
    Set(TBarChange::Width, 380);
    page.settings.height = 5;
    history.Changed(TBarChange::Height);
    page.rotated = true;
  }
  EXPECT_EQ(Steps(), 1);
  Set(TBarChange::Width, 381);  // a rotation never merges with the typing after it
  EXPECT_EQ(Steps(), 2);
  history.Undo();
  history.Undo();
  EXPECT_EQ(page, TBarState());
}

TEST_F(BarHistoryTest, AGroupEndedByAnErrorKeepsWhatChangedAsAStep) {
  try {
    TBarHistory::TGroup open(history, TBarChange::OpenPreset);
    Set(TBarChange::Width, 99);
    throw std::runtime_error("bad percentage");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Steps(), 1);
  history.Undo();
  EXPECT_EQ(page.settings.width, 5);
}

TEST_F(BarHistoryTest, UndoAndRedoBeyondTheEndsDoNothing) {
  history.Undo();
  history.Redo();
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(page, TBarState());
}

}  // namespace

TEST(BarChangeNameTest, EachChangeHasTheNameTheEditMenuShows) {
  const std::pair<TBarChange, const char*> cases[] = {
      {TBarChange::Width, "Width"},
      {TBarChange::Height, "Height"},
      {TBarChange::Split, "Percentage"},
      {TBarChange::Direction, "Direction"},
      {TBarChange::Orientation1, "Primary Orientation"},
      {TBarChange::Orientation2, "Secondary Orientation"},
      {TBarChange::Dither, "Dither"},
      {TBarChange::Depth16, "16-bit PNG"},
      {TBarChange::Color, "Color"},
      {TBarChange::Start1Color, "Primary Start Color"},
      {TBarChange::End1Color, "Primary End Color"},
      {TBarChange::Start2Color, "Secondary Start Color"},
      {TBarChange::End2Color, "Secondary End Color"},
      {TBarChange::Rotate, "Rotate"},
      {TBarChange::OpenPreset, "Open Preset"},
      {TBarChange::Mix1, "Primary Mix"},
      {TBarChange::Easing1, "Primary Easing"},
      {TBarChange::Mix2, "Secondary Mix"},
      {TBarChange::Easing2, "Secondary Easing"},
  };
  for (const auto& [change, name] : cases)
    EXPECT_EQ(BarChangeName(change).toStdString(), name) << static_cast<int>(change);
  EXPECT_EQ(StepCommandText("Undo", "Width").toStdString(), "Undo Width");
  EXPECT_EQ(StepCommandText("Redo", "").toStdString(), "Redo");
}

TEST_F(BarHistoryTest, StepsCarryTheNameOfTheirChange) {
  Set(TBarChange::Width, 10);
  Set(TBarChange::Width, 11);  // merged: still one "Width" step
  page.settings.start2 = 0x123456;
  history.Changed(TBarChange::Start2Color);
  EXPECT_EQ(history.UndoText().toStdString(), "Secondary Start Color");
  history.Undo();
  EXPECT_EQ(history.UndoText().toStdString(), "Width");
  EXPECT_EQ(history.RedoText().toStdString(), "Secondary Start Color");
}

// Colour picks never merge, whichever swatch they come from.
TEST_F(BarHistoryTest, EachSwatchPickIsAStepOfItsOwn) {
  for (TBarChange change : {TBarChange::Start1Color, TBarChange::Start1Color, TBarChange::End1Color,
                            TBarChange::End2Color}) {
    ++page.settings.start1;
    history.Changed(change);
  }
  EXPECT_EQ(Steps(), 4);
}

// An edit of a part's stops is named after what it did to which stop; two edits of one stop, even
// two moves in a row, are two steps, as each drag and each key is.
TEST_F(BarHistoryTest, EachStopEditIsANamedStepOfItsOwn) {
  const struct {
    TBarChange change;
    TStopStep stop;
    const char* name;
  } cases[] = {
      {TBarChange::Stops1, {TStopAction::move, 2}, "Move Primary Stop 2"},
      {TBarChange::Stops1, {TStopAction::move, 2}, "Move Primary Stop 2"},
      {TBarChange::Stops1, {TStopAction::add, 3}, "Add Primary Stop 3"},
      {TBarChange::Stops2, {TStopAction::remove, 2}, "Remove Secondary Stop 2"},
      {TBarChange::Stops1, {TStopAction::color, 2}, "Primary Stop 2 Color"},
      {TBarChange::Stops1, {TStopAction::moveMidpoint, 1}, "Move Primary Midpoint 1"},
      {TBarChange::Stops1, {TStopAction::hint, 2}, "Primary Hint 2"},
      {TBarChange::Stops2, {TStopAction::hint, 1}, "Secondary Hint 1"},
      {TBarChange::Stops2, {TStopAction::moveMidpoint, 12}, "Move Secondary Midpoint 12"},
  };
  for (const auto& c : cases) {
    page.settings.stops1.startPosition += 1;
    history.Changed(c.change, c.stop);
    EXPECT_EQ(history.UndoText().toStdString(), c.name);
    EXPECT_EQ(BarChangeName(c.change, c.stop).toStdString(), c.name);
  }
  EXPECT_EQ(Steps(), int(std::size(cases)));
  history.Undo();
  EXPECT_EQ(history.RedoText().toStdString(), "Move Secondary Midpoint 12");
}

// The saved state is the one the page showed at the save; undoing back to it is no change.
TEST_F(BarHistoryTest, UnsavedChangesFollowTheSavedStep) {
  EXPECT_FALSE(history.HasUnsavedChanges());
  Set(TBarChange::Width, 10);
  EXPECT_TRUE(history.HasUnsavedChanges());
  history.MarkSaved();
  EXPECT_FALSE(history.HasUnsavedChanges());
  Set(TBarChange::Width, 11);  // typing on after a save is unsaved, not part of the saved step
  EXPECT_TRUE(history.HasUnsavedChanges());
  history.Undo();
  EXPECT_FALSE(history.HasUnsavedChanges());
  EXPECT_EQ(page.settings.width, 10);
  history.Undo();
  EXPECT_TRUE(history.HasUnsavedChanges());
}
