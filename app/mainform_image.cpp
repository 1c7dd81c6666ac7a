// The image files of the "Gradient Bar" page: "Save image..." and the "Dither" and "16-bit PNG"
// boxes beside it.
#include <QApplication>

#include "widgets/appsettings.h"
#include "widgets/backgroundjob.h"
#include "app/main.h"
#include "widgets/proposedname.h"
#include "widgets/statusfeedback.h"
#include "widgets/uiseam.h"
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

// The file as "Save image..." writes it, from the job's copies of the page's choices.
void SaveBarFile(const TBarSettings& settings, const TJobBar& bar, TBarImageOptions options,
                 const std::string& fileName) {
  if (IsSvgFileName(fileName)) return SaveBarSvg(settings, bar.Get(), fileName);
  static const TRasterImage kUnread;  // SaveBarImage makes its bar from the settings
  SaveBarImage(settings, SaveBarImageReadsBar(options, fileName) ? bar.Get() : kUnread, options,
               fileName);
}

// The file is saved at 8 bits, as a designer who typed another format expects.
void TellWhenDepth16NotApplied(QWidget* parent, TBarImageOptions options,
                               const std::string& fileName) {
  if (!options.depth16 || Takes16BitSamples(fileName) || IsSvgFileName(fileName)) return;
  UiSeam().ShowMessage(parent, QApplication::applicationName(),
                       QString::fromStdString(Depth16NotAppliedMessage(fileName)));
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
  if (Jobs().RefuseWhileRunning(this)) return;
  const auto chosen =
      UiSeam().AskSaveFileName(this, ProposingName(BarPictureDialog(SavePic), FBarPresetFile));
  if (!chosen) return;
  SavePic.fileName = chosen->fileName;
  SavePic.filterIndex = chosen->filterIndex;
  const QString chosenName = chosen->fileName;
  const std::string fileName = LocalFileName(chosenName);
  const TBarImageOptions options = ReadBarImageOptions();
  RunBarJob(
      SavingTitle(chosenName),
      [options, fileName](const TBarSettings& settings, const TJobBar& bar) {
        SaveBarFile(settings, bar, options, fileName);
      },
      [this, options, fileName, chosenName] {
        Status->ShowSaved(chosenName);
        TellWhenDepth16NotApplied(this, options, fileName);
        TAppSettings().RememberFolder(SavePic, kSavePicFolderKey, chosenName);
      });
}
