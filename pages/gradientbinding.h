// The one binding between the "Gradient" page's controls and its document: a row for each
// control, with the field it shows and the step its change makes (which may depend on the
// gradient: a conic gradient's angle is its starting angle).
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "document/gradientdocument.h"
#include "pages/documentbinding.h"

class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QWidget;
class TSwatchButton;

using TChangeOf = std::function<TGradientChange(const TGradientState&)>;

class TGradientBinding : public TDocumentBinding<TGradientDocument, TGradientState, TChangeOf> {
 public:
  TGradientBinding(TGradientDocument& document, std::vector<TRow> rows, QObject* parent)
      : TDocumentBinding(document, std::move(rows), &TGradientDocument::changed, parent) {}
};

// How a row reads its field from the state and writes it.
template <typename Value>
struct TGradientField {
  std::function<Value(const TGradientState&)> read;
  std::function<void(TGradientState&, Value)> write;
};

// The same step whatever the state.
TChangeOf Always(TGradientChange change);

TGradientBinding::TRow SpinRow(QSpinBox* box, TChangeOf change, TGradientField<int> field);
TGradientBinding::TRow NumberRow(QDoubleSpinBox* box, TChangeOf change,
                                 TGradientField<double> field);
// The box's item index is the field.
TGradientBinding::TRow ChoiceRow(QComboBox* box, TChangeOf change, TGradientField<int> field);
TGradientBinding::TRow SliderRow(QAbstractSlider* slider, TChangeOf change,
                                 TGradientField<int> field);
TGradientBinding::TRow CheckRow(QCheckBox* box, TChangeOf change, TGradientField<bool> field);
TGradientBinding::TRow SwatchRow(TSwatchButton* swatch, TChangeOf change,
                                 TGradientField<TColor> field);
