// The colour code field and paste onto swatches, on a bare window of their own.
#include "widgets/colorfield.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "widgets/scriptedseam.h"
#include "widgets/swatchbutton.h"
#include "widgets/swatchpaste.h"

namespace {

void EnterWithMouse(QWidget* widget) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(widget, &enter);
}

}  // namespace

class ColorFieldTest : public QObject {
  Q_OBJECT

  // Two swatches with their fields, and a control that neither pastes nor takes text.
  struct TWindow {
    QWidget window;
    TSwatchButton* swatches[2];
    QLineEdit* edits[2];
    QSpinBox* spin;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    std::vector<TColorField*> fields;
    std::vector<std::pair<int, TColor>> applied;  // swatch and colour, as the fields asked

    TWindow() {
      auto* layout = new QVBoxLayout(&window);
      for (int i = 0; i < 2; ++i) {
        layout->addWidget(swatches[i] = new TSwatchButton);
        layout->addWidget(edits[i] = new QLineEdit);
        swatches[i]->SetBodyNormalColor(i == 0 ? 0x404040 : 0xCACACA);
        fields.push_back(new TColorField(
            edits[i], swatches[i], QString("Code %1").arg(i),
            [this, i](TColor color) {
              applied.emplace_back(i, color);
              swatches[i]->SetBodyNormalColor(color);
            },
            owner.get()));
      }
      layout->addWidget(spin = new QSpinBox);
      new TSwatchPaste(&window, fields, owner.get());
      window.show();
      window.activateWindow();
    }
  };

  TScriptedUiSeam FSeam;
  std::unique_ptr<TScopedUiSeam> FInstalled;
  std::unique_ptr<TWindow> w;

 private slots:
  void init() {
    FSeam = TScriptedUiSeam();
    FInstalled = std::make_unique<TScopedUiSeam>(FSeam);
    w = std::make_unique<TWindow>();
    QVERIFY(QTest::qWaitForWindowActive(&w->window));
  }
  void cleanup() {
    w.reset();
    FInstalled.reset();
  }

  // The field asks; only the swatch's change, by whoever makes it, changes what the field shows.
  void theFieldShowsItsSwatch() {
    QCOMPARE(w->edits[0]->text(), QString("#404040"));
    QCOMPARE(w->edits[0]->accessibleName(), QString("Code 0"));
    w->swatches[0]->SetBodyNormalColor(0x0000FF);
    QCOMPARE(w->edits[0]->text(), QString("#FF0000"));
    QVERIFY(w->applied.empty());  // a change from outside is not sent back
  }

  // Tabbing through the fields without typing asks for nothing; typing and leaving does.
  void onlyATypedTextApplies() {
    w->edits[0]->setFocus();
    w->edits[1]->setFocus();
    w->spin->setFocus();
    QVERIFY(w->applied.empty());
    w->edits[1]->setFocus();
    QTest::keyClick(w->edits[1], Qt::Key_End);
    QTest::keyClick(w->edits[1], Qt::Key_Backspace);
    QTest::keyClicks(w->edits[1], "B");
    w->spin->setFocus();
    QCOMPARE(w->applied, (std::vector<std::pair<int, TColor>>{{1, 0xCBCACA}}));
    QCOMPARE(w->edits[1]->text(), QString("#CACACB"));
  }

  // The focused swatch takes the paste before the one under the mouse; a paste with the focus on
  // neither and the mouse over none goes nowhere.
  void pasteGoesToTheFocusedSwatchFirst() {
    FSeam.clipboardText = "red";
    EnterWithMouse(w->swatches[1]);
    w->swatches[0]->setFocus();
    QTest::keyClick(w->swatches[0], Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->applied, (std::vector<std::pair<int, TColor>>{{0, 0x0000FF}}));
    w->swatches[0]->clearFocus();
    w->swatches[1]->hide();  // a swatch that went away keeps no paste
    QTest::keyClick(&w->window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->applied.size(), std::size_t{1});
  }
};

QTEST_MAIN(ColorFieldTest)
#include "colorfield_test.moc"
