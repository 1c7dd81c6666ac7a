// The "Web 2.0 Gradient Button" page driven through its controls, with every dialog scripted.
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main.h"
#include "widgets/scriptedseam.h"
#include "widgets/swatchbutton.h"
#include "widgets/virtualscreen.h"
#include "button/buttonpreview.h"
#include "presets/presetxml.h"
#include "tests/mainwindowfixture.h"

namespace {

constexpr std::uint32_t kFrame = 0xFF8080FF;  // red 128, green 128, blue 255
constexpr std::uint32_t kFill = 0xFF800080;   // red 128, green 0, blue 128

std::uint32_t ButtonArgb(const TMainForm& form, int x, int y) {
  return PixelToArgb(form.ButtonBitmap().Pixel(x, y));
}

std::uint32_t PreviewArgb(const TMainForm& form, int x, int y) {
  return PixelToArgb(form.Zone2->Bitmap().Pixel(x, y));
}

// A picture file with a distinct colour in each quadrant.
QString QuadrantPicture(const QTemporaryDir& folder, const QString& name) {
  QImage picture(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      picture.setPixel(x, y, qRgb(x < 16 ? 250 : 10, y < 16 ? 250 : 10, 60));
  const QString path = folder.filePath(name);
  picture.save(path);
  return path;
}

}  // namespace

class ButtonPageTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  void SaveAs(const QString& name, int filterIndex) {
    seam->fileAnswers = {TFileDialogResult{name, filterIndex}};
    form->SaveWebButton->click();
  }

 private slots:
  void init() {
    QVERIFY(StartWindow());
    // The page's tab is hidden; the test brings the page forward to see its preview.
    form->FeaturesTabs->setCurrentWidget(form->Web2dot0Button);
    QTest::qWait(1);
  }

  void cleanup() { StopWindow(); }

  void startUpRendersTheDefaultButton() {
    QCOMPARE(form->ButtonBitmap().Width(), 128);
    QCOMPARE(form->ButtonBitmap().Height(), 128);
    QCOMPARE(ButtonArgb(*form, 0, 0), 0u);
    QCOMPARE(ButtonArgb(*form, 64, 1), kFrame);
    QCOMPARE(ButtonArgb(*form, 64, 2), kFill);
    QCOMPARE(form->FillMode(), 0);
    QVERIFY(form->Texture() == nullptr);
    QCOMPARE(form->ViewportColor(), TColor{0xFFFFFF});
    QVERIFY(form->RoundRect->isChecked());
    QCOMPARE(form->Panel3->width(), 260);
    QCOMPARE(form->Panel4->height(), 122);
    QVERIFY(!form->FeaturesTabs->isTabVisible(form->FeaturesTabs->indexOf(form->Web2dot0Button)));
  }

  void previewCentresTheButtonOverTheViewport() {
    form->RefreshButtonPreview();
    const QSize zone = form->Zone2->size();
    const TButtonOffset expected = ButtonPreviewOffset(zone.width(), zone.height(), 128, 128);
    QCOMPARE(form->ButtonLeft(), expected.left);
    QCOMPARE(form->ButtonTop(), expected.top);
    QCOMPARE(PreviewArgb(*form, 0, 0), 0xFFFFFFFFu);
    QCOMPARE(PreviewArgb(*form, expected.left, expected.top), 0xFFFFFFFFu);  // clear corner
    QCOMPARE(PreviewArgb(*form, expected.left + 64, expected.top + 1), kFrame);

    seam->colorAnswers = {TColor{0}};
    form->PickColor->click();
    QCOMPARE(form->ViewportColor(), TColor{0});
    QCOMPARE(form->PickColor->BodyNormalColor(), TColor{0});
    QCOMPARE(PreviewArgb(*form, expected.left, expected.top), 0xFF000000u);
  }

