/*
 * Keeps a swatch, a position field and a hint box in step with the editor's selected stop. A
 * change in a control goes to the editor as an edit, and Show then reads the resulting line back
 * into the controls. An edit that leaves the selection where it was emits no selectionChanged, so
 * the row follows it only when Show is called.
 */
#include "widgets/selectedstoprow.h"

#include <QSignalBlocker>

#include "widgets/accessiblecontrols.h"
#include "widgets/errorreport.h"
#include "widgets/limitedspinbox.h"
#include "widgets/mixboxes.h"
#include "widgets/stopeditor.h"
#include "widgets/swatchbutton.h"

TSelectedStopRow::TSelectedStopRow(TStopEditor& editor, TSwatchButton& swatch,
                                   TLimitedDoubleSpinBox& position, QComboBox& hintBox,
                                   const QString& lineName, const QWidget* preview,
                                   std::function<void(const QString&)> limitPassed)
    : QObject(&editor),
      FEditor(editor),
      FSwatch(swatch),
      FPosition(position),
      FHintBox(new THintBox(&hintBox, lineName)) {
  NameSwatchAfterColor(swatch, lineName + QStringLiteral(" selected stop color"));
  connect(&swatch, &TSwatchButton::clicked, this,
          [this] { RunHandler([&] { FEditor.PickSelectedColor(); }); });
  connect(&position, &TLimitedDoubleSpinBox::valueChanged, this, [this](double at) {
    RunHandler([&] { FEditor.SetSelectedPosition(at); });
    Show();  // the place the stop could take, when not the one typed
  });
  connect(&position, &TLimitedDoubleSpinBox::limitPassed, this,
          [limitPassed](const QString& message) { limitPassed(message); });
  FHintBox->OnChosen = [this](int item) {
    FEditor.ChooseHint(item);
    Show();  // the box shows the hint kept, a dialog cancelled or not
  };
  connect(&editor, &TStopEditor::selectionChanged, this, [this] { Show(); });
  editor.SetEasingPreview(preview);
}

void TSelectedStopRow::Show() {
  const TLineStop& stop = FEditor.Line()[FEditor.Selected()];
  FSwatch.SetBodyNormalColor(StopColorOnBar(stop.color));
  // Without this, setValue would emit valueChanged, and a place the field had rounded would come
  // back as an edit of the stop.
  const QSignalBlocker silent(&FPosition);
  FPosition.setValue(stop.position);
  // The last stop has no segment after it: of 3 stops, index 2 gives 2 + 1 == 3, and the box gets
  // no hint.
  const bool last = FEditor.Selected() + 1 == int(FEditor.Line().size());
  FHintBox->Show(last ? std::nullopt : std::optional(stop.hintAfter));
}
