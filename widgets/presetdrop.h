// Lets a window take presets dropped on it from a file manager.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

// The preset a drag carries: its first local file whose name ends in ".glp" or ".cgp" (any
// letter case), or an empty text when it carries none.
QString DroppedPresetFile(const QMimeData& data);

class TPresetDropHandler : public QObject {
 public:
  using TOpen = std::function<void(const QString& fileName)>;

  // Watches `window`'s drag and drop events and calls `open` with each preset dropped.
  TPresetDropHandler(QWidget& window, TOpen open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TOpen FOpen;
};
