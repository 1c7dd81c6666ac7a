// The "Steps..." dialog of the bar page's easing boxes: how many steps, and where steps() puts
// its jumps.
#pragma once

#include <QDialog>
#include <functional>

#include "gradient/partmix.h"

class QComboBox;
class QLabel;
class QSpinBox;

class TStepsDialog : public QDialog {
 public:
  // Opens on `easing`'s count and position when it is a steps() easing, else on steps(4).
  explicit TStepsDialog(const TEasing& easing, QWidget* parent = nullptr);

  // The steps() easing the fields describe.
  TEasing Steps() const;

  QSpinBox* CountField() const { return FCount; }
  // Called with the steps after each change of the count or the jumps.
  std::function<void(const TEasing&)> OnChanged;
  QComboBox* PositionBox() const { return FPosition; }

 private:
  void PositionChanged();
  void Changed();

  QSpinBox* FCount;
  QComboBox* FPosition;
  QLabel* FNote;
};
