// The text gradient box driven through its controls, with the colour dialog scripted.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "pages/gradbox_u.h"
#include "widgets/scriptedseam.h"
#include "widgets/swatchbutton.h"
#include "widgets/virtualscreen.h"

namespace {

TPixel PreviewPixel(const TGradientBox& box, int x, int y) {
  return box.PrevBox->Bitmap().Pixel(x, y);
}

bool SamePreview(const TRasterImage& a, const TRasterImage& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (!(a.Pixel(x, y) == b.Pixel(x, y))) return false;
  return a.Width() == b.Width() && a.Height() == b.Height();
}

// The tests compare the preview before and after a change; the pixels are copied row by row so
// that a later redraw cannot alter the earlier picture.
TRasterImage Copy(const TRasterImage& image) {
  TRasterImage copy(image.Width(), image.Height());
  for (int y = 0; y < image.Height(); ++y) std::copy_n(image.Row(y), image.Width(), copy.Row(y));
  return copy;
}

}  // namespace

// Each test gets a fresh, shown box and a scripted seam that answers its colour dialog, so no test
// depends on another's values or waits for a person.
class GradientBoxTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TScriptedUiSeam> seam;
  std::unique_ptr<TScopedUiSeam> installedSeam;
  std::unique_ptr<TGradientBox> box;

 private slots:
  void init() {
    seam = std::make_unique<TScriptedUiSeam>();
    // Installed before the box is made, so that the box's calls through UiSeam() reach the script.
    installedSeam = std::make_unique<TScopedUiSeam>(*seam);
    box = std::make_unique<TGradientBox>();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
  }

  void cleanup() {
    // Taken down in the reverse order of init: the box goes while the seam is still installed, and
    // the installation ends before the seam it refers to is destroyed.
    box.reset();
    installedSeam.reset();
    seam.reset();
  }

  void storedValues() {
    QCOMPARE(box->windowTitle(), QString("Text Gradient Box"));
    QCOMPARE(box->size(), QSize(378, 190));
    QCOMPARE(box->GStartColor->BodyNormalColor(), TColor{0x8000FF});
    QCOMPARE(box->GEndColor->BodyNormalColor(), TColor{0xF2F2F2});
    QCOMPARE(box->GStylesBox->count(), 4);
    QCOMPARE(box->GStylesBox->itemText(3), QString("Radial"));
    QCOMPARE(box->GStylesBox->currentText(), QString("Linear"));
    QCOMPARE(box->Point2Y->value(), 34);
    QCOMPARE(box->PrevBox->size(), QSize(90, 98));
    // Every row has one colour; row 34 is exactly the end colour.
    for (int x = 0; x < 90; ++x) QCOMPARE(PixelToArgb(PreviewPixel(*box, x, 34)), 0xFFF2F2F2u);
    QCOMPARE(PreviewPixel(*box, 0, 80), PreviewPixel(*box, 89, 80));
    QVERIFY(!(PreviewPixel(*box, 0, 80) == PreviewPixel(*box, 0, 34)));
  }

  // (40, 89) and (89, 40) both lie 61 from the centre, as 60 * 60 + 11 * 11 = 3721 = 61 * 61; (0,
  // 80) and (89, 80) lie about 102 and 23 from it, so their colours differ.
  void choosingRadialRedrawsAtOnce() {
    box->GStylesBox->setCurrentIndex(3);
    // Circles around point 1 (100, 100), outside the preview: one colour along each circle.
    QCOMPARE(PreviewPixel(*box, 40, 89), PreviewPixel(*box, 89, 40));
    QVERIFY(!(PreviewPixel(*box, 0, 80) == PreviewPixel(*box, 89, 80)));
  }

  void pointFieldsRedrawAtOnce() {
    const TRasterImage before = Copy(box->PrevBox->Bitmap());
    // Moves the end point from row 34 to row 60, so the end colour is now found there.
    box->Point2Y->setValue(60);
    QVERIFY(!SamePreview(before, box->PrevBox->Bitmap()));
    QCOMPARE(PixelToArgb(PreviewPixel(*box, 10, 60)), 0xFFF2F2F2u);
  }

  void typedStyleText() {
    const TRasterImage linear = Copy(box->PrevBox->Bitmap());
    box->GStylesBox->lineEdit()->setText("diamond");  // names an item
    QVERIFY(!SamePreview(linear, box->PrevBox->Bitmap()));
    box->GStylesBox->lineEdit()->setText("Spiral");  // names none: linear
    QVERIFY(SamePreview(linear, box->PrevBox->Bitmap()));
  }

  void colorPickAndCancel() {
    // One answer for each click: black for the end swatch, then a cancel, which must leave the
    // start swatch and the preview alone.
    seam->colorAnswers = {TColor{0x000000}, std::nullopt};
    box->GEndColor->click();
    QCOMPARE(box->GEndColor->BodyNormalColor(), TColor{0});
    QCOMPARE(PixelToArgb(PreviewPixel(*box, 0, 34)), 0xFF000000u);
    const TRasterImage before = Copy(box->PrevBox->Bitmap());
    box->GStartColor->click();
    QCOMPARE(box->GStartColor->BodyNormalColor(), TColor{0x8000FF});
    QVERIFY(SamePreview(before, box->PrevBox->Bitmap()));
    QCOMPARE(seam->colorRequests.size(), size_t{2});
    // The dialog opened at its own last colour, still 0, and not at the F2F2F2 of the end swatch.
    QCOMPARE(seam->colorRequests[0].initialColor, TColor{0});
    QCOMPARE(seam->colorRequests[0].customColors[15], TColor{0xFFFFFF});  // "ColorP=FFFFFF"
  }

  void okAndCancelCloseWithTheirResults() {
    box->BitBtn1->click();
    QCOMPARE(box->result(), 1);
    box->show();
    box->BitBtn2->click();
    // QDialog's own reject would give 0; the box's override gives kCancelResult.
    QCOMPARE(box->result(), 2);
  }
};

QTEST_MAIN(GradientBoxTest)
#include "gradbox_u_test.moc"
