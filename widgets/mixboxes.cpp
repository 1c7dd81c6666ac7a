/*
 * Fills the mix, easing and hint combo boxes and turns a person's pick into a mix space, an easing
 * or a hint item. Item positions stand for enum values throughout, so the captions must be added
 * in enum order and after whatever items come before them. A pick of an easing goes through
 * ChooseEasing, which may run a dialog, and the result is stored before the box is redrawn and the
 * owner's callback runs. Setting a value from the program takes the other way, through SetMix or
 * Show, and runs no callback.
 */
#include "widgets/mixboxes.h"
#include "widgets/qtstring.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "gradient/mixcaptions.h"
#include "widgets/curveeditor.h"
#include "widgets/errorreport.h"
#include "widgets/stepsdialog.h"
#include "widgets/uiseam.h"
#include "widgets/windowplace.h"

namespace {

template <std::size_t N>
void Add(QComboBox* box, const std::array<std::string_view, N>& captions) {
  for (std::string_view caption : captions) box->addItem(Latin1ToQString(caption));
}

// Returns the box so that it can be emptied inside a member initializer, before TEasingItems
// counts the items already there.
QComboBox* Cleared(QComboBox* box) {
  box->clear();
  return box;
}

// Lists each easing item by its caption, whatever the box shows for the current one.
class TCaptionDelegate : public QStyledItemDelegate {
 public:
  TCaptionDelegate(int first, QObject* parent) : QStyledItemDelegate(parent), FFirst(first) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base call fills the option from the model, the numbered text of a current curve or steps
    // included, so the caption has to replace it afterwards. Items before FFirst keep the model's
    // text.
    QStyledItemDelegate::initStyleOption(option, index);
    const int easing = index.row() - FFirst;
    if (easing >= 0 && easing < kEasingKindCount)
      option->text = Latin1ToQString(kEasingCaptions[easing]);
  }

 private:
  int FFirst;
};

void Call(const std::function<void()>& callback) {
  if (callback) callback();
}

void OpenBeside(QWidget& dialog, const QWidget* preview) {
  if (preview) MoveBeside(dialog, GlobalRect(*preview));
}

// Opens on the former curve, a named one with its points; `tried` follows every change.
std::optional<TEasing> EditCurve(const TEasing& former, QWidget* parent, const QWidget* preview,
                                 const std::function<void(const TEasing&)>& tried) {
  // A named easing is turned into its points here, so the result is a cubic Bezier even when
  // nothing was moved.
  TCurveEditor editor(BezierPoints(former), parent);
  // Capturing `tried` by reference is enough, since the editor is a local that ends before this
  // function returns.
  editor.OnChanged = [&tried](const TCurveEditor::TCurve& c) {
    tried(TEasing::CubicBezier(c[0], c[1], c[2], c[3]));
  };
  OpenBeside(editor, preview);
  if (UiSeam().ExecModal(editor) != QDialog::Accepted) return std::nullopt;
  const TCurveEditor::TCurve& c = editor.Curve();
  return TEasing::CubicBezier(c[0], c[1], c[2], c[3]);
}

// Opens on the former steps; `tried` follows every change, as for the curve editor.
std::optional<TEasing> EditSteps(const TEasing& former, QWidget* parent, const QWidget* preview,
                                 const std::function<void(const TEasing&)>& tried) {
  TStepsDialog dialog(former, parent);
  dialog.OnChanged = [&tried](const TEasing& steps) { tried(steps); };
  OpenBeside(dialog, preview);
  if (UiSeam().ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Steps();
}

}  // namespace

std::optional<TEasing> ChooseEasing(TEasingKind kind, const TEasing& former, QWidget* parent,
                                    const QWidget* preview,
                                    const std::function<void(const TEasing&)>& tried) {
  if (kind == TEasingKind::cubicBezier) return EditCurve(former, parent, preview, tried);
  if (kind == TEasingKind::steps) return EditSteps(former, parent, preview, tried);
  // Only the kind is taken over: the numbers of `former` are dropped and the rest keeps its
  // defaults.
  TEasing named;
  named.kind = kind;
  return named;
}

// The count is taken before the easings are added, so it is the row of the first one: 0 in an
// emptied box, 2 after two other items.
TEasingItems::TEasingItems(QComboBox* box) : FBox(box), FFirst(box->count()) {
  Add(FBox, kEasingCaptions);
  // The box does not take ownership of a delegate, so the delegate is given the box as its parent
  // and is deleted with it.
  FBox->setItemDelegate(new TCaptionDelegate(FFirst, FBox));
}

std::optional<TEasingKind> TEasingItems::KindAt(int index) const {
  // With FFirst at 2, item 5 is easing 3, while item 1 gives -1 and so no easing.
  const int easing = index - FFirst;
  if (easing < 0 || easing >= kEasingKindCount) return std::nullopt;
  return static_cast<TEasingKind>(easing);
}

