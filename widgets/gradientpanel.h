// A panel whose background runs from one colour at the top to another at the bottom. It follows
// the desktop's theme as a whole: under a light theme it shows its own light colours with dark
// text, under a dark theme the same gradient darkened, with light text.
#pragma once

#include <QColor>
#include <QWidget>

#include "gradient/types.h"

class QPalette;

// Whether `palette` is a dark theme's: its windows darker than their text.
bool IsDarkPalette(const QPalette& palette);

// A panel colour as a dark theme shows it: each channel a quarter as bright, so that the light
// gradient from 0xE8E8E8 to 0xC4C4C4 becomes 0x3A3A3A to 0x313131, under light text.
TColor DarkenedPanelColor(TColor color);

class TGradientPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor)
  Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor)

 public:
  explicit TGradientPanel(QWidget* parent = nullptr);

  // The colours as stored in the layout, for a light theme.
  QColor topColor() const;
  QColor bottomColor() const;
  void setTopColor(const QColor& color);
  void setBottomColor(const QColor& color);

  // Whether the panel shows its dark form now.
  bool IsDark() const { return FDark; }
  // Takes the light or dark form as the application's palette is now.
  void FollowTheme();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyTheme(bool dark);
  void RenderBackground();

  TColor FTopColor = 0xE8E8E8;
  TColor FBottomColor = 0xC4C4C4;
  bool FDark = false;
  TRasterImage FBackground;
};
