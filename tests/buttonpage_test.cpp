// The "Web 2.0 Gradient Button" page driven through its controls, with every dialog scripted.
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main.h"
#include "button/buttonpreview.h"
#include "presets/presetxml.h"
#include "tests/mainwindowfixture.h"
#include "widgets/scriptedseam.h"
#include "widgets/swatchbutton.h"
#include "widgets/virtualscreen.h"

namespace {

// These are opaque pixels in the 0xAARRGGBB order of PixelToArgb, so they compare directly with
// what ButtonArgb and PreviewArgb return. A TColor has red in its low byte instead, so the two
// forms must not be mixed.
constexpr std::uint32_t kFrame = 0xFF8080FF;  // red 128, green 128, blue 255
constexpr std::uint32_t kFill = 0xFF800080;   // red 128, green 0, blue 128

// Reads the bitmap of the last render, not the current settings, which lets a test tell whether a
// click or a value change has rendered.
std::uint32_t ButtonArgb(const TMainForm& form, int x, int y) {
  return PixelToArgb(form.ButtonPage().ButtonBitmap().Pixel(x, y));
}

// Coordinates count from the corner of the preview zone, so a pixel of the button needs
// ButtonLeft() and ButtonTop() added to it.
std::uint32_t PreviewArgb(const TMainForm& form, int x, int y) {
  return PixelToArgb(form.ButtonPage().Zone2->Bitmap().Pixel(x, y));
}

// A picture file with a distinct colour in each quadrant.
QString QuadrantPicture(const QTemporaryDir& folder, const QString& name) {
  // Each quadrant is 16 pixels square: the top left is (250, 250, 60), which reads back as
  // 0xFFFAFA3C, and the bottom right is (10, 10, 60), or 0xFF0A0A3C.
  QImage picture(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      picture.setPixel(x, y, qRgb(x < 16 ? 250 : 10, y < 16 ? 250 : 10, 60));
  const QString path = folder.filePath(name);
  picture.save(path);
  return path;
}

}  // namespace

// Qt Test runs init before and cleanup after each test slot, so every test starts with a new
// window and default settings. A test queues its dialog answers in the seam before the click that
// opens the dialog; they are used in order, and a file dialog with no answer queued counts as
// cancelled. The seam also records the requests and error reports, which the tests inspect
// afterwards.
class ButtonPageTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  void SaveAs(const QString& name, int filterIndex) {
    // Replaces any file answers still queued. The filter index counts from one and selects how the
    // image is composed: 1 keeps transparency, 2 and 3 put the button on the viewport colour.
    seam->fileAnswers = {TFileDialogResult{name, filterIndex}};
    form->ButtonPage().SaveWebButton->click();
  }

 private slots:
  void init() {
    // When the window does not start, QVERIFY returns from init here, before form is used, and Qt
    // Test skips the test.
    QVERIFY(StartWindow());
    // The page's tab is hidden; the test brings the page forward to see its preview.
    form->findChild<QTabWidget*>("FeaturesTabs")->setCurrentWidget((&form->ButtonPage()));
    // Lets the event loop run once so that pending show and layout events are handled before a
    // test reads the preview's size.
    QTest::qWait(1);
  }

  // Qt Test calls this after a failed test too, so a window does not carry over to the next one.
  void cleanup() { StopWindow(); }

  void startUpRendersTheDefaultButton() {
    QCOMPARE(form->ButtonPage().ButtonBitmap().Width(), 128);
    QCOMPARE(form->ButtonPage().ButtonBitmap().Height(), 128);
    // The rounded corner is fully clear: alpha and colour are both zero.
    QCOMPARE(ButtonArgb(*form, 0, 0), 0u);
    // At the middle of the top edge the frame covers rows 0 and 1, and the fill begins at row 2.
    QCOMPARE(ButtonArgb(*form, 64, 1), kFrame);
    QCOMPARE(ButtonArgb(*form, 64, 2), kFill);
    QCOMPARE(form->ButtonPage().Document().FillMode(), 0);
    QVERIFY(form->ButtonPage().Document().Texture() == nullptr);
    QCOMPARE(form->ButtonPage().Document().ViewportColor(), TColor{0xFFFFFF});
    QVERIFY(form->ButtonPage().RoundRect->isChecked());
    QCOMPARE(form->ButtonPage().Panel3->width(), 260);
    QCOMPARE(form->ButtonPage().Panel4->height(), 122);
    QVERIFY(!form->findChild<QTabWidget*>("FeaturesTabs")
                 ->isTabVisible(
                     form->findChild<QTabWidget*>("FeaturesTabs")->indexOf((&form->ButtonPage()))));
  }

