#include "widgets/swatchpaste.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>

#include "widgets/colorfield.h"
#include "widgets/errorreport.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"

TSwatchPaste::TSwatchPaste(QWidget* owner, std::vector<TColorField*> fields, QObject* parent)
    : QObject(parent), FFields(std::move(fields)) {
  // A window shortcut: a focused widget that pastes itself claims the keys before it fires. A
  // hidden owner's shortcut is off.
  auto* shortcut = new QShortcut(QKeySequence::Paste, owner);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, [this] { RunHandler([this] { Paste(); }); });
  for (TColorField* field : FFields) field->Swatch()->installEventFilter(this);
}

// Follows the mouse from swatch to swatch; a swatch that lost the mouse is no longer the target.
bool TSwatchPaste::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) FHovered = static_cast<const TSwatchButton*>(watched);
  if (event->type() == QEvent::Leave && FHovered == watched) FHovered = nullptr;
  return false;
}

TColorField* TSwatchPaste::Target() const {
  const QWidget* focused = QApplication::focusWidget();
  for (TColorField* field : FFields)
    if (field->Swatch() == focused) return field;
  for (TColorField* field : FFields)
    if (field->Swatch() == FHovered && field->Swatch()->isVisible()) return field;
  return nullptr;
}

void TSwatchPaste::Paste() {
  if (TColorField* field = Target()) field->TakeColorText(UiSeam().ClipboardText());
}