  void solidFillSetsTheModeEvenWhenCancelled() {
    form->NoFill->click();
    QCOMPARE(form->FillMode(), 1);
    QCOMPARE(ButtonArgb(*form, 64, 64), 0u);
    seam->colorAnswers = {std::nullopt};
    form->SolidFill->click();
    QCOMPARE(form->FillMode(), 0);
    QCOMPARE(ButtonArgb(*form, 64, 64), 0u);  // not rendered yet
    form->UpdateWebButton->click();
    QCOMPARE(ButtonArgb(*form, 64, 64), kFill);

    seam->colorAnswers = {TColor{0x00FF00}};
    form->SolidFill->click();
    QCOMPARE(form->SolidFill->BodyNormalColor(), TColor{0x00FF00});
    QCOMPARE(ButtonArgb(*form, 64, 64), 0xFF00FF00u);
    QCOMPARE(PreviewArgb(*form, form->ButtonLeft() + 64, form->ButtonTop() + 64), 0xFF00FF00u);
  }

  void textureCancelledBeforeAnyTexture() {
    form->TexFill->click();  // the script cancels
    QCOMPARE(form->FillMode(), 3);
    QCOMPARE(ButtonArgb(*form, 64, 64), kFill);  // nothing rendered
    const TFileDialogRequest& request = seam->fileRequests.at(0);
    QCOMPARE(request.title, QString("Open image "));
    QVERIFY(request.fileMustExist);
    QCOMPARE(request.filter,
             QString("Graphic Files (*.bmp;*.jpg;*.png;*.gif)|*.bmp;*.png;*.pcx;*.gif;*.jpg;*.jpeg;"
                     "*.jfif|Bitmaps (*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png|JPEG "
                     "Images (*.jpg;*.jpeg;*.jfif)|*.jpg;*.jpeg;*.jfif|Animated GIF (*.gif)|*.gif|"
                     "Personal Computer eXchange (*.pcx)|*.pcx"));
    form->UpdateWebButton->click();
    QCOMPARE(ButtonArgb(*form, 64, 64), kFrame);  // no texture: the frame colour shows
    QVERIFY(seam->errorReports.empty());
  }

  void textureLoadedAt64RepeatsAt128() {
    const QString path = QuadrantPicture(*folder, "quadrants.png");
    form->WBWidth->setValue(64);
    form->WBHeight->setValue(64);
    seam->fileAnswers = {TFileDialogResult{path, 3}};
    form->TexFill->click();
    QVERIFY(seam->errorReports.empty());
    QVERIFY(form->Texture() != nullptr);
    QCOMPARE(form->Texture()->Width(), 64);
    QCOMPARE(form->TextureSource().Width(), 32);
    QCOMPARE(form->ButtonBitmap().Width(), 64);
    QCOMPARE(ButtonArgb(*form, 10, 10), 0xFFFAFA3Cu);
    QCOMPARE(ButtonArgb(*form, 50, 50), 0xFF0A0A3Cu);

    form->WBWidth->setValue(128);
    form->WBHeight->setValue(128);
    QCOMPARE(form->ButtonBitmap().Width(), 64);  // a size change does not render
    form->UpdateWebButton->click();
    QCOMPARE(form->ButtonBitmap().Width(), 128);
    for (auto [x, y] : {std::pair{10, 10}, {50, 12}, {12, 50}, {40, 40}})
      QCOMPARE(ButtonArgb(*form, x + 64, y + 64), ButtonArgb(*form, x, y));
    QCOMPARE(seam->fileRequests.back().fileName, QString());  // first use: no name yet
    form->TexFill->click();  // cancelled: the dialog opens on the last name
    QCOMPARE(seam->fileRequests.back().fileName, path);
  }

