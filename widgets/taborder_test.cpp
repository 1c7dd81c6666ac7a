// The Tab order of hand-placed controls: rows read top to bottom, each row left to right.
#include "widgets/taborder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

template <typename Control>
Control* Place(QWidget* area, const char* name, QRect place) {
  auto* control = new Control(area);
  control->setObjectName(name);
  control->setGeometry(place);
  return control;
}

QStringList Names(const QList<QWidget*>& controls) {
  QStringList names;
  for (const QWidget* control : controls) names << control->objectName();
  return names;
}

}  // namespace

class TabOrderTest : public QObject {
  Q_OBJECT

 private slots:
  // Created in an order unlike where they show; a row's controls stand a few pixels apart in
  // height, as a label's band, a spin box and a button beside it do.
  void readingOrderFollowsRowsThenColumns() {
    QWidget area;
    Place<QPushButton>(&area, "lowerRight", {150, 57, 60, 24});
    Place<QSpinBox>(&area, "upperRight", {150, 8, 60, 22});
    Place<QCheckBox>(&area, "lowerLeft", {10, 60, 100, 20});
    Place<QLabel>(&area, "label", {10, 0, 100, 16})->setFocusPolicy(Qt::NoFocus);
    Place<QPushButton>(&area, "upperLeft", {10, 10, 100, 24});
    Place<QPushButton>(&area, "hidden", {80, 10, 20, 20})->hide();
    Place<QPushButton>(&area, "clickOnly", {80, 40, 20, 20})->setFocusPolicy(Qt::ClickFocus);
    Place<QPushButton>(&area, "bottom", {10, 100, 200, 24});
    // The spin box's own editor is not a stop of its own.
    QCOMPARE(Names(ReadingOrder(&area)),
             QStringList({"upperLeft", "upperRight", "lowerLeft", "lowerRight", "bottom"}));
  }

  // The areas follow each other in the chain, a hidden area's laid-out controls included, so
  // that they are in place when it shows.
  void areasAreChainedInTurn() {
    QWidget window;
    auto* left = new QWidget(&window);
    Place<QPushButton>(left, "leftLower", {0, 40, 30, 30});
    Place<QPushButton>(left, "leftUpper", {0, 0, 30, 30});
    auto* strip = new QWidget(&window);
    auto* row = new QHBoxLayout(strip);
    for (const char* name : {"stripFirst", "stripSecond"}) {
      auto* button = new QPushButton(name);
      button->setObjectName(name);
      row->insertWidget(0, button);  // laid out right to left of their creation
    }
    strip->hide();
    auto* right = new QWidget(&window);
    Place<QPushButton>(right, "right", {0, 0, 30, 30});
    SetTabOrderByAreas({left, strip, right});

    // The chain as Tab walks it, over what takes no focus.
    QWidget* control = left->findChild<QWidget*>("leftUpper");
    QStringList chain{control->objectName()};
    while (chain.size() < 5) {
      control = control->nextInFocusChain();
      if (control->focusPolicy() & Qt::TabFocus) chain << control->objectName();
    }
    QCOMPARE(chain, QStringList({"leftUpper", "leftLower", "stripSecond", "stripFirst", "right"}));
  }
};

QTEST_MAIN(TabOrderTest)
#include "taborder_test.moc"
