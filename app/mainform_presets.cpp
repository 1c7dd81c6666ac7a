// The "Gradient Bar" page's preset commands: "Save preset..." and "Open preset...".

#include "widgets/appsettings.h"
#include "widgets/errorreport.h"
#include "app/main.h"
#include "widgets/mixboxes.h"
#include "widgets/proposedname.h"
#include "widgets/statusfeedback.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"
#include "presets/gradlinepreset.h"

namespace {

QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void TMainForm::BindPresetHandlers() {
  OpenXML.title = QStringLiteral("Open preset...");
  SaveXML.title = QStringLiteral("Save preset as...");
  SaveXML.overwritePrompt = true;
  SaveXML.filter = ToQString(kGradLinePresetFilter);
  SaveXML.defaultExtension = ToQString(kGradLinePresetExtension);
  BindHandler(SaveGradPreset, &QPushButton::clicked, this, &TMainForm::SaveGradPresetClick);
  BindHandler(OpenGradPreset, &QPushButton::clicked, this, &TMainForm::OpenGradPresetClick);
}

void TMainForm::SaveGradPresetClick() {
  const auto chosen = UiSeam().AskSaveFileName(this, ProposingName(SaveXML, FBarPresetFile));
  if (!chosen) return;
  SaveXML.fileName = chosen->fileName;
  WriteGradLinePreset(*FBarPreset, ReadBarSettings(), ReadBarImageOptions());
  FBarPreset->SaveToFile(LocalFileName(chosen->fileName));
  Status->ShowSaved(chosen->fileName);
  TAppSettings().RememberFolder(SaveXML, kSaveXmlFolderKey, chosen->fileName);
  DocumentSaved(chosen->fileName);
  AddRecentPreset(chosen->fileName);
}

// Every value is read and checked before the first control changes.
void TMainForm::OpenGradPresetClick() {
  OpenXML.filter = ToQString(kGradLinePresetFilter);
  OpenXML.defaultExtension = ToQString(kGradLinePresetExtension);
  const auto chosen = UiSeam().AskOpenFileName(this, OpenXML);
  if (!chosen) return;
  OpenXML.fileName = chosen->fileName;
  OpenGradPresetFile(chosen->fileName);
}

// What "Open preset..." does once it has a name; also for a recent preset, a file named on the
// command line and a dropped file. The whole open is one undo step, the document included: the
// preset is read into a document of its own, which takes the place of the current one only once
// every value has been read, so that a file that cannot be used changes nothing at all.
void TMainForm::OpenGradPresetFile(const QString& fileName) {
  if (!MayLoseChanges()) return;
  {
    const TBarHistory::TGroup step(*FBarHistory, TBarChange::OpenPreset);
    auto document = std::make_shared<TPresetXml>();
    document->LoadFromFile(LocalFileName(fileName));
    const TBarSettings settings = ReadGradLinePreset(*document);
    const TBarImageOptions options = ReadGradLinePresetOptions(*document);
    // A save rebuilds the root's children: only the prolog and the root itself live on with
    // the undo steps.
    document->Root().Items().Clear();
    FBarPreset = std::move(document);
    ApplyBarSettings(settings);
    ApplyBarImageOptions(options);
    RefreshBarPreview();
  }
  TAppSettings().RememberFolder(OpenXML, kOpenXmlFolderKey, fileName);
  DocumentSaved(fileName);
  AddRecentPreset(fileName);
  Status->ShowOpened(fileName);
}

// The values go in as the controls would hold them, so the command-line tool, which fits them
// the same way, renders what the window shows.
void TMainForm::ApplyBarSettings(const TBarSettings& wanted) {
  const TBarSettings s = FitToBarControls(wanted, ReadBarSettings());
  FMixBoxes1->SetMix(s.mix1);
  FMixBoxes2->SetMix(s.mix2);
  gheight->setValue(s.height);
  gwidth->setValue(s.width);
  GDir->setCurrentIndex(DirectionBoxIndex(s.splitDirection));
  GLine1S->SetBodyNormalColor(s.start1);
  GLine1E->SetBodyNormalColor(s.end1);
  GLine2S->SetBodyNormalColor(s.start2);
  GLine2E->SetBodyNormalColor(s.end2);
  GPos1->setCurrentIndex(s.orientation1);
  GPos2->setCurrentIndex(s.orientation2);
  GradPercent->setValue(s.split);
}
