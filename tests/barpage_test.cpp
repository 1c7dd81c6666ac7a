// The "Gradient Bar" page driven through its controls, with every dialog scripted.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <memory>

#include "app/main.h"
#include "widgets/scriptedseam.h"
#include "widgets/swatchbutton.h"
#include "codeout/codetexts.h"
#include "tests/mainwindowfixture.h"

namespace {

std::uint32_t PreviewArgb(const TMainForm& form, int x, int y) {
  return PixelToArgb(form.Zone->Bitmap().Pixel(x, y));
}

void EnterWithMouse(QWidget* widget) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(widget, &enter);
}

}  // namespace

class BarPageTest : public QObject, TMainWindowFixture {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void colourPickSetsTheButtonAndShowsAtOnce() {
    seam->colorAnswers = {TColor{0x0000FF}};
    form->GLine1S->click();
    QCOMPARE(seam->colorRequests.size(), size_t{1});
    const TColorDialogRequest& request = seam->colorRequests[0];
    QCOMPARE(request.title, QString("Pick a color sweetie..."));
    QCOMPARE(request.initialColor, TColor{0x404040});  // the swatch's own colour
    QCOMPARE(request.customColors[0], TColor{0x404040});
    QCOMPARE(request.customColors[3], TColor{0xCACACA});
    QCOMPARE(form->GLine1S->BodyNormalColor(), TColor{0x0000FF});
    QCOMPARE(PreviewArgb(*form, 50, 5), 0xFFFF0000u);
    QCOMPARE(PixelToArgb(form->BarBitmap().Pixel(0, 0)), 0xFFFF0000u);
  }

  void cancelledPickChangesNothing() {
    seam->colorAnswers = {std::nullopt};
    form->GLine2E->click();
    QCOMPARE(seam->colorRequests.size(), size_t{1});
    QCOMPARE(form->GLine2E->BodyNormalColor(), TColor{0xCACACA});
    QCOMPARE(PreviewArgb(*form, 50, 5 + 379), 0xFFCACACAu);
  }

  void customColourListAfterTwoPicks() {
    seam->colorAnswers = {TColor{0x0000FF}, TColor{0x00FF00}};
    form->GLine1S->click();
    form->GLine2S->click();
    const std::vector<std::string>& lines = form->Colors.CustomColors;
    QCOMPARE(lines.size(), size_t{28});
    QCOMPARE(QString::fromStdString(lines[20]), QString("ColorA=404040"));
    QCOMPARE(QString::fromStdString(lines[24]), QString("ColorA=0000FF"));
    QCOMPARE(QString::fromStdString(lines[26]), QString("ColorC=5B5B5B"));
    // The second dialog shows the first pick in slot A and opens on its own swatch's colour.
    const TColorDialogRequest& second = seam->colorRequests[1];
    QCOMPARE(second.customColors[0], TColor{0x0000FF});
    QCOMPARE(second.initialColor, TColor{0x5B5B5B});
    QCOMPARE(form->GLine2S->BodyNormalColor(), TColor{0x00FF00});
  }

  void hintShowsTheColourAsHex() {
    EnterWithMouse(form->GLine2E);
    QCOMPARE(form->GLine2E->toolTip(), QString("Color: #CACACA"));
    form->GLine2E->SetBodyNormalColor(0x0000FF);
    EnterWithMouse(form->GLine2E);
    QCOMPARE(form->GLine2E->toolTip(), QString("Color: #FF0000"));
  }

  void rotationsSwapSizesAndSetEverySelector() {
    form->GPos1->setCurrentIndex(1);  // by hand, before any rotation
    form->RotateGrad->click();
    QCOMPARE(form->gwidth->value(), 380);
    QCOMPARE(form->gheight->value(), 5);
    for (QComboBox* selector : {form->GDir, form->GPos1, form->GPos2})
      QCOMPARE(selector->currentIndex(), 1);
    QCOMPARE(form->BarBitmap().Width(), 380);
    // Rotated bar: the primary part on the left, its colour changing from column to column.
    QCOMPARE(PreviewArgb(*form, 50, 5), 0xFF404040u);
    QCOMPARE(PreviewArgb(*form, 50 + 190, 5), 0xFF5B5B5Bu);

    form->GPos2->setCurrentIndex(0);
    form->RotateGrad->click();
    QCOMPARE(form->gwidth->value(), 5);
    QCOMPARE(form->gheight->value(), 380);
    for (QComboBox* selector : {form->GDir, form->GPos1, form->GPos2})
      QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(PreviewArgb(*form, 50, 5 + 190), 0xFF5B5B5Bu);
  }

  // The rotation count decides, not what the split selector shows after a change by hand.
  void rotationFollowsTheCountNotTheSelector() {
    form->GDir->setCurrentIndex(1);
    form->RotateGrad->click();  // first rotation: "Vertical", which GDir showed already
    for (QComboBox* selector : {form->GDir, form->GPos1, form->GPos2})
      QCOMPARE(selector->currentIndex(), 1);
    form->GDir->setCurrentIndex(0);
    form->RotateGrad->click();  // second rotation: "Horizontal", which GDir showed already
    for (QComboBox* selector : {form->GDir, form->GPos1, form->GPos2})
      QCOMPARE(selector->currentIndex(), 0);
  }

