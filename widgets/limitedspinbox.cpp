#include "widgets/limitedspinbox.h"

#include <QLabel>
#include <QToolTip>

namespace {

// The number typed, without the field's prefix and suffix; nothing when it is no number (yet).
template <typename Box>
std::optional<double> TypedNumber(const Box& box, const QString& text) {
  QString core = text.trimmed();
  if (core.startsWith(box.prefix())) core.remove(0, box.prefix().size());
  if (core.endsWith(box.suffix())) core.chop(box.suffix().size());
  bool ok = false;
  const double number = box.locale().toDouble(core.trimmed(), &ok);
  if (!ok) return std::nullopt;
  return number;
}

// Shows `message` at the field and hands it on.
template <typename Box>
void TellLimit(const Box& box, const QString& message) {
  auto& field = const_cast<Box&>(box);  // validate() and fixup() are const in Qt's interface
  field.setToolTip(message);
  QToolTip::showText(field.mapToGlobal(QPoint(0, field.height())), message, &field);
  emit field.limitPassed(message);
}

// A number above the maximum is the maximum: digits typed on can only make it larger.
template <typename Box>
QValidator::State HoldToMaximum(const Box& box, QString& text, int& pos, QValidator::State state) {
  if (state == QValidator::Acceptable) return state;
  const auto typed = TypedNumber(box, text);
  if (!typed || *typed <= box.maximum()) return state;
  const QString maximum = box.LimitText(box.maximum());
  text = box.prefix() + maximum + box.suffix();
  pos = static_cast<int>(text.size()) - static_cast<int>(box.suffix().size());
  TellLimit(box, FieldCaption(box) + " is at most " + maximum);
  return QValidator::Acceptable;
}

// A number below the minimum, left in the field, is the minimum.
template <typename Box>
bool HoldToMinimum(const Box& box, QString& text) {
  const auto typed = TypedNumber(box, text);
  if (!typed || *typed >= box.minimum()) return false;
  const QString minimum = box.LimitText(box.minimum());
  text = box.prefix() + minimum + box.suffix();
  TellLimit(box, FieldCaption(box) + " is at least " + minimum);
  return true;
}

}  // namespace

QString FieldCaption(const QWidget& field) {
  if (const QWidget* parent = field.parentWidget())
    for (const QLabel* label : parent->findChildren<QLabel*>())
      if (label->buddy() == &field) {
        QString caption = label->text().remove('&').trimmed();
        if (caption.endsWith(':')) caption.chop(1);
        return caption;
      }
  return field.accessibleName();
}

TLimitedSpinBox::TLimitedSpinBox(QWidget* parent) : QSpinBox(parent) {
  setCorrectionMode(CorrectToNearestValue);
}

QValidator::State TLimitedSpinBox::validate(QString& text, int& pos) const {
  return HoldToMaximum(*this, text, pos, QSpinBox::validate(text, pos));
}

void TLimitedSpinBox::fixup(QString& text) const {
  if (!HoldToMinimum(*this, text)) QSpinBox::fixup(text);
}

TLimitedDoubleSpinBox::TLimitedDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  setCorrectionMode(CorrectToNearestValue);
}

QValidator::State TLimitedDoubleSpinBox::validate(QString& text, int& pos) const {
  return HoldToMaximum(*this, text, pos, QDoubleSpinBox::validate(text, pos));
}

void TLimitedDoubleSpinBox::fixup(QString& text) const {
  if (!HoldToMinimum(*this, text)) QDoubleSpinBox::fixup(text);
}
