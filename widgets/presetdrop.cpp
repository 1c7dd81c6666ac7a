/*
 * Filters a window's drag and drop events, accepting those that carry a preset file and passing
 * the file to the callback on the drop.
 */
#include "widgets/presetdrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "widgets/errorreport.h"

QString DroppedPresetFile(const QMimeData& data) {
  for (const QUrl& url : data.urls()) {
    // Empty for a URL that is not a local file, which then fails both suffix tests.
    const QString file = url.toLocalFile();
    if (file.endsWith(QStringLiteral(".glp"), Qt::CaseInsensitive) ||
        file.endsWith(QStringLiteral(".cgp"), Qt::CaseInsensitive))
      return file;
  }
  return {};
}

TPresetDropHandler::TPresetDropHandler(QWidget& window, TOpen open)
    : QObject(&window), FOpen(std::move(open)) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
}

bool TPresetDropHandler::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Without a preset the event is left to the window's own handling.
      if (DroppedPresetFile(*drag->mimeData()).isEmpty()) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString file = DroppedPresetFile(*drop->mimeData());
      if (file.isEmpty()) return false;
      drop->acceptProposedAction();
      RunHandler([&] { FOpen(file); });
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}
