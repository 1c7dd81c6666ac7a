// A panel whose background runs from one colour at the top to another at the bottom, light
// whatever the desktop's theme, with dark text on it.
#pragma once

#include <QColor>
#include <QWidget>

#include "gradient/types.h"

class TGradientPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor)
  Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor)

 public:
  explicit TGradientPanel(QWidget* parent = nullptr);

  QColor topColor() const;
  QColor bottomColor() const;
  void setTopColor(const QColor& color);
  void setBottomColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RenderBackground();
  void UseDarkText();

  TColor FTopColor = 0xE8E8E8;
  TColor FBottomColor = 0xC4C4C4;
  TRasterImage FBackground;
};
