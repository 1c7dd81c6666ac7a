// The "Gradient Bar" page's preset commands: "Save preset..." and "Open preset...".
#include <QFile>

#include "app/errorreport.h"
#include "app/main.h"
#include "app/swatchbutton.h"
#include "app/uiseam.h"
#include "presets/gradlinepreset.h"

namespace {

QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A selector takes -1 as no item selected; an index beyond its items leaves it as it was.
void SetSelectorIndex(QComboBox* selector, int index) {
  if (index >= -1 && index < selector->count()) selector->setCurrentIndex(index);
}

}  // namespace

void TMainForm::BindPresetHandlers() {
  OpenXML.title = QStringLiteral("Open preset...");
  SaveXML.title = QStringLiteral("Save preset as...");
  SaveXML.overwritePrompt = true;
  BindHandler(SaveGradPreset, &QPushButton::clicked, this, &TMainForm::SaveGradPresetClick);
  BindHandler(OpenGradPreset, &QPushButton::clicked, this, &TMainForm::OpenGradPresetClick);
}

void TMainForm::SaveGradPresetClick() {
  SaveXML.filter = ToQString(kGradLinePresetFilter);
  SaveXML.defaultExtension = ToQString(kGradLinePresetExtension);
  const auto chosen = UiSeam().AskSaveFileName(this, SaveXML);
  if (!chosen) return;
  SaveXML.fileName = chosen->fileName;
  WriteGradLinePreset(*FBarPreset, ReadBarSettings());
  FBarPreset->SaveToFile(QFile::encodeName(chosen->fileName).toStdString());
}

// Every value is read and checked before the first control changes.
void TMainForm::OpenGradPresetClick() {
  OpenXML.filter = ToQString(kGradLinePresetFilter);
  OpenXML.defaultExtension = ToQString(kGradLinePresetExtension);
  const auto chosen = UiSeam().AskOpenFileName(this, OpenXML);
  if (!chosen) return;
  OpenXML.fileName = chosen->fileName;
  FBarPreset->LoadFromFile(QFile::encodeName(chosen->fileName).toStdString());
  ApplyBarSettings(ReadGradLinePreset(*FBarPreset));
  RefreshBarPreview();
}

// The controls keep values within their ranges: sizes 1 to 5000, the split 0 to 1.
void TMainForm::ApplyBarSettings(const TBarSettings& s) {
  gheight->setValue(s.height);
  gwidth->setValue(s.width);
  SetSelectorIndex(GDir, s.splitDirection);
  GLine1S->SetBodyNormalColor(s.start1);
  GLine1E->SetBodyNormalColor(s.end1);
  GLine2S->SetBodyNormalColor(s.start2);
  GLine2E->SetBodyNormalColor(s.end2);
  SetSelectorIndex(GPos1, s.orientation1);
  SetSelectorIndex(GPos2, s.orientation2);
  GradPercent->setValue(s.split);
}
