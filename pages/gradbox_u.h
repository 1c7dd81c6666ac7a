// The text gradient box dialog: a two-colour gradient previewed in one of four styles.
#pragma once

#include <QDialog>

#include "button/gradbox.h"
#include "document/colordialog.h"
#include "ui_gradbox_u.h"

class TVirtualScreen;

class TGradientBox : public QDialog, public Ui::TGradientBox {
  Q_OBJECT

 public:
  explicit TGradientBox(QWidget* parent = nullptr);

  void FormCreate();
  void GStartColorClick();
  void GEndColorClick();
  void GStylesBoxChange();
  void RefreshGradientPreview();
  void PrevBoxRedraw(TVirtualScreen* Sender, TRasterImage& Bitmap);

  // The settings as the controls hold them now.
  TGradientBoxSettings ReadSettings() const;

  // Cancel, the close box and Escape all close with the Cancel result, 2.
  void reject() override { done(kCancelResult); }
  static constexpr int kCancelResult = 2;

  // The dialog's colour dialog; it keeps its last colour between uses.
  TColorDialogModel GColors;

 private:
  void PickColor(TSwatchButton* button);
};

extern TGradientBox* GradientBox;