  void unreadablePictureKeepsTheTexture() {
    const QString good = QuadrantPicture(*folder, "good.bmp");
    const QString bad = File("bad.pcx");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x0A\x05\x01\x08", 4) + QByteArray(200, '\0'));
    file.close();
    seam->fileAnswers = {TFileDialogResult{good, 1}, TFileDialogResult{bad, 1}};
    seam->errorAnswers = {true};
    form->TexFill->click();
    const std::uint32_t textured = ButtonArgb(*form, 10, 10);
    form->NoFill->click();
    form->TexFill->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY(seam->errorReports[0].text.contains("Cannot read the picture"));
    QVERIFY(seam->errorReports[0].text.contains("bad.pcx"));
    QCOMPARE(form->FillMode(), 3);
    QCOMPARE(ButtonArgb(*form, 10, 10), 0u);  // still the no-fill render
    form->UpdateWebButton->click();
    QCOMPARE(ButtonArgb(*form, 10, 10), textured);  // the old texture
  }

  void frameColourAndNoBorder() {
    seam->colorAnswers = {std::nullopt, TColor{0x0000FF}};
    form->FrameColor->click();
    QCOMPARE(ButtonArgb(*form, 64, 0), kFrame);
    form->FrameColor->click();
    QCOMPARE(form->FrameColor->BodyNormalColor(), TColor{0x0000FF});
    QCOMPARE(ButtonArgb(*form, 64, 0), 0xFFFF0000u);
    form->NoBorderBtn->click();
    QCOMPARE(form->FValue->value(), 0);
    QCOMPARE(ButtonArgb(*form, 64, 0), kFill);
  }

  void roundRectangleSwitchesRenderer() {
    form->RoundRect->setChecked(false);
    QVERIFY(!form->RValue->isEnabled());
    QCOMPARE(ButtonArgb(*form, 0, 0), kFrame);
    form->RValue->setValue(30);
    form->RoundRect->setChecked(true);
    QVERIFY(form->RValue->isEnabled());
    QCOMPARE(ButtonArgb(*form, 0, 0), 0u);
    QCOMPARE(ButtonArgb(*form, 5, 5), 0u);  // radius 30 now
  }

  void widthChangeShowsAtTheNextRender() {
    form->WBWidth->setValue(200);
    QCOMPARE(form->ButtonBitmap().Width(), 128);
    form->UpdateWebButton->click();
    QCOMPARE(form->ButtonBitmap().Width(), 200);
  }

