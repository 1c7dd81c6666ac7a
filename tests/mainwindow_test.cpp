// The main window as a whole: frame, menu, shortcuts and the bar preview.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTest>

#include "app/main.h"
#include "widgets/scriptedseam.h"

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName("Hueloom"); }
  // Each window starts as in a first run (the store is a scratch one).
  void init() { QSettings().clear(); }

  void frameMatchesTheLayout() {
    TMainForm form;
    QCOMPARE(form.windowTitle(), QString("Untitled - CSS3 Gradients"));
    QCOMPARE(form.minimumSize(), QSize(640, 560));
    QCOMPARE(form.size(), QSize(680, 560));
    QCOMPARE(form.pos(), QPoint(316, 171));
    QCOMPARE(form.FeaturesTabs->currentWidget(), form.GradientMaker);
    QCOMPARE(form.FeaturesTabs->tabText(0), QString("Gradient Bar"));
    QVERIFY(form.FeaturesTabs->isTabVisible(form.FeaturesTabs->indexOf(form.GradientMaker)));
    QVERIFY(!form.FeaturesTabs->isTabVisible(form.FeaturesTabs->indexOf(form.Web2dot0Button)));
    QCOMPARE(form.StatusBar1->height(), 23);
    QCOMPARE(form.Panel1->width(), 300);
    QCOMPARE(form.Panel2->width(), 34);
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
    QVERIFY(captions.contains("&Open Preset..."));
  }

  void cannotShrinkBelow640By560() {
    TMainForm form;
    form.show();
    form.resize(300, 200);
    QCOMPARE(form.size(), QSize(640, 560));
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
    TScopedUiSeam installed(seam);
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // F1 works from inside a control of the page.
    form.gwidth->setFocus();
    QTest::keyClick(form.gwidth, Qt::Key_F1);
    QCOMPARE(seam.messages.size(), size_t{1});
    QCOMPARE(seam.messages[0].caption, QString("Hueloom"));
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
    const TRasterImage& preview = form.Zone->Bitmap();
    QCOMPARE(preview.Width(), form.Zone->width());
    QCOMPARE(preview.Height(), form.Zone->height());
    QVERIFY(preview.Width() > 60 && preview.Height() > 385);
    const auto argb = [&](int x, int y) { return PixelToArgb(preview.Pixel(x, y)); };
    const std::uint32_t grey = 0xFF878787;
    QCOMPARE(argb(0, 0), grey);
    QCOMPARE(argb(49, 5), grey);
    QCOMPARE(argb(50, 4), grey);
    QCOMPARE(argb(55, 5), grey);
    QCOMPARE(argb(50, 5), 0xFF404040u);
    QCOMPARE(argb(54, 5 + 189), 0xFF8B8B8Bu);
    QCOMPARE(argb(50, 5 + 190), 0xFF5B5B5Bu);
    QCOMPARE(argb(52, 5 + 379), 0xFFCACACAu);
    QCOMPARE(argb(52, 5 + 380), grey);
    QCOMPARE(form.BarBitmap().Width(), 5);
    QCOMPARE(form.BarBitmap().Height(), 380);
  }

  void previewFollowsTheWindowSize() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(900, 700);
    QTRY_COMPARE(form.Zone->Bitmap().Width(), form.Zone->width());
    QCOMPARE(form.Zone->Bitmap().Height(), form.Zone->height());
    QCOMPARE(PixelToArgb(form.Zone->Bitmap().Pixel(form.Zone->width() - 1, 600)), 0xFF878787u);
  }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
