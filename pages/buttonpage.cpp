#include "pages/buttonpage.h"

#include "button/buttonpreview.h"
#include "button/buttonrender.h"
#include "button/picturefile.h"
#include "pages/gradbox_u.h"
#include "presets/presetxml.h"
#include "widgets/appsettings.h"
#include "widgets/errorreport.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"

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

TButtonPage::TButtonPage(TPageServices services, QWidget* parent)
    : QWidget(parent), OpenPic(OpenPictureDialog()), FServices(services) {
  setupUi(this);
  TAppSettings().RestoreFolder(OpenPic, kOpenPicFolderKey);
  BindControls();
  BindHandlers();
}

// The fields write into the document as they change; a render reads them from there.
void TButtonPage::BindControls() {
  TButtonSettings& controls = FDocument.Controls();
  const auto number = [this](QSpinBox* box, int& field) {
    field = box->value();
    connect(box, &QSpinBox::valueChanged, this, [&field](int value) { field = value; });
  };
  number(WBWidth, controls.width);
  number(WBHeight, controls.height);
  number(RValue, controls.radius);
  number(FValue, controls.border);
  controls.round = RoundRect->isChecked();
  connect(RoundRect, &QCheckBox::toggled, this, [&controls](bool on) { controls.round = on; });
  controls.frameColor = FrameColor->BodyNormalColor();
  controls.fillColor = SolidFill->BodyNormalColor();
}

void TButtonPage::BindHandlers() {
  Zone2->SetOnRedraw(
      [this](TVirtualScreen* sender, TRasterImage& bitmap) { Zone2Redraw(sender, bitmap); });
  BindHandler(SolidFill, &TSwatchButton::clicked, this, &TButtonPage::SolidFillClick);
  BindHandler(NoFill, &QToolButton::clicked, this, &TButtonPage::NoFillClick);
  BindHandler(TexFill, &QToolButton::clicked, this, &TButtonPage::TexFillClick);
  BindHandler(GradientFill, &QToolButton::clicked, this, &TButtonPage::GradientFillClick);
  BindHandler(FrameColor, &TSwatchButton::clicked, this, &TButtonPage::FrameColorClick);
  BindHandler(NoBorderBtn, &QToolButton::clicked, this, &TButtonPage::NoBorderBtnClick);
  BindHandler(GradientFillFrame, &QToolButton::clicked, this, &TButtonPage::GradientFillFrameClick);
  BindHandler(RoundRect, &QCheckBox::toggled, this, &TButtonPage::RoundRectChange);
  BindHandler(WBWidth, &QSpinBox::valueChanged, this, &TButtonPage::WBWidthChange);
  BindHandler(WBHeight, &QSpinBox::valueChanged, this, &TButtonPage::WBHeightChange);
  BindHandler(UpdateWebButton, &QPushButton::clicked, this, &TButtonPage::UpdateWebButtonClick);
  BindHandler(PickColor, &TSwatchButton::clicked, this, &TButtonPage::PickColorClick);
  BindHandler(SaveWebButton, &QPushButton::clicked, this, &TButtonPage::SaveWebButtonClick);
  BindHandler(OpenWebPreset, &QPushButton::clicked, this, &TButtonPage::OpenWebPresetClick);
  BindHandler(SaveWebPreset, &QPushButton::clicked, this, &TButtonPage::SaveWebPresetClick);
  BindHandler(AddTextWeb, &QPushButton::clicked, this, &TButtonPage::AddTextWebClick);
  BindHandler(AddIconWeb, &QPushButton::clicked, this, &TButtonPage::AddIconWebClick);
  BindHandler(MenuItemGradientBox, &QAction::triggered, this,
              &TButtonPage::MenuItemGradientBoxClick);
}

// The button page's part of the window's creation: the start values, then the first render. The
// images are released with the page.
void TButtonPage::ButtonFormCreate() {
  FDocument.SetViewportColor(kDefaultViewportColor);
  FDocument.SetFillMode(bfSolid);
  FDocument.SetPreset(std::make_unique<TPresetXml>());
  DrawRoundButton();
}

// Each render releases the old image before the new one is made.
void TButtonPage::RenderButton() { RoundRect->isChecked() ? DrawRoundButton() : DrawRectButton(); }

void TButtonPage::DrawRoundButton() {
  const TButtonSettings settings = FDocument.Settings();
  FButtonBitmap = TRasterImage();
  FButtonBitmap = ::DrawRoundButton(settings);
}

void TButtonPage::DrawRectButton() {
  const TButtonSettings settings = FDocument.Settings();
  FButtonBitmap = TRasterImage();
  FButtonBitmap = ::DrawRectButton(settings);
}

void TButtonPage::Zone2Redraw(TVirtualScreen* Sender, TRasterImage& Bitmap) {
  const TButtonOffset offset = ButtonPreviewOffset(Sender->width(), Sender->height(),
                                                   FButtonBitmap.Width(), FButtonBitmap.Height());
  FButtonLeft = offset.left;
  FButtonTop = offset.top;
  PaintButtonPreview(Bitmap, FDocument.ViewportColor(), FButtonBitmap, offset);
}

