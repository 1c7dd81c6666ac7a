// What the main window adds around the pages for a desktop: the File and Edit menus' own
// commands, undo and redo of the bar, recent presets, presets dropped or named on the command
// line, and the settings remembered between runs. The behaviour lives in small classes
// (TBarHistory, TRecentFiles, TAppSettings, TPresetDropHandler, TOwnShortcuts, TJobRunner); this
// file wires them to the window.
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImage>
#include <QSignalBlocker>
#include <QTimer>
#include <memory>

#include "widgets/appsettings.h"
#include "widgets/backgroundjob.h"
#include "document/documenttitle.h"
#include "widgets/errorreport.h"
#include "app/main.h"
#include "widgets/mixboxes.h"
#include "widgets/ownshortcuts.h"
#include "widgets/presetdrop.h"
#include "widgets/proposedname.h"
#include "widgets/statusfeedback.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"

namespace {

// The bar as other programs read it from the clipboard: a copy, since the bar is rebuilt often.
QImage ToQImage(const TRasterImage& image) {
  return QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(),
                image.Width() * 4, QImage::Format_ARGB32)
      .copy();
}

// "&1 name.glp" for the first entry: the digit is its key in the open menu.
QString RecentEntryText(int index, const QString& name) {
  const QString number = index < 9 ? "&" + QString::number(index + 1) : QString("1&0");
  return number + "  " + name;
}

}  // namespace

void TMainForm::BindDesktopHandlers() {
  Status = new TStatusFeedback(*StatusBar1,
                               [this] { return QSize(FBarBitmap.Width(), FBarBitmap.Height()); });
  FBarHistory = std::make_unique<TBarHistory>([this] { return ReadBarState(); },
                                              [this](const TBarState& s) { ApplyBarState(s); });
  // Bound to the history's lifetime: the controls outlive it while the window is destroyed.
  const auto record = [this](auto* control, auto signal, TBarChange change) {
    connect(control, signal, &FBarHistory->Stack(),
            [this, change] { RunHandler([&] { FBarHistory->Changed(change); }); });
  };
  record(gwidth, &QSpinBox::valueChanged, TBarChange::Width);
  record(gheight, &QSpinBox::valueChanged, TBarChange::Height);
  record(GradPercent, &QDoubleSpinBox::valueChanged, TBarChange::Split);
  record(GDir, &QComboBox::currentIndexChanged, TBarChange::Direction);
  record(GPos1, &QComboBox::currentIndexChanged, TBarChange::Orientation1);
  record(GPos2, &QComboBox::currentIndexChanged, TBarChange::Orientation2);
  record(DitherCheck, &QCheckBox::toggled, TBarChange::Dither);
  record(Depth16Check, &QCheckBox::toggled, TBarChange::Depth16);

  ActionOpenPreset->setShortcuts(QKeySequence::Open);
  ActionSavePreset->setShortcuts(QKeySequence::Save);
  ActionSaveImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  ActionUndo->setShortcuts(QKeySequence::Undo);
  ActionRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  ActionCopyImage->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  BindHandler(ActionOpenPreset, &QAction::triggered, this, &TMainForm::OpenGradPresetClick);
  BindHandler(ActionSavePreset, &QAction::triggered, this, &TMainForm::SaveGradPresetClick);
  BindHandler(ActionSaveImage, &QAction::triggered, this, &TMainForm::SaveGradBtnClick);
  BindHandler(ActionMakeHtml, &QAction::triggered, this, &TMainForm::MakeGradBtnClick);
  BindHandler(ActionUndo, &QAction::triggered, this, &TMainForm::UndoClick);
  BindHandler(ActionRedo, &QAction::triggered, this, &TMainForm::RedoClick);
  BindHandler(ActionCopyImage, &QAction::triggered, this, &TMainForm::CopyImageClick);
  ActionUndo->setEnabled(false);
  ActionRedo->setEnabled(false);
  connect(&FBarHistory->Stack(), &QUndoStack::canUndoChanged, ActionUndo, &QAction::setEnabled);
  connect(&FBarHistory->Stack(), &QUndoStack::canRedoChanged, ActionRedo, &QAction::setEnabled);
  connect(&FBarHistory->Stack(), &QUndoStack::undoTextChanged, ActionUndo,
          [this](const QString& step) { ActionUndo->setText(StepCommandText("&Undo", step)); });
  connect(&FBarHistory->Stack(), &QUndoStack::redoTextChanged, ActionRedo,
          [this](const QString& step) { ActionRedo->setText(StepCommandText("&Redo", step)); });
  FCaption = windowTitle();
  connect(&FBarHistory->Stack(), &QUndoStack::cleanChanged, this, [this] { ShowDocumentTitle(); });
  ShowDocumentTitle();

  auto* own =
      new TOwnShortcuts(this, {ActionOpenPreset, ActionSavePreset, ActionSaveImage, ActionUndo,
                               ActionRedo, ActionCopyImage, MenuItem2, MenuItem6, MenuItem7});
  for (QAbstractSpinBox* field : findChildren<QAbstractSpinBox*>()) own->Watch(*field);
  new TPresetDropHandler(*this, [this](const QString& file) { OpenGradPresetFile(file); });
}

