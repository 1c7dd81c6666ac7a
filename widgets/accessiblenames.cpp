#include "widgets/accessiblenames.h"

#include "widgets/qtcolor.h"

namespace {

QString PartColors(const char* part, TColor start, TColor end) {
  return QStringLiteral("%1 %2 to %3").arg(part, ToHexCode(start), ToHexCode(end));
}

// As typed, with no trailing zeros.
QString Percent(double percent) { return QString::number(percent, 'g', 6); }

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
  const QString text = QStringLiteral("Stop %1 of %2, %3 at %4 %")
                           .arg(index + 1)
                           .arg(line.size())
                           .arg(ToHexCode(StopColorOnBar(stop.color)), Percent(stop.position));
  if (index + 1 >= int(line.size())) return text;
  switch (stop.hintAfter.kind) {
    case THintKind::none:
      break;
    case THintKind::midpoint:
      return text +
             QStringLiteral(", then a midpoint at %1 %").arg(Percent(stop.hintAfter.midpoint));
    case THintKind::easing:
      return text + QStringLiteral(", then easing ") +
             QString::fromStdString(EasingText(stop.hintAfter.easing));
  }
  return text;
}
