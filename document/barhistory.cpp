#include "document/barhistory.h"

#include <QUndoCommand>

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

QString BarChangeName(TBarChange change) {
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
      return QStringLiteral("Colour");
    case TBarChange::Start1Color:
      return QStringLiteral("Primary Start Colour");
    case TBarChange::End1Color:
      return QStringLiteral("Primary End Colour");
    case TBarChange::Start2Color:
      return QStringLiteral("Secondary Start Colour");
    case TBarChange::End2Color:
      return QStringLiteral("Secondary End Colour");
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
  }
  return QStringLiteral("Change");
}

QString StepCommandText(const QString& command, const QString& stepName) {
  return stepName.isEmpty() ? command : command + " " + stepName;
}

// One step: the whole state before and after, so putting either back needs no other step.
class TBarHistory::TCommand : public QUndoCommand {
 public:
  TCommand(TBarHistory& history, const TBarState& before, const TBarState& after, TBarChange change)
      : FHistory(history),
        FBefore(before),
        FAfter(after),
        FChange(change),
        FGeneration(history.FGeneration) {
    setText(BarChangeName(change));
  }

  int id() const override {
    return Mergeable(FChange) && FGeneration == FHistory.FGeneration ? static_cast<int>(FChange)
                                                                     : -1;
  }

  bool mergeWith(const QUndoCommand* other) override {
    // The stack merges only commands of one id, and only this class gives ids.
    FAfter = static_cast<const TCommand*>(other)->FAfter;
    setObsolete(FAfter == FBefore);  // typed back to where it started: no step at all
    return true;
  }

  // The stack runs redo when the step is pushed; the page already shows that state then.
  void redo() override {
    if (FPushed) FHistory.Apply(FAfter);
    FPushed = true;
  }

  void undo() override { FHistory.Apply(FBefore); }

 private:
  TBarHistory& FHistory;
  TBarState FBefore;
  TBarState FAfter;
  TBarChange FChange;
  int FGeneration;
  bool FPushed = false;
};

TBarHistory::TBarHistory(TReader read, TApplier apply)
    : FRead(std::move(read)), FApply(std::move(apply)), FCurrent(FRead()) {}

void TBarHistory::Changed(TBarChange change) {
  if (FQuiet > 0) return;
  const TBarState now = FRead();
  if (now == FCurrent) return;
  const TBarState before = FCurrent;
  FCurrent = now;
  FStack.push(new TCommand(*this, before, now, change));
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
  FStack.undo();
}

void TBarHistory::Redo() {
  ++FGeneration;
  FStack.redo();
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
