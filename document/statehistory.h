// Undo and redo of a page's document, whatever its state. The history works on values: it reads
// the document's state through one function and puts a state back through another, so it knows
// nothing of who shows the state. What a page's changes are is told by its traits:
//   struct TTraits {
//     using TState = ...;   // copyable, ==
//     using TChange = ...;  // an enum of where a change came from
//     static bool Merges(TChange);   // consecutive changes of it make one step
//     static bool Unsaved(TChange);  // a step of it leaves the document unsaved
//     static QString Name(TChange, TStopStep);  // the step as Edit > Undo names it
//   };
#pragma once

#include <QString>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "document/stopstep.h"

// A menu command's text with the step it works on: "Undo Width"; the command alone when there is
// no step.
QString StepCommandText(const QString& command, const QString& stepName);

template <typename TTraits>
class TStateHistory {
 public:
  using TState = typename TTraits::TState;
  using TChange = typename TTraits::TChange;
  using TReader = std::function<TState()>;
  using TApplier = std::function<void(const TState&)>;

  // `read` gives the page's state now; `apply` puts a state back on the page. Changes that
  // `apply` causes are not recorded.
  TStateHistory(TReader read, TApplier apply)
      : FRead(std::move(read)), FApply(std::move(apply)), FCurrent(FRead()) {}
  TStateHistory(const TStateHistory&) = delete;
  TStateHistory& operator=(const TStateHistory&) = delete;

  // Records the page's state as a step caused by `change`, unless nothing differs from the state
  // recorded last; `stop` says what an edit of a line of stops did.
  void Changed(TChange change, TStopStep stop = {}) {
    if (FQuiet > 0) return;
    TState now = FRead();
    if (now == FCurrent) return;
    TStep step{FCurrent, now, change, FGeneration, stop};
    FCurrent = std::move(now);
    Push(std::move(step));
  }

  // Makes every change until the group ends one step of `change`; the step is recorded when the
  // group ends, also when it ends by an exception (a preset that failed halfway).
  class TGroup {
   public:
    TGroup(TStateHistory& history, TChange change) : FHistory(history), FChange(change) {
      ++FHistory.FQuiet;
    }
    ~TGroup() {
      --FHistory.FQuiet;
      try {
        FHistory.Changed(FChange);
      } catch (...) {
        // Out of memory for the step: the change stays, only its undo is lost.
      }
    }
    TGroup(const TGroup&) = delete;
    TGroup& operator=(const TGroup&) = delete;

   private:
    TStateHistory& FHistory;
    TChange FChange;
  };

  void Undo() {
    ++FGeneration;
    if (!CanUndo()) return;
    --FIndex;
    Apply(FSteps[FIndex].before);
    Tell();
  }
  void Redo() {
    ++FGeneration;
    if (!CanRedo()) return;
    Apply(FSteps[FIndex].after);
    ++FIndex;
    Tell();
  }
  // The document now holds what was opened or saved last; a change away from it is unsaved.
  void MarkSaved() {
    FSavedIndex = FIndex;
    Tell();
  }
  // Steps that no file holds (TTraits::Unsaved false) leave nothing unsaved.
  bool HasUnsavedChanges() const {
    if (FSavedIndex < 0) return true;
    const auto [first, last] = std::minmax(FIndex, FSavedIndex);
    for (int i = first; i < last; ++i)
      if (TTraits::Unsaved(FSteps[i].change)) return true;
    return false;
  }
  // The state now is where the history starts, with no steps: for what the window remembers from
  // the last run.
  void Restart() {
    FSteps.clear();
    FIndex = FSavedIndex = 0;
    FCurrent = FRead();
    Tell();
  }

  bool CanUndo() const { return FIndex > 0; }
  bool CanRedo() const { return FIndex < Count(); }
  // The names of the steps Undo and Redo would take, empty when there is none.
  QString UndoText() const { return CanUndo() ? NameOf(FSteps[FIndex - 1]) : QString(); }
  QString RedoText() const { return CanRedo() ? NameOf(FSteps[FIndex]) : QString(); }
  int Count() const { return static_cast<int>(FSteps.size()); }
  // How many steps lie below the state shown now.
  int Index() const { return FIndex; }

  // Called after every change of the steps, the place among them or the saved step: for the Edit
  // menu's commands and the caption.
  std::function<void()> OnChanged;

 private:
  // One step: the whole state before and after, so putting either back needs no other step.
  struct TStep {
    TState before;
    TState after;
    TChange change;
    int generation;
    TStopStep stop;
  };

  static QString NameOf(const TStep& step) { return TTraits::Name(step.change, step.stop); }

  // A step merges with the one below while the same field goes on changing, never across an
  // undo or redo and never into the saved step, so that undo always finds the saved state again.
  bool MergesWithTop(const TStep& step) const {
    if (FIndex == 0 || FIndex == FSavedIndex) return false;
    const TStep& top = FSteps[FIndex - 1];
    return TTraits::Merges(step.change) && top.change == step.change &&
           top.generation == FGeneration && step.generation == FGeneration;
  }

  void Push(TStep step) {
    FSteps.resize(FIndex);  // a change after an undo drops the steps that redo would take
    if (FSavedIndex > FIndex) FSavedIndex = -1;
    if (MergesWithTop(step)) {
      TStep& top = FSteps.back();
      top.after = std::move(step.after);
      if (top.after == top.before) {  // typed back to where it started: no step at all
        FSteps.pop_back();
        --FIndex;
      }
    } else {
      FSteps.push_back(std::move(step));
      ++FIndex;
    }
    Tell();
  }

  void Apply(const TState& state) {
    ++FQuiet;
    try {
      FApply(state);
    } catch (...) {
      --FQuiet;
      throw;
    }
    --FQuiet;
    FCurrent = state;
  }

  void Tell() const {
    if (OnChanged) OnChanged();
  }

  TReader FRead;
  TApplier FApply;
  TState FCurrent;  // the state recorded or put back last
  int FQuiet = 0;   // above 0 while a state is put back or a group is open
  // Counts undos and redos: a step merges only with one recorded since the last of them, so a
  // change after an undo never joins the step below it.
  int FGeneration = 0;
  std::vector<TStep> FSteps;
  int FIndex = 0;
  // The step count at which the document was opened or saved; -1 when no undo or redo can reach
  // that state any more.
  int FSavedIndex = 0;
};