// The bar starts at its defaults; only the window and the dialogs come back as they were.
void TMainForm::RestoreDesktopSettings() {
  const TAppSettings settings;
  settings.RestoreWindow(*this);
  settings.RestoreFolder(SavePic, kSavePicFolderKey);
  settings.RestoreFolder(SaveHTML, kSaveHtmlFolderKey);
  settings.RestoreFolder(OpenXML, kOpenXmlFolderKey);
  settings.RestoreFolder(SaveXML, kSaveXmlFolderKey);
  FRecentPresets = TRecentFiles(settings.RecentPresets());
  ShowRecentPresets();
}

TBarState TMainForm::ReadBarState() const {
  return {ReadBarSettings(), FRotated, ReadBarImageOptions(), FBarPreset};
}

// The controls take the state with their change handlers silent, and the preview is drawn once:
// an undo costs one rebuild of the bar, where typing a size costs two.
void TMainForm::ApplyBarState(const TBarState& state) {
  const TBarSettings& s = state.settings;
  {
    const QSignalBlocker blockers[] = {QSignalBlocker(gwidth),      QSignalBlocker(gheight),
                                       QSignalBlocker(GradPercent), QSignalBlocker(GDir),
                                       QSignalBlocker(GPos1),       QSignalBlocker(GPos2),
                                       QSignalBlocker(DitherCheck), QSignalBlocker(Depth16Check)};
    gwidth->setValue(s.width);
    gheight->setValue(s.height);
    GradPercent->setValue(s.split);
    GDir->setCurrentIndex(DirectionBoxIndex(s.splitDirection));
    GPos1->setCurrentIndex(s.orientation1);
    GPos2->setCurrentIndex(s.orientation2);
    ApplyBarImageOptions(state.imageOptions);
  }
  FMixBoxes1->SetMix(s.mix1);
  FMixBoxes2->SetMix(s.mix2);
  GLine1S->SetBodyNormalColor(s.start1);
  GLine1E->SetBodyNormalColor(s.end1);
  GLine2S->SetBodyNormalColor(s.start2);
  GLine2E->SetBodyNormalColor(s.end2);
  FRotated = state.rotated;
  FBarPreset = state.presetDocument;
  RefreshBarPreview();
}

void TMainForm::DocumentSaved(const QString& fileName) {
  FBarPresetFile = fileName;
  ForgetChosenNames({&SavePic, &SaveHTML, &SaveXML});
  FBarHistory->MarkSaved();
  ShowDocumentTitle();
}

void TMainForm::ShowDocumentTitle() {
  setWindowTitle(DocumentTitle(FBarPresetFile, FBarHistory->HasUnsavedChanges(), FCaption));
}

