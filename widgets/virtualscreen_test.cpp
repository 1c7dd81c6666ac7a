#include "widgets/virtualscreen.h"

#include <QSignalSpy>
#include <QTest>

#include "gradient/raster.h"

class VirtualScreenTest : public QObject {
  Q_OBJECT

 private slots:
  // The handler fills the image on first display, on resize and on Redraw; a plain repaint only
  // shows the image it has.
  void redrawHandlerRunsOnlyWhenTheImageMustBeFilled() {
    TVirtualScreen screen;
    int calls = 0;
    screen.SetOnRedraw([&](TVirtualScreen* sender, TRasterImage& bitmap) {
      QCOMPARE(sender, &screen);
      QCOMPARE(bitmap.Width(), screen.width());
      QCOMPARE(bitmap.Height(), screen.height());
      FillRect(bitmap, bitmap.ClipRect(), MakePixel(10, 20, 30));
      ++calls;
    });
    screen.resize(40, 30);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const int afterShow = calls;
    QVERIFY(afterShow >= 1);

    screen.repaint();
    QCOMPARE(calls, afterShow);

    screen.resize(50, 35);
    QTRY_COMPARE(screen.Bitmap().Width(), 50);
    QCOMPARE(calls, afterShow + 1);

    screen.Redraw();
    QCOMPARE(calls, afterShow + 2);
    QCOMPARE(PixelToArgb(screen.Bitmap().Pixel(49, 34)), 0xFF0A141Eu);
  }

  // The context menu from the keyboard: the Menu key and Shift+F10 ask for it at the centre of
  // the area, once; other keys and other modifiers do not.
  void keysAskForTheContextMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("asks");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << true;
    QTest::newRow("F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Ctrl+Shift+F10")
        << int(Qt::Key_F10) << (Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << false;
  }

  void keysAskForTheContextMenu() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, asks);
    TVirtualScreen screen;
    screen.setContextMenuPolicy(Qt::CustomContextMenu);
    screen.resize(40, 30);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.setFocus();
    QVERIFY(screen.hasFocus());
    QSignalSpy requests(&screen, &QWidget::customContextMenuRequested);
    QTest::keyClick(&screen, Qt::Key(key), modifiers);
    QCOMPARE(requests.size(), asks ? 1 : 0);
    if (asks) QCOMPARE(requests.at(0).at(0).toPoint(), screen.rect().center());
  }
};

QTEST_MAIN(VirtualScreenTest)
#include "virtualscreen_test.moc"