// The list keeps the items' captions, so "Curve..." and "Steps..." are found there to open their
// dialogs again.
void TEasingItems::Show(const std::optional<TEasing>& easing, int other) {
  const QSignalBlocker quiet(FBox);
  const bool numbered =
      easing && (easing->kind == TEasingKind::cubicBezier || easing->kind == TEasingKind::steps);
  // Both numbered items are rewritten each time, so that the one shown before gets its plain
  // caption back when the easing changes to another kind.
  for (const TEasingKind kind : {TEasingKind::cubicBezier, TEasingKind::steps}) {
    const int index = static_cast<int>(kind);
    FBox->setItemText(FFirst + index, easing && easing->kind == kind
                                          ? QString::fromStdString(EasingText(*easing))
                                          : Latin1ToQString(kEasingCaptions[index]));
  }
  FBox->setCurrentIndex(easing ? FFirst + static_cast<int>(easing->kind) : other);
  // The text with its numbers can be wider than the box, so the tool tip repeats it. Other easings
  // clear the tip left from before.
  FBox->setToolTip(numbered ? FBox->currentText() : QString());
}

TPartMixBoxes::TPartMixBoxes(QComboBox* mixBox, QComboBox* easingBox, const QString& partName,
                             QWidget* dialogParent)
    : QObject(dialogParent),
      FMixBox(mixBox),
      FEasingBox(easingBox),
      FEasingItems(Cleared(easingBox)),
      FDialogParent(dialogParent) {
  Add(Cleared(FMixBox), kMixSpaceCaptions);
  FMixBox->setAccessibleName(partName + " mix");
  FEasingBox->setAccessibleName(partName + " easing");
  // `activated` only: the boxes change quietly when a preset or an undo sets them, and a second
  // "Curve..." on a curve opens the editor again.
  connect(FMixBox, &QComboBox::activated, this,
          [this] { RunHandler([this] { Call(OnMixChosen); }); });
  connect(FEasingBox, &QComboBox::activated, this,
          [this](int index) { RunHandler([this, index] { EasingActivated(index); }); });
}

// The item index is cast straight to the enum, which holds because the box was cleared before the
// captions went in.
TPartMix TPartMixBoxes::Mix() const {
  return {static_cast<TMixSpace>(FMixBox->currentIndex()), FEasing};
}

void TPartMixBoxes::SetMix(const TPartMix& mix) {
  const QSignalBlocker quietMix(FMixBox);
  FMixBox->setCurrentIndex(static_cast<int>(mix.space));
  FEasing = mix.easing;
  FEasingItems.Show(FEasing);
}

// While a dialog is open the part shows what it holds; a cancel puts the former easing back.
void TPartMixBoxes::EasingActivated(int index) {
  // This must be a copy: the callback below overwrites FEasing while the dialog is open, and both
  // the dialog's start and the way back after a cancel need the old value.
  const TEasing former = FEasing;
  // KindAt is used without a check because this box holds easings only, so a picked item has a
  // kind.
  const std::optional<TEasing> chosen = ChooseEasing(
      *FEasingItems.KindAt(index), former, FDialogParent, Preview, [this](const TEasing& easing) {
        FEasing = easing;
        Call(OnTrying);
      });
  // The easing and the box are settled before the callback, so a handler that calls Mix() reads
  // the final value. After a cancel OnTrying runs once more, to let the page drop the last tried
  // look.
  FEasing = chosen.value_or(former);
  FEasingItems.Show(FEasing);
  Call(chosen ? OnEasingChosen : OnTrying);
}

// Takes items from 0 up to kHintItemCount - 1 and checks no bounds. Item 5 is the easing caption 5
// - 2 = 3.
QString HintItemCaption(int item) {
  if (item < kHintItemFirstEasing) return Latin1ToQString(kHintCaptions[item]);
  return Latin1ToQString(kEasingCaptions[item - kHintItemFirstEasing]);
}

int HintItem(const TStopHint& hint) {
  switch (hint.kind) {
    case THintKind::none:
      return kHintItemNone;
    case THintKind::midpoint:
      return kHintItemMidpoint;
    case THintKind::easing:
      break;
  }
  return kHintItemFirstEasing + static_cast<int>(hint.easing.kind);
}

// The comma expression adds the hint captions before TEasingItems counts the items, so its first
// easing lands on row kHintItemFirstEasing. HintItem relies on the two being equal.
THintBox::THintBox(QComboBox* box, const QString& partName)
    : QObject(box), FBox(box), FEasingItems((Add(Cleared(box), kHintCaptions), box)) {
  FBox->setAccessibleName(partName + " hint after the selected stop");
  connect(FBox, &QComboBox::activated, this, [this](int index) {
    RunHandler([this, index] {
      if (OnChosen) OnChosen(index);
    });
  });
}

void THintBox::Show(const std::optional<TStopHint>& hint) {
  FBox->setEnabled(hint.has_value());
  const TStopHint shown = hint.value_or(TStopHint{});
  // HintItem's result counts only when no easing is passed, and is then the "None" or "Midpoint"
  // item.
  FEasingItems.Show(shown.kind == THintKind::easing ? std::optional(shown.easing) : std::nullopt,
                    HintItem(shown));
}
