#include "widgets/accessiblecontrols.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

#include "widgets/accessiblenames.h"
#include "widgets/swatchbutton.h"

namespace {

// Qt names a combo box after its current item on Linux and leaves its label to a relation,
// so a screen reader that reads names hears "Horizontal" for "Direction". This one gives the
// box's own name (set, or its label's caption) and shows the current item as its value and as
// its read-only text, which is where the desktop's accessibility bus carries a box's value; the
// items' list stays its child, as a reader walks it.
class TAccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TAccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->currentText();
    const QString own = QAccessibleWidget::text(t);
    // A box with neither a name nor a label is known by its item, as Qt has it.
    if (t == QAccessible::Name && own.isEmpty()) return Box()->currentText();
    return own;
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Box()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Box()->view()->isVisible();
    return s;
  }

  QStringList actionNames() const override {
    return {showMenuAction(), pressAction(), setFocusAction()};
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      if (Box()->view()->isVisible())
        Box()->hidePopup();
      else
        Box()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

  // The text: the current item, read only, with no selection and no caret to move.
  QString text(int startOffset, int endOffset) const override {
    return Box()->currentText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(Box()->currentText().size()); }
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ComboBoxInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QComboBox")) return nullptr;
  auto* box = qobject_cast<QComboBox*>(object);
  return box ? new TAccessibleComboBox(box) : nullptr;
}

}  // namespace

void InstallAccessibleComboBoxes() {
  // Qt asks the factory installed last first; its own goes in as the application starts.
  QAccessible::installFactory(ComboBoxInterface);
}

void NameSwatchAfterColor(TSwatchButton& swatch, const QString& role) {
  swatch.setAccessibleName(SwatchAccessibleName(role, swatch.BodyNormalColor()));
  QObject::connect(&swatch, &TSwatchButton::colorChanged, &swatch, [&swatch, role](TColor color) {
    swatch.setAccessibleName(SwatchAccessibleName(role, color));
  });
}
