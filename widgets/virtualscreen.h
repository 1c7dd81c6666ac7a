// A drawing area that keeps an off-screen image of its own size. The image is filled by the
// redraw handler when the area is first shown, when its size changes and when Redraw is
// called; painting only copies the image to the screen. It takes the keyboard focus, so that
// its context menu opens from the keyboard too (the Menu key or Shift+F10).
#pragma once

#include <QWidget>
#include <functional>

#include "gradient/types.h"

class TVirtualScreen : public QWidget {
  Q_OBJECT

 public:
  using TRedrawHandler = std::function<void(TVirtualScreen* sender, TRasterImage& bitmap)>;

  explicit TVirtualScreen(QWidget* parent = nullptr);

  void SetOnRedraw(TRedrawHandler handler) { FOnRedraw = std::move(handler); }
  // Fills the image again through the redraw handler and shows it at once.
  void Redraw();
  const TRasterImage& Bitmap() const { return FBitmap; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void FillImage();

  TRasterImage FBitmap;
  TRedrawHandler FOnRedraw;
  bool FFilled = false;
};