// Saving can be cancelled in its file dialog, or fail: then the changes are still unsaved, and
// whatever was about to lose them does not go on.
bool TMainForm::MayLoseChanges() {
  if (!FBarHistory->HasUnsavedChanges()) return true;
  switch (UiSeam().AskSaveChanges(this, DocumentName(FBarPresetFile))) {
    case TSaveChoice::Save:
      SaveGradPresetClick();
      return !FBarHistory->HasUnsavedChanges();
    case TSaveChoice::Discard:
      return true;
    case TSaveChoice::Cancel:
      return false;
  }
  return false;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  RunHandler([&] { mayClose = MayLoseChanges(); });
  if (!mayClose) return event->ignore();
  // A cancelled job ends within moments; its file is left as it was before the job.
  if (FJobs) FJobs->CancelAndWait();
  QMainWindow::closeEvent(event);
}

void TMainForm::UndoClick() { FBarHistory->Undo(); }

void TMainForm::RedoClick() { FBarHistory->Redo(); }

// The conversion of a large bar is a job; the clipboard takes the picture on this thread.
void TMainForm::CopyImageClick() {
  if (FBarBitmap.IsEmpty() || Jobs().RefuseWhileRunning(this)) return;
  auto picture = std::make_shared<TClipboardPicture>();
  RunBarJob(
      QStringLiteral("Copying the image"),
      [picture](const TBarSettings&, const TJobBar& bar) {
        *picture = TClipboardPicture(ToQImage(bar.Get()));
      },
      [this, picture] {
        UiSeam().SetClipboardImage(*picture);
        Status->ShowCopiedImage();
      });
}

// A listed preset that is gone, or is no file any more, is taken off the list, with a word why
// nothing opened.
void TMainForm::OpenRecentPreset(const QString& fileName) {
  const QString problem = RecentFileProblem(fileName);
  if (!problem.isEmpty()) {
    FRecentPresets.Remove(fileName);
    TAppSettings().SetRecentPresets(FRecentPresets.Files());
    ShowRecentPresets();
    UiSeam().ShowMessage(
        this, QApplication::applicationName(),
        "The preset \"" + fileName + "\" " + problem + ". It was removed from the recent presets.");
    return;
  }
  OpenGradPresetFile(fileName);
}

void TMainForm::ClearRecentClick() {
  FRecentPresets.Clear();
  TAppSettings().SetRecentPresets(FRecentPresets.Files());
  ShowRecentPresets();
}

void TMainForm::AddRecentPreset(const QString& fileName) {
  FRecentPresets.Add(fileName);
  TAppSettings().SetRecentPresets(FRecentPresets.Files());
  ShowRecentPresets();
}

void TMainForm::ShowRecentPresets() {
  RecentMenu->clear();
  const QStringList& files = FRecentPresets.Files();
  const QStringList names = RecentEntryNames(files);
  for (int i = 0; i < files.size(); ++i) {
    QAction* entry = RecentMenu->addAction(RecentEntryText(i, names[i]));
    entry->setToolTip(files[i]);
    entry->setStatusTip(files[i]);
    const QString file = files[i];
    connect(entry, &QAction::triggered, this,
            [this, file] { RunHandler([&] { OpenRecentPreset(file); }); });
  }
  RecentMenu->addSeparator();
  QAction* clear = RecentMenu->addAction(QStringLiteral("&Clear Menu"));
  clear->setEnabled(!files.isEmpty());
  BindHandler(clear, &QAction::triggered, this, &TMainForm::ClearRecentClick);
}

void OpenStartupFile(TMainForm& form, const QStringList& arguments) {
  if (arguments.isEmpty()) return;
  const QString fileName = arguments.first();
  // Queued, so the window shows first and "Quit Hueloom" in an error report can end the loop.
  QTimer::singleShot(0, &form,
                     [&form, fileName] { RunHandler([&] { form.OpenGradPresetFile(fileName); }); });
}
