// Texture pictures read from files, the formats told apart by their content.
#include <zlib.h>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "button/picturefile.h"
#include "imagefile/bytesink.h"
#include "imagefile/imagewriters.h"

namespace {

// A PNG chunk: length, type, data and the CRC of type and data, all big-endian.
QByteArray PngChunk(const char* type, const QByteArray& data) {
  const QByteArray typeAndData = QByteArray(type) + data;
  const auto bigEndian = [](unsigned long value) {
    return QByteArray::fromHex(QByteArray::number(qulonglong(value), 16).rightJustified(8, '0'));
  };
  const unsigned long crc =
      crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), typeAndData.size());
  return bigEndian(data.size()) + typeAndData + bigEndian(crc);
}

}  // namespace

class PictureFileTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder;

 private slots:
  // Pictures written by Qt come back with their pixels; alpha survives where the format has it.
  void qtFormats_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("keepsAlpha");
    QTest::newRow("png") << "a.png" << true;
    QTest::newRow("bmp") << "a.bmp" << false;
    QTest::newRow("png named .jpg") << "png.jpg" << true;
  }
  void qtFormats() {
    QFETCH(QString, name);
    QFETCH(bool, keepsAlpha);
    QImage picture(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) picture.setPixel(x, y, qRgba(x * 50, y * 100, 7, 100 + x * 30));
    const QString path = folder.filePath(name);
    // BMP keeps no alpha here: save it opaque.
    const QImage saved = keepsAlpha ? picture : picture.convertToFormat(QImage::Format_RGB32);
    QVERIFY(saved.save(path, name.endsWith(".jpg") ? "PNG" : nullptr));
    const TRasterImage image = ReadPictureFile(path);
    QCOMPARE(image.Width(), 5);
    QCOMPARE(image.Height(), 3);
    const TPixel p = image.Pixel(4, 2);
    QCOMPARE(p.a, keepsAlpha ? 220 : 255);
    if (keepsAlpha) QCOMPARE(PixelToArgb(p), picture.pixel(4, 2));
  }

  void jpegReadsApproximately() {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 90));
    const QString path = folder.filePath("a.jpeg");
    QVERIFY(picture.save(path, "JPEG", 95));
    const TPixel p = ReadPictureFile(path).Pixel(8, 8);
    QVERIFY(qAbs(p.r - 200) < 6 && qAbs(p.g - 40) < 6 && qAbs(p.b - 90) < 6);
  }

  // A hand-made two-pixel GIF: a red and a blue pixel from a two-colour table.
  void gif() {
    const unsigned char bytes[] = {
        'G',  'I', 'F',  '8',  '9', 'a',  2, 0, 1, 0, 0x80, 0, 0,  // screen 2 x 1, global table
        0xFF, 0,   0,    0,    0,   0xFF,                          // red, blue
        0x2C, 0,   0,    0,    0,   2,    0, 1, 0, 0,              // image 2 x 1 at (0, 0)
        2,    2,   0x44, 0x0A, 0,  // LZW, 3-bit codes: clear, 0, 1, end
        0x3B};
    const QString path = folder.filePath("two.gif");
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    const TRasterImage image = ReadPictureFile(path);
    QCOMPARE(image.Width(), 2);
    QCOMPARE(PixelToArgb(image.Pixel(0, 0)), 0xFFFF0000u);
    QCOMPARE(PixelToArgb(image.Pixel(1, 0)), 0xFF0000FFu);
  }

  void pcxByContent() {
    TRasterImage picture(3, 2);
    picture.Row(1)[2] = MakePixel(1, 2, 3);
    TMemorySink sink;
    WritePcx(picture, sink);
    const QString path = folder.filePath("texture.bmp");  // the name does not decide
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(sink.Data().data()), sink.Data().size());
    QCOMPARE(PixelToArgb(ReadPictureFile(path).Pixel(2, 1)), 0xFF010203u);
  }

  void unreadableFilesNameTheFile() {
    const QString missing = folder.filePath("missing.png");
    const QString garbage = folder.filePath("garbage.gif");
    std::ofstream(garbage.toStdString()) << "not a picture";
    for (const QString& path : {missing, garbage}) {
      try {
        ReadPictureFile(path);
        QFAIL("no error");
      } catch (const EPictureError& error) {
        const QString message = error.what();
        QVERIFY2(message.startsWith("Cannot read the picture \"" + path + "\": "),
                 qPrintable(message));
      }
    }
  }

  // A well-formed PNG header that declares 100000 x 100000 pixels is refused by its declared
  // size, before Qt is asked for the pixels.
  void hugeDeclaredSizeFails() {
    QByteArray header;
    for (int i = 0; i < 2; ++i) header += QByteArray::fromHex("000186A0");  // 100000, big-endian
    header += QByteArray::fromHex("0802000000");  // 8-bit RGB, no interlace
    // Readers look at the header up to the first image data chunk; no pixel is ever read.
    const QByteArray bytes = QByteArray::fromHex("89504E470D0A1A0A") + PngChunk("IHDR", header) +
                             PngChunk("IDAT", {}) + PngChunk("IEND", {});
    const QString path = folder.filePath("huge.png");
    std::ofstream(path.toStdString(), std::ios::binary).write(bytes.constData(), bytes.size());
    try {
      ReadPictureFile(path);
      QFAIL("no error");
    } catch (const EPictureError& error) {
      QVERIFY2(QString(error.what())
                   .startsWith("Cannot read the picture \"" + path +
                               "\": the picture is too large (100000 x 100000 pixels"),
               error.what());
    }
  }
};

QTEST_MAIN(PictureFileTest)
#include "picturefile_test.moc"
