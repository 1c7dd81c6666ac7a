// The one binding between the "Gradient" page's controls and its document: a row for each
// control, with the field it shows and the step its change makes. The controls show the document
// whenever it changes; a change of a control is a command on the document.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "document/gradientdocument.h"

class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QWidget;
class TSwatchButton;

class TGradientBinding : public QObject {
 public:
  struct TRow {
    QWidget* control;
    // The step a change makes, for the state it changes (a conic gradient's angle is its own).
    std::function<TGradientChange(const TGradientState&)> change;
    // Shows the field on the control, its change signal silent.
    std::function<void(const TGradientState&)> show;
    // Puts the control's value into the field.
    std::function<void(TGradientState&)> take;
    // Calls `changed` whenever the person changes the control's value.
    std::function<void(std::function<void()> changed)> watch;
  };

  TGradientBinding(TGradientDocument& document, std::vector<TRow> rows, QObject* parent);

  void ShowDocument();
  // The control's value, as a step, or as a try that makes no step.
  void Take(const QWidget* control);
  void Try(const QWidget* control);
  // Runs `change`, whose changes of the controls are tried, not steps.
  void Trying(const std::function<void()>& change);

 private:
  const TRow& RowOf(const QWidget* control) const;

  TGradientDocument& FDocument;
  std::vector<TRow> FRows;
  bool FTrying = false;
  bool FShowing = false;
};

// How a row reads its field from the state and writes it.
template <typename Value>
struct TGradientField {
  std::function<Value(const TGradientState&)> read;
  std::function<void(TGradientState&, Value)> write;
};

using TChangeOf = std::function<TGradientChange(const TGradientState&)>;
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