  void previewCentresTheButtonOverTheViewport() {
    form->ButtonPage().RefreshButtonPreview();
    const QSize zone = form->ButtonPage().Zone2->size();
    // The expected place comes from the page's own helper, so this checks that the page applies it
    // to the current zone size, not the centring arithmetic itself.
    const TButtonOffset expected = ButtonPreviewOffset(zone.width(), zone.height(), 128, 128);
    QCOMPARE(form->ButtonPage().ButtonLeft(), expected.left);
    QCOMPARE(form->ButtonPage().ButtonTop(), expected.top);
    QCOMPARE(PreviewArgb(*form, 0, 0), 0xFFFFFFFFu);
    QCOMPARE(PreviewArgb(*form, expected.left, expected.top), 0xFFFFFFFFu);  // clear corner
    QCOMPARE(PreviewArgb(*form, expected.left + 64, expected.top + 1), kFrame);

    seam->colorAnswers = {TColor{0}};
    form->ButtonPage().PickColor->click();
    QCOMPARE(form->ButtonPage().Document().ViewportColor(), TColor{0});
    QCOMPARE(form->ButtonPage().PickColor->BodyNormalColor(), TColor{0});
    // The clear corner now shows black without a click on UpdateWebButton: picking a viewport
    // colour redraws the preview by itself.
    QCOMPARE(PreviewArgb(*form, expected.left, expected.top), 0xFF000000u);
  }

  void solidFillSetsTheModeEvenWhenCancelled() {
    // Clearing the fill first makes the centre transparent, so a later solid render can be told
    // from the one made at start-up.
    form->ButtonPage().NoFill->click();
    QCOMPARE(form->ButtonPage().Document().FillMode(), 1);
    QCOMPARE(ButtonArgb(*form, 64, 64), 0u);
    seam->colorAnswers = {std::nullopt};
    form->ButtonPage().SolidFill->click();
    // The mode changes although the dialog was cancelled; only the render waits for an accepted
    // colour or for UpdateWebButton.
    QCOMPARE(form->ButtonPage().Document().FillMode(), 0);
    QCOMPARE(ButtonArgb(*form, 64, 64), 0u);  // not rendered yet
    form->ButtonPage().UpdateWebButton->click();
    QCOMPARE(ButtonArgb(*form, 64, 64), kFill);

    seam->colorAnswers = {TColor{0x00FF00}};
    form->ButtonPage().SolidFill->click();
    QCOMPARE(form->ButtonPage().SolidFill->BodyNormalColor(), TColor{0x00FF00});
    // An accepted colour renders at once, and the preview follows.
    QCOMPARE(ButtonArgb(*form, 64, 64), 0xFF00FF00u);
    QCOMPARE(PreviewArgb(*form, form->ButtonPage().ButtonLeft() + 64,
                         form->ButtonPage().ButtonTop() + 64),
             0xFF00FF00u);
  }

  void textureCancelledBeforeAnyTexture() {
    form->ButtonPage().TexFill->click();  // the script cancels
    QCOMPARE(form->ButtonPage().Document().FillMode(), 3);
    QCOMPARE(ButtonArgb(*form, 64, 64), kFill);  // nothing rendered
    const TFileDialogRequest& request = seam->fileRequests.at(0);
    // The space at the end of the title is part of the comparison.
    QCOMPARE(request.title, QString("Open image "));
    QVERIFY(request.fileMustExist);
    QCOMPARE(request.filter,
             QString("Graphic Files (*.bmp;*.jpg;*.png;*.gif)|*.bmp;*.png;*.pcx;*.gif;*.jpg;*.jpeg;"
                     "*.jfif|Bitmaps (*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png|JPEG "
                     "Images (*.jpg;*.jpeg;*.jfif)|*.jpg;*.jpeg;*.jfif|Animated GIF (*.gif)|*.gif|"
                     "Personal Computer eXchange (*.pcx)|*.pcx"));
    form->ButtonPage().UpdateWebButton->click();
    QCOMPARE(ButtonArgb(*form, 64, 64), kFrame);  // no texture: the frame colour shows
    QVERIFY(seam->errorReports.empty());
  }

