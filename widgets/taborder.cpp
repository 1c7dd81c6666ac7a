#include "widgets/taborder.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

struct TPlacedControl {
  QWidget* control;
  QRect place;  // in the area's coordinates
};

bool TakesTabFocus(const QWidget* control) {
  return (control->focusPolicy() & Qt::TabFocus) && !control->isWindow() && !control->isHidden();
}

// A spin box's editor and the like: the focus goes to the control they are part of.
bool IsPartOfAControl(const QWidget* control, const QWidget* area) {
  for (const QWidget* above = control->parentWidget(); above && above != area;
       above = above->parentWidget())
    if (TakesTabFocus(above)) return true;
  return false;
}

std::vector<TPlacedControl> PlacedControls(QWidget* area) {
  // A hidden area has not laid out its controls, or at a size that squeezes its rows together;
  // at the size it asks for they stand where they will show.
  if (area->layout() && !area->isVisible())
    area->layout()->setGeometry(QRect(QPoint(0, 0), area->size().expandedTo(area->sizeHint())));
  std::vector<TPlacedControl> controls;
  if (TakesTabFocus(area)) controls.push_back({area, area->rect()});
  for (QWidget* control : area->findChildren<QWidget*>())
    if (TakesTabFocus(control) && !IsPartOfAControl(control, area))
      controls.push_back({control, QRect(control->mapTo(area, QPoint(0, 0)), control->size())});
  return controls;
}

}  // namespace

QList<QWidget*> ReadingOrder(QWidget* area) {
  std::vector<TPlacedControl> controls = PlacedControls(area);
  std::stable_sort(controls.begin(), controls.end(),
                   [](const auto& a, const auto& b) { return a.place.top() < b.place.top(); });
  // Each row starts with its topmost control; the next one whose top lies at or below that
  // control's middle starts the next row.
  auto rowStart = controls.begin();
  while (rowStart != controls.end()) {
    const int middle = rowStart->place.center().y();
    // The row holds at least its first control, also one of no height, whose middle lies above
    // its own top.
    const auto rowEnd = std::find_if(std::next(rowStart), controls.end(),
                                     [middle](const auto& c) { return c.place.top() >= middle; });
    std::stable_sort(rowStart, rowEnd,
                     [](const auto& a, const auto& b) { return a.place.left() < b.place.left(); });
    rowStart = rowEnd;
  }
  QList<QWidget*> order;
  for (const TPlacedControl& placed : controls) order << placed.control;
  return order;
}

void SetTabOrderByAreas(std::initializer_list<QWidget*> areas) {
  QWidget* previous = nullptr;
  for (QWidget* area : areas)
    for (QWidget* control : ReadingOrder(area)) {
      if (previous) QWidget::setTabOrder(previous, control);
      previous = control;
    }
}
