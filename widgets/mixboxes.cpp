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
void Fill(QComboBox* box, const std::array<std::string_view, N>& captions) {
  box->clear();
  for (std::string_view caption : captions) box->addItem(Latin1ToQString(caption));
}

// Lists each item by its caption, whatever the box shows for the current one.
class TCaptionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.row() < kEasingKindCount)
      option->text = Latin1ToQString(kEasingCaptions[index.row()]);
  }
};

void Call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

TPartMixBoxes::TPartMixBoxes(QComboBox* mixBox, QComboBox* easingBox, const QString& partName,
                             QWidget* dialogParent)
    : QObject(dialogParent), FMixBox(mixBox), FEasingBox(easingBox), FDialogParent(dialogParent) {
  Fill(FMixBox, kMixSpaceCaptions);
  Fill(FEasingBox, kEasingCaptions);
  FEasingBox->setItemDelegate(new TCaptionDelegate(FEasingBox));
  FMixBox->setAccessibleName(partName + " mix");
  FEasingBox->setAccessibleName(partName + " easing");
  // `activated` only: the boxes change quietly when a preset or an undo sets them, and a second
  // "Curve..." on a curve opens the editor again.
  connect(FMixBox, &QComboBox::activated, this,
          [this] { RunHandler([this] { Call(OnMixChosen); }); });
  connect(FEasingBox, &QComboBox::activated, this,
          [this](int index) { RunHandler([this, index] { EasingActivated(index); }); });
}

TPartMix TPartMixBoxes::Mix() const {
  return {static_cast<TMixSpace>(FMixBox->currentIndex()), FEasing};
}

void TPartMixBoxes::SetMix(const TPartMix& mix) {
  const QSignalBlocker quietMix(FMixBox);
  FMixBox->setCurrentIndex(static_cast<int>(mix.space));
  FEasing = mix.easing;
  ShowEasingKind();
}

void TPartMixBoxes::EasingActivated(int index) {
  const auto kind = static_cast<TEasingKind>(index);
  bool chosen = true;
  if (kind == TEasingKind::cubicBezier)
    chosen = EditCurve();
  else if (kind == TEasingKind::steps)
    chosen = EditSteps();
  else {
    FEasing = TEasing{};
    FEasing.kind = kind;
  }
  ShowEasingKind();
  Call(chosen ? OnEasingChosen : OnTrying);
}

// Opens on the part's curve, a named one with its points; the bar follows every change.
bool TPartMixBoxes::EditCurve() {
  const TEasing former = FEasing;
  TCurveEditor editor(BezierPoints(former), FDialogParent);
  editor.OnChanged = [this](const TCurveEditor::TCurve& c) {
    Try(TEasing::CubicBezier(c[0], c[1], c[2], c[3]));
  };
  OpenBesidePreview(editor);
  const bool accepted = UiSeam().ExecModal(editor) == QDialog::Accepted;
  const TCurveEditor::TCurve& c = editor.Curve();
  FEasing = accepted ? TEasing::CubicBezier(c[0], c[1], c[2], c[3]) : former;
  return accepted;
}

// Opens on the part's steps; the bar follows every change, as it follows the curve editor.
bool TPartMixBoxes::EditSteps() {
  const TEasing former = FEasing;
  TStepsDialog dialog(former, FDialogParent);
  dialog.OnChanged = [this](const TEasing& steps) { Try(steps); };
  OpenBesidePreview(dialog);
  const bool accepted = UiSeam().ExecModal(dialog) == QDialog::Accepted;
  FEasing = accepted ? dialog.Steps() : former;
  return accepted;
}

void TPartMixBoxes::OpenBesidePreview(QWidget& dialog) const {
  if (Preview) MoveBeside(dialog, GlobalRect(*Preview));
}

void TPartMixBoxes::Try(const TEasing& easing) {
  FEasing = easing;
  Call(OnTrying);
}

// A curve or steps show their numbers in the box ("steps(5, jump-none)"); the list keeps the
// items' captions, so "Curve..." and "Steps..." are found there to open their dialogs again.
void TPartMixBoxes::ShowEasingKind() {
  const QSignalBlocker quiet(FEasingBox);
  for (const TEasingKind kind : {TEasingKind::cubicBezier, TEasingKind::steps}) {
    const int index = static_cast<int>(kind);
    const QString caption = Latin1ToQString(kEasingCaptions[index]);
    FEasingBox->setItemText(
        index, FEasing.kind == kind ? QString::fromStdString(EasingText(FEasing)) : caption);
  }
  FEasingBox->setCurrentIndex(static_cast<int>(FEasing.kind));
  FEasingBox->setToolTip(FEasing.kind == TEasingKind::cubicBezier ||
                                 FEasing.kind == TEasingKind::steps
                             ? FEasingBox->currentText()
                             : QString());
}
