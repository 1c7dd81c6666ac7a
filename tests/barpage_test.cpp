// The "Gradient Bar" page driven through its controls, with every dialog scripted.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QEnterEvent>
#include <QImage>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "app/main.h"
#include "codeout/codetexts.h"
#include "tests/mainwindowfixture.h"
#include "widgets/scriptedseam.h"
#include "widgets/swatchbutton.h"

namespace {

// Bitmap pixels go through PixelToArgb, so expected values here are written 0xAARRGGBB, while
// TColor constants keep red in the low byte: TColor 0x0000FF is compared with 0xFFFF0000. The
// bar's top left corner sits at (50, 5) in the preview, so bar pixel (x, y) is read at (50 + x, 5
// + y) and smaller x values show background.
std::uint32_t PreviewArgb(const TMainForm& form, int x, int y) {
  return PixelToArgb(form.BarPage().Zone->Bitmap().Pixel(x, y));
}

// The event is sent synchronously, so what the widget does on entry is done when this returns and
// the tests need no real pointer over the window.
void EnterWithMouse(QWidget* widget) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(widget, &enter);
}

}  // namespace

// Each test gets its own window from init() and starts from the default bar, 5 wide and 380 high
// with a split of 0.5. Dialog answers go into the seam before the click that uses them, because
// the command asks for its answer while click() runs; the requests the seam recorded are checked
// afterwards. The pixel positions below rest on those default sizes, so a change of the defaults
// moves them.
class BarPageTest : public QObject, TMainWindowFixture {
  Q_OBJECT

 private slots:
  // A failed QVERIFY here makes Qt Test skip the test function, so no test runs on a window that
  // did not start.
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void colorPickSetsTheButtonAndShowsAtOnce() {
    seam->colorAnswers = {TColor{0x0000FF}};
    form->BarPage().GLine1S->click();
    QCOMPARE(seam->colorRequests.size(), size_t{1});
    const TColorDialogRequest& request = seam->colorRequests[0];
    QCOMPARE(request.title, QString("Pick a color sweetie..."));
    QCOMPARE(request.initialColor, TColor{0x404040});  // the swatch's own colour
    QCOMPARE(request.customColors[0], TColor{0x404040});
    QCOMPARE(request.customColors[3], TColor{0xCACACA});
    QCOMPARE(form->BarPage().GLine1S->BodyNormalColor(), TColor{0x0000FF});
    QCOMPARE(PreviewArgb(*form, 50, 5), 0xFFFF0000u);
    // The preview and the bar's own bitmap are checked separately, since both have to follow the
    // pick.
    QCOMPARE(PixelToArgb(form->BarPage().BarBitmap().Pixel(0, 0)), 0xFFFF0000u);
  }

  void cancelledPickChangesNothing() {
    // An empty optional stands for a dialog the user cancelled.
    seam->colorAnswers = {std::nullopt};
    form->BarPage().GLine2E->click();
    QCOMPARE(seam->colorRequests.size(), size_t{1});
    QCOMPARE(form->BarPage().GLine2E->BodyNormalColor(), TColor{0xCACACA});
    // Row 379 is the last of the 380 rows, where the second part reaches its end colour.
    QCOMPARE(PreviewArgb(*form, 50, 5 + 379), 0xFFCACACAu);
  }

  void customColorListAfterTwoPicks() {
    seam->colorAnswers = {TColor{0x0000FF}, TColor{0x00FF00}};
    form->BarPage().GLine1S->click();
    form->BarPage().GLine2S->click();
    const std::vector<std::string>& lines = form->Dialogs().Colors.CustomColors;
    QCOMPARE(lines.size(), size_t{28});
    QCOMPARE(QString::fromStdString(lines[20]), QString("ColorA=404040"));
    QCOMPARE(QString::fromStdString(lines[24]), QString("ColorA=0000FF"));
    QCOMPARE(QString::fromStdString(lines[26]), QString("ColorC=5B5B5B"));
    // The second dialog shows the first pick in slot A and opens on its own swatch's colour.
    const TColorDialogRequest& second = seam->colorRequests[1];
    QCOMPARE(second.customColors[0], TColor{0x0000FF});
    QCOMPARE(second.initialColor, TColor{0x5B5B5B});
    QCOMPARE(form->BarPage().GLine2S->BodyNormalColor(), TColor{0x00FF00});
  }

