/*
 * Drives a TGradientDocument through its public calls and checks the state, the undo history and
 * the signals that follow. Edits arrive as a change kind plus a function that alters the state;
 * the kind names the undo step and decides whether the edit joins the step before it. Try alters
 * the state ahead of a confirming Change, while PasteGradient and Open each replace the gradient
 * in one step. Unsaved changes are judged against the state last opened or saved, so undo and redo
 * can leave that state and come back to it.
 */
#include "document/gradientdocument.h"

#include <gtest/gtest.h>

#include <string>

#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientwriter.h"

namespace {

// Covers the gradient alone, so the canvas size and colors need checks of their own. The format
// must be the one kDefaultGradientText is written in, or the comparisons with it would fail.
std::string Text(const TGradientDocument& document) {
  return WriteCssGradient(document.Gradient(), kPageGradientText);
}

// Each call passes the same kind, Angle, which lets a run of calls merge into one step.
void SetAngle(TGradientDocument& document, double angle) {
  document.Change(TGradientChange::Angle,
                  [angle](TGradientState& state) { state.gradient.direction.angle = angle; });
}

TEST(GradientDocument, StartsWithTheDefaultsAndNothingToUndo) {
  const TGradientDocument document;
  EXPECT_EQ(Text(document), kDefaultGradientText);
  EXPECT_EQ(document.State().width, kGradientDefaultWidth);
  EXPECT_EQ(document.State().height, kGradientDefaultHeight);
  EXPECT_EQ(document.State().backdrop, 0xFFFFFFu);
  EXPECT_EQ(document.State().textColor, 0x000000u);
  EXPECT_EQ(document.State().imageOptions, TBarImageOptions());
  EXPECT_FALSE(document.History().CanUndo());
  EXPECT_FALSE(document.HasUnsavedChanges());
  EXPECT_TRUE(document.FileName().isEmpty());
}

TEST(GradientDocument, MergesAFieldThatGoesOnChangingButNotAStepOfItsOwn) {
  TGradientDocument document;
  int changed = 0, history = 0;
  QObject::connect(&document, &TGradientDocument::changed, [&] { ++changed; });
  QObject::connect(&document, &TGradientDocument::historyChanged, [&] { ++history; });
  // Merging joins steps, not signals: 10 and 20 raise changed twice but leave one step in the
  // history.
  SetAngle(document, 10);
  SetAngle(document, 20);
  SetAngle(document, 20);  // no change: no signal, no step
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(document.History().Count(), 1);
  EXPECT_EQ(document.History().UndoText(), "Angle");

  const auto backdrop = [](TColor color) {
    return [color](TGradientState& state) { state.backdrop = color; };
  };
  // The same kind twice in a row, yet two steps: with the merged Angle step the count is 3.
  document.Change(TGradientChange::Backdrop, backdrop(0x112233));
  document.Change(TGradientChange::Backdrop, backdrop(0x445566));
  EXPECT_EQ(document.History().Count(), 3);
  EXPECT_EQ(document.History().UndoText(), "Backdrop Color");
  EXPECT_GT(history, 0);

  // Takes back 0x445566, then 0x112233, leaving Angle next to undo and a backdrop step next to
  // redo.
  document.Undo();
  document.Undo();
  EXPECT_EQ(document.State().backdrop, kDefaultBackdropColor);
  EXPECT_EQ(document.History().UndoText(), "Angle");
  EXPECT_EQ(document.History().RedoText(), "Backdrop Color");
  // One undo crosses both angle edits and lands on the default, not on 10.
  document.Undo();
  EXPECT_EQ(Text(document), kDefaultGradientText);
  // Redo restores the end of the merged step, 20.
  document.Redo();
  EXPECT_EQ(document.Gradient().direction.angle, 20);
  SetAngle(document, 30);  // after an undo a change is a step of its own, and redo is gone
  // The redone Angle step and the new one; the two undone backdrop steps are dropped.
  EXPECT_EQ(document.History().Count(), 2);
  EXPECT_FALSE(document.History().CanRedo());
}

TEST(GradientDocument, TriedValuesBecomeOneStepWithTheChangeThatConfirmsThem) {
  TGradientDocument document;
  const auto text = [](TColor color) {
    return [color](TGradientState& state) { state.textColor = color; };
  };
  // A tried value shows in the state at once but adds no step to the history.
  document.Try(text(0x0000FF));
  document.Try(text(0x00FF00));
  EXPECT_EQ(document.State().textColor, 0x00FF00u);
  EXPECT_FALSE(document.History().CanUndo());
  // The state already holds this value, yet a step must be recorded: what counts is the difference
  // from the state before the first Try.
  document.Change(TGradientChange::TextColor, text(0x00FF00));
  EXPECT_EQ(document.History().UndoText(), "Text Color");
  EXPECT_TRUE(document.HasUnsavedChanges());
  // Goes back past both tried values to the default, not to 0x0000FF.
  document.Undo();
  EXPECT_EQ(document.State().textColor, kDefaultGradientTextColor);
}

TEST(GradientDocument, HoldsTheCanvasToTheRenderersLimits) {
  TGradientDocument document;
  const struct {
    int width, height, heldWidth, heldHeight;
  } cases[] = {{0, -5, 1, 1},
               {kRenderSizeMax + 1, 99999, kRenderSizeMax, kRenderSizeMax},
               {1, kRenderSizeMax, 1, kRenderSizeMax}};
  for (const auto& c : cases) {
    // The function writes the raw sizes; the document holds them to the range afterwards, so 0 x
    // -5 becomes 1 x 1.
    document.Change(TGradientChange::Canvas, [&](TGradientState& state) {
      state.width = c.width;
      state.height = c.height;
    });
    EXPECT_EQ(document.State().width, c.heldWidth) << c.width;
    EXPECT_EQ(document.State().height, c.heldHeight) << c.height;
  }
}

TEST(GradientDocument, NamesEveryStep) {
  const std::pair<TGradientChange, const char*> names[] = {
      {TGradientChange::Kind, "Gradient Type"},
      {TGradientChange::Angle, "Angle"},
      {TGradientChange::Center, "Center"},
      {TGradientChange::Shape, "Shape"},
      {TGradientChange::Size, "Size"},
      {TGradientChange::Interpolation, "Interpolation"},
      {TGradientChange::Canvas, "Canvas Size"},
      {TGradientChange::Backdrop, "Backdrop Color"},
      {TGradientChange::Paste, "Paste Gradient"},
      {TGradientChange::OpenPreset, "Open Preset"},
  };
  for (const auto& [change, name] : names) EXPECT_EQ(GradientChangeName(change), name);
  // The second argument gives the action and the stop's number, printed as passed; without it the
  // step gets the general name.
  EXPECT_EQ(GradientChangeName(TGradientChange::Stops, {TStopAction::move, 2}),
            "Move Gradient Stop 2");
  EXPECT_EQ(GradientChangeName(TGradientChange::Stops), "Gradient Stops");
}

TEST(GradientDocument, PastesAGradientAsOneStepKeepingTheCanvas) {
  // A bare value, a declaration and a whole rule must give the same gradient; the rule's other
  // declaration, color, is passed over.
  const char* texts[] = {
      "radial-gradient(circle, #F00, ease-in, #00F)",
      "background-image: radial-gradient(circle, #F00, ease-in, #00F);",
      ".hero { color: white; background: radial-gradient(circle, #F00, ease-in, #00F) }",
  };
  for (const char* text : texts) {
    TGradientDocument document;
    // An earlier step of another kind, so a count of 2 shows that the paste added exactly one.
    document.Change(TGradientChange::Width, [](TGradientState& state) { state.width = 300; });
    document.PasteGradient(text);
    EXPECT_EQ(Text(document), "radial-gradient(circle, #F00, ease-in, #00F)") << text;
    EXPECT_EQ(document.State().width, 300);
    EXPECT_EQ(document.History().Count(), 2);
    EXPECT_EQ(document.History().UndoText(), "Paste Gradient");
    document.Undo();
    EXPECT_EQ(Text(document), kDefaultGradientText);
  }
}

TEST(GradientDocument, APasteThatIsNoGradientChangesNothing) {
  // Columns count from 1 in the pasted text: in the first case the closing parenthesis, where a
  // stop should be, is the 22nd character.
  const std::pair<const char*, const char*> cases[] = {
      {"linear-gradient(red, )", "linear-gradient(red, ): a color stop expected at column 22"},
      {"hello", "hello: a gradient or a background declaration expected at column 1"},
      {".a { color: red }",
       ".a { color: red }: a background declaration with a gradient expected at column 17"},
  };
  for (const auto& [text, message] : cases) {
    TGradientDocument document;
    int changed = 0;
    QObject::connect(&document, &TGradientDocument::changed, [&] { ++changed; });
    try {
      document.PasteGradient(text);
      // Reached only when nothing was thrown. Without it a paste that silently did nothing would
      // pass, since the checks below expect no change.
      ADD_FAILURE() << text << " was pasted";
    } catch (const ECssSyntaxError& error) {
      EXPECT_STREQ(error.what(), message);
    }
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(document.History().CanUndo());
  }
}

TEST(GradientDocument, OpenIsOneSavedStepAndChangesAwayFromItAreUnsaved) {
  TGradientDocument document;
  int files = 0;
  QObject::connect(&document, &TGradientDocument::fileNameChanged, [&] { ++files; });
  TGradientState opened;
  opened.gradient = ReadCssGradient("conic-gradient(red, blue)");
  opened.width = 0;  // held to the limits
  opened.backdrop = 0x000000;
  document.Open(opened, "sunset.cgp");
  EXPECT_EQ(files, 1);
  EXPECT_EQ(document.FileName(), "sunset.cgp");
  EXPECT_EQ(document.State().width, 1);
  EXPECT_EQ(document.History().UndoText(), "Open Preset");
  EXPECT_FALSE(document.HasUnsavedChanges());

  SetAngle(document, 5);  // a conic gradient's direction is unused, yet part of the state
  EXPECT_TRUE(document.HasUnsavedChanges());
  document.Undo();
  EXPECT_FALSE(document.HasUnsavedChanges());
  // This undo takes back the opening itself, and the defaults differ from the opened state, so the
  // document counts as unsaved.
  document.Undo();
  EXPECT_TRUE(document.HasUnsavedChanges());
  EXPECT_EQ(Text(document), kDefaultGradientText);
  document.Redo();
  document.Saved("other.cgp");
  EXPECT_FALSE(document.HasUnsavedChanges());
  // One signal from Open and one from Saved with a new name; the undos and the redo between them
  // raise none.
  EXPECT_EQ(files, 2);
}

}  // namespace
