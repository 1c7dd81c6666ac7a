/*
 * Enlarges hand-placed panels for a window font bigger than the layout's, then widens labels whose
 * text still does not fit. AdaptPanelsToFont takes one factor from the window's font, scales each
 * panel before fitting its labels, and grows the window last.
 */
#include "app/layoutscale.h"

#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

int Scaled(int length, double factor) { return static_cast<int>(std::lround(length * factor)); }

QList<QWidget*> Controls(QWidget* panel) {
  return panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// A control that began right of the label's old edge and that the grown label now reaches moves
// right, out of its way.
void MakeRoomAfter(QLabel* label, int oldRight) {
  for (QWidget* control : Controls(label->parentWidget())) {
    const QRect place = control->geometry();
    // QRect::right() is the last pixel inside: a label at x 10, 50 wide, ends at 59, so a control
    // at 60 qualifies; grown to 70 wide, the label pushes it to 80.
    if (control == label || place.x() <= oldRight || !place.intersects(label->geometry())) continue;
    control->move(label->geometry().right() + 1, place.y());
  }
}

}  // namespace

double LayoutScale(const QFont& font) {
  // QFontInfo gives pixels even for a font set in points; a smaller font never shrinks the layout.
  return std::max(1.0, double(QFontInfo(font).pixelSize()) / kLayoutFontPixels);
}

void ScalePanel(QWidget* panel, double factor) {
  // Equal limits mean a fixed width, which would otherwise stay put while the controls grow.
  if (panel->minimumWidth() == panel->maximumWidth())
    panel->setFixedWidth(Scaled(panel->minimumWidth(), factor));
  int bottom = 0;
  for (QWidget* control : Controls(panel)) {
    const QRect r = control->geometry();
    control->setGeometry(Scaled(r.x(), factor), Scaled(r.y(), factor), Scaled(r.width(), factor),
                         Scaled(r.height(), factor));
    bottom = std::max(bottom, control->geometry().bottom() + 1);
  }
  panel->setMinimumHeight(std::max(panel->minimumHeight(), bottom));
}

void FitLabelsToText(QWidget* panel) {
  for (QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const int oldRight = label->geometry().right();
    label->resize(label->size().expandedTo(label->sizeHint()));
    MakeRoomAfter(label, oldRight);
  }
}

void AdaptPanelsToFont(QWidget* window, std::initializer_list<QWidget*> panels) {
  const double factor = LayoutScale(window->font());
  for (QWidget* panel : panels) {
    if (factor > 1) ScalePanel(panel, factor);
    FitLabelsToText(panel);
  }
  if (factor == 1 || !window->layout()) return;
  // Activated first, so that the minimum read next includes the panels' new sizes.
  window->layout()->activate();
  window->setMinimumSize(window->minimumSize().expandedTo(window->layout()->minimumSize()));
  window->resize(window->size().expandedTo(window->minimumSize()));
}
