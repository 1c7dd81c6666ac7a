// The image files of the "Gradient Bar" page: "Save image..." and the "Dither" and "16-bit PNG"
// boxes beside it.
#include <QApplication>

#include "app/appsettings.h"
#include "app/main.h"
#include "app/proposedname.h"
#include "app/statusfeedback.h"
#include "app/uiseam.h"
#include "codeout/svgbar.h"
#include "imagefile/barimage.h"
#include "imagefile/imageexport.h"

namespace {

// The bar, unlike the button, can also be saved as a vector drawing: its dialog offers the
// shared picture formats and SVG after them.
TFileDialogRequest BarPictureDialog(const TFileDialogRequest& pictures) {
  TFileDialogRequest dialog = pictures;
  dialog.filter += QStringLiteral("|SVG Image (*%1)|*%1")
                       .arg(QString::fromLatin1(kSvgExtension.data(),
                                                static_cast<qsizetype>(kSvgExtension.size())));
  return dialog;
}

// An SVG file draws the bar's exact colours: the "Dither" and "16-bit PNG" boxes, about pixels,
// say nothing to it.
bool IsSvgFileName(const std::string& fileName) {
  return LowerCaseExtension(fileName) == kSvgExtension;
}

void SaveBarImageFile(QWidget* parent, const TBarSettings& settings, const TRasterImage& bar,
                      TBarImageOptions options, const std::string& fileName) {
  SaveBarImage(settings, bar, options, fileName);
  // The file is saved at 8 bits, as a designer who typed another format expects.
  if (options.depth16 && !Takes16BitSamples(fileName)) {
    UiSeam().ShowMessage(parent, QApplication::applicationName(),
                         QString::fromStdString(Depth16NotAppliedMessage(fileName)));
  }
}

}  // namespace

TBarImageOptions TMainForm::ReadBarImageOptions() const {
  return {DitherCheck->isChecked(), Depth16Check->isChecked()};
}

void TMainForm::ApplyBarImageOptions(TBarImageOptions options) {
  DitherCheck->setChecked(options.dither);
  Depth16Check->setChecked(options.depth16);
}

void TMainForm::SaveGradBtnClick() {
  const auto chosen =
      UiSeam().AskSaveFileName(this, ProposingName(BarPictureDialog(SavePic), FBarPresetFile));
  if (!chosen) return;
  SavePic.fileName = chosen->fileName;
  SavePic.filterIndex = chosen->filterIndex;
  const std::string fileName = LocalFileName(chosen->fileName);
  if (IsSvgFileName(fileName))
    SaveBarSvg(ReadBarSettings(), FBarBitmap, fileName);
  else
    SaveBarImageFile(this, ReadBarSettings(), FBarBitmap, ReadBarImageOptions(), fileName);
  Status->ShowSaved(chosen->fileName);
  TAppSettings().RememberFolder(SavePic, kSavePicFolderKey, chosen->fileName);
}
