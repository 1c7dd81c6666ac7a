/*
 * Builds the rows that tie one control each to a field of TBarState. A row holds the control, its
 * undo step and three functions: one shows the state in the control, one stores the control's
 * value in the state, one hooks up the change signal. Boxes with a plain value go through
 * ValueRow; swatches and mix boxes fill in the row themselves, capturing plain pointers that must
 * outlive the row's use.
 */
#include "pages/barbinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "widgets/mixboxes.h"
#include "widgets/swatchbutton.h"

namespace {

// Callers name Control and Value explicitly, because neither can be deduced from a lambda passed
// as a std::function; only Signal is deduced.
template <typename Control, typename Value, typename Signal>
TBarBinding::TRow ValueRow(Control* control, TBarChange change, TField<Value> field, Signal signal,
                           std::function<Value(const Control&)> get,
                           std::function<void(Control&, Value)> set) {
  return ValueRowOf<TBarBinding::TRow, TBarState, Control, Value>(
      control, change, [get = field.get](const TBarState& state) { return get(state); },
      [ref = field.ref](TBarState& state, Value value) { ref(state) = value; }, signal, get, set);
}

}  // namespace

TBarBinding::TRow SpinRow(QSpinBox* box, TBarChange change, TField<int> field) {
  return ValueRow<QSpinBox, int>(
      box, change, field, &QSpinBox::valueChanged, [](const QSpinBox& b) { return b.value(); },
      [](QSpinBox& b, int value) { b.setValue(value); });
}

TBarBinding::TRow SplitRow(QDoubleSpinBox* box, TBarChange change, TField<float> field) {
  // The field's float is widened for the box, which rounds to its decimals: 0.3f becomes
  // 0.30000001 and shows as 0.30 with two decimals.
  return ValueRow<QDoubleSpinBox, float>(
      box, change, field, &QDoubleSpinBox::valueChanged,
      [](const QDoubleSpinBox& b) { return static_cast<float>(b.value()); },
      [](QDoubleSpinBox& b, float value) { b.setValue(value); });
}

TBarBinding::TRow ComboRow(QComboBox* box, TBarChange change, TField<int> field,
                           int (*toIndex)(int), int (*fromIndex)(int)) {
  return ValueRow<QComboBox, int>(
      box, change, field, &QComboBox::currentIndexChanged,
      [fromIndex](const QComboBox& b) {
        // With no item selected the index is -1, and it is passed on like any other, so a
        // converter must cope with it.
        return fromIndex ? fromIndex(b.currentIndex()) : b.currentIndex();
      },
      [toIndex](QComboBox& b, int value) { b.setCurrentIndex(toIndex ? toIndex(value) : value); });
}

TBarBinding::TRow CheckRow(QCheckBox* box, TBarChange change, TField<bool> field) {
  return ValueRow<QCheckBox, bool>(
      box, change, field, &QCheckBox::toggled, [](const QCheckBox& b) { return b.isChecked(); },
      [](QCheckBox& b, bool value) { b.setChecked(value); });
}

TBarBinding::TRow SwatchRow(TSwatchButton* swatch, TBarChange change, TField<TColor> field) {
  return {swatch, change,
          // The swatch tells its colour field of every colour it shows, the document's too.
          [=](const TBarState& state) { swatch->SetBodyNormalColor(field.get(state)); },
          [=](TBarState& state) { field.ref(state) = swatch->BodyNormalColor(); },
          [=](std::function<void()> changed) {
            // The swatch is also the context object, so the connection ends with it.
            QObject::connect(swatch, &TSwatchButton::colorChanged, swatch,
                             [changed] { changed(); });
          }};
}

TBarBinding::TRow MixRow(TPartMixBoxes* boxes, QWidget* mixBox, TBarChange change,
                         TField<TPartMix> field) {
  // Two rows share one TPartMixBoxes and one field, so the step picks the callback: Mix1 takes
  // OnMixChosen, Easing1 OnEasingChosen. Each is assigned, so a second row with the same step
  // would replace the first one's.
  const bool isMixBox = change == TBarChange::Mix1 || change == TBarChange::Mix2;
  return {mixBox, change, [=](const TBarState& state) { boxes->SetMix(field.get(state)); },
          [=](TBarState& state) { field.ref(state) = boxes->Mix(); },
          [=](std::function<void()> changed) {
            (isMixBox ? boxes->OnMixChosen : boxes->OnEasingChosen) = std::move(changed);
          }};
}
