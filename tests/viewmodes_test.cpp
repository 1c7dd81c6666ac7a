// The View menu's preview modes in the real main window: their shortcuts, what each shows, that
// the exported bar never changes with them, and that the choice outlives the window.
#include <QAction>
#include <QSettings>
#include <QTest>
#include <cstdlib>

#include "gradient/bar.h"
#include "tests/mainwindowfixture.h"

namespace {

std::uint32_t PreviewArgb(const TMainForm& form, int x, int y) {
  return PixelToArgb(form.BarPage().Zone->Bitmap().Pixel(x, y));
}

// A grey level, for bars whose three channels are equal.
int Grey(const TMainForm& form, int x, int y) {
  return form.BarPage().Zone->Bitmap().Pixel(x, y).g;
}

bool SameImage(const TRasterImage& a, const TRasterImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
  return true;
}

TRasterImage Copy(const TRasterImage& image) {
  TRasterImage copy(image.Width(), image.Height());
  for (int y = 0; y < image.Height(); ++y) std::copy_n(image.Row(y), image.Width(), copy.Row(y));
  return copy;
}

constexpr std::uint32_t kGrey = 0xFF878787;

}  // namespace

class ViewModesTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  void Press(int digit) {
    QTest::keyClick(form.get(), Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
  }

  QAction* Action(const char* name) const { return form->findChild<QAction*>(name); }

  // The bar the controls describe, rendered on its own.
  TRasterImage ExpectedBar() const { return RenderBar(PageBarSettings()); }

 private slots:
  void init() { QVERIFY(StartWindow()); }

  void cleanup() { StopWindow(); }
  void cleanupTestCase() { QSettings().clear(); }

  void menuSitsBeforeHelpWithItsShortcuts() {
    QStringList menus;
    for (QAction* menu : form->findChild<QMenuBar*>("MainMenu1")->actions())
      menus << menu->text().remove('&');
    QVERIFY(menus.indexOf("View") > menus.indexOf("File"));
    QVERIFY(menus.indexOf("View") < menus.indexOf("Help"));
    QCOMPARE(Action("MenuItemActualSize")->shortcut(), QKeySequence("Ctrl+1"));
    QCOMPARE(Action("MenuItemFitToWindow")->shortcut(), QKeySequence("Ctrl+0"));
    QCOMPARE(Action("MenuItemAsOnPage")->shortcut(), QKeySequence("Ctrl+2"));
    QVERIFY(Action("MenuItemActualSize")->isChecked());
  }

  void shortcutsSwitchTheModeFromAnywhereInTheWindow_data() {
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("checked");
    QTest::newRow("Ctrl+0") << 0 << int(pmFitToWindow) << "MenuItemFitToWindow";
    QTest::newRow("Ctrl+2") << 2 << int(pmAsOnPage) << "MenuItemAsOnPage";
  }

  void shortcutsSwitchTheModeFromAnywhereInTheWindow() {
    QFETCH(int, digit);
    QFETCH(int, mode);
    QFETCH(QString, checked);
    const TRasterImage actual = Copy(form->BarPage().Zone->Bitmap());
    form->BarPage().gwidth->setFocus();
    Press(digit);
    QCOMPARE(int(form->BarPage().ViewModes().Mode()), mode);
    QVERIFY(form->findChild<QAction*>(checked)->isChecked());
    QVERIFY(!Action("MenuItemActualSize")->isChecked());
    // Back to actual size: the very preview of the start.
    Press(1);
    QCOMPARE(form->BarPage().ViewModes().Mode(), pmActualSize);
    QVERIFY(SameImage(form->BarPage().Zone->Bitmap(), actual));
  }

