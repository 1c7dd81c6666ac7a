// The "Dither" and "16-bit PNG" check boxes of the "Gradient Bar" page: what "Save image...",
// the CSS code and "Make HTML" write with them, and how presets keep them. Saved files are read
// with libpng and Qt's image readers, never with the program's own.
#include <png.h>

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QTest>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include "app/main.h"
#include "codeout/codetest_util.h"
#include "codeout/codetexts.h"
#include "codeout/codewriters.h"
#include "codeout/moderncss.h"
#include "gradient/dither.h"
#include "gradient/smoothtest_util.h"
#include "imagefile/exporttest_util.h"
#include "pages/csscode.h"
#include "tests/mainwindowfixture.h"
#include "widgets/scriptedseam.h"
#include "widgets/swatchbutton.h"

namespace {

// A 16-bit-capable reading of a PNG file with libpng's full interface: the header and the
// samples as the file holds them (the simplified interface would convert 16-bit samples).
struct TPngSamples {
  int bitDepth = 0;
  int colorType = -1;
  int width = 0, height = 0;
  std::vector<std::uint16_t> samples;  // 8-bit files give values 0 to 255
};

bool ReadRows(png_structp png, png_infop info, std::FILE* file, TPngSamples& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  out.width = int(png_get_image_width(png, info));
  out.height = int(png_get_image_height(png, info));
  out.bitDepth = png_get_bit_depth(png, info);
  out.colorType = png_get_color_type(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<png_byte> row(rowBytes);
  for (int y = 0; y < out.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (std::size_t i = 0; i < rowBytes; i += out.bitDepth / 8)
      out.samples.push_back(out.bitDepth == 16 ? std::uint16_t(row[i] << 8 | row[i + 1]) : row[i]);
  }
  png_read_end(png, nullptr);
  return true;
}

std::optional<TPngSamples> ReadPngSamples(const QString& fileName) {
  std::FILE* file = std::fopen(fileName.toLocal8Bit().constData(), "rb");
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  TPngSamples out;
  const bool read = ReadRows(png, info, file, out);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return read ? std::optional(out) : std::nullopt;
}

// The image's pixels as 0xAARRGGBB, row by row.
std::vector<std::uint32_t> Argb(const TRasterImage& image) {
  std::vector<std::uint32_t> argb;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) argb.push_back(PixelToArgb(image.Pixel(x, y)));
  return argb;
}

std::vector<std::uint32_t> Argb(const QImage& image) {
  std::vector<std::uint32_t> argb;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) argb.push_back(image.pixel(x, y));
  return argb;
}

// The pixels of the PNG inside a data URL, read with libpng.
std::vector<std::uint32_t> DataUrlArgb(const std::string& dataUrl) {
  const std::string prefix = "data:image/png;base64,";
  if (!dataUrl.starts_with(prefix)) return {};
  const auto bytes = codetest::Base64Decode(std::string_view(dataUrl).substr(prefix.size()));
  const auto png = bytes ? codetest::DecodePng(*bytes) : std::nullopt;
  return png ? png->argb : std::vector<std::uint32_t>{};
}

// The data URL of the page's background: between `url("` and `")`.
std::string PageDataUrl(const std::string& page) {
  const std::size_t start = page.find("url(\"");
  const std::size_t end = page.find("\")", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return page.substr(start + 5, end - start - 5);
}

// The code window's content as "Save as CSS" writes it.
std::string CodeText(const TCodeContent& content) {
  TMemorySink sink;
  WriteCodeAsText(content, int(content.Count()), sink);
  return std::string(sink.Text());
}

// What the image choices write for each name.
enum class TSaved { Bar, Dithered, Wide };

}  // namespace

class SmoothExportsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  // A subtle ramp, 16 levels over 300 rows: the dithered bar differs from the rounded one.
  TBarSettings UseSubtleBar() {
    const TBarSettings s = smoothtest::SubtleBar();
    form->BarPage().GradPercent->setValue(s.split);
    form->BarPage().gwidth->setValue(s.width);
    form->BarPage().gheight->setValue(s.height);
    form->BarPage().GLine1S->SetBodyNormalColor(s.start1);
    form->BarPage().GLine1E->SetBodyNormalColor(s.end1);
    form->BarPage().RefreshBarPreview();
    return s;
  }

  void SaveImageAs(const QString& fileName) {
    seam->fileAnswers.push_back(TFileDialogResult{fileName});
    form->BarPage().SaveGradBtn->click();
  }

  void SetChoices(bool dither, bool depth16) {
    form->BarPage().DitherCheck->setChecked(dither);
    form->BarPage().Depth16Check->setChecked(depth16);
  }

 private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  // Both off at start; on the page beside "Save image...", each showing its whole caption.
  void choicesStartOffBesideSaveImage() {
    for (QCheckBox* box : {form->BarPage().DitherCheck, form->BarPage().Depth16Check}) {
      QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
      QCOMPARE(box->parentWidget(), form->BarPage().Panel1);
      QVERIFY(box->isVisible());
      QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
      for (QWidget* other :
           form->BarPage().Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(other == box || !other->geometry().intersects(box->geometry()),
                 qPrintable(box->objectName() + " overlaps " + other->objectName()));
    }
    QCOMPARE(form->BarPage().DitherCheck->text().remove('&'), QString("Dither"));
    QCOMPARE(form->BarPage().Depth16Check->text().remove('&'), QString("16-bit PNG"));
    QVERIFY(form->BarPage().DitherCheck->geometry().top() >=
            form->BarPage().SaveGradBtn->geometry().bottom());
    QVERIFY(form->BarPage().DitherCheck->geometry().bottom() <
            form->BarPage().MakeGradBtn->geometry().top());
  }

  void saveImageWritesTheBarTheChoicesName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dither");
    QTest::addColumn<bool>("depth16");
    QTest::addColumn<int>("saved");
    QTest::addColumn<bool>("told");  // the message that 16 bits are for PNG files only
    const int bar = int(TSaved::Bar), dithered = int(TSaved::Dithered), wide = int(TSaved::Wide);
    QTest::newRow("neither") << "bar.png" << false << false << bar << false;
    QTest::newRow("dither, png") << "bar.png" << true << false << dithered << false;
    QTest::newRow("dither, bmp") << "bar.bmp" << true << false << dithered << false;
    QTest::newRow("16-bit, png") << "bar.png" << false << true << wide << false;
    QTest::newRow("16-bit, PNG typed in capitals") << "BAR.PNG" << false << true << wide << false;
    QTest::newRow("both, png: 16 bits") << "bar.png" << true << true << wide << false;
    QTest::newRow("16-bit, bmp: 8 bits") << "bar.bmp" << false << true << bar << true;
    QTest::newRow("both, bmp: dithered") << "bar.bmp" << true << true << dithered << true;
  }

  void saveImageWritesTheBarTheChoicesName() {
    QFETCH(QString, name);
    QFETCH(bool, dither);
    QFETCH(bool, depth16);
    QFETCH(int, saved);
    QFETCH(bool, told);
    const TBarSettings settings = UseSubtleBar();
    const std::vector<std::uint32_t> bar = Argb(form->BarPage().BarBitmap());
    const std::vector<std::uint32_t> ditheredBar = Argb(RenderDitheredBar(settings));
    QVERIFY(bar != ditheredBar);
    SetChoices(dither, depth16);
    SaveImageAs(File(name));

    QVERIFY(seam->errorReports.empty());
    QCOMPARE(seam->messages.size(), std::size_t(told));
    if (told) {
      QVERIFY(seam->messages[0].text.contains(File(name)));
      QVERIFY(seam->messages[0].text.contains("PNG"));
    }
    if (saved == int(TSaved::Wide)) {
      const auto png = ReadPngSamples(File(name));
      QVERIFY(png);
      QCOMPARE(png->bitDepth, 16);
      QCOMPARE(png->colorType, PNG_COLOR_TYPE_RGB);
      QCOMPARE(QSize(png->width, png->height), QSize(16, 300));
      // Rounded to 8 bits, every sample is the preview's bar's.
      for (std::size_t i = 0; i < png->samples.size(); ++i) {
        const int eight = (png->samples[i] * 255 + 32767) / 65535;
        const int shift = 16 - 8 * int(i % 3);
        QCOMPARE(eight, int(bar[i / 3] >> shift & 0xFF));
      }
      return;
    }
    if (name.endsWith(".png")) QCOMPARE(ReadPngSamples(File(name))->bitDepth, 8);
    const QImage image(File(name));
    QCOMPARE(image.size(), QSize(16, 300));
    QCOMPARE(Argb(image), saved == int(TSaved::Dithered) ? ditheredBar : bar);
  }

  // The file is refused as without the choices: an error report, no message and no file.
  void sixteenBitsForANameWithoutAWriter() {
    SetChoices(true, true);
    SaveImageAs(File("bar.gif"));
    QCOMPARE(seam->errorReports.size(), std::size_t{1});
    QVERIFY(seam->messages.empty());
    QVERIFY(!QFile::exists(File("bar.gif")));
  }

  // The CSS code and the HTML page embed the dithered bar; the modern CSS stays as it is.
  void embeddedImagesFollowDither() {
    const TBarSettings settings = UseSubtleBar();
    const std::vector<std::uint32_t> bar = Argb(form->BarPage().BarBitmap());
    const std::vector<std::uint32_t> ditheredBar = Argb(RenderDitheredBar(settings));
    form->BarPage().ShowModernCSS->click();
    const std::string modernUndithered = CodeText(CSSForm->CodeMemo->Content());
    for (bool dither : {false, true}) {
      form->BarPage().DitherCheck->setChecked(dither);
      const auto& expected = dither ? ditheredBar : bar;
      form->BarPage().ShowCSSCode->click();  // the long text: the split is 1
      const auto& items = CSSForm->CodeMemo->Content().Items();
      QCOMPARE(items.size(), std::size_t{38});
      QVERIFY(DataUrlArgb(items[35].Text) == expected);

      seam->fileAnswers.push_back(TFileDialogResult{File("page.html")});
      form->BarPage().MakeGradBtn->click();
      QVERIFY(DataUrlArgb(PageDataUrl(exporttest::ReadText(File("page.html").toStdString()))) ==
              expected);

      form->BarPage().ShowModernCSS->click();
      QCOMPARE(CodeText(CSSForm->CodeMemo->Content()), modernUndithered);
    }
    QVERIFY(Argb(form->BarPage().BarBitmap()) == bar);  // the preview's bar is never dithered
  }

  void presetsKeepBothChoices() {
    SetChoices(true, true);
    seam->fileAnswers.push_back(TFileDialogResult{File("smooth.glp")});
    form->BarPage().SaveGradPreset->click();
    const QByteArray text = [&] {
      QFile file(File("smooth.glp"));
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(text.contains("<dither>1</dither>"));
    QVERIFY(text.contains("<bitdepth>16</bitdepth>"));

    SetChoices(false, false);
    seam->fileAnswers.push_back(TFileDialogResult{File("smooth.glp")});
    form->BarPage().OpenGradPreset->click();
    QVERIFY(form->BarPage().DitherCheck->isChecked());
    QVERIFY(form->BarPage().Depth16Check->isChecked());

    // A preset of an earlier version, without the elements, opens with both off.
    exporttest::WriteFile(File("old.glp").toStdString(),
                          "<GradientLineFile><settings><height>30</height><width>7</width>"
                          "<direction>0</direction><g1s>404040FF</g1s><g1e>8B8B8BFF</g1e>"
                          "<g2s>5B5B5BFF</g2s><g2e>CACACAFF</g2e><percentage>0.5</percentage>"
                          "<gpos1>0</gpos1><gpos2>0</gpos2></settings></GradientLineFile>");
    seam->fileAnswers.push_back(TFileDialogResult{File("old.glp")});
    form->BarPage().OpenGradPreset->click();
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(form->BarPage().gheight->value(), 30);
    QVERIFY(!form->BarPage().DitherCheck->isChecked());
    QVERIFY(!form->BarPage().Depth16Check->isChecked());
  }

  // With both off a saved preset has neither element, as earlier versions wrote it.
  void presetWithBothOffHasNoNewElements() {
    seam->fileAnswers.push_back(TFileDialogResult{File("plain.glp")});
    form->BarPage().SaveGradPreset->click();
    const std::string text = exporttest::ReadText(File("plain.glp").toStdString());
    QVERIFY(text.find("dither") == std::string::npos);
    QVERIFY(text.find("bitdepth") == std::string::npos);
  }
};

QTEST_MAIN(SmoothExportsTest)
#include "smoothexports_test.moc"
