// The text contrast strip under the bar preview in the real main window: its line follows the
// bar and the text colour, the passing colour, the sample text on the preview, and what the
// window remembers. Every dialog is scripted.
#include <QAction>
#include <QFile>
#include <QScreen>
#include <QTest>

#include "contrast/contrast.h"
#include "tests/mainwindowfixture.h"
#include "widgets/swatchbutton.h"

namespace {

// A preset of a dark 40 x 30 bar, every colour between #000000 and #303030.
const QByteArray kDarkPreset =
    "<?xml version=\"1.0\"?>\n<GradientLineFile><settings><height>30</height><width>40</width>"
    "<direction>0</direction><g1s>000000FF</g1s><g1e>303030FF</g1e><g2s>101010FF</g2s>"
    "<g2e>202020FF</g2e><percentage>0.5</percentage><gpos1>0</gpos1><gpos2>0</gpos2>"
    "</settings></GradientLineFile>\n";

}  // namespace

class TextContrastTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  // The line the strip should show for the bar on the page, as "Save image..." writes it, and
  // the swatch's colour.
  QString ExpectedLine() const {
    return QString::fromStdString(ContrastReportLine(MeasureBarContrast(
        form->BarPage().TextColorS->BodyNormalColor(),
        BarLineColors(PageBarSettings(), form->BarPage().DitherCheck->isChecked()))));
  }

  void OpenPreset(const QByteArray& bytes) {
    const QString name = File("bar.glp");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    form->BarPage().OpenGradPreset->click();
    QVERIFY(seam->errorReports.empty());
  }

 private slots:
  void init() {
    QVERIFY(StartWindow());
    form->BarPage().MenuItemTextContrast->trigger();
    QVERIFY(form->BarPage().ContrastPanel->isVisible());
  }
  void cleanup() { StopWindow(); }

  // Off at first: the page and its preview are the stored layout's.
  void theStripIsHiddenUntilAskedFor() {
    QVERIFY(RestartWindow());
    QVERIFY(form->BarPage().ContrastPanel->isVisible());  // remembered from init()
    form->BarPage().MenuItemTextContrast->trigger();
    QVERIFY(RestartWindow());
    QVERIFY(!form->BarPage().ContrastPanel->isVisible());  // remembered as well
    StopWindow();
    QVERIFY(StartWindow());
    QVERIFY(!form->BarPage().MenuItemTextContrast->isChecked());
    QVERIFY(!form->BarPage().ContrastPanel->isVisible());
    QVERIFY(!form->BarPage().SampleText->isChecked());
    QCOMPARE(form->BarPage().Zone->height(), form->BarPage().Panel1->height());
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(form->BarPage().ContrastPanel->isVisible());
    QCOMPARE(form->BarPage().ContrastLine->text(), ExpectedLine());
  }

  // Widened for the strip beside a shown code panel, with a larger font, the window still lies
  // wholly on the screen.
  void theStripKeepsTheWindowOnTheScreen() {
    const QFont stored = QApplication::font();
    QFont larger = stored;
    larger.setPointSizeF(stored.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    const bool restarted = RestartWindow();
    QApplication::setFont(stored);
    QVERIFY(restarted);
    form->CodePanel().ShowAction()->trigger();
    QTRY_VERIFY(form->CodePanel().isVisible());
    form->BarPage().MenuItemTextContrast->setChecked(false);  // shown by init()
    form->BarPage().MenuItemTextContrast->setChecked(true);
    QVERIFY(form->BarPage().ContrastPanel->isVisible());
    const QRect screen = form->screen()->availableGeometry();
    QTRY_VERIFY2(screen.contains(form->frameGeometry()),
                 qPrintable(QString("%1 x %2 at (%3, %4)")
                                .arg(form->frameGeometry().width())
                                .arg(form->frameGeometry().height())
                                .arg(form->x())
                                .arg(form->y())));
  }

  void lineFollowsEveryChangeOfTheBar_data() {
    QTest::addColumn<int>("change");
    const char* names[] = {"primary start picked",
                           "secondary end picked",
                           "height",
                           "split",
                           "direction",
                           "orientation",
                           "rotate",
                           "open preset",
                           "undo"};
    for (int i = 0; i < int(std::size(names)); ++i) QTest::newRow(names[i]) << i;
  }

  void lineFollowsEveryChangeOfTheBar() {
    QFETCH(int, change);
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), TColor(0x000000));  // black at first
    form->BarPage().GLine1E->click();  // a first pick, for the undo row; the dialog is cancelled
    seam->colorAnswers = {TColor(0x000080)};
    form->BarPage().GLine1E->click();
    const QString before = form->BarPage().ContrastLine->text();
    QCOMPARE(before, ExpectedLine());
    switch (change) {
      case 0:
        seam->colorAnswers = {TColor(0xF0F0F0)};
        form->BarPage().GLine1S->click();
        break;
      case 1:
        seam->colorAnswers = {TColor(0x000000)};
        form->BarPage().GLine2E->click();
        break;
      case 2:
        form->BarPage().gheight->setValue(90);
        break;
      case 3:
        form->BarPage().GradPercent->setValue(0.1);
        break;
      case 4:
        form->BarPage().GDir->setCurrentIndex(1);
        break;
      case 5:
        form->BarPage().GPos1->setCurrentIndex(1);
        break;
      case 6:
        form->BarPage().RotateGrad->click();
        break;
      case 7:
        OpenPreset(kDarkPreset);
        break;
      default:
        form->BarPage().ActionUndo->trigger();  // the pick of 0x000080
        break;
    }
    QCOMPARE(form->BarPage().ContrastLine->text(), ExpectedLine());
    QVERIFY2(form->BarPage().ContrastLine->text() != before, qPrintable(before));
  }

  void textColorIsPickedThroughTheColorDialog() {
    QCOMPARE(form->BarPage().TextColorS->text(), QString("Text"));
    seam->colorAnswers = {TColor(0xFFFFFF)};
    form->BarPage().TextColorS->click();
    QCOMPARE(seam->colorRequests.size(), std::size_t(1));
    QCOMPARE(seam->colorRequests[0].title, TColorDialogModel::kTitle);
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), TColor(0xFFFFFF));
    QCOMPARE(form->BarPage().ContrastLine->text(), ExpectedLine());
    QVERIFY(form->BarPage().ContrastLine->text().contains("1.63:1"));  // white on 0xCACACA

    const QString shown = form->BarPage().ContrastLine->text();
    form->BarPage().TextColorS->click();  // cancelled
    QCOMPARE(seam->colorRequests.size(), std::size_t(2));
    QCOMPARE(seam->colorRequests[1].initialColor,
             TColor(0xFFFFFF));  // the last choice, preselected
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), TColor(0xFFFFFF));
    QCOMPARE(form->BarPage().ContrastLine->text(), shown);
  }

  // Each way of setting the text colour is one step named for it, undone and redone like the
  // bar's colours; colours tried in the dialog are none, and no step of it leaves the bar unsaved.
  void textColorChangesAreUndoSteps() {
    OpenPreset(kDarkPreset);
    TBarPage& page = form->BarPage();
    seam->triedColors = {{0x00FF00, 0x0000FF}};
    seam->colorAnswers = {TColor(0x4060A0)};
    page.TextColorS->click();
    page.TextColorCode->selectAll();
    QTest::keyClicks(page.TextColorCode, "#808080");
    QTest::keyClick(page.TextColorCode, Qt::Key_Return);
    page.UsePassingColor->click();
    const TColor passing = page.TextColorS->BodyNormalColor();
    QVERIFY(passing != TColor(0x808080));
    QCOMPARE(page.ActionUndo->text(), QString("&Undo Text Color"));
    QVERIFY(!form->BarDocument().HasUnsavedChanges());
    const TColor expectedBefore[] = {0x808080, 0x4060A0, 0x000000};
    for (const TColor before : expectedBefore) {
      page.ActionUndo->trigger();
      QCOMPARE(page.TextColorS->BodyNormalColor(), before);
      QCOMPARE(form->BarDocument().TextColor(), before);
    }
    QCOMPARE(page.ActionUndo->text(), QString("&Undo Open Preset"));
    page.ActionRedo->trigger();
    QCOMPARE(page.TextColorS->BodyNormalColor(), TColor(0x4060A0));
    QCOMPARE(page.ContrastLine->text(), ExpectedLine());
  }

  void passingColorReplacesAFailingOne() {
    OpenPreset(kDarkPreset);
    form->BarPage().TextColorS->SetBodyNormalColor(
        0x4060A0);  // a dim brown-red, fails on the dark bar
    form->BarPage().RefreshBarPreview();
    QVERIFY(form->BarPage().ContrastLine->text().contains("AA normal: fail"));
    form->BarPage().UsePassingColor->click();
    const TContrastProposal expected =
        ProposePassingColor(0x4060A0, PageBarSettings(), kContrastAaNormal);
    QVERIFY(expected.found);
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), expected.color);
    QCOMPARE(form->BarPage().ContrastLine->text(), ExpectedLine());
    QVERIFY(form->BarPage().ContrastLine->text().contains("AA normal: pass"));
    QVERIFY(seam->messages.empty());
  }

  // No colour reaches 4.5:1 over the default bar: the designer's colour stays, and a message
  // says what the best colour reaches.
  void withoutAPassingColorTheSwatchStaysAndAMessageSaysSo() {
    form->BarPage().TextColorS->SetBodyNormalColor(0x3366CC);
    form->BarPage().UsePassingColor->click();
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), TColor(0x3366CC));
    QCOMPARE(seam->messages.size(), std::size_t(1));
    const TContrastProposal best =
        ProposePassingColor(0x3366CC, PageBarSettings(), kContrastAaNormal);
    QVERIFY(!best.found);
    QVERIFY2(seam->messages[0].text.contains("No text color reaches 4.50:1"),
             qPrintable(seam->messages[0].text));
    QVERIFY(seam->messages[0].text.contains(
        QString("#%1 at %2")
            .arg(QString::fromStdString(ColorToHex(best.color)),
                 QString::fromStdString(FormatContrastRatio(best.lowest)))));
    QCOMPARE(seam->messages[0].caption, QString("Hueloom"));
  }

  // With "Dither" on the strip measures the dithered bar, some of whose pixels lie a byte darker
  // than the rounded colours, and the passing colour clears them too.
  void ditheredBarIsMeasuredWithDitherOn() {
    form->BarPage().gwidth->setValue(800);
    form->BarPage().gheight->setValue(60);
    form->BarPage().GradPercent->setValue(1);
    seam->colorAnswers = {TColor(0x723C1E)};
    form->BarPage().GLine1S->click();
    seam->colorAnswers = {TColor(0x98522A)};
    form->BarPage().GLine1E->click();
    seam->colorAnswers = {TColor(0xDBC9B7)};
    form->BarPage().TextColorS->click();
    QVERIFY2(form->BarPage().ContrastLine->text().startsWith("Lowest contrast 4.50:1"),
             qPrintable(form->BarPage().ContrastLine->text()));

    form->BarPage().DitherCheck->click();
    QCOMPARE(form->BarPage().ContrastLine->text(), ExpectedLine());
    QVERIFY2(form->BarPage().ContrastLine->text().startsWith("Lowest contrast 4.49:1"),
             qPrintable(form->BarPage().ContrastLine->text()));
    form->BarPage().UsePassingColor->click();
    const TContrastProposal expected =
        ProposePassingColor(0xDBC9B7, BarLineColors(PageBarSettings(), true), kContrastAaNormal);
    QVERIFY(expected.found);
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), expected.color);
    QVERIFY(expected.color != TColor(0xDBC9B7));
    QVERIFY(form->BarPage().ContrastLine->text().contains("AA normal: pass"));

    form->BarPage().DitherCheck->click();
    QCOMPARE(form->BarPage().ContrastLine->text(), ExpectedLine());
  }

  void sampleTextChangesThePreviewOnlyWhileChecked_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("actual size") << int(pmActualSize);
    QTest::newRow("as on the page") << int(pmAsOnPage);
  }

  void sampleTextChangesThePreviewOnlyWhileChecked() {
    QFETCH(int, mode);
    form->BarPage().gwidth->setValue(mode == pmActualSize ? 250 : 5);
    if (mode == pmAsOnPage) form->BarPage().MenuItemAsOnPage->trigger();
    form->BarPage().TextColorS->SetBodyNormalColor(0x0000FF);  // red, seen nowhere on the grey bar
    form->BarPage().RefreshBarPreview();
    const QByteArray plain = Pixels(form->BarPage().Zone->Bitmap());
    const TRasterImage& shown = form->BarPage().Zone->Bitmap();

    form->BarPage().SampleText->click();
    QVERIFY(Pixels(shown) != plain);
    // Only the bar's pixels change, to reddish ones: the text lies on the bar.
    const TRect bar =
        mode == pmActualSize ? TRect{50, 5, 300, 385} : TRect{0, 0, shown.Width(), 380};
    int red = 0;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x) {
        const TPixel now = shown.Pixel(x, y);
        const TPixel was =
            reinterpret_cast<const TPixel*>(plain.constData())[y * shown.Width() + x];
        if (now == was) continue;
        QVERIFY2(x >= bar.left && x < bar.right && y >= bar.top && y < bar.bottom,
                 qPrintable(QString("%1, %2").arg(x).arg(y)));
        QVERIFY(now.r > now.g);
        if (PixelToArgb(now) == 0xFFFF0000u) ++red;
      }
    QVERIFY(red > 0);

    form->BarPage().SampleText->click();
    QVERIFY(Pixels(shown) == plain);
  }

  // The text lies across the rows where the contrast is lowest: white text on the default bar,
  // at its light bottom.
  void sampleTextSitsWhereTheContrastIsLowest() {
    form->BarPage().gwidth->setValue(250);
    form->BarPage().gheight->setValue(200);
    form->BarPage().TextColorS->SetBodyNormalColor(0xFFFFFF);
    form->BarPage().SampleText->click();
    const TRasterImage& shown = form->BarPage().Zone->Bitmap();
    int top = shown.Height(), bottom = -1;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 50; x < 300; ++x)
        if (PixelToArgb(shown.Pixel(x, y)) == 0xFFFFFFFFu) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    QVERIFY2(top >= 5 + 200 - 30 && bottom < 5 + 200,
             qPrintable(QString("%1-%2").arg(top).arg(bottom)));
  }

  void textColorAndStripAreRemembered() {
    seam->colorAnswers = {TColor(0x102030)};
    form->BarPage().TextColorS->click();
    QVERIFY(RestartWindow());
    QVERIFY(form->BarPage().MenuItemTextContrast->isChecked());
    QVERIFY(form->BarPage().ContrastPanel->isVisible());
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), TColor(0x102030));
    QCOMPARE(form->BarPage().ContrastLine->text(), ExpectedLine());
  }

  // With the strip shown the window keeps its stored size; the preview gives up the room.
  void theStripFitsTheStoredWindow() {
    QCOMPARE(form->size(), QSize(680, 745));
    QVERIFY(form->BarPage().ContrastPanel->geometry().top() >=
            form->BarPage().Zone->geometry().bottom());
    QCOMPARE(form->BarPage().ContrastPanel->width(), form->BarPage().Zone->width());
    // The line wraps, and the strip grows to hold it once the layout has run.
    QTRY_VERIFY(
        form->BarPage().ContrastLine->heightForWidth(form->BarPage().ContrastLine->width()) <=
        form->BarPage().ContrastLine->height());
    QVERIFY(form->BarPage().ContrastLine->height() >
            form->BarPage().ContrastLine->fontMetrics().height());
    QCOMPARE(form->size(), QSize(680, 745));
  }
};

QTEST_MAIN(TextContrastTest)
#include "textcontrast_test.moc"