  void saveTransparentPng() {
    const QString name = File("button.png");
    seam->fileAnswers = {std::nullopt};
    form->SaveWebButton->click();  // cancelled: nothing written
    QVERIFY(!QFile::exists(name));
    SaveAs(name, 1);
    QCOMPARE(seam->fileRequests[0].title, QString("Save image as..."));
    QImage saved(name);
    QCOMPARE(saved.size(), QSize(128, 128));
    QVERIFY(saved.hasAlphaChannel());
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const std::uint32_t want = ButtonArgb(*form, x, y);
        if ((want >> 24) == 0)
          QCOMPARE(qAlpha(saved.pixel(x, y)), 0);
        else
          QCOMPARE(saved.pixel(x, y), want);
      }
    // The next save opens with an empty name.
    SaveAs(File("again.png"), 1);
    QCOMPARE(seam->fileRequests[1].fileName, QString());
  }

  void saveOnTheViewportColour() {
    const QString white = File("white.bmp");
    SaveAs(white, 2);
    QImage saved(white);
    QCOMPARE(saved.size(), QSize(128, 128));
    QCOMPARE(saved.pixel(0, 0), 0xFFFFFFFFu);
    QCOMPARE(saved.pixel(64, 2), kFill);
    const QRgb edge = saved.pixel(2, 3);  // anti-aliased corner on white
    QVERIFY(qRed(edge) > 128 && qRed(edge) < 255 && qBlue(edge) == 255);

    seam->colorAnswers = {TColor{0}};
    form->PickColor->click();
    const QString black = File("black.bmp");
    SaveAs(black, 3);
    QCOMPARE(QImage(black).pixel(0, 0), 0xFF000000u);
    QCOMPARE(QImage(black).pixel(64, 1), kFrame);
  }

  void compositionFollowsTheFilterEntry() {
    form->WBWidth->setValue(200);  // without a new render
    const QString png = File("wide.png");
    SaveAs(png, 1);
    QImage saved(png);
    QCOMPARE(saved.size(), QSize(200, 128));
    for (int x = 128; x < 200; ++x) QCOMPARE(qAlpha(saved.pixel(x, 64)), 0);
    QCOMPARE(saved.pixel(64, 2), kFill);
    // The PNG entry with a ".bmp" name: the transparent composition in BMP form.
    const QString bmp = File("clear.bmp");
    SaveAs(bmp, 1);
    QCOMPARE(QImage(bmp).pixel(150, 64), 0xFF000000u);
    // An entry beyond the three writes nothing.
    const QString none = File("none.png");
    SaveAs(none, 4);
    QVERIFY(!QFile::exists(none));
  }

  void commandsWithoutEffect() {
    const std::uint32_t before = ButtonArgb(*form, 64, 64);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             form->GradientFill, form->SaveWebPreset, form->AddTextWeb, form->AddIconWeb})
      button->click();
    QCOMPARE(ButtonArgb(*form, 64, 64), before);
    QVERIFY(seam->fileRequests.empty());
    QVERIFY(seam->errorReports.empty());
  }

  // A well-formed file re-renders the button from the current settings; nothing in it is read.
  void openPresetRendersAgain() {
    const QString name = File("shiny.btn");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\r\n<Button><width>50</width></Button>\r\n");
    file.close();
    form->WBWidth->setValue(200);
    seam->fileAnswers = {std::nullopt, TFileDialogResult{name, 1}};
    form->OpenWebPreset->click();  // cancelled
    QCOMPARE(form->ButtonBitmap().Width(), 128);
    const TFileDialogRequest& request = seam->fileRequests[0];
    QCOMPARE(request.title, QString("Open preset..."));
    QCOMPARE(request.filter, QString("Button Image Preset|*.btn"));
    QCOMPARE(request.defaultExtension, QString(".btn"));
    form->OpenWebPreset->click();
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(form->ButtonBitmap().Width(), 200);
    QCOMPARE(PreviewArgb(*form, form->ButtonLeft() + 100, form->ButtonTop() + 1), kFrame);
    QVERIFY(form->ButtonPreset().Root().Name() == "Button");
  }

  // A file that does not parse shows the reader's error and leaves the button and the last
  // preset as they were.
  void openPresetThatDoesNotParse() {
    const QString good = File("good.btn");
    const QString bad = File("bad.btn");
    for (const auto& [path, text] : {std::pair{good, QByteArray("<Good/>")},
                                     {bad, QByteArray("<Bad><width>50</width><height>")}}) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(text);
    }
    seam->fileAnswers = {TFileDialogResult{good, 1}, TFileDialogResult{bad, 1}};
    seam->errorAnswers = {true};
    form->OpenWebPreset->click();
    form->WBWidth->setValue(200);
    form->OpenWebPreset->click();
    QCOMPARE(seam->fileRequests[1].fileName, good);  // the dialog keeps the last name
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY2(seam->errorReports[0].text.startsWith("Invalid XML Element"),
             qPrintable(seam->errorReports[0].text));
    QCOMPARE(form->ButtonBitmap().Width(), 128);
    QVERIFY(form->ButtonPreset().Root().Name() == "Good");
    QCOMPARE(form->ButtonPreset().Root().ChildsCount(), size_t{1});  // no "width" read into it
  }

  void toolsMenuOffersTheTextGradientBox() {
    form->MenuItemGradientBox->trigger();
    QCOMPARE(seam->modalWindows, 1);
  }
};

QTEST_MAIN(ButtonPageTest)
#include "buttonpage_test.moc"