  void textureLoadedAt64RepeatsAt128() {
    const QString path = QuadrantPicture(*folder, "quadrants.png");
    // The size is set before the picture is loaded because loading stretches the texture to the
    // size of that moment: the 32-pixel source becomes 64 pixels wide, with quadrants of 32.
    form->ButtonPage().WBWidth->setValue(64);
    form->ButtonPage().WBHeight->setValue(64);
    seam->fileAnswers = {TFileDialogResult{path, 3}};
    form->ButtonPage().TexFill->click();
    QVERIFY(seam->errorReports.empty());
    QVERIFY(form->ButtonPage().Document().Texture() != nullptr);
    QCOMPARE(form->ButtonPage().Document().Texture()->Width(), 64);
    QCOMPARE(form->ButtonPage().Document().TextureSource().Width(), 32);
    QCOMPARE(form->ButtonPage().ButtonBitmap().Width(), 64);
    QCOMPARE(ButtonArgb(*form, 10, 10), 0xFFFAFA3Cu);
    QCOMPARE(ButtonArgb(*form, 50, 50), 0xFF0A0A3Cu);

    form->ButtonPage().WBWidth->setValue(128);
    form->ButtonPage().WBHeight->setValue(128);
    QCOMPARE(form->ButtonPage().ButtonBitmap().Width(), 64);  // a size change does not render
    form->ButtonPage().UpdateWebButton->click();
    QCOMPARE(form->ButtonPage().ButtonBitmap().Width(), 128);
    // One point from each quadrant of the texture. The texture stays 64 pixels wide in the
    // 128-pixel button, so (10, 10) shows again at (74, 74).
    for (auto [x, y] : {std::pair{10, 10}, {50, 12}, {12, 50}, {40, 40}})
      QCOMPARE(ButtonArgb(*form, x + 64, y + 64), ButtonArgb(*form, x, y));
    QCOMPARE(seam->fileRequests.back().fileName, QString());  // first use: no name yet
    form->ButtonPage().TexFill->click();  // cancelled: the dialog opens on the last name
    QCOMPARE(seam->fileRequests.back().fileName, path);
  }

  void unreadablePictureKeepsTheTexture() {
    const QString good = QuadrantPicture(*folder, "good.bmp");
    const QString bad = File("bad.pcx");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x0A\x05\x01\x08", 4) + QByteArray(200, '\0'));
    // Closing flushes the data to disk before the page opens the file.
    file.close();
    seam->fileAnswers = {TFileDialogResult{good, 1}, TFileDialogResult{bad, 1}};
    // Answers the single error report that the second file causes.
    seam->errorAnswers = {true};
    form->ButtonPage().TexFill->click();
    const std::uint32_t textured = ButtonArgb(*form, 10, 10);
    // Renders without a fill in between, so that the pixel checks can tell a kept bitmap from one
    // drawn again with the old texture.
    form->ButtonPage().NoFill->click();
    form->ButtonPage().TexFill->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY(seam->errorReports[0].text.contains("Cannot read the picture"));
    QVERIFY(seam->errorReports[0].text.contains("bad.pcx"));
    QCOMPARE(form->ButtonPage().Document().FillMode(), 3);
    QCOMPARE(ButtonArgb(*form, 10, 10), 0u);  // still the no-fill render
    form->ButtonPage().UpdateWebButton->click();
    QCOMPARE(ButtonArgb(*form, 10, 10), textured);  // the old texture
  }

