// The "Web 2.0 Gradient Button" page of the main window: its commands, the button renders,
// the preview and the export; and the menu command that offers the text gradient box.

#include "widgets/appsettings.h"
#include "widgets/errorreport.h"
#include "widgets/hiddenpage.h"
#include "app/main.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"
#include "button/buttonpreview.h"
#include "button/buttonrender.h"
#include "pages/gradbox_u.h"
#include "button/picturefile.h"
#include "button/resample.h"
#include "presets/presetxml.h"

namespace {

TFileDialogRequest OpenPictureDialog() {
  TFileDialogRequest dialog;
  dialog.title = QStringLiteral("Open image ");
  dialog.filter = QStringLiteral(
      "Graphic Files (*.bmp;*.jpg;*.png;*.gif)|*.bmp;*.png;*.pcx;*.gif;*.jpg;*.jpeg;*.jfif"
      "|Bitmaps (*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png"
      "|JPEG Images (*.jpg;*.jpeg;*.jfif)|*.jpg;*.jpeg;*.jfif|Animated GIF (*.gif)|*.gif"
      "|Personal Computer eXchange (*.pcx)|*.pcx");
  dialog.fileMustExist = true;
  return dialog;
}

}  // namespace

void TMainForm::BindButtonHandlers() {
  new THiddenPage(*FeaturesTabs, *Web2dot0Button);  // the page is never offered
  OpenPic = OpenPictureDialog();
  TAppSettings().RestoreFolder(OpenPic, kOpenPicFolderKey);
  Zone2->SetOnRedraw(
      [this](TVirtualScreen* sender, TRasterImage& bitmap) { Zone2Redraw(sender, bitmap); });
  BindHandler(SolidFill, &TSwatchButton::clicked, this, &TMainForm::SolidFillClick);
  BindHandler(NoFill, &QToolButton::clicked, this, &TMainForm::NoFillClick);
  BindHandler(TexFill, &QToolButton::clicked, this, &TMainForm::TexFillClick);
  BindHandler(GradientFill, &QToolButton::clicked, this, &TMainForm::GradientFillClick);
  BindHandler(FrameColor, &TSwatchButton::clicked, this, &TMainForm::FrameColorClick);
  BindHandler(NoBorderBtn, &QToolButton::clicked, this, &TMainForm::NoBorderBtnClick);
  BindHandler(GradientFillFrame, &QToolButton::clicked, this, &TMainForm::GradientFillFrameClick);
  BindHandler(RoundRect, &QCheckBox::toggled, this, &TMainForm::RoundRectChange);
  BindHandler(WBWidth, &QSpinBox::valueChanged, this, &TMainForm::WBWidthChange);
  BindHandler(WBHeight, &QSpinBox::valueChanged, this, &TMainForm::WBHeightChange);
  BindHandler(UpdateWebButton, &QPushButton::clicked, this, &TMainForm::UpdateWebButtonClick);
  BindHandler(PickColor, &TSwatchButton::clicked, this, &TMainForm::PickColorClick);
  BindHandler(SaveWebButton, &QPushButton::clicked, this, &TMainForm::SaveWebButtonClick);
  BindHandler(OpenWebPreset, &QPushButton::clicked, this, &TMainForm::OpenWebPresetClick);
  BindHandler(SaveWebPreset, &QPushButton::clicked, this, &TMainForm::SaveWebPresetClick);
  BindHandler(AddTextWeb, &QPushButton::clicked, this, &TMainForm::AddTextWebClick);
  BindHandler(AddIconWeb, &QPushButton::clicked, this, &TMainForm::AddIconWebClick);
  BindHandler(MenuItemGradientBox, &QAction::triggered, this, &TMainForm::MenuItemGradientBoxClick);
}

// The button page's part of FormCreate: the start values, then the first render. The images
// are released with the window.
void TMainForm::ButtonFormCreate() {
  FViewportColor = kDefaultViewportColor;
  FTextureSource = TRasterImage();
  FFrameGradient = false;
  FFillMode = bfSolid;
  FTexture.reset();
  FButtonPreset = std::make_unique<TPresetXml>();
  DrawRoundButton();
}

TButtonSettings TMainForm::ReadButtonSettings() const {
  TButtonSettings s;
  s.width = WBWidth->value();
  s.height = WBHeight->value();
  s.radius = RValue->value();
  s.border = FValue->value();
  s.round = RoundRect->isChecked();
  s.frameColor = FrameColor->BodyNormalColor();
  s.fillColor = SolidFill->BodyNormalColor();
  s.fillMode = FFillMode;
  s.texture = FTexture ? &*FTexture : nullptr;
  return s;
}

// Each render releases the old image before the new one is made.
void TMainForm::RenderButton() { RoundRect->isChecked() ? DrawRoundButton() : DrawRectButton(); }

void TMainForm::DrawRoundButton() {
  const TButtonSettings settings = ReadButtonSettings();
  FButtonBitmap = TRasterImage();
  FButtonBitmap = ::DrawRoundButton(settings);
}

void TMainForm::DrawRectButton() {
  const TButtonSettings settings = ReadButtonSettings();
  FButtonBitmap = TRasterImage();
  FButtonBitmap = ::DrawRectButton(settings);
}

void TMainForm::Zone2Redraw(TVirtualScreen* Sender, TRasterImage& Bitmap) {
  const TButtonOffset offset = ButtonPreviewOffset(Sender->width(), Sender->height(),
                                                   FButtonBitmap.Width(), FButtonBitmap.Height());
  FButtonLeft = offset.left;
  FButtonTop = offset.top;
  PaintButtonPreview(Bitmap, FViewportColor, FButtonBitmap, offset);
}

