#include "widgets/layoutscale.h"

#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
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
    if (control == label || place.x() <= oldRight || !place.intersects(label->geometry())) continue;
    control->move(label->geometry().right() + 1, place.y());
  }
}

// Some styles (GTK's, for one) make the menu bar, the tab bar and their frames taller than the
// window's layout reckons before it is first shown, so a window sized from the layout alone can
// still cut the bottom of a grown panel. Once shown, every size is real: the window grows by
// what the panels still lack, and may not be made smaller than that.
class TGrowToPanelsOnShow : public QObject {
 public:
  TGrowToPanelsOnShow(QWidget* window, std::initializer_list<QWidget*> panels)
      : QObject(window), FPanels(panels) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* window = static_cast<QWidget*>(watched);
      window->removeEventFilter(this);
      GrowBy(window, Shortfall(window));
    }
    return false;
  }

 private:
  // How much of each panel the window cuts off: a layout gives a panel its minimum size even
  // where the window has no room for it, and the window's edge or its status bar then hides
  // the rest.
  QSize Shortfall(QWidget* window) const {
    const auto* statusBar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    const int roomBottom = statusBar && !statusBar->isHidden() ? statusBar->y() : window->height();
    QSize lack(0, 0);
    for (QWidget* panel : FPanels) {
      if (panel->isHidden()) continue;
      const QPoint end = panel->mapTo(window, QPoint(panel->width(), panel->height()));
      lack = lack.expandedTo(QSize(end.x() - window->width(), end.y() - roomBottom));
    }
    return lack;
  }

  static void GrowBy(QWidget* window, QSize lack) {
    const QSize grow = lack.expandedTo(QSize(0, 0));
    if (grow.isNull()) return;
    const QSize needed = window->size() + grow;
    window->setMinimumSize(window->minimumSize().expandedTo(needed));
    window->resize(needed);
  }

  QList<QWidget*> FPanels;
};

}  // namespace

double LayoutScale(const QFont& font) {
  return std::max(1.0, double(QFontInfo(font).pixelSize()) / kLayoutFontPixels);
}

void ScalePanel(QWidget* panel, double factor) {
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

// A label and its field share a row: the label takes the field's height and centres its line in
// it, as the field centres its text, so that both stand on one baseline in every style and font.
void AlignLabelsWithFields(QWidget* panel) {
  for (QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QWidget* field = label->buddy();
    if (field == nullptr || field->parentWidget() != panel) continue;
    label->setGeometry(label->x(), field->y(), label->width(), field->height());
    label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  }
}

void AdaptPanelsToFont(QWidget* window, std::initializer_list<QWidget*> panels) {
  const double factor = LayoutScale(window->font());
  for (QWidget* panel : panels) {
    if (factor > 1) ScalePanel(panel, factor);
    FitLabelsToText(panel);
    AlignLabelsWithFields(panel);
  }
  if (factor == 1 || !window->layout()) return;
  window->layout()->activate();
  window->setMinimumSize(window->minimumSize().expandedTo(window->layout()->minimumSize()));
  window->resize(window->size().expandedTo(window->minimumSize()));
  new TGrowToPanelsOnShow(window, panels);
}
