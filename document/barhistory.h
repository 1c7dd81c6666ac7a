// Undo and redo of the bar's document. The history works on values: it reads the document's
// state through one function and puts a state back through another, so it knows nothing of who
// shows the state.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "document/stopstep.h"
#include "gradient/bar.h"
#include "imagefile/barimage.h"

class TPresetXml;

// The text colour the contrast strip starts with.
constexpr TColor kDefaultTextColor = 0x000000;

// What undo puts back: the ten settings, the rotation flag that decides the next rotation, the
// image choices kept in presets, the preset document a save writes into (whose prolog and root
// come from the preset opened last), and the colour of the text that will sit on the bar, which
// no preset holds. Documents count as equal only when they are one.
struct TBarState {
  TBarSettings settings;
  bool rotated = false;
  TBarImageOptions imageOptions;
  std::shared_ptr<TPresetXml> presetDocument;
  TColor textColor = kDefaultTextColor;

  bool operator==(const TBarState&) const = default;
};

// Where a change came from. Consecutive changes of one field, selector or check box (typing,
// stepping, scrolling, clicking) make one step; every colour pick, rotation, opened preset and
// choice in a part's "Mix" or "Easing" box is a step of its own, and so is every finished edit of a
// part's line of stops, named after what it did (TStopStep).
enum class TBarChange {
  Width,
  Height,
  Split,
  Direction,
  Orientation1,
  Orientation2,
  Dither,
  Depth16,
  Color,  // a colour whose swatch is not known
  Start1Color,
  End1Color,
  Start2Color,
  End2Color,
  Rotate,
  OpenPreset,
  Mix1,
  Easing1,
  Mix2,
  Easing2,
  Stops1,
  Stops2,
  TextColor
};

// The change as Edit > Undo and Redo name it: "Width", "Primary Start Colour"; a change of a part's
// stops by what `stop` did: "Move Primary Stop 2".
QString BarChangeName(TBarChange change, TStopStep stop = {});

// A menu command's text with the step it works on: "Undo Width"; the command alone when there is
// no step.
QString StepCommandText(const QString& command, const QString& stepName);

class TBarHistory {
 public:
  using TReader = std::function<TBarState()>;
  using TApplier = std::function<void(const TBarState&)>;

  // `read` gives the page's state now; `apply` puts a state back on the page. Changes that
  // `apply` causes are not recorded.
  TBarHistory(TReader read, TApplier apply);
  TBarHistory(const TBarHistory&) = delete;
  TBarHistory& operator=(const TBarHistory&) = delete;

  // Records the page's state as a step caused by `change`, unless nothing differs from the state
  // recorded last; `stop` says what an edit of a part's stops did.
  void Changed(TBarChange change, TStopStep stop = {});

  // Makes every change until the group ends one step of `change`; the step is recorded when the
  // group ends, also when it ends by an exception (a preset that failed halfway).
  class TGroup {
   public:
    TGroup(TBarHistory& history, TBarChange change);
    ~TGroup();
    TGroup(const TGroup&) = delete;
    TGroup& operator=(const TGroup&) = delete;

   private:
    TBarHistory& FHistory;
    TBarChange FChange;
  };

  void Undo();
  void Redo();
  // The document now holds what was opened or saved last; a change away from it is unsaved.
  void MarkSaved();
  // Steps of the text colour alone, which no preset holds, leave nothing unsaved.
  bool HasUnsavedChanges() const;
  // The state now is where the history starts, with no steps: for what the window remembers from
  // the last run.
  void Restart();

  bool CanUndo() const { return FIndex > 0; }
  bool CanRedo() const { return FIndex < Count(); }
  // The names of the steps Undo and Redo would take, empty when there is none.
  QString UndoText() const;
  QString RedoText() const;
  int Count() const { return static_cast<int>(FSteps.size()); }
  // How many steps lie below the state shown now.
  int Index() const { return FIndex; }

  // Called after every change of the steps, the place among them or the saved step: for the Edit
  // menu's commands and the caption.
  std::function<void()> OnChanged;

 private:
  // One step: the whole state before and after, so putting either back needs no other step.
  struct TStep {
    TBarState before;
    TBarState after;
    TBarChange change;
    int generation;
    TStopStep stop;
  };
  void Push(TStep step);
  bool MergesWithTop(const TStep& step) const;
  void Apply(const TBarState& state);
  void Tell() const;

  TReader FRead;
  TApplier FApply;
  TBarState FCurrent;  // the state recorded or put back last
  int FQuiet = 0;      // above 0 while a state is put back or a group is open
  // Counts undos and redos: a step merges only with one recorded since the last of them, so a
  // change after an undo never joins the step below it.
  int FGeneration = 0;
  std::vector<TStep> FSteps;
  int FIndex = 0;
  // The step count at which the document was opened or saved; -1 when no undo or redo can reach
  // that state any more.
  int FSavedIndex = 0;
};