  // The stored layout and TBarSettings give the same defaults.
  void controlsStartAtTheBarDefaults() {
    const TBarSettings defaults;
    QCOMPARE(form->gwidth->value(), defaults.width);
    QCOMPARE(form->gheight->value(), defaults.height);
    QCOMPARE(static_cast<float>(form->GradPercent->value()), defaults.split);
    QCOMPARE(form->GDir->currentIndex(), defaults.splitDirection);
    QCOMPARE(form->GPos1->currentIndex(), defaults.orientation1);
    QCOMPARE(form->GPos2->currentIndex(), defaults.orientation2);
    QCOMPARE(form->GLine1S->BodyNormalColor(), defaults.start1);
    QCOMPARE(form->GLine1E->BodyNormalColor(), defaults.end1);
    QCOMPARE(form->GLine2S->BodyNormalColor(), defaults.start2);
    QCOMPARE(form->GLine2E->BodyNormalColor(), defaults.end2);
  }

  void rotatingASquareBarChangesOnlyTheSelectors() {
    form->gheight->setValue(5);
    form->RotateGrad->click();
    QCOMPARE(form->gwidth->value(), 5);
    QCOMPARE(form->gheight->value(), 5);
    QCOMPARE(form->GDir->currentIndex(), 1);
  }

  void sizeAndDirectionChangesShowAtOnce() {
    form->gwidth->setValue(20);
    QCOMPARE(form->BarBitmap().Width(), 20);
    QCOMPARE(PreviewArgb(*form, 50 + 19, 5), 0xFF404040u);
    form->GDir->setCurrentIndex(1);  // parts side by side: s = round(20 * 0.5)
    QCOMPARE(PreviewArgb(*form, 50 + 10, 5), 0xFF5B5B5Bu);
    QCOMPARE(PreviewArgb(*form, 50 + 9, 5 + 379), 0xFF8B8B8Bu);
    form->GradPercent->setValue(1.0);
    QCOMPARE(PreviewArgb(*form, 50 + 19, 5), 0xFF404040u);
  }

  // The third item is the direction -1 of presets and hueloom-render: the parts lie as for a
  // horizontal split, and the page shows the bar once.
  void directionNoneIsChosenLikeTheOthers() {
    QStringList items;
    for (int i = 0; i < form->GDir->count(); ++i) items << form->GDir->itemText(i);
    QCOMPARE(items, (QStringList{"Horizontal", "Vertical", "None"}));
    QCOMPARE(items.indexOf("None"), kDirectionNoneItem);

    form->GDir->setFocus();
    QTest::keyClick(form->GDir, Qt::Key_End);
    QCOMPARE(form->GDir->currentText(), QString("None"));
    TBarSettings none;
    none.splitDirection = -1;
    QCOMPARE(PageBarSettings(), none);
    const QString name = File("page.html");
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    form->MakeGradBtn->click();
    QVERIFY(seam->errorReports.empty());
    QFile page(name);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QCOMPARE(page.readAll().toStdString(), BuildHtmlPage(none, RenderBar(none)));
  }

  void backgroundCommandsChangeOnlyThePreview() {
    struct Case {
      TSwatchButton* button;
      std::uint32_t argb;
    } cases[] = {
        {form->BlackBack, 0xFF000000}, {form->WhiteBack, 0xFFFFFFFF}, {form->GrayBack, 0xFF878787}};
    for (const Case& c : cases) {
      c.button->click();
      QCOMPARE(PreviewArgb(*form, 10, 10), c.argb);
      QCOMPARE(PreviewArgb(*form, 50, 5), 0xFF404040u);
    }
  }

  void changeBackgroundColourUsesTheDialog() {
    seam->colorAnswers = {TColor{0x00FFFF}, std::nullopt};
    form->MenuItem3->trigger();
    QCOMPARE(PreviewArgb(*form, 10, 10), 0xFFFFFF00u);  // 0x00FFFF is yellow
    form->MenuItem3->trigger();
    QCOMPARE(PreviewArgb(*form, 10, 10), 0xFFFFFF00u);
    QCOMPARE(seam->colorRequests[1].initialColor, TColor{0x00FFFF});
    QCOMPARE(form->Colors.CustomColors.size(), size_t{20});  // the list is left alone
  }

  void saveImageWritesTheBarAndRemembersTheName() {
    const QString name = File("bar.png");
    seam->fileAnswers = {TFileDialogResult{name, 2}, std::nullopt};
    form->SaveGradBtn->click();
    QCOMPARE(seam->fileRequests[0].title, QString("Save image as..."));
    QCOMPARE(seam->fileRequests[0].defaultExtension, QString(".png"));
    QCOMPARE(seam->fileRequests[0].filterIndex, 1);
    QVERIFY(seam->fileRequests[0].overwritePrompt);
    QImage saved(name);
    QCOMPARE(saved.size(), QSize(5, 380));
    QVERIFY(!saved.hasAlphaChannel());
    for (int y = 0; y < 380; ++y)
      QCOMPARE(saved.pixel(4, y), PixelToArgb(form->BarBitmap().Pixel(4, y)));

    form->SaveGradBtn->click();  // cancelled
    QCOMPARE(seam->fileRequests[1].fileName, name);
    QCOMPARE(seam->fileRequests[1].filterIndex, 2);
    QVERIFY(seam->errorReports.empty());
  }

  void saveImageWithoutAWriterReportsAndWritesNothing() {
    const QString name = File("bar.gif");
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    seam->errorAnswers = {true};
    form->SaveGradBtn->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY(seam->errorReports[0].text.contains(".gif"));
    QVERIFY(seam->errorReports[0].text.contains(".png"));
    QVERIFY(!QFile::exists(name));
  }
};

QTEST_MAIN(BarPageTest)
#include "barpage_test.moc"
