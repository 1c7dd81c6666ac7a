#include "widgets/layoutscale.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

class LayoutScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void scaleFollowsTheFontAndNeverShrinks_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("expected");
    QTest::newRow("the stored font") << 12 << 1.0;
    QTest::newRow("smaller") << 9 << 1.0;
    QTest::newRow("half as large again") << 18 << 1.5;
    QTest::newRow("twice") << 24 << 2.0;
  }

  void scaleFollowsTheFontAndNeverShrinks() {
    QFETCH(int, pixels);
    QFETCH(double, expected);
    QFont font;
    font.setPixelSize(pixels);
    QCOMPARE(LayoutScale(font), expected);
  }

  void scalingMovesAndSizesEveryControlAndThePanel() {
    QWidget panel;
    panel.setFixedWidth(100);
    auto* label = new QLabel("A", &panel);
    label->setGeometry(10, 20, 30, 15);
    auto* field = new QSpinBox(&panel);
    field->setGeometry(45, 21, 50, 21);
    ScalePanel(&panel, 1.5);
    QCOMPARE(panel.minimumWidth(), 150);
    QCOMPARE(panel.maximumWidth(), 150);
    QCOMPARE(label->geometry(), QRect(15, 30, 45, 23));  // 22.5 rounds away from zero
    QCOMPARE(field->geometry(), QRect(68, 32, 75, 32));
    QCOMPARE(panel.minimumHeight(), 32 + 32);  // down to the field's lowest row
  }

  void aShortLabelGrowsAndPushesWhatItReaches() {
    QWidget panel;
    panel.resize(400, 100);
    auto* label = new QLabel("A rather long caption", &panel);
    label->setGeometry(10, 10, 20, 5);
    auto* reached = new QSpinBox(&panel);  // right of the label, on its row
    reached->setGeometry(35, 10, 50, 21);
    auto* before = new QSpinBox(&panel);  // left of the label's old right edge: stays
    before->setGeometry(0, 12, 12, 21);
    auto* below = new QSpinBox(&panel);  // under the label's row
    below->setGeometry(35, 60, 50, 21);
    auto* wide = new QLabel("Wide", &panel);  // already wide enough: left alone
    wide->setGeometry(10, 40, 300, 18);
    FitLabelsToText(&panel);
    QCOMPARE(label->pos(), QPoint(10, 10));
    QVERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(label->height() >= label->sizeHint().height());
    QCOMPARE(reached->geometry(), QRect(label->geometry().right() + 1, 10, 50, 21));
    QCOMPARE(before->geometry(), QRect(0, 12, 12, 21));
    QCOMPARE(below->geometry(), QRect(35, 60, 50, 21));
    QCOMPARE(wide->geometry(), QRect(10, 40, 300, 18));
  }

  // A style may make the window's bars taller than its layout reckoned before the first show;
  // the window, shown, still makes room for the whole of every grown panel.
  void theShownWindowHoldsTheWholePanel() {
    QFont large = QApplication::font();
    large.setPixelSize(2 * kLayoutFontPixels);
    QMainWindow window;
    window.setFont(large);
    window.setStatusBar(new QStatusBar);
    auto* central = new QWidget;
    auto* panel = new QWidget(central);
    (new QVBoxLayout(central))->addWidget(panel);
    window.setCentralWidget(central);
    panel->setFixedWidth(100);
    (new QSpinBox(panel))->setGeometry(10, 150, 50, 21);
    AdaptPanelsToFont(&window, {panel});
    // As the bars under such a style: the window left smaller than the grown panel.
    window.setMinimumSize(120, 150);
    window.resize(120, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint end = panel->mapTo(&window, QPoint(panel->width(), panel->height()));
    QVERIFY2(end.y() <= window.statusBar()->y(), "the panel's foot is under the status bar");
    QVERIFY2(end.x() <= window.width(), "the panel's right edge is cut");
  }
};

QTEST_MAIN(LayoutScaleTest)
#include "layoutscale_test.moc"
