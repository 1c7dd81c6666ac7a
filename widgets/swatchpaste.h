// Paste onto the colour swatches: Ctrl+V with the keyboard focus on a swatch, or else with the
// mouse over one, gives that swatch the clipboard's colour text, through its colour field. A text
// that is no colour changes nothing. Fields that take text themselves (spin boxes, the colour
// fields) keep their own paste.
#pragma once

#include <QObject>
#include <vector>

class QWidget;
class TColorField;
class TSwatchButton;

class TSwatchPaste : public QObject {
 public:
  // Pastes onto the swatches of `fields`, anywhere in the window of `owner` while `owner` shows;
  // `parent` goes before the fields do.
  TSwatchPaste(QWidget* owner, std::vector<TColorField*> fields, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paste();
  TColorField* Target() const;

  std::vector<TColorField*> FFields;
  const TSwatchButton* FHovered = nullptr;
};
