// Number fields that say their limit instead of refusing what is typed past it: a number above
// the maximum becomes the maximum at once, one below the minimum becomes the minimum when the
// field is left, and either way the field says so ("Gradient Width is at most 5000") in its tool
// tip and through `limitPassed`, which a page shows on its status bar.
#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

// The field's caption for a message: its label's text without the Alt key's mark and the colon,
// or its accessible name when no label names it.
QString FieldCaption(const QWidget& field);

class TLimitedSpinBox : public QSpinBox {
  Q_OBJECT

 public:
  explicit TLimitedSpinBox(QWidget* parent = nullptr);

  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;
  // A limit as the field shows it.
  QString LimitText(double limit) const { return textFromValue(static_cast<int>(limit)); }

 signals:
  void limitPassed(const QString& message);
};

class TLimitedDoubleSpinBox : public QDoubleSpinBox {
  Q_OBJECT

 public:
  explicit TLimitedDoubleSpinBox(QWidget* parent = nullptr);

  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;
  QString LimitText(double limit) const { return textFromValue(limit); }

 signals:
  void limitPassed(const QString& message);
};
