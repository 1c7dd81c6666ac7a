#include "app/gradientpanel.h"

#include <QImage>
#include <QPainter>

#include "app/qtcolor.h"
#include "gradient/gradientfill.h"

TGradientPanel::TGradientPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor TGradientPanel::topColor() const { return ToQColor(FTopColor); }
QColor TGradientPanel::bottomColor() const { return ToQColor(FBottomColor); }

void TGradientPanel::setTopColor(const QColor& color) {
  FTopColor = FromQColor(color);
  RenderBackground();
}

void TGradientPanel::setBottomColor(const QColor& color) {
  FBottomColor = FromQColor(color);
  RenderBackground();
}

void TGradientPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RenderBackground();
}

void TGradientPanel::RenderBackground() {
  // One column is enough: the colour changes only from row to row.
  FBackground = TRasterImage(1, height());
  FillGradientRect(FBackground, 0, 0, 1, height(), ColorToPixel(FTopColor),
                   ColorToPixel(FBottomColor), gtLinear, {0, 0}, {0, static_cast<float>(height())},
                   dmSet, false);
  update();
}

void TGradientPanel::paintEvent(QPaintEvent*) {
  if (FBackground.IsEmpty()) return;
  const QImage column(reinterpret_cast<const uchar*>(FBackground.Bits()), 1, FBackground.Height(),
                      4, QImage::Format_ARGB32);
  QPainter(this).drawImage(rect(), column);
}
