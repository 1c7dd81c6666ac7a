// The "Gradient Bar" page's preset commands: "Save preset..." and "Open preset...".

#include "app/errorreport.h"
#include "app/main.h"
#include "app/swatchbutton.h"
#include "app/uiseam.h"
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
  const auto chosen = UiSeam().AskSaveFileName(this, SaveXML);
  if (!chosen) return;
  SaveXML.fileName = chosen->fileName;
  WriteGradLinePreset(*FBarPreset, ReadBarSettings());
  FBarPreset->SaveToFile(LocalFileName(chosen->fileName));
}

// Every value is read and checked before the first control changes.
void TMainForm::OpenGradPresetClick() {
  OpenXML.filter = ToQString(kGradLinePresetFilter);
  OpenXML.defaultExtension = ToQString(kGradLinePresetExtension);
  const auto chosen = UiSeam().AskOpenFileName(this, OpenXML);
  if (!chosen) return;
  OpenXML.fileName = chosen->fileName;
  FBarPreset->LoadFromFile(LocalFileName(chosen->fileName));
  ApplyBarSettings(ReadGradLinePreset(*FBarPreset));
  RefreshBarPreview();
}

// The values go in as the controls would hold them, so the command-line tool, which fits them
// the same way, renders what the window shows.
void TMainForm::ApplyBarSettings(const TBarSettings& wanted) {
  const TBarSettings s = FitToBarControls(wanted, ReadBarSettings());
  gheight->setValue(s.height);
  gwidth->setValue(s.width);
  GDir->setCurrentIndex(s.splitDirection);
  GLine1S->SetBodyNormalColor(s.start1);
  GLine1E->SetBodyNormalColor(s.end1);
  GLine2S->SetBodyNormalColor(s.start2);
  GLine2E->SetBodyNormalColor(s.end2);
  GPos1->setCurrentIndex(s.orientation1);
  GPos2->setCurrentIndex(s.orientation2);
  GradPercent->setValue(s.split);
}
