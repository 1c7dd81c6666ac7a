#include "document/barhistory.h"

#include <algorithm>
#include <utility>

namespace {

bool Mergeable(TBarChange change) {
  switch (change) {
    case TBarChange::Color:
    case TBarChange::Start1Color:
    case TBarChange::End1Color:
    case TBarChange::Start2Color:
    case TBarChange::End2Color:
    case TBarChange::Rotate:
    case TBarChange::OpenPreset:
    case TBarChange::Mix1:
    case TBarChange::Easing1:
    case TBarChange::Mix2:
    case TBarChange::Easing2:
    case TBarChange::Stops1:
    case TBarChange::Stops2:
    case TBarChange::TextColor:
      return false;
    default:
      return true;
  }
}

// Counts a nested quiet section for as long as it lives.
class TQuietSection {
 public:
  explicit TQuietSection(int& depth) : FDepth(depth) { ++FDepth; }
  ~TQuietSection() { --FDepth; }
  TQuietSection(const TQuietSection&) = delete;
  TQuietSection& operator=(const TQuietSection&) = delete;

 private:
  int& FDepth;
};

}  // namespace

QString BarChangeName(TBarChange change, TStopStep stop) {
  switch (change) {
    case TBarChange::Width:
      return QStringLiteral("Width");
    case TBarChange::Height:
      return QStringLiteral("Height");
    case TBarChange::Split:
      return QStringLiteral("Percentage");
    case TBarChange::Direction:
      return QStringLiteral("Direction");
    case TBarChange::Orientation1:
      return QStringLiteral("Primary Orientation");
    case TBarChange::Orientation2:
      return QStringLiteral("Secondary Orientation");
    case TBarChange::Dither:
      return QStringLiteral("Dither");
    case TBarChange::Depth16:
      return QStringLiteral("16-bit PNG");
    case TBarChange::Color:
      return QStringLiteral("Color");
    case TBarChange::Start1Color:
      return QStringLiteral("Primary Start Color");
    case TBarChange::End1Color:
      return QStringLiteral("Primary End Color");
    case TBarChange::Start2Color:
      return QStringLiteral("Secondary Start Color");
    case TBarChange::End2Color:
      return QStringLiteral("Secondary End Color");
    case TBarChange::Rotate:
      return QStringLiteral("Rotate");
    case TBarChange::OpenPreset:
      return QStringLiteral("Open Preset");
    case TBarChange::Mix1:
      return QStringLiteral("Primary Mix");
    case TBarChange::Easing1:
      return QStringLiteral("Primary Easing");
    case TBarChange::Mix2:
      return QStringLiteral("Secondary Mix");
    case TBarChange::Easing2:
      return QStringLiteral("Secondary Easing");
    case TBarChange::Stops1:
      return StopStepName(QStringLiteral("Primary"), stop);
    case TBarChange::Stops2:
      return StopStepName(QStringLiteral("Secondary"), stop);
    case TBarChange::TextColor:
      return QStringLiteral("Text Color");
  }
  return QStringLiteral("Change");
}

QString StepCommandText(const QString& command, const QString& stepName) {
  return stepName.isEmpty() ? command : command + " " + stepName;
}

TBarHistory::TBarHistory(TReader read, TApplier apply)
    : FRead(std::move(read)), FApply(std::move(apply)), FCurrent(FRead()) {}

void TBarHistory::Changed(TBarChange change, TStopStep stop) {
  if (FQuiet > 0) return;
  const TBarState now = FRead();
  if (now == FCurrent) return;
  TStep step{FCurrent, now, change, FGeneration, stop};
  FCurrent = now;
  Push(std::move(step));
}

// A step merges with the one below while the same field goes on changing, never across an undo
// or redo and never into the saved step, so that undo always finds the saved state again.
bool TBarHistory::MergesWithTop(const TStep& step) const {
  if (FIndex == 0 || FIndex == FSavedIndex) return false;
  const TStep& top = FSteps[FIndex - 1];
  return Mergeable(step.change) && top.change == step.change && top.generation == FGeneration &&
         step.generation == FGeneration;
}

void TBarHistory::Push(TStep step) {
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

void TBarHistory::Apply(const TBarState& state) {
  {
    const TQuietSection quiet(FQuiet);
    FApply(state);
  }
  FCurrent = state;
}

void TBarHistory::Undo() {
  ++FGeneration;
  if (!CanUndo()) return;
  --FIndex;
  Apply(FSteps[FIndex].before);
  Tell();
}

void TBarHistory::Redo() {
  ++FGeneration;
  if (!CanRedo()) return;
  Apply(FSteps[FIndex].after);
  ++FIndex;
  Tell();
}

bool TBarHistory::HasUnsavedChanges() const {
  if (FSavedIndex < 0) return true;
  const auto [first, last] = std::minmax(FIndex, FSavedIndex);
  for (int i = first; i < last; ++i)
    if (FSteps[i].change != TBarChange::TextColor) return true;
  return false;
}

void TBarHistory::Restart() {
  FSteps.clear();
  FIndex = FSavedIndex = 0;
  FCurrent = FRead();
  Tell();
}

void TBarHistory::MarkSaved() {
  FSavedIndex = FIndex;
  Tell();
}

QString TBarHistory::UndoText() const {
  if (!CanUndo()) return {};
  const TStep& step = FSteps[FIndex - 1];
  return BarChangeName(step.change, step.stop);
}

QString TBarHistory::RedoText() const {
  if (!CanRedo()) return {};
  const TStep& step = FSteps[FIndex];
  return BarChangeName(step.change, step.stop);
}

void TBarHistory::Tell() const {
  if (OnChanged) OnChanged();
}

TBarHistory::TGroup::TGroup(TBarHistory& history, TBarChange change)
    : FHistory(history), FChange(change) {
  ++FHistory.FQuiet;
}

TBarHistory::TGroup::~TGroup() {
  --FHistory.FQuiet;
  try {
    FHistory.Changed(FChange);
  } catch (...) {
    // Out of memory for the step: the change stays, only its undo is lost.
  }
}
