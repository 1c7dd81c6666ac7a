// The CSS code window, shown modally by the CSS command of the bar page.
#pragma once

#include <QDialog>

#include "ui_csscode.h"

class TCSSForm : public QDialog, public Ui::TCSSForm {
  Q_OBJECT

 public:
  explicit TCSSForm(QWidget* parent = nullptr);
};

extern TCSSForm* CSSForm;
