#include "widgets/errorreport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "widgets/scriptedseam.h"

namespace {

// A window with one command that changes a setting and then fails.
class TFailingWindow : public QObject {
 public:
  int setting = 0;
  QPushButton button;

  TFailingWindow() { BindHandler(&button, &QPushButton::clicked, this, &TFailingWindow::Click); }

  void Click() {
    setting = 1;
    throw std::runtime_error("Disk full");
  }
};

}  // namespace

class ErrorReportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName("Hueloom"); }

  void showsTheMessageWithTheTitleAsCaption() {
    TScriptedUiSeam seam;
    TScopedUiSeam installed(seam);
    seam.errorAnswers = {true};
    TFailingWindow window;
    window.button.click();
    QCOMPARE(seam.errorReports.size(), size_t{1});
    QCOMPARE(seam.errorReports[0].caption, QString("Hueloom"));
    QCOMPARE(seam.errorReports[0].text, QString("Disk full"));
    QCOMPARE(window.setting, 1);  // what the command changed before failing stays changed
  }

  // A message of megabytes reaches the seam as the few lines a box shows.
  void aHugeMessageIsBounded() {
    TScriptedUiSeam seam;
    TScopedUiSeam installed(seam);
    RunHandler([] { throw std::runtime_error(std::string(20'000'000, 'x') + "\rend"); });
    QCOMPARE(seam.errorReports.size(), size_t{1});
    QCOMPARE(seam.errorReports[0].text, MessageBoxText(QString(20'000'000, 'x') + "\nend"));
    QVERIFY(seam.errorReports[0].text.size() <= kMessageBoxMaxLineLength + 4);
  }

  void unknownExceptionsGetAGeneralMessage() {
    TScriptedUiSeam seam;
    TScopedUiSeam installed(seam);
    seam.errorAnswers = {true};
    RunHandler([] { throw 42; });
    QCOMPARE(seam.errorReports.size(), size_t{1});
    QCOMPARE(seam.errorReports[0].text, QString("An unknown error occurred."));
  }

  // "Continue" lets the event loop go on; "Quit Hueloom" ends it with a failure code.
  void continueGoesOnQuitEndsTheProgram_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("Continue") << true << 0;
    QTest::newRow("Quit Hueloom") << false << EXIT_FAILURE;
  }

  void continueGoesOnQuitEndsTheProgram() {
    QFETCH(bool, ok);
    QFETCH(int, exitCode);
    TScriptedUiSeam seam;
    TScopedUiSeam installed(seam);
    seam.errorAnswers = {ok};
    TFailingWindow window;
    bool ranAfterwards = false;
    QTimer::singleShot(0, &window.button, &QPushButton::click);
    QTimer::singleShot(100, [&] {
      ranAfterwards = true;
      QApplication::exit(0);
    });
    QCOMPARE(QApplication::exec(), exitCode);
    QCOMPARE(ranAfterwards, ok);
  }
};

QTEST_MAIN(ErrorReportTest)
#include "errorreport_test.moc"
