// The one binding between the bar page's controls and its document: a table of rows, each a
// control, the field of the document it shows and the undo step its change makes. The controls
// show the document whenever it changes; a change of a control is a command on the document. A
// new field of the bar is one row here, plus the code that uses the field.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "document/bardocument.h"

class QWidget;

class TBarBinding : public QObject {
 public:
  struct TRow {
    QWidget* control;
    TBarChange change;
    // Shows the document's field on the control, its change signal silent.
    std::function<void(const TBarState&)> show;
    // Puts the control's value into the field.
    std::function<void(TBarState&)> take;
    // Calls `changed` whenever the person changes the control's value; empty for controls whose
    // changes come through a command of the page (a swatch's colour pick).
    std::function<void(std::function<void()> changed)> watch;
  };

  // The controls show the document now and after each of its changes.
  TBarBinding(TBarDocument& document, std::vector<TRow> rows, QObject* parent);

  // Every control shows the document.
  void ShowDocument();
  // The row of `control`; it must have one.
  const TRow& RowOf(const QWidget* control) const;
  // The control's value, as a step, or as a try that makes no step.
  void Take(const QWidget* control);
  void Try(const QWidget* control);
  // Runs `change`, whose changes of the controls are tried, not steps: a colour tried in an open
  // dialog.
  void Trying(const std::function<void()>& change);

 private:
  TBarDocument& FDocument;
  std::vector<TRow> FRows;
  bool FTrying = false;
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
