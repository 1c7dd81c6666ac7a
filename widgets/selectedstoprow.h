// The row beside a stop editor that shows and edits its selected stop: the stop's swatch (a
// click asks for its colour), its position field and its "Hint after" box. The editor makes
// every edit, so that its menu, its keys and the row are one.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QWidget;
class TLimitedDoubleSpinBox;
class THintBox;
class TStopEditor;
class TSwatchButton;

class TSelectedStopRow : public QObject {
 public:
  // Names the controls for `lineName` ("Primary selected stop color"); the easing dialogs open
  // beside `preview`; a position typed past its limits is told to `limitPassed`.
  TSelectedStopRow(TStopEditor& editor, TSwatchButton& swatch, TLimitedDoubleSpinBox& position,
                   QComboBox& hintBox, const QString& lineName, const QWidget* preview,
                   std::function<void(const QString&)> limitPassed);

  // The row shows the editor's selected stop.
  void Show();

 private:
  TStopEditor& FEditor;
  TSwatchButton& FSwatch;
  TLimitedDoubleSpinBox& FPosition;
  THintBox* FHintBox;  // the box's own child
};
