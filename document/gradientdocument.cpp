/*
 * Runs every edit of the gradient page through one path: a copy of the state is edited, held to
 * the limits and put in place, and changed() fires only if it differs. The history reads the state
 * back after that and puts earlier states in through the same Put, so undo and redo reach
 * observers like any edit. Opening and saving also mark the saved step.
 */
#include "document/gradientdocument.h"

#include "cssgradient/gradientreader.h"

bool TGradientHistoryTraits::Merges(TGradientChange change) {
  switch (change) {
    case TGradientChange::Angle:
    case TGradientChange::Center:
    case TGradientChange::Size:
    case TGradientChange::FromAngle:
    case TGradientChange::Width:
    case TGradientChange::Height:
    case TGradientChange::Canvas:
    case TGradientChange::Dither:
    case TGradientChange::Depth16:
      return true;
    // Choices, colours, stop edits, pastes and opens never merge; a new enumerator lands here too
    // until it is listed above.
    default:
      return false;
  }
}

QString GradientChangeName(TGradientChange change, TStopStep stop) {
  switch (change) {
    case TGradientChange::Kind:
      return QStringLiteral("Gradient Type");
    case TGradientChange::Repeating:
      return QStringLiteral("Repeating");
    case TGradientChange::Angle:
      return QStringLiteral("Angle");
    case TGradientChange::Center:
      return QStringLiteral("Center");
    case TGradientChange::Shape:
      return QStringLiteral("Shape");
    case TGradientChange::Size:
      return QStringLiteral("Size");
    case TGradientChange::FromAngle:
      return QStringLiteral("Start Angle");
    case TGradientChange::Stops:
      // The only change whose name depends on the stop argument.
      return StopStepName(QStringLiteral("Gradient"), stop);
    case TGradientChange::Interpolation:
      return QStringLiteral("Interpolation");
    case TGradientChange::Hue:
      return QStringLiteral("Hue Interpolation");
    case TGradientChange::Width:
      return QStringLiteral("Width");
    case TGradientChange::Height:
      return QStringLiteral("Height");
    case TGradientChange::Canvas:
      return QStringLiteral("Canvas Size");
    case TGradientChange::Backdrop:
      return QStringLiteral("Backdrop Color");
    case TGradientChange::TextColor:
      return QStringLiteral("Text Color");
    case TGradientChange::Dither:
      return QStringLiteral("Dither");
    case TGradientChange::Depth16:
      return QStringLiteral("16-bit PNG");
    case TGradientChange::Paste:
      return QStringLiteral("Paste Gradient");
    case TGradientChange::OpenPreset:
      return QStringLiteral("Open Preset");
  }
  return QStringLiteral("Change");
}

// FState is declared before FHistory, so it already exists when the history is given its reader.
TGradientDocument::TGradientDocument()
    : FHistory([this] { return FState; }, [this](const TGradientState& state) { Put(state); }) {
  FHistory.OnChanged = [this] { emit historyChanged(); };
}

// A change that finds the state as it wants it may still confirm what was tried before it: the
// history records whatever differs from its last step.
void TGradientDocument::Change(TGradientChange change, const TEdit& edit, TStopStep stop) {
  // The edit must be in FState first, because the history reads the state from there to compare
  // it.
  Try(edit);
  FHistory.Changed(change, stop);
}

void TGradientDocument::Try(const TEdit& edit) {
  // Working on a copy means that an edit that throws leaves FState as it was and signals nothing.
  TGradientState next = FState;
  edit(next);
  Put(HeldToGradientLimits(std::move(next)));
}

// Read before anything changes, so that a text the reader refuses leaves no trace.
void TGradientDocument::PasteGradient(std::string_view text) {
  TCssGradient gradient = ReadCssGradient(text, kPageGradientText);
  // The edit moves the gradient out, which works because Try calls it exactly once.
  Change(TGradientChange::Paste,
         [&gradient](TGradientState& state) { state.gradient = std::move(gradient); });
}

void TGradientDocument::Open(const TGradientState& state, const QString& fileName) {
  {
    // The group must end before Saved runs, so that the step for the opened preset exists when it
    // is marked as saved.
    const TGradientHistory::TGroup step(FHistory, TGradientChange::OpenPreset);
    Put(HeldToGradientLimits(state));
  }
  Saved(fileName);
}

void TGradientDocument::Saved(const QString& fileName) {
  // Set before anything is signalled, so that a listener asking for FileName() gets the new name.
  FFileName = fileName;
  FHistory.MarkSaved();
  emit fileNameChanged();
}

void TGradientDocument::Undo() { FHistory.Undo(); }

void TGradientDocument::Redo() { FHistory.Redo(); }

void TGradientDocument::Put(const TGradientState& state) {
  if (state == FState) return;
  // Assigned before the signal, as observers read State() while handling it.
  FState = state;
  emit changed();
}
