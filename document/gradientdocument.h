// The "Gradient" page's document: its state (TGradientState), its undo history and its file name.
// Every change is a named command; the page and every output observe the document and read it,
// never the controls.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string_view>

#include "document/statehistory.h"
#include "presets/gradientstate.h"

// Where a change came from. Consecutive changes of one field (typing, stepping, dragging) make
// one step; a choice in a box, a colour pick, an edit of the stops, a paste and an open are each
// a step of their own.
enum class TGradientChange {
  Kind,
  Repeating,
  Angle,
  Center,
  Shape,
  Size,
  FromAngle,
  Stops,
  Interpolation,
  Hue,
  Width,
  Height,
  Canvas,  // both sides at once
  Backdrop,
  TextColor,
  Dither,
  Depth16,
  Paste,
  OpenPreset
};

// The change as Edit > Undo and Redo name it: "Angle", "Paste Gradient"; a change of the stops by
// what `stop` did: "Move Gradient Stop 2".
QString GradientChangeName(TGradientChange change, TStopStep stop = {});

struct TGradientHistoryTraits {
  using TState = TGradientState;
  using TChange = TGradientChange;
  static bool Merges(TGradientChange change);
  // The preset holds every field, the text colour among them.
  static bool Unsaved(TGradientChange) { return true; }
  static QString Name(TGradientChange change, TStopStep stop) {
    return GradientChangeName(change, stop);
  }
};

using TGradientHistory = TStateHistory<TGradientHistoryTraits>;

class TGradientDocument : public QObject {
  Q_OBJECT

 public:
  using TEdit = std::function<void(TGradientState&)>;

  TGradientDocument();

  const TGradientState& State() const { return FState; }
  const TCssGradient& Gradient() const { return FState.gradient; }

  // The preset last opened or saved; empty before the first.
  const QString& FileName() const { return FFileName; }
  bool HasUnsavedChanges() const { return FHistory.HasUnsavedChanges(); }
  const TGradientHistory& History() const { return FHistory; }

  // A change that is the step `change` (merged with the one before when the same field goes on
  // changing), with whatever was tried before it; the canvas is held to its limits. Nothing is
  // recorded when the state is the one recorded last. `stop` says what an edit of the stops did.
  void Change(TGradientChange change, const TEdit& edit, TStopStep stop = {});
  // A change shown but not recorded: a colour tried in an open dialog, a handle being dragged.
  // The step comes with the Change that confirms it; a cancel tries the former value again.
  void Try(const TEdit& edit);
  // The gradient a pasted text holds (a bare value, a declaration or a rule, with easing hints)
  // as one step "Paste Gradient"; the canvas and the colours stay. A text that is no gradient
  // changes nothing: ECssSyntaxError with the reader's message and column.
  void PasteGradient(std::string_view text);
  // The preset `fileName` as read: one step, held to the limits; the document is then saved.
  void Open(const TGradientState& state, const QString& fileName);
  // The document now is the preset `fileName` as saved.
  void Saved(const QString& fileName);
  void Undo();
  void Redo();

 signals:
  // The state changed: the image and every output may differ.
  void changed();
  // The steps to undo or redo, or the unsaved state, changed.
  void historyChanged();
  // The document's file changed (after an open or a save).
  void fileNameChanged();

 private:
  void Put(const TGradientState& state);

  TGradientState FState;
  QString FFileName;
  TGradientHistory FHistory;
};
