/*
 * Makes the rows that tie one control to one field of the gradient state: how the field is shown,
 * how the control's value is taken back and which signal tells of a change. The builders for Qt's
 * own controls hand a getter, a setter and a signal to ValueRowOf; SwatchRow fills in its row by
 * hand. The rows keep plain pointers, so the controls must outlive any use of them.
 */
#include "pages/gradientbinding.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "widgets/swatchbutton.h"

TChangeOf Always(TGradientChange change) {
  return [change](const TGradientState&) { return change; };
}

namespace {

// Control and Value are named by each caller, because template deduction does not turn a lambda
// into a std::function.
template <typename Control, typename Value, typename Signal>
TGradientBinding::TRow ValueRow(Control* control, TChangeOf change, TGradientField<Value> field,
                                Signal signal, std::function<Value(const Control&)> get,
                                std::function<void(Control&, Value)> set) {
  return ValueRowOf<TGradientBinding::TRow, TGradientState, Control, Value>(
      control, std::move(change), field.read, field.write, signal, get, set);
}

}  // namespace

TGradientBinding::TRow SpinRow(QSpinBox* box, TChangeOf change, TGradientField<int> field) {
  return ValueRow<QSpinBox, int>(
      box, std::move(change), field, &QSpinBox::valueChanged,
      [](const QSpinBox& b) { return b.value(); }, [](QSpinBox& b, int v) { b.setValue(v); });
}

// A number field compares what it can show: the value rounded to its decimals.
TGradientBinding::TRow NumberRow(QDoubleSpinBox* box, TChangeOf change,
                                 TGradientField<double> field) {
  // In a box of two decimals a stored 33.3333 reads as 33.33, equal to what the box holds, so the
  // row leaves it alone. Compared unrounded, the two would differ at each showing and the text
  // would be set anew while someone types.
  TGradientField<double> shown{[box, read = field.read](const TGradientState& state) {
                                 return box->valueFromText(box->textFromValue(read(state)));
                               },
                               field.write};
  return ValueRow<QDoubleSpinBox, double>(
      box, std::move(change), shown, &QDoubleSpinBox::valueChanged,
      [](const QDoubleSpinBox& b) { return b.value(); },
      [](QDoubleSpinBox& b, double v) { b.setValue(v); });
}

// activated comes from a person's choice and not from setCurrentIndex; it also comes when the
// current item is chosen again.
TGradientBinding::TRow ChoiceRow(QComboBox* box, TChangeOf change, TGradientField<int> field) {
  return ValueRow<QComboBox, int>(
      box, std::move(change), field, &QComboBox::activated,
      [](const QComboBox& b) { return b.currentIndex(); },
      [](QComboBox& b, int v) { b.setCurrentIndex(v); });
}

TGradientBinding::TRow SliderRow(QAbstractSlider* slider, TChangeOf change,
                                 TGradientField<int> field) {
  return ValueRow<QAbstractSlider, int>(
      slider, std::move(change), field, &QAbstractSlider::valueChanged,
      [](const QAbstractSlider& b) { return b.value(); },
      [](QAbstractSlider& b, int v) { b.setValue(v); });
}

TGradientBinding::TRow CheckRow(QCheckBox* box, TChangeOf change, TGradientField<bool> field) {
  return ValueRow<QCheckBox, bool>(
      box, std::move(change), field, &QCheckBox::toggled,
      [](const QCheckBox& b) { return b.isChecked(); },
      [](QCheckBox& b, bool v) { b.setChecked(v); });
}

// Sets the swatch with no comparison and no signal blocker, so it relies on the binding's FShowing
// flag to ignore a colorChanged that comes while the document is being shown.
TGradientBinding::TRow SwatchRow(TSwatchButton* swatch, TChangeOf change,
                                 TGradientField<TColor> field) {
  return {swatch, std::move(change),
          // The swatch tells its colour field of every colour it shows, the document's too.
          [=](const TGradientState& state) { swatch->SetBodyNormalColor(field.read(state)); },
          [=](TGradientState& state) { field.write(state, swatch->BodyNormalColor()); },
          [=](std::function<void()> changed) {
            QObject::connect(swatch, &TSwatchButton::colorChanged, swatch,
                             [changed] { changed(); });
          }};
}
