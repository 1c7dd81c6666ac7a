// Conversions between the program's colours and Qt's.
#pragma once

#include <QColor>
#include <QString>

#include "gradient/types.h"

inline QColor ToQColor(TColor color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline TColor FromQColor(const QColor& color) {
  return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

// "#404040": the colour as web designers read and type it.
inline QString ToHexCode(TColor color) { return '#' + QString::fromStdString(ColorToHex(color)); }
