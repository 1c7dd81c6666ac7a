// A part's "Mix" and "Easing" boxes on the bar page. The mix space is the box's item; the easing's
// own numbers (a curve's four points, the steps' count and jumps) live here, since a box shows
// only the kind. "Curve..." and "Steps..." open their dialogs through the seam; while one is
// open the part shows what the dialog holds, and a cancel puts the former easing back.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "gradient/partmix.h"

class QComboBox;
class QWidget;

class TPartMixBoxes : public QObject {
 public:
  // Fills the boxes and names them for `partName` ("Primary" gives "Primary mix" and "Primary
  // easing"); dialogs open over `dialogParent`.
  TPartMixBoxes(QComboBox* mixBox, QComboBox* easingBox, const QString& partName,
                QWidget* dialogParent);

  TPartMix Mix() const;
  // The boxes show `mix`, with no callback run and no dialog opened.
  void SetMix(const TPartMix& mix);

  // A mix space or an easing the user chose (a dialog's OK included).
  std::function<void()> OnMixChosen;
  std::function<void()> OnEasingChosen;
  // The easing changed for a look only: a dialog is open, or was cancelled.
  std::function<void()> OnTrying;
  // The preview the dialogs preview on, for them to open beside it.
  const QWidget* Preview = nullptr;

 private:
  void EasingActivated(int index);
  bool EditCurve();
  bool EditSteps();
  void OpenBesidePreview(QWidget& dialog) const;
  void Try(const TEasing& easing);
  void ShowEasingKind();

  QComboBox* FMixBox;
  QComboBox* FEasingBox;
  QWidget* FDialogParent;
  TEasing FEasing;
};
