#include "pages/gradientbinding.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cassert>

#include "widgets/errorreport.h"
#include "widgets/swatchbutton.h"

TGradientBinding::TGradientBinding(TGradientDocument& document, std::vector<TRow> rows,
                                   QObject* parent)
    : QObject(parent), FDocument(document), FRows(std::move(rows)) {
  for (const TRow& row : FRows) {
    const QWidget* control = row.control;
    row.watch([this, control] {
      if (FShowing) return;  // a swatch showing the document's colour tells of it too
      RunHandler([&] { FTrying ? Try(control) : Take(control); });
    });
  }
  connect(&FDocument, &TGradientDocument::changed, this, &TGradientBinding::ShowDocument);
  ShowDocument();
}

void TGradientBinding::ShowDocument() {
  const QScopedValueRollback showing(FShowing, true);
  for (const TRow& row : FRows) row.show(FDocument.State());
}

const TGradientBinding::TRow& TGradientBinding::RowOf(const QWidget* control) const {
  for (const TRow& row : FRows)
    if (row.control == control) return row;
  assert(false && "a control without a row");
  return FRows.front();
}

void TGradientBinding::Take(const QWidget* control) {
  const TRow& row = RowOf(control);
  FDocument.Change(row.change(FDocument.State()), row.take);
}

void TGradientBinding::Try(const QWidget* control) { FDocument.Try(RowOf(control).take); }

void TGradientBinding::Trying(const std::function<void()>& change) {
  const QScopedValueRollback trying(FTrying, true);
  change();
}

TChangeOf Always(TGradientChange change) {
  return [change](const TGradientState&) { return change; };
}

namespace {

// A row whose control shows and takes one value through `get` and `set`, watched through its
// change signal. A control that shows the value already is left alone: setting a field the person
// is typing in would write its text anew under the cursor.
template <typename Control, typename Value, typename Signal>
TGradientBinding::TRow ValueRow(Control* control, TChangeOf change, TGradientField<Value> field,
                                Signal signal, std::function<Value(const Control&)> get,
                                std::function<void(Control&, Value)> set) {
  return {control, std::move(change),
          [=](const TGradientState& state) {
            const Value value = field.read(state);
            if (get(*control) == value) return;
            const QSignalBlocker silent(control);
            set(*control, value);
          },
          [=](TGradientState& state) { field.write(state, get(*control)); },
          [=](std::function<void()> changed) {
            QObject::connect(control, signal, control, [changed] { changed(); });
          }};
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
  TGradientField<double> shown{[box, read = field.read](const TGradientState& state) {
                                 return box->valueFromText(box->textFromValue(read(state)));
                               },
                               field.write};
  return ValueRow<QDoubleSpinBox, double>(
      box, std::move(change), shown, &QDoubleSpinBox::valueChanged,
      [](const QDoubleSpinBox& b) { return b.value(); },
      [](QDoubleSpinBox& b, double v) { b.setValue(v); });
}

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