  void frameColorAndNoBorder() {
    // The first click is cancelled and must leave the frame as it was. The second picks red:
    // 0x0000FF as a TColor is 0xFFFF0000 as a pixel.
    seam->colorAnswers = {std::nullopt, TColor{0x0000FF}};
    form->ButtonPage().FrameColor->click();
    QCOMPARE(ButtonArgb(*form, 64, 0), kFrame);
    form->ButtonPage().FrameColor->click();
    QCOMPARE(form->ButtonPage().FrameColor->BodyNormalColor(), TColor{0x0000FF});
    QCOMPARE(ButtonArgb(*form, 64, 0), 0xFFFF0000u);
    form->ButtonPage().NoBorderBtn->click();
    QCOMPARE(form->ButtonPage().FValue->value(), 0);
    // With a frame width of 0 the fill reaches the top row, and the button shows it without a
    // separate update.
    QCOMPARE(ButtonArgb(*form, 64, 0), kFill);
  }

  void roundRectangleSwitchesRenderer() {
    form->ButtonPage().RoundRect->setChecked(false);
    QVERIFY(!form->ButtonPage().RValue->isEnabled());
    QCOMPARE(ButtonArgb(*form, 0, 0), kFrame);
    // The radius is changed while its control is disabled; checking RoundRect again renders with
    // the new value.
    form->ButtonPage().RValue->setValue(30);
    form->ButtonPage().RoundRect->setChecked(true);
    QVERIFY(form->ButtonPage().RValue->isEnabled());
    QCOMPARE(ButtonArgb(*form, 0, 0), 0u);
    // The corner arc of radius 30 is centred near (30, 30). Pixel (5, 5) lies about 35 away from
    // there, so it is outside the shape and clear.
    QCOMPARE(ButtonArgb(*form, 5, 5), 0u);  // radius 30 now
  }

  void widthChangeShowsAtTheNextRender() {
    form->ButtonPage().WBWidth->setValue(200);
    QCOMPARE(form->ButtonPage().ButtonBitmap().Width(), 128);
    form->ButtonPage().UpdateWebButton->click();
    QCOMPARE(form->ButtonPage().ButtonBitmap().Width(), 200);
  }

