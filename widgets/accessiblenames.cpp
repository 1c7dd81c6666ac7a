#include "widgets/accessiblenames.h"

#include "widgets/qtcolor.h"

namespace {

// "primary #404040 to #8B8B8B", and for a part of more stops "... through 2 more stops": the
// stops between are counted, not read out, so that the description stays short to listen to.
QString PartColors(const char* name, const TPartColors& part) {
  const QString ends =
      QStringLiteral("%1 %2 to %3").arg(name, ToHexCode(part.start), ToHexCode(part.end));
  const int between = part.stops.StopCount() - 2;
  if (between == 0) return ends;
  return ends + (between == 1 ? QStringLiteral(" through 1 more stop")
                              : QStringLiteral(" through %1 more stops").arg(between));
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
      .arg(PartColors("primary", PartColors(settings, 0)),
           PartColors("secondary", PartColors(settings, 1)));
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
