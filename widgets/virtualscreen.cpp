#include "widgets/virtualscreen.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

#include "widgets/errorreport.h"

TVirtualScreen::TVirtualScreen(QWidget* parent) : QWidget(parent) {
  // Every pixel comes from the image: Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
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

// Not every platform turns these keys into a context menu request (X11 leaves Shift+F10 alone, and
// a key sent to the widget alone, as tests do, never becomes one): the area asks for its menu
// itself, at its centre.
void TVirtualScreen::keyPressEvent(QKeyEvent* event) {
  const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
  const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  if (!menuKey && !shiftF10) return QWidget::keyPressEvent(event);
  const QPoint centre = rect().center();
  QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
  QApplication::sendEvent(this, &request);
}

// The focus mark is drawn over the image, so it must come and go with a repaint.
void TVirtualScreen::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TVirtualScreen::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TVirtualScreen::paintEvent(QPaintEvent*) {
  if (!FFilled) FillImage();
  if (FBitmap.IsEmpty()) return;
  // TPixel rows are laid out as Qt's 32-bit ARGB; the image is shown without a copy.
  const QImage view(reinterpret_cast<const uchar*>(FBitmap.Bits()), FBitmap.Width(),
                    FBitmap.Height(), FBitmap.Width() * 4, QImage::Format_ARGB32);
  QPainter painter(this);
  painter.drawImage(0, 0, view);
  // The focus shows as a dotted frame in the colour that reads on most pictures: the bar's own
  // pixels are never changed by it.
  if (hasFocus()) {
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}
