#include "widgets/accessiblenames.h"

#include "widgets/qtcolor.h"

namespace {

QString PartColors(const char* part, TColor start, TColor end) {
  return QStringLiteral("%1 %2 to %3").arg(part, ToHexCode(start), ToHexCode(end));
}

}  // namespace

QString SwatchAccessibleName(const QString& role, TColor color) {
  return role + QStringLiteral(", ") + ToHexCode(color);
}

QString BarAccessibleDescription(const TBarSettings& settings) {
  return QStringLiteral("%1 × %2 bar: %3, %4")
      .arg(settings.width)
      .arg(settings.height)
      .arg(PartColors("primary", settings.start1, settings.end1),
           PartColors("secondary", settings.start2, settings.end2));
}

QString StopAccessibleDescription(const TStopLine& line, int index) {
  const TLineStop& stop = line[index];
  return QStringLiteral("Stop %1 of %2, %3 at %4 %")
      .arg(index + 1)
      .arg(line.size())
      .arg(ToHexCode(StopColorOnBar(stop.color)), QString::number(stop.position, 'g', 6));
}
