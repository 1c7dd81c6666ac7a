#include "widgets/swatchbutton.h"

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

void TSwatchButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(FBodyNormalColor));
  painter.setPen(QColor(0x55, 0x55, 0x55));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  // The caption and the focus mark are drawn in whichever of black and white reads on the face.
  const QColor ink = ToQColor(ReadableTextColor(FBodyNormalColor));
  if (hasFocus()) {
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
  }
  if (!text().isEmpty()) {
    painter.setPen(ink);
    QFont small = font();
    small.setPixelSize(std::max(10, height() * 10 / 32));  // grows with a scaled layout
    painter.setFont(small);
    painter.drawText(rect(), Qt::AlignCenter, text());
  }
}
