#include "pages/barbinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cassert>

#include "widgets/errorreport.h"
#include "widgets/mixboxes.h"
#include "widgets/swatchbutton.h"

TBarBinding::TBarBinding(TBarDocument& document, std::vector<TRow> rows, QObject* parent)
    : QObject(parent), FDocument(document), FRows(std::move(rows)) {
  for (const TRow& row : FRows) {
    if (!row.watch) continue;
    const QWidget* control = row.control;
    row.watch([this, control] { RunHandler([&] { FTrying ? Try(control) : Take(control); }); });
  }
  connect(&FDocument, &TBarDocument::barChanged, this, &TBarBinding::ShowDocument);
  ShowDocument();
}

void TBarBinding::ShowDocument() {
  for (const TRow& row : FRows) row.show(FDocument.State());
}

const TBarBinding::TRow& TBarBinding::RowOf(const QWidget* control) const {
  for (const TRow& row : FRows)
    if (row.control == control) return row;
  assert(false && "a control without a row");
  return FRows.front();
}

void TBarBinding::Take(const QWidget* control) {
  const TRow& row = RowOf(control);
  FDocument.Change(row.change, row.take);
}

void TBarBinding::Try(const QWidget* control) { FDocument.Try(RowOf(control).take); }

void TBarBinding::Trying(const std::function<void()>& change) {
  const QScopedValueRollback trying(FTrying, true);
  change();
}

namespace {

// A row whose control shows and takes one value through `get` and `set`, watched through its
// change signal.
template <typename Control, typename Value, typename Signal>
TBarBinding::TRow ValueRow(Control* control, TBarChange change, TField<Value> field, Signal signal,
                           std::function<Value(const Control&)> get,
                           std::function<void(Control&, Value)> set) {
  return {control, change,
          // A control that shows the value already is left alone: setting a field the person is
          // typing in would write its text anew under the cursor.
          [=](const TBarState& state) {
            const Value& value = field.get(state);
            if (get(*control) == value) return;
            const QSignalBlocker silent(control);
            set(*control, value);
          },
          [=](TBarState& state) { field.ref(state) = get(*control); },
          [=](std::function<void()> changed) {
            QObject::connect(control, signal, control, [changed] { changed(); });
          }};
}

}  // namespace

TBarBinding::TRow SpinRow(QSpinBox* box, TBarChange change, TField<int> field) {
  return ValueRow<QSpinBox, int>(
      box, change, field, &QSpinBox::valueChanged, [](const QSpinBox& b) { return b.value(); },
      [](QSpinBox& b, int value) { b.setValue(value); });
}

TBarBinding::TRow SplitRow(QDoubleSpinBox* box, TBarChange change, TField<float> field) {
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
            QObject::connect(swatch, &TSwatchButton::colorChanged, swatch,
                             [changed] { changed(); });
          }};
}

TBarBinding::TRow MixRow(TPartMixBoxes* boxes, QWidget* mixBox, TBarChange change,
                         TField<TPartMix> field) {
  const bool isMixBox = change == TBarChange::Mix1 || change == TBarChange::Mix2;
  return {mixBox, change, [=](const TBarState& state) { boxes->SetMix(field.get(state)); },
          [=](TBarState& state) { field.ref(state) = boxes->Mix(); },
          [=](std::function<void()> changed) {
            (isMixBox ? boxes->OnMixChosen : boxes->OnEasingChosen) = std::move(changed);
          }};
}
