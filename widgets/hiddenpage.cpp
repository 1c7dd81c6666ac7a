#include "widgets/hiddenpage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QTabWidget>

THiddenPage::THiddenPage(QTabWidget& tabs, QWidget& page)
    : QObject(&page), FPage(page), FArea(*page.parentWidget()) {
  // Out of the tab widget's list, the page is no longer among the children its page area
  // reports to a screen reader; removing it leaves it hidden but parented.
  tabs.removeTab(tabs.indexOf(&page));
  FArea.installEventFilter(this);
  FitToPageArea();
}

bool THiddenPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &FArea && event->type() == QEvent::Resize) FitToPageArea();
  return QObject::eventFilter(watched, event);
}

void THiddenPage::FitToPageArea() {
  FPage.setGeometry(FArea.rect());
  LayOutHidden(FPage);
}

// A hidden widget's layout runs, and its resize event comes, only once it shows; the page's
// controls and its preview are sized by them, so they run here, parents first. Qt marks a hidden
// widget whose size changed as owing its resize event: only those get one, so that a widget
// whose size stayed (the preview, as the window grows across) does not draw again.
void THiddenPage::LayOutHidden(QWidget& widget) {
  if (QLayout* layout = widget.layout()) {
    layout->activate();
    layout->setGeometry(widget.rect());
  }
  if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
    widget.setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent resize(widget.size(), widget.size());
    QCoreApplication::sendEvent(&widget, &resize);
  }
  for (QObject* child : widget.children())
    if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
      LayOutHidden(*control);
}
