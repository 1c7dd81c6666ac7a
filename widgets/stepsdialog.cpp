/*
 * Lets the user edit a steps() easing and reports every change through OnChanged while the dialog
 * is open. The two fields hold the whole state, and Steps reads them afresh on each call. The
 * jumps chosen decide the lowest count allowed, so PositionChanged has to run before Changed
 * reports.
 */
#include "widgets/stepsdialog.h"
#include "widgets/qtstring.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gradient/mixcaptions.h"
#include "widgets/limitedspinbox.h"

namespace {

constexpr int kStepsFirstOffered = 4;

TEasing OpeningSteps(const TEasing& easing) {
  return easing.kind == TEasingKind::steps ? easing : TEasing::Steps(kStepsFirstOffered);
}

}  // namespace

TStepsDialog::TStepsDialog(const TEasing& easing, QWidget* parent)
    : QDialog(parent),
      FCount(new TLimitedSpinBox(this)),
      FPosition(new QComboBox(this)),
      FNote(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Easing Steps"));
  FCount->setRange(kStepsMin, kStepsMax);
  FCount->setAccessibleName(QStringLiteral("Number of steps"));
  // An entry's index is cast to and from TStepPosition, so the captions must stand in the enum's
  // order.
  for (std::string_view caption : kStepPositionCaptions)
    FPosition->addItem(Latin1ToQString(caption));
  FPosition->setAccessibleName(QStringLiteral("Jumps"));
  FNote->setWordWrap(true);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("&Steps:"), FCount);
  fields->addRow(QStringLiteral("&Jumps:"), FPosition);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(FNote);
  layout->addWidget(buttons);

  const TEasing opening = OpeningSteps(easing);
  FPosition->setCurrentIndex(static_cast<int>(opening.position));
  // Called by hand: the signal is not connected yet, and an index left at 0 would emit none
  // anyway.
  PositionChanged();
  FCount->setValue(opening.steps);
  connect(FPosition, &QComboBox::currentIndexChanged, this, [this] { PositionChanged(); });
  connect(FCount, &QSpinBox::valueChanged, this, [this] { Changed(); });
  // Qt runs slots in the order they were connected, so the minimum is already right when this one
  // reports. Going from 1 step to jump-none, the count's own signal reports 2 first, then this
  // reports 2 again.
  connect(FPosition, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
}

TEasing TStepsDialog::Steps() const {
  return TEasing::Steps(FCount->value(), static_cast<TStepPosition>(FPosition->currentIndex()));
}

void TStepsDialog::Changed() {
  if (OnChanged) OnChanged(Steps());
}

// jump-none holds the first and the last value, so it needs two steps: its count cannot go
// below 2, and the note says why a 1 became 2.
void TStepsDialog::PositionChanged() {
  const bool none = FPosition->currentIndex() == static_cast<int>(TStepPosition::jumpNone);
  // Raising the minimum lifts a lower count with it; choosing other jumps afterwards lowers the
  // minimum but leaves the count at 2.
  FCount->setMinimum(none ? 2 : kStepsMin);
  FNote->setText(none ? QStringLiteral("jump-none needs 2 steps or more.") : QString());
  FNote->setVisible(none);
}
