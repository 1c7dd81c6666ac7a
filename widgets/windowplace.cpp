#include "widgets/windowplace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// From `start`, the first place of a span of `length` that ends inside [low, low + room).
int PlaceSpan(int start, int length, int low, int room) {
  return std::clamp(start, low, low + std::max(0, room - length));
}

// The screen under the window's frame: the one that holds its centre, else the window's own.
const QScreen* ScreenFor(const QWidget& window, const QRect& frame) {
  if (const QScreen* screen = QGuiApplication::screenAt(frame.center())) return screen;
  return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// What the desktop's frame adds around the window; nothing before it was first shown.
QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

// Fits the window once more after its first Show event: the growth others make in theirs is done
// by then, and the platform window with its frame exists.
class TFitWhenShown : public QObject {
 public:
  explicit TFitWhenShown(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        FitWindowToScreen(*static_cast<QWidget*>(parent()));
        deleteLater();
      });
    }
    return false;
  }
};

// The screen's available area in the window's pixels. Where a window pixel is not a whole number
// of the screen's (a 1.5 scale), Qt rounds the area's size to the nearest window pixel, which may
// end half a screen pixel beyond the screen: one pixel less on the right and at the bottom keeps
// the frame on it.
QRect UsableArea(const QScreen& screen) {
  const QRect area = screen.availableGeometry();
  const qreal ratio = screen.devicePixelRatio();
  return ratio == std::floor(ratio) ? area : area.adjusted(0, 0, -1, -1);
}

}  // namespace

QRect PlaceOnScreen(const QRect& wanted, const QRect& available) {
  const QSize size = wanted.size().boundedTo(available.size());
  return {PlaceSpan(wanted.x(), size.width(), available.x(), available.width()),
          PlaceSpan(wanted.y(), size.height(), available.y(), available.height()), size.width(),
          size.height()};
}

void FitWindowToScreen(QWidget& window) {
  if (window.isMaximized() || window.isFullScreen()) return;
  const QMargins margins = FrameMargins(window);
  const QSize content = window.size().expandedTo(window.sizeHint());
  // A top-level window's position is that of its frame; its size is that of its inside.
  const QRect wanted(window.pos(), content.grownBy(margins));
  const QScreen* screen = ScreenFor(window, wanted);
  if (!screen) return;
  const QRect frame = PlaceOnScreen(wanted, UsableArea(*screen));
  // A window that fits as it is keeps its geometry exactly as it was set (a remembered one is of
  // the inside, not of the frame).
  if (frame == wanted && content == window.size()) return;
  const QRect inner = frame.marginsRemoved(margins);
  window.setMinimumSize(window.minimumSize().boundedTo(inner.size()));
  window.setGeometry(inner);
}

void FitWindowToScreenWhenShown(QWidget& window) {
  FitWindowToScreen(window);
  new TFitWhenShown(window);
}

std::optional<QPoint> PlaceBeside(const QRect& available, const QRect& preview,
                                  const QSize& dialog) {
  if (dialog.height() > available.height()) return std::nullopt;
  const int top =
      std::max(available.top(), std::min(preview.top(), available.bottom() + 1 - dialog.height()));
  if (preview.right() + dialog.width() <= available.right())
    return QPoint(preview.right() + 1, top);
  if (preview.left() - dialog.width() >= available.left())
    return QPoint(preview.left() - dialog.width(), top);
  return std::nullopt;
}

// A moved window keeps its place when shown: Qt centres only a dialog never moved.
void MoveBeside(QWidget& dialog, const QRect& preview) {
  const QScreen* screen = QGuiApplication::screenAt(preview.center());
  if (!screen) return;
  const QSize size = dialog.size().expandedTo(dialog.sizeHint());
  if (const auto place = PlaceBeside(screen->availableGeometry(), preview, size))
    dialog.move(*place);
}

QRect GlobalRect(const QWidget& widget) {
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}
