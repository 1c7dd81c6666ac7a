#include "widgets/panelscroller.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// A page like the bar page: a stretching view beside a fixed-width panel whose lowest field sits
// at 500 px.
class PanelScrollerTest : public QObject {
  Q_OBJECT

  struct TPage {
    QWidget window;
    QHBoxLayout* layout = new QHBoxLayout(&window);
    QWidget* view = new QWidget(&window);
    QWidget* panel = new QWidget(&window);
    QLineEdit* top = new QLineEdit(panel);
    QLineEdit* bottom = new QLineEdit(panel);

    explicit TPage(int height) {
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(view, 1);
      layout->addWidget(panel);
      panel->setFixedWidth(200);
      top->setGeometry(10, 10, 100, 20);
      bottom->setGeometry(10, 500, 100, 20);
      window.resize(400, height);
    }
  };

  static bool ShowsWithin(const QWidget* control, const QScrollArea* area) {
    const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    return area->viewport()->rect().contains(place);
  }

 private slots:
  // Lower than its panel, the page scrolls the panel, widened by the scroll bar so that nothing
  // of the panel is cut across; the field taking the focus comes into view.
  void aLowWindowScrollsThePanel() {
    TPage page(300);
    TPanelScroller scroller(*page.layout, *page.panel);
    page.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    QScrollArea* area = scroller.Area();
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QTRY_COMPARE(area->width(), 200 + area->verticalScrollBar()->sizeHint().width());
    QCOMPARE(page.panel->width(), 200);
    QVERIFY(!ShowsWithin(page.bottom, area));
    page.bottom->setFocus();
    QTRY_VERIFY(ShowsWithin(page.bottom, area));
  }

  // High enough, the panel shows whole, as wide as it is, with no scroll bar.
  void aHighWindowShowsThePanelWhole() {
    TPage page(600);
    TPanelScroller scroller(*page.layout, *page.panel);
    page.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    QCOMPARE(scroller.Area()->verticalScrollBar()->maximum(), 0);
    QCOMPARE(scroller.Area()->width(), 200);
    QVERIFY(ShowsWithin(page.bottom, scroller.Area()));
  }
};

QTEST_MAIN(PanelScrollerTest)
#include "panelscroller_test.moc"
