// The one binding between the bar page's controls and its document: a table of rows, each a
// control, the field of the document it shows and the undo step its change makes. A new field of
// the bar is one row here, plus the code that uses the field.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "document/bardocument.h"
#include "pages/documentbinding.h"

class QWidget;

class TBarBinding : public TDocumentBinding<TBarDocument, TBarState, TBarChange> {
 public:
  // The controls show the document now and after each of its changes.
  TBarBinding(TBarDocument& document, std::vector<TRow> rows, QObject* parent)
      : TDocumentBinding(document, std::move(rows), &TBarDocument::barChanged, parent) {}
};

// Where a row's field lies in the document's state: one accessor written for either constness,
// `[](auto& state) -> auto& { return state.settings.width; }`, serves to read and to write it.
template <typename Value>
struct TField {
  template <typename Access>
  TField(Access access) : get(access), ref(access) {}  // NOLINT: a row takes its accessor as is

  std::function<const Value&(const TBarState&)> get;
  std::function<Value&(TBarState&)> ref;
};

class QSpinBox;
class QDoubleSpinBox;
class QComboBox;
class QCheckBox;
class TSwatchButton;
class TPartMixBoxes;

TBarBinding::TRow SpinRow(QSpinBox* box, TBarChange change, TField<int> field);
TBarBinding::TRow SplitRow(QDoubleSpinBox* box, TBarChange change, TField<float> field);
// The box's item index is the field's value, through `toIndex` and `fromIndex`.
TBarBinding::TRow ComboRow(QComboBox* box, TBarChange change, TField<int> field,
                           int (*toIndex)(int) = nullptr, int (*fromIndex)(int) = nullptr);
TBarBinding::TRow CheckRow(QCheckBox* box, TBarChange change, TField<bool> field);
TBarBinding::TRow SwatchRow(TSwatchButton* swatch, TBarChange change, TField<TColor> field);
// A part's mix: the "Mix" box's choice and the "Easing" box's are steps of their own names; what
// an open easing dialog shows is tried.
TBarBinding::TRow MixRow(TPartMixBoxes* boxes, QWidget* mixBox, TBarChange change,
                         TField<TPartMix> field);