  // A 5000 x 5000 bar shows whole, shrunk into the room right of and below (50, 5).
  void fitToWindowShowsALargeBarWhole() {
    form->BarPage().gwidth->setValue(5000);
    form->BarPage().gheight->setValue(5000);
    Press(0);
    const int roomX = form->BarPage().Zone->width() - 50;
    const int roomY = form->BarPage().Zone->height() - 5;
    const int side = std::min(roomX, roomY);  // a square bar stays square
    QVERIFY(side > 100);
    QCOMPARE(PreviewArgb(*form, 49, 5), kGrey);
    QCOMPARE(PreviewArgb(*form, 50, 4), kGrey);
    QVERIFY(std::abs(Grey(*form, 50, 5) - 0x40) <= 1);                            // primary start
    QVERIFY(std::abs(Grey(*form, 50 + side - 1, 5 + side / 2 - 1) - 0x8B) <= 2);  // primary end
    QVERIFY(std::abs(Grey(*form, 50, 5 + side / 2 + 1) - 0x5B) <= 2);             // secondary start
    QVERIFY(std::abs(Grey(*form, 50 + side - 1, 5 + side - 1) - 0xCA) <= 1);      // secondary end
    if (roomX > side) QCOMPARE(PreviewArgb(*form, 50 + side, 5), kGrey);
    if (roomY > side) QCOMPARE(PreviewArgb(*form, 50, 5 + side), kGrey);
    // The bar itself keeps its size and pixels.
    QVERIFY(SameImage(form->BarPage().BarBitmap(), ExpectedBar()));
  }

  void fitToWindowLeavesABarThatFits() {
    const TRasterImage actual = Copy(form->BarPage().Zone->Bitmap());
    Press(0);
    QVERIFY(SameImage(form->BarPage().Zone->Bitmap(), actual));
  }

  // The bar repeats from the top-left corner as the page repeats it, over the colour the CSS
  // puts under it: the secondary end colour, or the primary one when the primary fills the bar.
  void asOnThePageTilesAlongTheRepeat_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("split");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<uint>("pageColor");
    QTest::newRow("repeat-x") << 0 << 0.5 << 7 << 100 << int(brRepeatX) << 0xFF0000FFu;
    QTest::newRow("repeat-y") << 1 << 0.5 << 60 << 30 << int(brRepeatY) << 0xFF0000FFu;
    QTest::newRow("both ways, no direction")
        << -1 << 0.5 << 60 << 30 << int(brRepeatBoth) << 0xFF0000FFu;
    QTest::newRow("primary alone") << 0 << 1.0 << 7 << 100 << int(brRepeatX) << 0xFF00FF00u;
  }

  void asOnThePageTilesAlongTheRepeat() {
    QFETCH(int, direction);
    QFETCH(double, split);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, repeat);
    QFETCH(uint, pageColor);
    form->BarPage().GLine1E->SetBodyNormalColor(0x00FF00);
    form->BarPage().GLine2E->SetBodyNormalColor(0xFF0000);  // pure blue
    form->BarPage().gwidth->setValue(width);
    form->BarPage().gheight->setValue(height);
    form->BarPage().GradPercent->setValue(split);
    form->BarPage().GDir->setCurrentIndex(direction);
    Press(2);
    const TRasterImage bar = ExpectedBar();
    QVERIFY(SameImage(form->BarPage().BarBitmap(), bar));
    const int w = form->BarPage().Zone->width();
    const int h = form->BarPage().Zone->height();
    for (int y = 0; y < h; y += 7)
      for (int x = 0; x < w; x += 3) {
        const bool covered =
            (x < width || repeat != brRepeatY) && (y < height || repeat != brRepeatX);
        const std::uint32_t expected =
            covered ? PixelToArgb(bar.Pixel(x % width, y % height)) : pageColor;
        QCOMPARE(PreviewArgb(*form, x, y), expected);
      }
  }

  void modeOutlivesTheWindow() {
    Press(2);
    QVERIFY(RestartWindow());
    QCOMPARE(form->BarPage().ViewModes().Mode(), pmAsOnPage);
    QVERIFY(Action("MenuItemAsOnPage")->isChecked());
    QCOMPARE(PreviewArgb(*form, 5, 0),
             PixelToArgb(form->BarPage().BarBitmap().Pixel(0, 0)));  // tiled
    Press(1);
    QVERIFY(RestartWindow());
    QCOMPARE(form->BarPage().ViewModes().Mode(), pmActualSize);
    QCOMPARE(PreviewArgb(*form, 0, 0), kGrey);
  }
};

QTEST_MAIN(ViewModesTest)
#include "viewmodes_test.moc"
