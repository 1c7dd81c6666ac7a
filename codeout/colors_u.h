// The colour codes window, shown modally by the colour codes command of the bar page.
#pragma once

#include <QDialog>

#include "ui_colors_u.h"

class TColorCodes : public QDialog, public Ui::TColorCodes {
  Q_OBJECT

 public:
  explicit TColorCodes(QWidget* parent = nullptr);
};

extern TColorCodes* ColorCodes;
