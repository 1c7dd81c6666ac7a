// The text gradient box dialog: a two-colour gradient previewed in one of four styles.
#pragma once

#include <QDialog>

#include "ui_gradbox_u.h"

class TGradientBox : public QDialog, public Ui::TGradientBox {
  Q_OBJECT

 public:
  explicit TGradientBox(QWidget* parent = nullptr);
};

extern TGradientBox* GradientBox;