  void saveTransparentPng() {
    const QString name = File("button.png");
    seam->fileAnswers = {std::nullopt};
    form->ButtonPage().SaveWebButton->click();  // cancelled: nothing written
    QVERIFY(!QFile::exists(name));
    SaveAs(name, 1);
    QCOMPARE(seam->fileRequests[0].title, QString("Save image as..."));
    QImage saved(name);
    QCOMPARE(saved.size(), QSize(128, 128));
    QVERIFY(saved.hasAlphaChannel());
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const std::uint32_t want = ButtonArgb(*form, x, y);
        // Under zero alpha the colour has no visible meaning, so only the alpha is compared; all
        // other pixels must match exactly.
        if ((want >> 24) == 0)
          QCOMPARE(qAlpha(saved.pixel(x, y)), 0);
        else
          QCOMPARE(saved.pixel(x, y), want);
      }
    // The next save opens with an empty name.
    SaveAs(File("again.png"), 1);
    QCOMPARE(seam->fileRequests[1].fileName, QString());
  }

  void saveOnTheViewportColor() {
    const QString white = File("white.bmp");
    SaveAs(white, 2);
    QImage saved(white);
    QCOMPARE(saved.size(), QSize(128, 128));
    QCOMPARE(saved.pixel(0, 0), 0xFFFFFFFFu);
    QCOMPARE(saved.pixel(64, 2), kFill);
    const QRgb edge = saved.pixel(2, 3);  // anti-aliased corner on white
    // The frame colour blends with white here. Red lies strictly between the frame's 128 and
    // white's 255, while blue is 255 in both and so stays exact.
    QVERIFY(qRed(edge) > 128 && qRed(edge) < 255 && qBlue(edge) == 255);

    seam->colorAnswers = {TColor{0}};
    form->ButtonPage().PickColor->click();
    const QString black = File("black.bmp");
    SaveAs(black, 3);
    // The same clear corner takes the new viewport colour, so the saved background follows
    // PickColor.
    QCOMPARE(QImage(black).pixel(0, 0), 0xFF000000u);
    QCOMPARE(QImage(black).pixel(64, 1), kFrame);
  }

  void compositionFollowsTheFilterEntry() {
    form->ButtonPage().WBWidth->setValue(200);  // without a new render
    const QString png = File("wide.png");
    SaveAs(png, 1);
    QImage saved(png);
    // The file takes its size from the controls, 200 x 128, while the button drawn into it is
    // still the 128-pixel render. It sits unscaled at the left, and columns 128 to 199 stay clear.
    QCOMPARE(saved.size(), QSize(200, 128));
    for (int x = 128; x < 200; ++x) QCOMPARE(qAlpha(saved.pixel(x, 64)), 0);
    QCOMPARE(saved.pixel(64, 2), kFill);
    // The PNG entry with a ".bmp" name: the transparent composition in BMP form.
    const QString bmp = File("clear.bmp");
    SaveAs(bmp, 1);
    // Column 150 is beyond the button. Its clear pixel reads back from the BMP as opaque black,
    // not as the white viewport colour.
    QCOMPARE(QImage(bmp).pixel(150, 64), 0xFF000000u);
    // An entry beyond the three writes nothing.
    const QString none = File("none.png");
    SaveAs(none, 4);
    QVERIFY(!QFile::exists(none));
  }

  void commandsWithoutEffect() {
    const std::uint32_t before = ButtonArgb(*form, 64, 64);
    // The list names the base class so that buttons of different classes can share one loop.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             form->ButtonPage().GradientFill, form->ButtonPage().SaveWebPreset,
             form->ButtonPage().AddTextWeb, form->ButtonPage().AddIconWeb})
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
    // 200 differs from both the rendered 128 and the file's 50, so the width afterwards shows
    // which source the render used.
    form->ButtonPage().WBWidth->setValue(200);
    seam->fileAnswers = {std::nullopt, TFileDialogResult{name, 1}};
    form->ButtonPage().OpenWebPreset->click();  // cancelled
    // Still 128 although the control says 200: a cancelled dialog does not render.
    QCOMPARE(form->ButtonPage().ButtonBitmap().Width(), 128);
    const TFileDialogRequest& request = seam->fileRequests[0];
    QCOMPARE(request.title, QString("Open preset..."));
    QCOMPARE(request.filter, QString("Button Image Preset|*.btn"));
    QCOMPARE(request.defaultExtension, QString(".btn"));
    form->ButtonPage().OpenWebPreset->click();
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(form->ButtonPage().ButtonBitmap().Width(), 200);
    // Half of the new width, 100, in the second row is the middle of the top frame, so the preview
    // was redrawn and its offset updated as well.
    QCOMPARE(PreviewArgb(*form, form->ButtonPage().ButtonLeft() + 100,
                         form->ButtonPage().ButtonTop() + 1),
             kFrame);
    QVERIFY(form->ButtonPage().Document().Preset().Root().Name() == "Button");
  }

  // A file that does not parse shows the reader's error and leaves the button and the last
  // preset as they were.
  void openPresetThatDoesNotParse() {
    const QString good = File("good.btn");
    const QString bad = File("bad.btn");
    for (const auto& [path, text] : {std::pair{good, QByteArray("<Good/>")},
                                     {bad, QByteArray("<Bad><width>50</width><height>")}}) {
      // The QFile is destroyed at the end of each pass, which closes it and writes its data before
      // the page reads it.
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(text);
    }
    seam->fileAnswers = {TFileDialogResult{good, 1}, TFileDialogResult{bad, 1}};
    seam->errorAnswers = {true};
    form->ButtonPage().OpenWebPreset->click();
    // Leaves a size change waiting, so that any render after the failed load would show as a width
    // of 200.
    form->ButtonPage().WBWidth->setValue(200);
    form->ButtonPage().OpenWebPreset->click();
    QCOMPARE(seam->fileRequests[1].fileName, good);  // the dialog keeps the last name
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY2(seam->errorReports[0].text.startsWith("Invalid XML Element"),
             qPrintable(seam->errorReports[0].text));
    QCOMPARE(form->ButtonPage().ButtonBitmap().Width(), 128);
    QVERIFY(form->ButtonPage().Document().Preset().Root().Name() == "Good");
    QCOMPARE(form->ButtonPage().Document().Preset().Root().ChildsCount(),
             size_t{1});  // no "width" read into it
  }

  void toolsMenuOffersTheTextGradientBox() {
    form->ButtonPage().MenuItemGradientBox->trigger();
    // The seam counts the modal window, so the test can go on without a user to close it.
    QCOMPARE(seam->modalWindows, 1);
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(ButtonPageTest)
#include "buttonpage_test.moc"
