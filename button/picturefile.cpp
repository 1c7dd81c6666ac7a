#include "button/picturefile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "button/pcxreader.h"

namespace {

constexpr char kPcxMark = 0x0A;

// The largest PCX file of an allowed picture: four 8-bit planes of the most pixels, each byte
// at worst doubled by the run-length code, plus the header and the palette.
constexpr qint64 kMaxPcxFileBytes = 2 * 4 * qint64{kMaxPicturePixels} + 1024;

TRasterImage ReadPcxFile(QFile& file) {
  if (file.size() > kMaxPcxFileBytes) throw EPictureError("the PCX file is too large");
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) throw EPictureError(file.errorString().toStdString());
  return ReadPcx(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                 static_cast<std::size_t>(bytes.size()));
}

TRasterImage ReadWithQt(const QString& fileName) {
  QImageReader reader(fileName);
  // Qt's own cap on the memory of one decoded image, in megabytes: enough for our limit.
  reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024) + 1));
  const QSize declared = reader.size();
  if (declared.isValid()) CheckPictureSize(declared.width(), declared.height());
  const QImage picture = reader.read();
  if (picture.isNull()) throw EPictureError(reader.errorString().toStdString());
  CheckPictureSize(picture.width(), picture.height());
  // Qt's 32-bit ARGB rows have the layout of TPixel rows.
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  TRasterImage image = TRasterImage::ForOverwrite(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y)
    std::memcpy(image.Row(y), argb.constScanLine(y), std::size_t(argb.width()) * sizeof(TPixel));
  return image;
}

}  // namespace

TRasterImage ReadPictureFile(const QString& fileName) {
  try {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw EPictureError(file.errorString().toStdString());
    char first = 0;
    if (file.peek(&first, 1) == 1 && first == kPcxMark) return ReadPcxFile(file);
    file.close();
    return ReadWithQt(fileName);
  } catch (const EPictureError& error) {
    throw EPictureError("Cannot read the picture \"" + fileName.toStdString() +
                        "\": " + error.what());
  }
}
