// Where a window opens on a screen: the placement rule against hand-worked frames, and a real
// window on the offscreen platform's screen.
#include "widgets/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Two tables check PlaceBeside and PlaceOnScreen as plain arithmetic on rectangles, with no window
// involved; the last two tests drive real windows through the fitting functions. In the tables
// QRect(x, y, w, h) has its right() at x + w - 1, so the first free column beside it is x + w.
class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void placeBeside_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("preview");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QPoint>("placed");  // (-1, -1) for no room on either side
    const QRect screen(0, 0, 1280, 1024);
    const QSize dialog(300, 400);
    const QPoint none(-1, -1);
    QTest::newRow("room on the right: right of it, tops level")
        << screen << QRect(100, 100, 500, 380) << dialog << QPoint(600, 100);
    // The preview ends before column 980, and 980 + 300 = 1280 uses the last column of the screen.
    QTest::newRow("exactly room on the right")
        << screen << QRect(100, 100, 880, 380) << dialog << QPoint(980, 100);
    // On the right 981 + 300 = 1281 is one too many; on the left 300 - 300 = 0 is just enough.
    QTest::newRow("one pixel short on the right: left of it")
        << screen << QRect(300, 100, 681, 380) << dialog << QPoint(0, 100);
    // One pixel short on both sides: the right would need 1281 columns and the left would start at
    // 299 - 300 = -1.
    QTest::newRow("no room either side") << screen << QRect(299, 100, 682, 380) << dialog << none;
    // The lowest top that keeps 400 rows on the screen is 1024 - 400 = 624.
    QTest::newRow("low preview: moved up onto the screen")
        << screen << QRect(100, 800, 500, 200) << dialog << QPoint(600, 624);
    QTest::newRow("preview above the area's top: at its top")
        << QRect(0, 32, 1280, 992) << QRect(100, 0, 500, 200) << dialog << QPoint(600, 32);
    // There is room on the right, but the height is tested first: 400 rows do not fit in 300.
    QTest::newRow("dialog taller than the screen")
        << QRect(0, 0, 1280, 300) << QRect(100, 0, 500, 200) << dialog << none;
    // The right would need 2300 + 300 = 2600, beyond the area's end at 2304; the left gives 1900 -
    // 300 = 1600, still past the area's start at 1280.
    QTest::newRow("second screen: left of a preview at its right edge")
        << QRect(1280, 0, 1024, 768) << QRect(1900, 50, 400, 300) << dialog << QPoint(1600, 50);
  }

  void placeBeside() {
    QFETCH(QRect, available);
    QFETCH(QRect, preview);
    QFETCH(QSize, dialog);
    QFETCH(QPoint, placed);
    const std::optional<QPoint> place = PlaceBeside(available, preview, dialog);
    // An empty result becomes the table's (-1, -1), so no row may expect a real place there.
    QCOMPARE(place.value_or(QPoint(-1, -1)), placed);
    if (place) QVERIFY(!QRect(*place, dialog).intersects(preview));
  }

  void placeOnScreen_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("fits: stays") << QRect(316, 171, 680, 560) << screen
                                 << QRect(316, 171, 680, 560);
    QTest::newRow("fills the screen exactly") << QRect(0, 0, 1280, 1024) << screen << screen;
    // 474 + 1020 = 1494 passes 1280, so x becomes 1280 - 1020 = 260 while y stays.
    QTest::newRow("right edge beyond: moves left only")
        << QRect(474, 257, 1020, 720) << screen << QRect(260, 257, 1020, 720);
    QTest::newRow("bottom edge beyond: moves up only")
        << QRect(316, 500, 680, 560) << screen << QRect(316, 464, 680, 560);
    QTest::newRow("one pixel beyond both")
        << QRect(601, 465, 680, 560) << screen << QRect(600, 464, 680, 560);
    QTest::newRow("above and left of the screen: moves onto it")
        << QRect(-50, -20, 680, 560) << screen << QRect(0, 0, 680, 560);
    // At the full width of 1280 no room is left to move in, so x can only be 0; 171 + 600 = 771
    // fits, so y and the height stay.
    QTest::newRow("wider than the screen: shrinks to its width")
        << QRect(316, 171, 1400, 600) << screen << QRect(0, 171, 1280, 600);
    QTest::newRow("larger both ways: the whole area")
        << QRect(316, 171, 1500, 1100) << screen << screen;
    // A panel along the top and one on the left: the area starts inside the screen.
    const QRect panels(64, 32, 1216, 992);
    QTest::newRow("area with panels: kept off them")
        << QRect(10, 10, 680, 560) << panels << QRect(64, 32, 680, 560);
    QTest::newRow("area with panels: larger than it")
        << QRect(316, 171, 1280, 1024) << panels << panels;
    // The second of two screens side by side.
    const QRect second(1280, 0, 1024, 768);
    // The limit counts from the area's own left edge: 1280 + 1024 - 680 = 1624.
    QTest::newRow("second screen: beyond its right edge")
        << QRect(2000, 100, 680, 560) << second << QRect(1624, 100, 680, 560);
  }

  void placeOnScreen() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceOnScreen(wanted, available), placed);
  }

  // A window whose layout asks for more than its stored size, or than the screen has.
  void windowOpensWhollyOnTheScreen_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QSize>("content");
    // The rows are built from the real screen, so they hold for whatever size the platform
    // reports.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("fits") << QRect(area.topLeft() + QPoint(10, 10), QSize(300, 200))
                          << QSize(100, 100);
    // Starting at the centre, a width of half the area plus 50 passes the right edge once the
    // window has grown, so it must be moved as well as enlarged.
    QTest::newRow("content larger than the stored size")
        << QRect(area.center(), QSize(300, 200)) << QSize(area.width() / 2 + 50, 250);
    QTest::newRow("stored place beyond the bottom right")
        << QRect(area.bottomRight() - QPoint(100, 100), QSize(300, 200)) << QSize(100, 100);
    QTest::newRow("content larger than the screen")
        << QRect(area.topLeft() + QPoint(40, 40), QSize(300, 200)) << area.size() + QSize(200, 200);
  }

  void windowOpensWhollyOnTheScreen() {
    QFETCH(QRect, stored);
    QFETCH(QSize, content);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* inside = new QWidget;
    // This minimum feeds the layout's size hint, which is how the window comes to ask for the
    // content's size.
    inside->setMinimumSize(content);
    layout->addWidget(inside);
    // A layout imposes its own minimum on a window that has none set; with this explicit one the
    // window can still be made smaller than its content, as the last row needs.
    window.setMinimumSize(100, 100);
    window.setGeometry(stored);

    FitWindowToScreenWhenShown(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect area = window.screen()->availableGeometry();
    // The second fit runs from a zero timer after the first Show event, so the frame is polled
    // rather than checked once.
    QTRY_VERIFY2(area.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("frame (%1, %2) %3 x %4 on a screen of %5 x %6")
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
    // As large as the content asks for, where the screen has room for it with the frame.
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    // The hint includes the layout's margins, so it exceeds the content itself. The frame is taken
    // off the area because the size compared is that of the inside: a stored 300 x 200 with a
    // small content stays 300 x 200.
    const QSize expected =
        stored.size().expandedTo(layout->sizeHint()).boundedTo(area.size().shrunkBy(frame));
    QCOMPARE(window.size(), expected);
    // A window that fits keeps the place it was given, which is that of its inside.
    if (area.contains(QRect(stored.topLeft(), expected).marginsAdded(frame)))
      QCOMPARE(window.geometry().topLeft(), stored.topLeft());
  }

  // A maximized window belongs to the desktop: its remembered normal place is not touched.
  void maximizedWindowIsLeftAlone() {
    QWidget window;
    // A place this far out would be moved by the fit if the window were not maximized.
    window.setGeometry(5000, 5000, 300, 200);
    window.setWindowState(Qt::WindowMaximized);
    FitWindowToScreen(window);
    QCOMPARE(window.geometry(), QRect(5000, 5000, 300, 200));
  }
};

// Creates the application object before any test runs, which the screen queries and the widgets
// depend on.
QTEST_MAIN(WindowPlaceTest)
#include "windowplace_test.moc"
