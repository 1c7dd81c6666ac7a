// The image files of the "Gradient Bar" page: "Save image..." and the "Dither" and "16-bit PNG"
// boxes beside it.
#include <QApplication>

#include "app/appsettings.h"
#include "app/main.h"
#include "app/uiseam.h"
#include "imagefile/barimage.h"

TBarImageOptions TMainForm::ReadBarImageOptions() const {
  return {DitherCheck->isChecked(), Depth16Check->isChecked()};
}

void TMainForm::ApplyBarImageOptions(TBarImageOptions options) {
  DitherCheck->setChecked(options.dither);
  Depth16Check->setChecked(options.depth16);
}

void TMainForm::SaveGradBtnClick() {
  const auto chosen = UiSeam().AskSaveFileName(this, SavePic);
  if (!chosen) return;
  SavePic.fileName = chosen->fileName;
  SavePic.filterIndex = chosen->filterIndex;
  const std::string fileName = LocalFileName(chosen->fileName);
  const TBarImageOptions options = ReadBarImageOptions();
  SaveBarImage(ReadBarSettings(), FBarBitmap, options, fileName);
  TAppSettings().RememberFolder(SavePic, kSavePicFolderKey, chosen->fileName);
  // The file is saved at 8 bits, as a designer who typed another format expects.
  if (options.depth16 && !Takes16BitSamples(fileName)) {
    UiSeam().ShowMessage(this, QApplication::applicationName(),
                         QString::fromStdString(Depth16NotAppliedMessage(fileName)));
  }
}
