// The keyboard focus after each modal interaction of the Qt seam: real dialogs, opened through
// the seam itself and closed by a timer as a person would close them.
#include "widgets/focusreturn.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "widgets/uiseam.h"

namespace {

// Closes the modal dialog as soon as it shows, as Escape would; counts the dialogs closed.
int closedDialogs = 0;
void CloseNextDialog() {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      ++closedDialogs;
      dialog->reject();
    }
  });
  poll->start(10);
}

using TModalCall = std::function<void(QWidget* parent)>;

}  // namespace

Q_DECLARE_METATYPE(TModalCall)

class FocusReturnTest : public QObject {
  Q_OBJECT

  // A window of three fields, shown and active, the second one focused.
  std::unique_ptr<QWidget> window;
  QLineEdit *first = nullptr, *second = nullptr, *third = nullptr;

 private slots:
  void init() {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    for (QLineEdit** field : {&first, &second, &third}) layout->addWidget(*field = new QLineEdit);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), second);
  }

  void cleanup() { window.reset(); }

  void everyModalCallGivesTheFocusBack_data() {
    QTest::addColumn<TModalCall>("call");
    QTest::newRow("message") << TModalCall(
        [](QWidget* parent) { UiSeam().ShowMessage(parent, "Caption", "Text"); });
    QTest::newRow("error report") << TModalCall(
        [](QWidget* parent) { UiSeam().AskContinueOrQuit(parent, "Caption", "Text"); });
    QTest::newRow("save changes") << TModalCall(
        [](QWidget* parent) { UiSeam().AskSaveChanges(parent, "untitled"); });
    QTest::newRow("color dialog") << TModalCall([](QWidget* parent) {
      UiSeam().PickColor(parent, {"Color", 0x112233, {}, {}, {}});
    });
    QTest::newRow("save file dialog") << TModalCall([](QWidget* parent) {
      UiSeam().AskSaveFileName(parent, {"Save", "Text|*.txt", 1, ".txt", "", "", true, false});
    });
    QTest::newRow("open file dialog") << TModalCall([](QWidget* parent) {
      UiSeam().AskOpenFileName(parent, {"Open", "Text|*.txt", 1, "", "", "", false, true});
    });
    QTest::newRow("modal window") << TModalCall([](QWidget* parent) {
      QDialog dialog(parent);
      dialog.setLayout(new QVBoxLayout);
      dialog.layout()->addWidget(new QPushButton("OK"));
      UiSeam().ExecModal(dialog);
    });
  }

  // The window is active again and the control worked before has the focus again, even where
  // the dialog took it (its buttons, its fields).
  void everyModalCallGivesTheFocusBack() {
    QFETCH(TModalCall, call);
    const int before = closedDialogs;
    CloseNextDialog();
    call(second);
    QCOMPARE(closedDialogs, before + 1);
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    QTRY_COMPARE(QApplication::focusWidget(), second);
  }

  // A control that went away or was hidden while the dialog showed cannot have the focus back:
  // the window's first control takes it.
  void goneControlLeavesTheFocusToTheFirst_data() {
    QTest::addColumn<bool>("deleted");
    QTest::newRow("hidden") << false;
    QTest::newRow("deleted") << true;
  }

  void goneControlLeavesTheFocusToTheFirst() {
    QFETCH(bool, deleted);
    auto* poll = new QTimer;
    connect(poll, &QTimer::timeout, [this, poll, deleted] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll->deleteLater();
      poll->stop();
      if (deleted)
        delete second;
      else
        second->hide();
      dialog->reject();
    });
    poll->start(10);
    UiSeam().ShowMessage(window.get(), "Caption", "Text");
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    QTRY_COMPARE(QApplication::focusWidget(), first);
  }

  // The first control skips what cannot take the focus by Tab now.
  void firstFocusableControlSkipsUnreachableOnes() {
    first->setEnabled(false);
    second->setFocusPolicy(Qt::ClickFocus);
    QCOMPARE(FirstFocusableControl(window.get()), third);
    third->hide();
    QCOMPARE(FirstFocusableControl(window.get()), nullptr);
  }
};

QTEST_MAIN(FocusReturnTest)
#include "focusreturn_test.moc"