  // Each key typed is a change of the bar, which every control then shows: the field typed in
  // keeps the text under the cursor, whatever its value reads back as so far.
  void typingKeepsTheFieldsText() {
    QDoubleSpinBox* split = form->BarPage().GradPercent;
    split->setFocus();
    split->selectAll();
    QTest::keyClicks(split, "0.3");
    // Checked before Return is pressed, while the edit is still open: the box shows two decimals,
    // so writing the value back during typing would turn the text into something like "0.30".
    QCOMPARE(split->text(), QString("0.3"));
    QTest::keyClick(split, Qt::Key_Return);
    QCOMPARE(form->BarDocument().Settings().split, 0.3f);
    QSpinBox* width = form->BarPage().gwidth;
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "07");
    QCOMPARE(width->text(), QString("07"));
    // The document already holds 7 although the field still reads "07", so the value is taken over
    // without touching the text.
    QCOMPARE(form->BarDocument().Settings().width, 7);
  }

  // A number typed past a field's limit becomes the limit, and the field and the status bar say
  // which: above the maximum at once, below the minimum when the field is left.
  void numbersTypedPastALimitBecomeTheLimit_data() {
    // This column holds the object name of the spin box, which the test passes to findChild.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("said");
    QTest::newRow("width") << "gwidth"
                           << "6000"
                           << "5000"
                           << "Gradient Width is at most 5000";
    QTest::newRow("height") << "gheight"
                            << "50001"
                            << "5000"
                            << "Gradient Height is at most 5000";
    QTest::newRow("split") << "GradPercent"
                           << "2"
                           << "1.00"
                           << "Percentage is at most 1.00";
    QTest::newRow("width at least") << "gwidth"
                                    << "0"
                                    << "1"
                                    << "Gradient Width is at least 1";
  }

  void numbersTypedPastALimitBecomeTheLimit() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, said);
    auto* box = form->BarPage().findChild<QAbstractSpinBox*>(field);
    QVERIFY(box);
    form->activateWindow();
    // Focus events reach widgets of the active window only. Without this wait the Tab below might
    // not make the field lose focus, and the row that types 0 depends on that to be raised to 1.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->toolTip(), said);
    QCOMPARE(form->Status().Text(), said);
    const TBarSettings& settings = form->BarDocument().Settings();
    // The document is compared as well as the field, so a limit applied only to the displayed text
    // would fail. Width, height and split meet in a double so that one comparison serves all rows.
    const double kept = field == "gwidth"    ? settings.width
                        : field == "gheight" ? settings.height
                                             : settings.split;
    QCOMPARE(kept, shown.toDouble());
  }

  // The colour codes end the panel's margin short of its right edge, as its buttons start that
  // margin from its left edge.
  void colorCodesKeepThePanelsMargin() {
    const QWidget* panel = form->BarPage().Panel1;
    const int margin = form->BarPage().SaveGradBtn->x();
    for (const char* code : {"GLine1ECode", "GLine2ECode"}) {
      const auto* edit = panel->findChild<QWidget*>(code);
      QVERIFY(edit);
      // QRect::right() is the last column inside the rectangle, left + width - 1, hence the + 1:
      // an edit at x = 10 with width 50 has right() = 59 and ends at 60.
      QCOMPARE(panel->width() - (edit->geometry().right() + 1), margin);
    }
  }

  void hintShowsTheColorAsHex() {
    EnterWithMouse(form->BarPage().GLine2E);
    QCOMPARE(form->BarPage().GLine2E->toolTip(), QString("Color: #CACACA"));
    // CACACA reads the same in either byte order; this colour shows that the hint puts red first,
    // as HTML does.
    form->BarPage().GLine2E->SetBodyNormalColor(0x0000FF);
    EnterWithMouse(form->BarPage().GLine2E);
    QCOMPARE(form->BarPage().GLine2E->toolTip(), QString("Color: #FF0000"));
  }

  void rotationsSwapSizesAndSetEverySelector() {
    // With one selector already at 1, a rotation that flipped each selector would send it back to
    // 0. The loop below expects 1 everywhere, so a rotation has to set them.
    form->BarPage().GPos1->setCurrentIndex(1);  // by hand, before any rotation
    form->BarPage().RotateGrad->click();
    QCOMPARE(form->BarPage().gwidth->value(), 380);
    QCOMPARE(form->BarPage().gheight->value(), 5);
    for (QComboBox* selector : {form->BarPage().GDir, form->BarPage().GPos1, form->BarPage().GPos2})
      QCOMPARE(selector->currentIndex(), 1);
    QCOMPARE(form->BarPage().BarBitmap().Width(), 380);
    // Rotated bar: the primary part on the left, its colour changing from column to column.
    QCOMPARE(PreviewArgb(*form, 50, 5), 0xFF404040u);
    // The rotated bar is 380 wide, so the second part starts at column 380 * 0.5 = 190.
    QCOMPARE(PreviewArgb(*form, 50 + 190, 5), 0xFF5B5B5Bu);

    form->BarPage().GPos2->setCurrentIndex(0);
    form->BarPage().RotateGrad->click();
    QCOMPARE(form->BarPage().gwidth->value(), 5);
    QCOMPARE(form->BarPage().gheight->value(), 380);
    for (QComboBox* selector : {form->BarPage().GDir, form->BarPage().GPos1, form->BarPage().GPos2})
      QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(PreviewArgb(*form, 50, 5 + 190), 0xFF5B5B5Bu);
  }

  // The rotation count decides, not what the split selector shows after a change by hand.
  void rotationFollowsTheCountNotTheSelector() {
    // A rotation that went by the selector would find "Vertical" here and switch to "Horizontal",
    // failing the first loop; the second half sets the same trap the other way round.
    form->BarPage().GDir->setCurrentIndex(1);
    form->BarPage().RotateGrad->click();  // first rotation: "Vertical", which GDir showed already
    for (QComboBox* selector : {form->BarPage().GDir, form->BarPage().GPos1, form->BarPage().GPos2})
      QCOMPARE(selector->currentIndex(), 1);
    form->BarPage().GDir->setCurrentIndex(0);
    form->BarPage()
        .RotateGrad->click();  // second rotation: "Horizontal", which GDir showed already
    for (QComboBox* selector : {form->BarPage().GDir, form->BarPage().GPos1, form->BarPage().GPos2})
      QCOMPARE(selector->currentIndex(), 0);
  }

  // The stored layout and TBarSettings give the same defaults.
  void controlsStartAtTheBarDefaults() {
    const TBarSettings defaults;
    QCOMPARE(form->BarPage().gwidth->value(), defaults.width);
    QCOMPARE(form->BarPage().gheight->value(), defaults.height);
    // The spin box works in double and the setting is a float, so the value is narrowed before it
    // is compared.
    QCOMPARE(static_cast<float>(form->BarPage().GradPercent->value()), defaults.split);
    QCOMPARE(form->BarPage().GDir->currentIndex(), defaults.splitDirection);
    QCOMPARE(form->BarPage().GPos1->currentIndex(), defaults.orientation1);
    QCOMPARE(form->BarPage().GPos2->currentIndex(), defaults.orientation2);
    QCOMPARE(form->BarPage().GLine1S->BodyNormalColor(), defaults.start1);
    QCOMPARE(form->BarPage().GLine1E->BodyNormalColor(), defaults.end1);
    QCOMPARE(form->BarPage().GLine2S->BodyNormalColor(), defaults.start2);
    QCOMPARE(form->BarPage().GLine2E->BodyNormalColor(), defaults.end2);
  }

  void rotatingASquareBarChangesOnlyTheSelectors() {
    // Swapping 5 and 5 changes neither spin box, and Qt emits valueChanged only for a new value.
    // The rotation therefore can't rely on the size fields to carry the selector change through.
    form->BarPage().gheight->setValue(5);
    form->BarPage().RotateGrad->click();
    QCOMPARE(form->BarPage().gwidth->value(), 5);
    QCOMPARE(form->BarPage().gheight->value(), 5);
    QCOMPARE(form->BarPage().GDir->currentIndex(), 1);
  }

  void sizeAndDirectionChangesShowAtOnce() {
    form->BarPage().gwidth->setValue(20);
    QCOMPARE(form->BarPage().BarBitmap().Width(), 20);
    // Column 19 lies outside the former 5 pixel bar, so it shows the bar's colour only if the
    // preview was redrawn.
    QCOMPARE(PreviewArgb(*form, 50 + 19, 5), 0xFF404040u);
    form->BarPage().GDir->setCurrentIndex(1);  // parts side by side: s = round(20 * 0.5)
    // With s = 10 the first part covers columns 0 to 9 and the second 10 to 19. Column 10 has the
    // second part's start colour, and column 9 in the bottom row the first part's end colour.
    QCOMPARE(PreviewArgb(*form, 50 + 10, 5), 0xFF5B5B5Bu);
    QCOMPARE(PreviewArgb(*form, 50 + 9, 5 + 379), 0xFF8B8B8Bu);
    // Now s = 20, so the first part takes the whole width and column 19 changes to its start
    // colour.
    form->BarPage().GradPercent->setValue(1.0);
    QCOMPARE(PreviewArgb(*form, 50 + 19, 5), 0xFF404040u);
  }

  // The third item is the direction -1 of presets and hueloom-render: the parts lie as for a
  // horizontal split, and the page shows the bar once.
  void directionNoneIsChosenLikeTheOthers() {
    QStringList items;
    for (int i = 0; i < form->BarPage().GDir->count(); ++i)
      items << form->BarPage().GDir->itemText(i);
    QCOMPARE(items, (QStringList{"Horizontal", "Vertical", "None"}));
    QCOMPARE(items.indexOf("None"), kDirectionNoneItem);

    form->BarPage().GDir->setFocus();
    QTest::keyClick(form->BarPage().GDir, Qt::Key_End);
    QCOMPARE(form->BarPage().GDir->currentText(), QString("None"));
    TBarSettings none;
    none.splitDirection = -1;
    // The item's index is 2 but the setting has to be -1, so the index can't be stored as the
    // direction unchanged.
    QCOMPARE(PageBarSettings(), none);
    const QString name = File("page.html");
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    form->BarPage().MakeGradBtn->click();
    QVERIFY(seam->errorReports.empty());
    QFile page(name);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QCOMPARE(page.readAll().toStdString(), BuildHtmlPage(none, RenderBar(none)));
  }

  void backgroundCommandsChangeOnlyThePreview() {
    struct Case {
      TSwatchButton* button;
      std::uint32_t argb;
    } cases[] = {{form->BarPage().BlackBack, 0xFF000000},
                 {form->BarPage().WhiteBack, 0xFFFFFFFF},
                 {form->BarPage().GrayBack, 0xFF878787}};
    for (const Case& c : cases) {
      c.button->click();
      // (10, 10) is left of the bar and shows the background; (50, 5) is the bar's first pixel and
      // must keep its colour.
      QCOMPARE(PreviewArgb(*form, 10, 10), c.argb);
      QCOMPARE(PreviewArgb(*form, 50, 5), 0xFF404040u);
    }
  }

  void changeBackgroundColorUsesTheDialog() {
    seam->colorAnswers = {TColor{0x00FFFF}, std::nullopt};
    form->BarPage().MenuItem3->trigger();
    QCOMPARE(PreviewArgb(*form, 10, 10), 0xFFFFFF00u);  // 0x00FFFF is yellow
    form->BarPage().MenuItem3->trigger();
    QCOMPARE(PreviewArgb(*form, 10, 10), 0xFFFFFF00u);
    // The second dialog opens on the background picked before, not on the initial one.
    QCOMPARE(seam->colorRequests[1].initialColor, TColor{0x00FFFF});
    QCOMPARE(form->Dialogs().Colors.CustomColors.size(), size_t{20});  // the list is left alone
  }

  void saveImageWritesTheBarAndRemembersTheName() {
    const QString name = File("bar.png");
    // The first answer saves with filter 2, the second cancels. The next request must then offer
    // the same name and filter 2 instead of the initial 1.
    seam->fileAnswers = {TFileDialogResult{name, 2}, std::nullopt};
    form->BarPage().SaveGradBtn->click();
    QCOMPARE(seam->fileRequests[0].title, QString("Save image as..."));
    QCOMPARE(seam->fileRequests[0].defaultExtension, QString(".png"));
    QCOMPARE(seam->fileRequests[0].filterIndex, 1);
    QVERIFY(seam->fileRequests[0].overwritePrompt);
    // The file is read straight after the click without waiting, so a save of this small bar has
    // to be complete when click() returns.
    QImage saved(name);
    QCOMPARE(saved.size(), QSize(5, 380));
    QVERIFY(!saved.hasAlphaChannel());
    for (int y = 0; y < 380; ++y)
      QCOMPARE(saved.pixel(4, y), PixelToArgb(form->BarPage().BarBitmap().Pixel(4, y)));

    form->BarPage().SaveGradBtn->click();  // cancelled
    QCOMPARE(seam->fileRequests[1].fileName, name);
    QCOMPARE(seam->fileRequests[1].filterIndex, 2);
    QVERIFY(seam->errorReports.empty());
  }

  void saveImageWithoutAWriterReportsAndWritesNothing() {
    const QString name = File("bar.gif");
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    // The error report asks for an answer too, so one is scripted before the click.
    seam->errorAnswers = {true};
    form->BarPage().SaveGradBtn->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    // The message has to name the refused extension and also offer one that can be written.
    QVERIFY(seam->errorReports[0].text.contains(".gif"));
    QVERIFY(seam->errorReports[0].text.contains(".png"));
    QVERIFY(!QFile::exists(name));
  }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The moc output is
// included below it because a Q_OBJECT class defined in a .cpp file has no header for moc to
// process.
QTEST_MAIN(BarPageTest)
#include "barpage_test.moc"
