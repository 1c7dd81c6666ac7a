#include "widgets/sampletextpainter.h"

#include <QImage>
#include <QPainter>

#include "widgets/qtcolor.h"

QFont SampleTextFont(const QFont& windowFont) {
  QFont font = windowFont;
  font.setPixelSize(14);  // about 10.5 points: below the 14-point bold of "large" text
  return font;
}

void DrawSampleText(TRasterImage& image, const TRect& box, TColor color, const QFont& font,
                    const QString& text) {
  if (box.IsEmpty()) return;
  // TPixel rows are laid out as Qt's 32-bit ARGB; the painter draws straight into the image.
  QImage view(reinterpret_cast<uchar*>(image.Bits()), image.Width(), image.Height(),
              image.Width() * 4, QImage::Format_ARGB32);
  QPainter painter(&view);
  const QRect rect(box.left, box.top, box.Width(), box.Height());
  painter.setClipRect(rect);
  painter.setFont(font);
  painter.setPen(ToQColor(color));
  painter.drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   text);
}
