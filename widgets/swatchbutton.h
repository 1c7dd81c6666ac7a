// A button whose face is a plain colour swatch, with its caption drawn on it in black or white,
// whichever reads better on the colour. It keeps its look when the mouse is over it or presses
// it.
#pragma once

#include <QAbstractButton>
#include <QColor>

class QPainter;

#include "gradient/types.h"

class TSwatchButton : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QColor bodyNormalColor READ bodyNormalColor WRITE setBodyNormalColor)

 public:
  explicit TSwatchButton(QWidget* parent = nullptr);

  // The face colour, which the colour commands read and write.
  TColor BodyNormalColor() const { return FBodyNormalColor; }
  void SetBodyNormalColor(TColor color);

  QColor bodyNormalColor() const;
  void setBodyNormalColor(const QColor& color);

  QSize sizeHint() const override { return {32, 32}; }

 signals:
  // Sent when the mouse enters the button, before its tool tip shows.
  void mouseEntered();
  // Sent when the face colour changes, by whatever command changes it.
  void colorChanged(TColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  TColor FBodyNormalColor = 0xFFFFFF;
};

// How wide the focus mark's outer ring is, in pixels.
constexpr int kFocusMarkWidth = 2;
// The focus mark of a swatch or a picture button, drawn along the inside of `area`: plain to see
// on the button's face and on the window's light or dark colours alike.
void DrawFocusMark(QPainter& painter, const QRect& area, const QColor& ink);
