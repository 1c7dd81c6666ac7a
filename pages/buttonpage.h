// The "Web 2.0 Gradient Button" page: its commands, the button's renders, the preview and the
// export, and Tools > Text Gradient Box. The page's tab is never offered.
#pragma once

#include <QWidget>

#include "document/buttondocument.h"
#include "pages/pageservices.h"
#include "ui_buttonpage.h"

class TVirtualScreen;

class TButtonPage : public QWidget, public Ui::TButtonPage {
  Q_OBJECT

 public:
  TButtonPage(TPageServices services, QWidget* parent);

  const TButtonDocument& Document() const { return FDocument; }

  void SolidFillClick();
  void NoFillClick();
  void TexFillClick();
  void GradientFillClick();
  void FrameColorClick();
  void NoBorderBtnClick();
  void GradientFillFrameClick();
  void RoundRectChange();
  void WBWidthChange();
  void WBHeightChange();
  void UpdateWebButtonClick();
  void PickColorClick();
  void SaveWebButtonClick();
  void OpenWebPresetClick();
  void SaveWebPresetClick();
  void AddTextWebClick();
  void AddIconWebClick();
  void MenuItemGradientBoxClick();  // Tools > Text Gradient Box...

  // The page's part of the window's creation: the start values, then the first render.
  void ButtonFormCreate();
  // The button image, its preview and its export.
  void RenderButton();
  void DrawRoundButton();
  void DrawRectButton();
  void Zone2Redraw(TVirtualScreen* Sender, TRasterImage& Bitmap);
  void RefreshButtonPreview();
  void SaveButtonTransparent();
  void SaveButtonOnViewport();

  const TRasterImage& ButtonBitmap() const { return FButtonBitmap; }
  int ButtonLeft() const { return FButtonLeft; }
  int ButtonTop() const { return FButtonTop; }

  // The texture command's picture dialog; it keeps its file name between uses.
  TFileDialogRequest OpenPic;

 private:
  void BindHandlers();
  void BindControls();
  void LoadTexture(const QString& fileName);

  TPageServices FServices;
  TButtonDocument FDocument;
  TRasterImage FButtonBitmap;
  int FButtonLeft = 0;
  int FButtonTop = 0;
};
