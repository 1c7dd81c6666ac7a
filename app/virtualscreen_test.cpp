#include "app/virtualscreen.h"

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
};

QTEST_MAIN(VirtualScreenTest)
#include "virtualscreen_test.moc"
