/*
 * Moves a hand-laid panel into a scroll area that takes over its place in the layout. The area's
 * width follows the scroll bar's range, and its position follows the keyboard focus.
 */
#include "widgets/panelscroller.h"

#include <QApplication>
#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

// QRect's bottom is the last row inside, hence the 1 added: a field at 500, 20 high, gives 520.
// isHidden is asked, not isVisible, as the window may not be shown yet.
int LowestControlBottom(const QWidget& panel) {
  int bottom = 0;
  for (const QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!control->isHidden()) bottom = std::max(bottom, control->geometry().bottom() + 1);
  return bottom;
}

}  // namespace

TPanelScroller::TPanelScroller(QBoxLayout& layout, QWidget& panel)
    : QObject(&panel), FPanel(panel), FArea(new QScrollArea(panel.parentWidget())) {
  FArea->setObjectName(panel.objectName() + "Scroller");
  FArea->setFrameShape(QFrame::NoFrame);
  FArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FArea->setWidgetResizable(true);
  // The controls take the focus, and each brings itself into view: the area itself needs none.
  FArea->setFocusPolicy(Qt::NoFocus);
  // A resizable area shrinks its widget down to the minimum height, so without this the panel
  // would be squeezed and never scroll.
  panel.setMinimumHeight(std::max(panel.minimumHeight(), LowestControlBottom(panel)));
  // The index has to be read while the panel is still in the layout.
  const int index = layout.indexOf(&panel);
  layout.removeWidget(&panel);
  layout.insertWidget(index, FArea);
  FArea->setWidget(&panel);
  connect(FArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { FitWidth(); });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) {
    if (focused && FPanel.isAncestorOf(focused)) FArea->ensureWidgetVisible(focused);
  });
  FitWidth();
}

void TPanelScroller::FitWidth() {
  const QScrollBar* bar = FArea->verticalScrollBar();
  const int scrollBar = bar->maximum() > 0 ? bar->sizeHint().width() : 0;
  FArea->setFixedWidth(FPanel.width() + scrollBar);
}
