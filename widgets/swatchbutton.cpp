#include "widgets/swatchbutton.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "contrast/contrast.h"
#include "widgets/qtcolor.h"

TSwatchButton::TSwatchButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  // Every style: Tab reaches it and Space presses it.
  setFocusPolicy(Qt::StrongFocus);
}

void TSwatchButton::SetBodyNormalColor(TColor color) {
  if (color == FBodyNormalColor) return;
  FBodyNormalColor = color;
  update();
  emit colorChanged(color);
}

QColor TSwatchButton::bodyNormalColor() const { return ToQColor(FBodyNormalColor); }

void TSwatchButton::setBodyNormalColor(const QColor& color) {
  SetBodyNormalColor(FromQColor(color));
}

void TSwatchButton::enterEvent(QEnterEvent* event) {
  emit mouseEntered();
  QAbstractButton::enterEvent(event);
}

// A ring of the palette's highlight, which reads on the window's own colours light or dark,
// inside a ring of the face's ink, which reads on any face colour.
void DrawFocusMark(QPainter& painter, const QRect& area, const QColor& ink) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QApplication::palette().color(QPalette::Highlight), kFocusMarkWidth,
                      Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  const int half = kFocusMarkWidth / 2;
  painter.drawRect(area.adjusted(half, half, -half - 1, -half - 1));
  painter.setPen(QPen(ink, 1));
  const int inner = kFocusMarkWidth;
  painter.drawRect(area.adjusted(inner, inner, -inner - 1, -inner - 1));
  painter.restore();
}

void TSwatchButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(FBodyNormalColor));
  painter.setPen(QColor(0x55, 0x55, 0x55));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  // The caption and the focus mark are drawn in whichever of black and white reads on the face.
  const QColor ink = ToQColor(ReadableTextColor(FBodyNormalColor));
  if (hasFocus()) DrawFocusMark(painter, rect(), ink);
  if (!text().isEmpty()) {
    painter.setPen(ink);
    QFont small = font();
    small.setPixelSize(std::max(10, height() * 10 / 32));  // grows with a scaled layout
    painter.setFont(small);
    painter.drawText(rect(), Qt::AlignCenter, text());
  }
}
