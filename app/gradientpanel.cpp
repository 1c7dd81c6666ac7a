#include "app/gradientpanel.h"

#include <QImage>
#include <QPainter>

#include "app/qtcolor.h"
#include "gradient/gradientfill.h"

TGradientPanel::TGradientPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  UseDarkText();
}

// The panel's light colours do not follow the desktop's theme, so neither may the text of the
// labels and boxes on it: a dark theme's light text would vanish. Only the one role is set; the
// controls that paint their own face (buttons, fields) keep the theme's colours.
void TGradientPanel::UseDarkText() {
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x00));
  colors.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x50, 0x50, 0x50));
  setPalette(colors);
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
