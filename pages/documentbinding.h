// The binding between a page's controls and its document, as a table of rows: each a control,
// the field of the document it shows and the step its change makes. The controls show the
// document whenever it changes; a change of a control is a command on the document. Each page
// names its document, its state and what a row's step is (TBarBinding, TGradientBinding).
#pragma once

#include <QObject>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <cassert>
#include <functional>
#include <type_traits>
#include <vector>

#include "widgets/errorreport.h"

class QWidget;

template <typename Document, typename State, typename Step>
class TDocumentBinding : public QObject {
 public:
  struct TRow {
    QWidget* control;
    // The step a change makes: a change of the document, or a function of the state giving one.
    Step change;
    // Shows the document's field on the control, its change signal silent.
    std::function<void(const State&)> show;
    // Puts the control's value into the field.
    std::function<void(State&)> take;
    // Calls `changed` whenever the person changes the control's value; empty for controls whose
    // changes come through a command of the page.
    std::function<void(std::function<void()> changed)> watch;
  };

  // The controls show the document now and after each `changedSignal` of it.
  template <typename Signal>
  TDocumentBinding(Document& document, std::vector<TRow> rows, Signal changedSignal,
                   QObject* parent)
      : QObject(parent), FDocument(document), FRows(std::move(rows)) {
    for (const TRow& row : FRows) {
      if (!row.watch) continue;
      const QWidget* control = row.control;
      row.watch([this, control] {
        if (FShowing) return;  // a swatch showing the document's colour tells of it too
        RunHandler([&] { FTrying ? Try(control) : Take(control); });
      });
    }
    connect(&FDocument, changedSignal, this, [this] { ShowDocument(); });
    ShowDocument();
  }

  // Every control shows the document.
  void ShowDocument() {
    const QScopedValueRollback showing(FShowing, true);
    for (const TRow& row : FRows) row.show(FDocument.State());
  }
  // The row of `control`; it must have one.
  const TRow& RowOf(const QWidget* control) const {
    for (const TRow& row : FRows)
      if (row.control == control) return row;
    assert(false && "a control without a row");
    return FRows.front();
  }
  // The control's value, as a step, or as a try that makes no step.
  void Take(const QWidget* control) {
    const TRow& row = RowOf(control);
    FDocument.Change(StepOf(row.change), row.take);
  }
  void Try(const QWidget* control) { FDocument.Try(RowOf(control).take); }
  // Runs `change`, whose changes of the controls are tried, not steps: a colour tried in an open
  // dialog.
  void Trying(const std::function<void()>& change) {
    const QScopedValueRollback trying(FTrying, true);
    change();
  }

 private:
  auto StepOf(const Step& step) const {
    if constexpr (std::is_invocable_v<const Step&, const State&>)
      return step(FDocument.State());
    else
      return step;
  }

  Document& FDocument;
  std::vector<TRow> FRows;
  bool FTrying = false;
  bool FShowing = false;
};

// A row whose control shows and takes one value through `get` and `set`, read from the state by
// `read` and written by `write`, watched through the control's change signal `signal`. A control
// that shows the value already is left alone: setting a field the person is typing in would
// write its text anew under the cursor.
template <typename Row, typename State, typename Control, typename Value, typename Signal>
Row ValueRowOf(Control* control, decltype(Row::change) change,
               std::function<Value(const State&)> read, std::function<void(State&, Value)> write,
               Signal signal, std::function<Value(const Control&)> get,
               std::function<void(Control&, Value)> set) {
  return {control, std::move(change),
          [=](const State& state) {
            const Value value = read(state);
            if (get(*control) == value) return;
            const QSignalBlocker silent(control);
            set(*control, value);
          },
          [=](State& state) { write(state, get(*control)); },
          [=](std::function<void()> changed) {
            QObject::connect(control, signal, control, [changed] { changed(); });
          }};
}