void TMainForm::RefreshButtonPreview() { Zone2->Redraw(); }

void TMainForm::SolidFillClick() {
  FFillMode = bfSolid;
  const auto chosen = ExecuteColors();
  if (!chosen) return;
  SolidFill->SetBodyNormalColor(*chosen);
  RenderButton();
  RefreshButtonPreview();
}

void TMainForm::NoFillClick() {
  FFillMode = bfNone;
  RenderButton();
  RefreshButtonPreview();
}

void TMainForm::TexFillClick() {
  FFillMode = bfTexture;
  const auto chosen = UiSeam().AskOpenFileName(this, OpenPic);
  if (!chosen) return;
  OpenPic.fileName = chosen->fileName;
  OpenPic.filterIndex = chosen->filterIndex;
  LoadTexture(chosen->fileName);
  TAppSettings().RememberFolder(OpenPic, kOpenPicFolderKey, chosen->fileName);
  RenderButton();
  RefreshButtonPreview();
}

// The picture is resampled to the button size of this moment; a later size change repeats or
// crops it. A picture that cannot be read throws before anything is replaced.
void TMainForm::LoadTexture(const QString& fileName) {
  TRasterImage picture = ReadPictureFile(fileName);
  FTextureSource = std::move(picture);
  FTexture.reset();
  FTexture = ResampleMitchell(FTextureSource, WBWidth->value(), WBHeight->value());
}

void TMainForm::GradientFillClick() {}

void TMainForm::FrameColorClick() {
  if (const auto chosen = ExecuteColors()) {
    FrameColor->SetBodyNormalColor(*chosen);
    FFrameGradient = false;
    RenderButton();
  }
  RefreshButtonPreview();
}

void TMainForm::NoBorderBtnClick() {
  FValue->setValue(0);
  RenderButton();
  RefreshButtonPreview();
}

void TMainForm::GradientFillFrameClick() {
  RenderButton();
  RefreshButtonPreview();
}

void TMainForm::RoundRectChange() {
  const bool round = RoundRect->isChecked();
  RValue->setEnabled(round);
  RenderButton();
  RefreshButtonPreview();
}

// A size change shows at the next render; until then the preview re-centres the old image.
void TMainForm::WBWidthChange() { RefreshButtonPreview(); }
void TMainForm::WBHeightChange() { RefreshButtonPreview(); }

void TMainForm::UpdateWebButtonClick() {
  RenderButton();
  RefreshButtonPreview();
}

void TMainForm::PickColorClick() {
  const auto chosen = ExecuteColors();
  if (!chosen) return;
  FViewportColor = *chosen;
  RefreshButtonPreview();
  PickColor->SetBodyNormalColor(*chosen);
}

void TMainForm::SaveWebButtonClick() {
  SavePic.fileName.clear();
  const auto chosen = UiSeam().AskSaveFileName(this, SavePic);
  if (!chosen) return;
  SavePic.fileName = chosen->fileName;
  SavePic.filterIndex = chosen->filterIndex;
  // The composition follows the chosen filter entry; the format follows the name's extension.
  switch (SavePic.filterIndex) {
    case 1:
      SaveButtonTransparent();
      break;
    case 2:
    case 3:
      SaveButtonOnViewport();
      break;
    default:
      return;  // no composition chosen: nothing was saved
  }
  TAppSettings().RememberFolder(SavePic, kSavePicFolderKey, SavePic.fileName);
}

void TMainForm::SaveButtonTransparent() {
  ::SaveButtonTransparent(FButtonBitmap, WBWidth->value(), WBHeight->value(),
                          LocalFileName(SavePic.fileName));
}

void TMainForm::SaveButtonOnViewport() {
  ::SaveButtonOnViewport(FButtonBitmap, WBWidth->value(), WBHeight->value(), FViewportColor,
                         LocalFileName(SavePic.fileName));
}

// Nothing defines what a button preset holds, so saving one does nothing.
void TMainForm::SaveWebPresetClick() {}
void TMainForm::AddTextWebClick() {}
void TMainForm::AddIconWebClick() {}

// Nothing defines what a button preset holds: any well-formed file re-renders the button from
// the current settings. The file is read into a new document, so one that does not parse
// leaves the last preset and the button as they were.
void TMainForm::OpenWebPresetClick() {
  OpenXML.filter = QStringLiteral("Button Image Preset|*.btn");
  OpenXML.defaultExtension = QStringLiteral(".btn");
  const auto chosen = UiSeam().AskOpenFileName(this, OpenXML);
  if (!chosen) return;
  OpenXML.fileName = chosen->fileName;
  auto preset = std::make_unique<TPresetXml>();
  preset->LoadFromFile(LocalFileName(chosen->fileName));
  TAppSettings().RememberFolder(OpenXML, kOpenXmlFolderKey, chosen->fileName);
  FButtonPreset = std::move(preset);
  UpdateWebButtonClick();  // renders and refreshes the preview
}

// The text gradient box, offered from the Tools menu. The program's instance is used when
// there is one; a window made on its own (as in tests) makes its own box.
void TMainForm::MenuItemGradientBoxClick() {
  TGradientBox* box = GradientBox;
  if (box == nullptr) box = findChild<TGradientBox*>();
  if (box == nullptr) box = new TGradientBox(this);
  UiSeam().ExecModal(*box);
}
