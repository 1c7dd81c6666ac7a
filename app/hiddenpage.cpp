#include "app/hiddenpage.h"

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
// controls and its preview are sized by them, so they run here, parents first.
void THiddenPage::LayOutHidden(QWidget& widget) {
  if (QLayout* layout = widget.layout()) {
    layout->activate();
    layout->setGeometry(widget.rect());
  }
  QResizeEvent resize(widget.size(), widget.size());
  QCoreApplication::sendEvent(&widget, &resize);
  for (QObject* child : widget.children())
    if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
      LayOutHidden(*control);
}
