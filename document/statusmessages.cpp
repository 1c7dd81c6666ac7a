#include "document/statusmessages.h"

#include <QFileInfo>

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = 1024 * kKilobyte;

// `bytes` in tenths of `unit`, rounded half up.
qint64 Tenths(qint64 bytes, qint64 unit) { return (bytes * 10 + unit / 2) / unit; }

QString TenthsText(qint64 tenths, const char* unit) {
  return QStringLiteral("%1.%2 %3").arg(tenths / 10).arg(tenths % 10).arg(QLatin1String(unit));
}

QString SizeText(QSize size) {
  return QStringLiteral("%1 \u00D7 %2").arg(size.width()).arg(size.height());
}

}  // namespace

QString FileSizeText(qint64 bytes) {
  if (bytes < kKilobyte) return QStringLiteral("%1 B").arg(bytes);
  const qint64 kilobytes = Tenths(bytes, kKilobyte);
  if (kilobytes < 10 * 1024) return TenthsText(kilobytes, "KB");
  return TenthsText(Tenths(bytes, kMegabyte), "MB");
}

QString SavedMessage(const QString& fileName, QSize barSize, qint64 fileBytes) {
  return QStringLiteral("Saved %1: %2, %3")
      .arg(QFileInfo(fileName).fileName(), SizeText(barSize), FileSizeText(fileBytes));
}

QString OpenedMessage(const QString& fileName) {
  return "Opened " + QFileInfo(fileName).fileName();
}

QString CopiedImageMessage(QSize barSize) { return "Copied the bar image: " + SizeText(barSize); }

QString CopiedCodeMessage() { return QStringLiteral("Copied the selected code"); }

QString CopiedPanelTextMessage(const QString& what, qint64 bytes) {
  return "Copied the " + what + ": " + FileSizeText(bytes);
}

QString SaveCancelledMessage() { return QStringLiteral("Save cancelled"); }
