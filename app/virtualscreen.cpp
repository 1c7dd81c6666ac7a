#include "app/virtualscreen.h"

#include <QImage>
#include <QPainter>
#include <QResizeEvent>

#include "app/errorreport.h"

TVirtualScreen::TVirtualScreen(QWidget* parent) : QWidget(parent) {
  // Every pixel comes from the image: Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVirtualScreen::Redraw() {
  FillImage();
  repaint();
}

void TVirtualScreen::FillImage() {
  if (FBitmap.Width() != width() || FBitmap.Height() != height())
    FBitmap = TRasterImage(width(), height());
  FFilled = true;
  if (FOnRedraw) RunHandler([&] { FOnRedraw(this, FBitmap); });
}

void TVirtualScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FillImage();
}

void TVirtualScreen::paintEvent(QPaintEvent*) {
  if (!FFilled) FillImage();
  if (FBitmap.IsEmpty()) return;
  // TPixel rows are laid out as Qt's 32-bit ARGB; the image is shown without a copy.
  const QImage view(reinterpret_cast<const uchar*>(FBitmap.Bits()), FBitmap.Width(),
                    FBitmap.Height(), FBitmap.Width() * 4, QImage::Format_ARGB32);
  QPainter(this).drawImage(0, 0, view);
}
