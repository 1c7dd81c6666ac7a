// A part's "Mix" and "Easing" boxes on the bar page, and the "Hint after" box of its selected
// stop. The mix space is the box's item; the easing's own numbers (a curve's four points, the
// steps' count and jumps) live beside the box, since a box shows only the kind. "Curve..." and
// "Steps..." open their dialogs through the seam; while one is open the part shows what the
// dialog holds, and a cancel puts the former easing back.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "gradient/partmix.h"
#include "gradient/partstops.h"

class QComboBox;
class QWidget;

// The easing of `kind` as the person chooses it: a named one at once; a curve or steps through
// its dialog over `parent` (beside `preview` when there is one), opened on `former`, with `tried`
// called for each change the dialog shows. Nothing when the dialog is cancelled.
std::optional<TEasing> ChooseEasing(TEasingKind kind, const TEasing& former, QWidget* parent,
                                    const QWidget* preview,
                                    const std::function<void(const TEasing&)>& tried);

// A box's easing items, appended after the items it has: each listed by its caption, and a curve
// or steps shown with their numbers ("steps(5, jump-none)") while the box shows that easing.
class TEasingItems {
 public:
  explicit TEasingItems(QComboBox* box);

  // The easing kind of the box's item `index`; none for an item before the easings.
  std::optional<TEasingKind> KindAt(int index) const;
  // The box shows `easing`, quietly; with no easing, its item `other` (one before the easings).
  void Show(const std::optional<TEasing>& easing, int other = 0);

 private:
  QComboBox* FBox;
  int FFirst;
};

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

  QComboBox* FMixBox;
  QComboBox* FEasingBox;
  TEasingItems FEasingItems;
  QWidget* FDialogParent;
  TEasing FEasing;
};

// The choices for the hint after a stop, as a "Hint after" box and a stop editor's menu list
// them: "None", "Midpoint", then the easings in the order of TEasingKind.
constexpr int kHintItemNone = 0;
constexpr int kHintItemMidpoint = 1;
constexpr int kHintItemFirstEasing = 2;
constexpr int kHintItemCount = kHintItemFirstEasing + kEasingKindCount;
QString HintItemCaption(int item);
// The item that stands for `hint`.
int HintItem(const TStopHint& hint);

// A "Hint after" box: the hint after the selected stop of a part. The box only shows the hint and
// says what was chosen; the stop editor makes the hint, so that its menu and the box are one.
class THintBox : public QObject {
 public:
  // Fills the box and names it for `partName`: "Primary hint after the selected stop".
  THintBox(QComboBox* box, const QString& partName);

  // The box shows `hint`, quietly; with none (the last stop, which has no segment after it) the
  // box is disabled.
  void Show(const std::optional<TStopHint>& hint);

  // The item the person chose, a second "Curve..." or "Steps..." on one included.
  std::function<void(int item)> OnChosen;

 private:
  QComboBox* FBox;
  TEasingItems FEasingItems;
};
