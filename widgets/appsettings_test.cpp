// What is remembered between runs, through a fresh settings object each time, as a new run
// would read it. The store is a scratch one (tests/scratchsettings.cpp).
#include "widgets/appsettings.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "document/recentfiles.h"
#include "widgets/uiseam.h"

class AppSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings().clear(); }

  void windowPlacesThatCanBeReached_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("reachable");
    // Two screens side by side: 0..1919 and 1920..3199 (its top 100 pixels lower).
    QTest::newRow("inside the first") << QRect(316, 171, 680, 480) << true;
    QTest::newRow("across both") << QRect(1800, 200, 680, 480) << true;
    QTest::newRow("on the second") << QRect(2000, 300, 680, 480) << true;
    QTest::newRow("right of both") << QRect(3300, 200, 680, 480) << false;
    QTest::newRow("only 99 pixels of title show") << QRect(3101, 200, 680, 480) << false;
    QTest::newRow("100 pixels of title show") << QRect(3100, 200, 680, 480) << true;
    QTest::newRow("title above the first screen") << QRect(316, -10, 680, 480) << false;
    QTest::newRow("title above the second screen") << QRect(2000, 50, 680, 480) << false;
    QTest::newRow("below both") << QRect(316, 1300, 680, 480) << false;
    QTest::newRow("narrow, wholly shown") << QRect(0, 0, 40, 40) << true;
    QTest::newRow("no size") << QRect() << false;
  }

  void windowPlacesThatCanBeReached() {
    QFETCH(QRect, frame);
    QFETCH(bool, reachable);
    const QList<QRect> screens = {QRect(0, 0, 1920, 1200), QRect(1920, 100, 1280, 1024)};
    QCOMPARE(LiesOnScreens(frame, screens), reachable);
  }

  void windowSizesHeldWithinTheirScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("bounded");
    // The screens of windowPlacesThatCanBeReached: 1920 x 1200, then 1280 x 1024 to its right.
    QTest::newRow("fits") << QRect(316, 171, 680, 480) << QRect(316, 171, 680, 480);
    QTest::newRow("larger than the first")
        << QRect(10, 10, 5000, 4000) << QRect(10, 10, 1920, 1200);
    QTest::newRow("wider only") << QRect(10, 10, 5000, 400) << QRect(10, 10, 1920, 400);
    QTest::newRow("title on the second")
        << QRect(2000, 300, 5000, 4000) << QRect(2000, 300, 1280, 1024);
    QTest::newRow("on no screen") << QRect(3300, 200, 5000, 4000) << QRect(3300, 200, 5000, 4000);
  }

  void windowSizesHeldWithinTheirScreen() {
    QFETCH(QRect, frame);
    QFETCH(QRect, bounded);
    const QList<QRect> screens = {QRect(0, 0, 1920, 1200), QRect(1920, 100, 1280, 1024)};
    QCOMPARE(BoundedToScreens(frame, screens), bounded);
  }

  void windowComesBackWhereItWas() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect place(screen.left() + 20, screen.top() + 30, 300, 200);
    {
      QWidget window;
      window.setGeometry(place);
      TAppSettings().SaveWindow(window);
    }
    QWidget window;
    TAppSettings().RestoreWindow(window);
    QCOMPARE(window.geometry(), place);
    QVERIFY(!(window.windowState() & Qt::WindowMaximized));
  }

  // A remembered size larger than the screen (a store edited by hand, or from a larger screen)
  // comes back as large as the screen, at its place.
  void aWindowLargerThanItsScreenComesBackWithinIt() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect stored[] = {QRect(screen.left() + 10, screen.top() + 10, 5000, 4000),
                            QRect(screen.topLeft(), QSize(30000, 30000))};
    for (const QRect& geometry : stored) {
      QSettings().setValue("window/geometry", geometry);
      QWidget window;
      TAppSettings().RestoreWindow(window);
      QCOMPARE(window.geometry(), QRect(geometry.topLeft(), screen.size()));
    }
  }

  // A maximized window comes back maximized, and its normal place is the one it had before it
  // was maximized, not the screen it filled.
  void aMaximizedWindowComesBackMaximizedOverItsPlace() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect place(screen.left() + 20, screen.top() + 30, 300, 200);
    {
      QWidget window;
      window.setGeometry(place);
      window.showMaximized();
      QTRY_VERIFY(window.isMaximized() && window.geometry() != place);
      TAppSettings().SaveWindow(window);
    }
    QWidget window;
    TAppSettings().RestoreWindow(window);
    QVERIFY(window.isMaximized());
    QCOMPARE(window.normalGeometry(), place);
  }

  void aWindowOffEveryScreenStaysAtItsDefault() {
    QSettings().setValue("window/geometry", QRect(-5000, -5000, 300, 200));
    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    TAppSettings().RestoreWindow(window);
    QCOMPARE(window.geometry(), QRect(10, 20, 300, 200));
  }

  void codeWindowSizeComesBackWithinTheScreen() {
    QDialog window;
    window.resize(500, 333);
    TAppSettings().SaveSize(window, "csswindow");
    QDialog again;
    TAppSettings().RestoreSize(again, "csswindow");
    QCOMPARE(again.size(), QSize(500, 333));

    QSettings().setValue("csswindow/size", QSize(100000, 100000));
    TAppSettings().RestoreSize(again, "csswindow");
    const QSize screen = again.screen()->availableSize();
    QVERIFY(again.width() <= screen.width() && again.height() <= screen.height());
  }

  // Only a folder in which a command succeeded is remembered, and only while it exists.
  void dialogFolderIsTheLastThatWorkedAndStillExists() {
    QTemporaryDir folder;
    TFileDialogRequest dialog;
    TAppSettings().RememberFolder(dialog, "SavePic", folder.filePath("bar.png"));
    QCOMPARE(dialog.directory, folder.path());
    TFileDialogRequest nextRun;
    TAppSettings().RestoreFolder(nextRun, "SavePic");
    QCOMPARE(nextRun.directory, folder.path());
    TFileDialogRequest otherDialog;
    TAppSettings().RestoreFolder(otherDialog, "SaveHTML");
    QCOMPARE(otherDialog.directory, QString());

    folder.remove();
    TFileDialogRequest afterRemoval;
    TAppSettings().RestoreFolder(afterRemoval, "SavePic");
    QCOMPARE(afterRemoval.directory, QString());
  }

  void recentPresetsKeepTheTenNewestWithoutRepeats() {
    TRecentFiles recent;
    for (int i = 0; i < 12; ++i) recent.Add(QString("/p/%1.glp").arg(i));
    recent.Add("/p/5.glp");
    recent.Add("/p/x/../7.glp");  // the same file by another name
    QCOMPARE(recent.Files().size(), 10);
    QCOMPARE(recent.Files().mid(0, 4),
             (QStringList{"/p/7.glp", "/p/5.glp", "/p/11.glp", "/p/10.glp"}));
    QCOMPARE(recent.Files().last(), QString("/p/2.glp"));
    recent.Remove("/p/5.glp");
    QCOMPARE(recent.Files().size(), 9);
    QVERIFY(!recent.Files().contains("/p/5.glp"));

    TAppSettings().SetRecentPresets(recent.Files());
    QCOMPARE(TRecentFiles(TAppSettings().RecentPresets()).Files(), recent.Files());

    // A stored list that was edited by hand.
    const QStringList stored = {"/a", "",   "/b", "/a", "/c", "/d", "/e",
                                "/f", "/g", "/h", "/i", "/j", "/k"};
    QCOMPARE(TRecentFiles(stored).Files(),
             (QStringList{"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h", "/i", "/j"}));
  }

  // A store that is not a settings file at all, or holds values of the wrong kind, is read as
  // an empty one.
  void aDamagedStoreRemembersNothing() {
    const QString fileName = QSettings().fileName();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "\x00\xff[window\ngeometry=@Rect(1 2\n[recent]\npresets=@Variant(\x01\x02)\n"
        "[folders]\nSavePic=@ByteArray(\n",
        90);
    file.close();

    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    TAppSettings settings;
    settings.RestoreWindow(window);
    QCOMPARE(window.geometry(), QRect(10, 20, 300, 200));
    TFileDialogRequest dialog;
    settings.RestoreFolder(dialog, "SavePic");
    QCOMPARE(dialog.directory, QString());
    QVERIFY(TRecentFiles(settings.RecentPresets()).Files().size() <= TRecentFiles::kMaxCount);
  }
};

QTEST_MAIN(AppSettingsTest)
#include "appsettings_test.moc"
