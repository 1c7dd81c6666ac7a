// The main window as a whole: frame, menu, shortcuts and the bar preview.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTest>

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include "app/main.h"
#include "pages/barpage.h"
#include "pages/buttonpage.h"
#include "widgets/scriptedseam.h"

// Builds a fresh main window in each test and checks it from outside: its geometry, captions,
// shortcuts and the pixels of the bar preview. The settings store is emptied before each test, so
// no window starts from what an earlier one saved. Tests whose command would show a message or
// open a link first install a scripted seam, then press the keys and read what the seam recorded.
// The preview tests show the window and wait for its exposure before they read the bitmap.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before the first init(): a default QSettings picks its store by the application's name,
  // so the name has to be set before anything is cleared.
  void initTestCase() { QApplication::setApplicationName("Hueloom"); }
  // Each window starts as in a first run (the store is a scratch one).
  void init() { QSettings().clear(); }

  void frameMatchesTheLayout() {
    TMainForm form;
    QCOMPARE(form.windowTitle(), QString("Untitled - CSS3 Gradients"));
    QCOMPARE(form.minimumSize(), QSize(640, 745));
    QCOMPARE(form.size(), QSize(680, 745));
    QCOMPARE(form.pos(), QPoint(316, 171));
    QCOMPARE(form.findChild<QTabWidget*>("FeaturesTabs")->currentWidget(), (&form.BarPage()));
    QCOMPARE(form.findChild<QTabWidget*>("FeaturesTabs")->tabText(0), QString("Gradient Bar"));
    QVERIFY(form.findChild<QTabWidget*>("FeaturesTabs")
                ->isTabVisible(
                    form.findChild<QTabWidget*>("FeaturesTabs")->indexOf((&form.BarPage()))));
    // The button page stays among the tabs, so indexOf() still finds it, but its tab is hidden.
    QVERIFY(!form.findChild<QTabWidget*>("FeaturesTabs")
                 ->isTabVisible(
                     form.findChild<QTabWidget*>("FeaturesTabs")->indexOf((&form.ButtonPage()))));
    QCOMPARE(form.findChild<QStatusBar*>("StatusBar1")->height(), 23);
    QCOMPARE(form.BarPage().Panel1->width(), 300);
    QCOMPARE(form.BarPage().Panel2->width(), 34);
    QVERIFY(!form.windowIcon().isNull());
  }

  // Every caption that leads on to a dialog ends in three dots, as the stored layout writes them,
  // never in the single ellipsis character.
  void ellipsesAreWrittenOneWay() {
    TMainForm form;
    QStringList captions;
    for (const QAction* action : form.findChildren<QAction*>()) captions << action->text();
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
      captions << button->text();
    for (const QLabel* label : form.findChildren<QLabel*>()) captions << label->text();
    for (const QString& caption : captions)
      QVERIFY2(!caption.contains(QChar(0x2026)), qPrintable(caption));
    // Proves that the captions were really gathered: with an empty list the loop above would pass
    // without checking anything.
    QVERIFY(captions.contains("&Open Preset..."));
  }

  void cannotShrinkBelow640By745() {
    TMainForm form;
    form.show();
    // Both sides are below the minimum, so Qt raises each one: 300 x 200 becomes 640 x 745.
    form.resize(300, 200);
    QCOMPARE(form.size(), QSize(640, 745));
  }

  void menuShortcuts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Quit") << "MenuItem2" << QKeySequence("Ctrl+Q");
    QTest::newRow("About") << "MenuItem6" << QKeySequence(Qt::Key_F1);
    QTest::newRow("Donate") << "MenuItem7" << QKeySequence("Ctrl+D");
  }

  void menuShortcuts() {
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    TMainForm form;
    QCOMPARE(form.findChild<QAction*>(action)->shortcut(), keys);
  }

  void aboutShowsTheTextWithTheApplicationTitle() {
    TScriptedUiSeam seam;
    // Declared after the seam and before the window, so the window is destroyed first and the seam
    // outlives both.
    TScopedUiSeam installed(seam);
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // F1 works from inside a control of the page.
    form.BarPage().gwidth->setFocus();
    QTest::keyClick(form.BarPage().gwidth, Qt::Key_F1);
    QCOMPARE(seam.messages.size(), size_t{1});
    QCOMPARE(seam.messages[0].caption, QString("Hueloom"));
    // The two lines are parted by a lone carriage return, and the comparison is exact.
    QCOMPARE(seam.messages[0].text, QString("Hueloom v0.2\rPowered by Tamberlyn"));
  }

  void donateOpensTheDonationPage() {
    TScriptedUiSeam seam;
    TScopedUiSeam installed(seam);
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(seam.openedUrls.size(), size_t{1});
    QVERIFY(seam.openedUrls[0].isValid());
    QCOMPARE(seam.openedUrls[0].scheme(), QString("https"));
  }

  void quitClosesTheWindow() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!form.isVisible());
  }

  void previewShowsTheDefaultBarAt50And5OverGrey() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const TRasterImage& preview = form.BarPage().Zone->Bitmap();
    QCOMPARE(preview.Width(), form.BarPage().Zone->width());
    QCOMPARE(preview.Height(), form.BarPage().Zone->height());
    // Keeps the samples below inside the bitmap: the furthest are column 55 and row 385.
    QVERIFY(preview.Width() > 60 && preview.Height() > 385);
    const auto argb = [&](int x, int y) { return PixelToArgb(preview.Pixel(x, y)); };
    const std::uint32_t grey = 0xFF878787;
    QCOMPARE(argb(0, 0), grey);
    // The four grey samples fix the bar's top left corner at (50, 5) and its width at 5: columns
    // 49 and 55 and row 4 are already background.
    QCOMPARE(argb(49, 5), grey);
    QCOMPARE(argb(50, 4), grey);
    QCOMPARE(argb(55, 5), grey);
    QCOMPARE(argb(50, 5), 0xFF404040u);
    // Rows count from the bar's top at 5. Of its 380 rows, 189 ends the first part and 190 begins
    // the second, hence the jump from 8B to 5B; 379 is the last, and 380 is background again.
    QCOMPARE(argb(54, 5 + 189), 0xFF8B8B8Bu);
    QCOMPARE(argb(50, 5 + 190), 0xFF5B5B5Bu);
    QCOMPARE(argb(52, 5 + 379), 0xFFCACACAu);
    QCOMPARE(argb(52, 5 + 380), grey);
    QCOMPARE(form.BarPage().BarBitmap().Width(), 5);
    QCOMPARE(form.BarPage().BarBitmap().Height(), 380);
  }

  void previewFollowsTheWindowSize() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The height asked for is below the minimum of 745, so only the width ends up as requested.
    form.resize(900, 700);
    // Retries while events are processed, as the bitmap may follow the resize late; once the width
    // agrees, the height is compared at once.
    QTRY_COMPARE(form.BarPage().Zone->Bitmap().Width(), form.BarPage().Zone->width());
    QCOMPARE(form.BarPage().Zone->Bitmap().Height(), form.BarPage().Zone->height());
    // The rightmost column lies far from the bar, so it must hold the opaque background grey after
    // the bitmap has grown.
    QCOMPARE(
        PixelToArgb(form.BarPage().Zone->Bitmap().Pixel(form.BarPage().Zone->width() - 1, 600)),
        0xFF878787u);
  }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