void TButtonPage::RefreshButtonPreview() { Zone2->Redraw(); }

void TButtonPage::SolidFillClick() {
  FDocument.SetFillMode(bfSolid);
  const auto chosen = FServices.dialogs.ExecuteColors(this);
  if (!chosen) return;
  SolidFill->SetBodyNormalColor(*chosen);
  FDocument.Controls().fillColor = *chosen;
  RenderButton();
  RefreshButtonPreview();
}

void TButtonPage::NoFillClick() {
  FDocument.SetFillMode(bfNone);
  RenderButton();
  RefreshButtonPreview();
}

void TButtonPage::TexFillClick() {
  FDocument.SetFillMode(bfTexture);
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
void TButtonPage::LoadTexture(const QString& fileName) {
  FDocument.SetTexture(ReadPictureFile(fileName), WBWidth->value(), WBHeight->value());
}

void TButtonPage::GradientFillClick() {}

void TButtonPage::FrameColorClick() {
  if (const auto chosen = FServices.dialogs.ExecuteColors(this)) {
    FrameColor->SetBodyNormalColor(*chosen);
    FDocument.SetFrameColor(*chosen);
    RenderButton();
  }
  RefreshButtonPreview();
}

void TButtonPage::NoBorderBtnClick() {
  FValue->setValue(0);
  RenderButton();
  RefreshButtonPreview();
}

void TButtonPage::GradientFillFrameClick() {
  RenderButton();
  RefreshButtonPreview();
}

void TButtonPage::RoundRectChange() {
  const bool round = RoundRect->isChecked();
  RValue->setEnabled(round);
  RenderButton();
  RefreshButtonPreview();
}

// A size change shows at the next render; until then the preview re-centres the old image.
void TButtonPage::WBWidthChange() { RefreshButtonPreview(); }
void TButtonPage::WBHeightChange() { RefreshButtonPreview(); }

void TButtonPage::UpdateWebButtonClick() {
  RenderButton();
  RefreshButtonPreview();
}

void TButtonPage::PickColorClick() {
  const auto chosen = FServices.dialogs.ExecuteColors(this);
  if (!chosen) return;
  FDocument.SetViewportColor(*chosen);
  RefreshButtonPreview();
  PickColor->SetBodyNormalColor(*chosen);
}

void TButtonPage::SaveWebButtonClick() {
  FServices.dialogs.SavePic.fileName.clear();
  const auto chosen = UiSeam().AskSaveFileName(this, FServices.dialogs.SavePic);
  if (!chosen) return;
  FServices.dialogs.SavePic.fileName = chosen->fileName;
  FServices.dialogs.SavePic.filterIndex = chosen->filterIndex;
  // The composition follows the chosen filter entry; the format follows the name's extension.
  switch (FServices.dialogs.SavePic.filterIndex) {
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
  TAppSettings().RememberFolder(FServices.dialogs.SavePic, kSavePicFolderKey,
                                FServices.dialogs.SavePic.fileName);
}

void TButtonPage::SaveButtonTransparent() {
  ::SaveButtonTransparent(FButtonBitmap, WBWidth->value(), WBHeight->value(),
                          LocalFileName(FServices.dialogs.SavePic.fileName));
}

void TButtonPage::SaveButtonOnViewport() {
  ::SaveButtonOnViewport(FButtonBitmap, WBWidth->value(), WBHeight->value(),
                         FDocument.ViewportColor(),
                         LocalFileName(FServices.dialogs.SavePic.fileName));
}

// Nothing defines what a button preset holds, so saving one does nothing.
void TButtonPage::SaveWebPresetClick() {}
void TButtonPage::AddTextWebClick() {}
void TButtonPage::AddIconWebClick() {}

// Nothing defines what a button preset holds: any well-formed file re-renders the button from
// the current settings. The file is read into a new document, so one that does not parse
// leaves the last preset and the button as they were.
void TButtonPage::OpenWebPresetClick() {
  const auto chosen = FServices.dialogs.AskPresetToOpen(
      this, QStringLiteral("Button Image Preset|*.btn"), QStringLiteral(".btn"));
  if (!chosen) return;
  auto preset = std::make_unique<TPresetXml>();
  preset->LoadFromFile(LocalFileName(*chosen));
  TAppSettings().RememberFolder(FServices.dialogs.OpenXML, kOpenXmlFolderKey, *chosen);
  FDocument.SetPreset(std::move(preset));
  UpdateWebButtonClick();  // renders and refreshes the preview
}

// The text gradient box, offered from the Tools menu. The program's instance is used when
// there is one; a window made on its own (as in tests) makes its own box.
void TButtonPage::MenuItemGradientBoxClick() {
  TGradientBox* box = GradientBox;
  if (box == nullptr) box = window()->findChild<TGradientBox*>();
  if (box == nullptr) box = new TGradientBox(this);
  UiSeam().ExecModal(*box);
}
