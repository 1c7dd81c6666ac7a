#include "widgets/gradientpanel.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include "gradient/gradientfill.h"
#include "widgets/qtcolor.h"

bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
         palette.color(QPalette::WindowText).lightness();
}

TColor DarkenedPanelColor(TColor color) {
  const auto quarter = [color](int shift) { return ((color >> shift & 0xFF) + 2) / 4 << shift; };
  return quarter(0) | quarter(8) | quarter(16);
}

namespace {

// Qt tells a widget with a palette of its own nothing when the theme changes; the application
// object hears of it, through a filter that sees every event of the program. One filter serves
// every panel, and lets each event pass after one comparison.
class TThemeListener : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange) {
      for (QWidget* widget : QApplication::allWidgets())
        if (auto* panel = qobject_cast<TGradientPanel*>(widget)) panel->FollowTheme();
    }
    return false;
  }
};

void ListenToTheme() {
  static QPointer<TThemeListener> listener;
  if (listener) return;
  listener = new TThemeListener;
  listener->setParent(QCoreApplication::instance());  // it ends with the application
  QCoreApplication::instance()->installEventFilter(listener);
}

}  // namespace

TGradientPanel::TGradientPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  ListenToTheme();
  ApplyTheme(IsDarkPalette(QApplication::palette()));
}

void TGradientPanel::FollowTheme() {
  const bool dark = IsDarkPalette(QApplication::palette());
  if (dark != FDark) ApplyTheme(dark);
}

// The labels and boxes on the panel draw their text in its WindowText colour, which must read on
// the panel's own colours whatever the theme's windows look like: light text on the darkened
// gradient, dark text on the light one. Only that role is set; the controls that paint their own
// face (buttons, fields) keep the theme's colours. The theme is the application's palette, not
// the panel's own, which this sets.
void TGradientPanel::ApplyTheme(bool dark) {
  FDark = dark;
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, FDark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0, 0, 0));
  colors.setColor(QPalette::Disabled, QPalette::WindowText,
                  FDark ? QColor(0xB0, 0xB0, 0xB0) : QColor(0x50, 0x50, 0x50));
  setPalette(colors);
  RenderBackground();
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
  const TColor top = FDark ? DarkenedPanelColor(FTopColor) : FTopColor;
  const TColor bottom = FDark ? DarkenedPanelColor(FBottomColor) : FBottomColor;
  FillGradientRect(FBackground, 0, 0, 1, height(), ColorToPixel(top), ColorToPixel(bottom),
                   gtLinear, {0, 0}, {0, static_cast<float>(height())}, dmSet, false);
  update();
}

void TGradientPanel::paintEvent(QPaintEvent*) {
  if (FBackground.IsEmpty()) return;
  const QImage column(reinterpret_cast<const uchar*>(FBackground.Bits()), 1, FBackground.Height(),
                      4, QImage::Format_ARGB32);
  QPainter(this).drawImage(rect(), column);
}
