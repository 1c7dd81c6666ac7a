#include "app/main.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "document/documenttitle.h"
#include "pages/barpage.h"
#include "pages/buttonpage.h"
#include "pages/codecommands.h"
#include "pages/codepanel.h"
#include "pages/gradientcommands.h"
#include "pages/gradientpage.h"
#include "pages/recentpresets.h"
#include "presets/gradientpreset.h"
#include "ui_main.h"
#include "widgets/appsettings.h"
#include "widgets/backgroundjob.h"
#include "widgets/errorreport.h"
#include "widgets/hiddenpage.h"
#include "widgets/jobprogress.h"
#include "widgets/layoutscale.h"
#include "widgets/ownshortcuts.h"
#include "widgets/panelscroller.h"
#include "widgets/presetdrop.h"
#include "widgets/qtstring.h"
#include "widgets/statusfeedback.h"
#include "widgets/taborder.h"
#include "widgets/uiseam.h"
#include "widgets/windowplace.h"

#ifndef HUELOOM_DONATE_URL
// A build may define its own address, but it must be a string literal, since QStringLiteral below
// takes nothing else.
#define HUELOOM_DONATE_URL "https://hueloom.org/donate"
#endif

TMainForm* MainForm = nullptr;

namespace {

const QString kAboutText = QStringLiteral("Hueloom v0.2\rPowered by Tamberlyn");

}  // namespace

// The pictures live in this library; a static library must register them itself.
static void InitResources() { Q_INIT_RESOURCE(icons); }

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TMainForm>()) {
  InitResources();
  FUi->setupUi(this);
  move(316, 171);  // a form file sets only the size of a top-level window
  FStatus = new TStatusFeedback(*FUi->StatusBar1, [this] {
    return QSize(FBarPage->BarBitmap().Width(), FBarPage->BarBitmap().Height());
  });
  AddPages();
  BuildMenus();
  BindFrameHandlers();
  BindDesktopHandlers();
  TAppSettings().RestoreWindow(*this);
  // At the size its content needs, and wholly on the screen even when that or the remembered
  // place would reach beyond it.
  FitWindowToScreenWhenShown(*this);
  RunHandler([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  // Runs while the child widgets still exist; QWidget's destructor deletes them only after this
  // body.
  TAppSettings().SaveWindow(*this);
  FormDestroy();
}

void TMainForm::AddPages() {
  const TPageServices services{FDialogs, *FStatus, [this]() -> TJobRunner& { return Jobs(); }};
  TAppSettings settings;
  settings.RestoreFolder(FDialogs.SavePic, kSavePicFolderKey);
  settings.RestoreFolder(FDialogs.OpenXML, kOpenXmlFolderKey);
  FBarPage = new TBarPage(FBarDocument, services, this);
  FGradientPage = new TGradientPage(FGradientDocument, services, this);
  FButtonPage = new TButtonPage(services, this);
  FUi->FeaturesTabs->addTab(FBarPage, FBarPage->windowTitle());
  FUi->FeaturesTabs->addTab(FGradientPage, FGradientPage->windowTitle());
  FUi->FeaturesTabs->addTab(FButtonPage, FButtonPage->windowTitle());
  FGradientCommands = &FGradientPage->Commands();
  FGradientCommands->AcceptDrops(*FGradientPage);
  new THiddenPage(*FUi->FeaturesTabs, *FButtonPage);  // the page is never offered
  AdaptPanelsToFont(this, {FBarPage->Panel1, FBarPage->Panel2, FButtonPage->Panel3});
  FCodePanel = &FBarPage->Code().AddCodePanel(*this);
  new TPanelScroller(*FBarPage->gradientMakerLayout, *FBarPage->Panel1);
  new TPanelScroller(*FGradientPage->PageLayout, *FGradientPage->Panel);
  // The bar page's controls are placed by hand, some added in code: Tab follows where they show.
  SetTabOrderByAreas({FBarPage->Panel2, FBarPage->Zone, FBarPage->ContrastPanel, FBarPage->Panel1});
}

// The menus hold the frame's own commands and the pages' commands, in the order of their work.
void TMainForm::BuildMenus() {
  TBarPage& bar = *FBarPage;
  TGradientCommands& gradient = *FGradientCommands;
  QMenu& file = *FUi->FileMenu;
  file.addActions({bar.ActionOpenPreset, gradient.OpenPreset()});
  file.addMenu(FUi->RecentMenu);
  file.addActions({bar.ActionSavePreset, bar.ActionSavePresetAs, gradient.SavePreset(),
                   gradient.SavePresetAs()});
  file.addSeparator();
  file.addActions({bar.ActionSaveImage, bar.ActionMakeHtml, bar.ActionExportTokens,
                   gradient.SaveImage(), gradient.MakeHtml(), gradient.SaveCss()});
  QMenu* exports = file.addMenu(QStringLiteral("E&xport"));
  exports->setObjectName(QStringLiteral("GradientExportMenu"));
  exports->addActions({gradient.ExportSvg(), gradient.ExportTokens(), gradient.ExportTailwind()});
  FGradientExportMenu = exports->menuAction();
  file.addSeparator();
  file.addAction(FUi->MenuItem2);
  FUi->EditMenu->addActions({bar.ActionUndo, bar.ActionRedo, gradient.Undo(), gradient.Redo()});
  FUi->EditMenu->addSeparator();
  FUi->EditMenu->addActions({bar.ActionCopyImage, gradient.PasteGradient(), gradient.CopyCss(),
                             gradient.WithNativeCss()});
  FUi->ViewMenu->addActions(
      {bar.MenuItemActualSize, bar.MenuItemFitToWindow, bar.MenuItemAsOnPage});
  FUi->ViewMenu->addSeparator();
  FUi->ViewMenu->addAction(bar.MenuItemTextContrast);
  FUi->ViewMenu->addAction(FCodePanel->ShowAction());
  FUi->ToolsMenu->addAction(FButtonPage->MenuItemGradientBox);
  bar.SetRecentMenu(FUi->RecentMenu);
  bar.RecentPresets().SetOpen([this](const QString& fileName) { OpenPresetFile(fileName); });
  gradient.SetRecentPresets(&bar.RecentPresets());
  connect(FUi->FeaturesTabs, &QTabWidget::currentChanged, this, [this] {
    ShowCurrentPageCommands();
    ShowDocumentTitle();
  });
  connect(&FGradientDocument, &TGradientDocument::changed, FCodePanel,
          &TCodePanel::PageTextMayHaveChanged);
  ShowCurrentPageCommands();
}

bool TMainForm::IsGradientPageCurrent() const {
  return FUi->FeaturesTabs->currentWidget() == FGradientPage;
}

// The other page's commands are hidden, their shortcuts with them. The bar's View commands stay,
// as on the button page: they only set how the bar preview shows.
void TMainForm::ShowCurrentPageCommands() {
  if (!FBarPage || !FGradientCommands) return;  // the window is being destroyed
  const bool gradient = IsGradientPageCurrent();
  TBarPage& bar = *FBarPage;
  for (QAction* action : {bar.ActionOpenPreset, bar.ActionSavePreset, bar.ActionSavePresetAs,
                          bar.ActionSaveImage, bar.ActionMakeHtml, bar.ActionExportTokens,
                          bar.ActionUndo, bar.ActionRedo, bar.ActionCopyImage})
    action->setVisible(!gradient);
  for (QAction* action : FGradientCommands->Actions()) action->setVisible(gradient);
  FGradientExportMenu->setVisible(gradient);
  // The code panel shows the page's plain CSS, as Copy CSS takes it.
  if (!gradient) return FCodePanel->ShowPageText({});
  FCodePanel->ShowPageText(
      [this] { return TGradientCommands::CssText(FGradientDocument.State(), false); });
}

void TMainForm::BindFrameHandlers() {
  BindHandler(FUi->MenuItem2, &QAction::triggered, this, &TMainForm::MenuItem2Click);
  BindHandler(FUi->MenuItem6, &QAction::triggered, this, &TMainForm::MenuItem6Click);
  BindHandler(FUi->MenuItem7, &QAction::triggered, this, &TMainForm::MenuItem7Click);
  // The shortcuts work wherever the focus is in the window.
  for (QAction* action : {FUi->MenuItem2, FUi->MenuItem6, FUi->MenuItem7})
    action->setShortcutContext(Qt::WindowShortcut);
}

// The caption names the document; the window's own shortcuts win over the fields' own keys, and
// a preset dropped on the window opens.
void TMainForm::BindDesktopHandlers() {
  FCaption = windowTitle();
  connect(&FBarDocument, &TBarDocument::historyChanged, this, &TMainForm::ShowDocumentTitle);
  connect(&FBarDocument, &TBarDocument::historyChanged, this, [this] {
    if (!FCloseOnceSaved.isEmpty()) FChangedWhileClosing = true;
  });
  connect(&FBarDocument, &TBarDocument::fileNameChanged, this, &TMainForm::ShowDocumentTitle);
  connect(&FGradientDocument, &TGradientDocument::historyChanged, this,
          &TMainForm::ShowDocumentTitle);
  connect(&FGradientDocument, &TGradientDocument::historyChanged, this, [this] {
    if (!FCloseOnceSaved.isEmpty()) FChangedWhileClosing = true;
  });
  connect(&FGradientDocument, &TGradientDocument::fileNameChanged, this,
          &TMainForm::ShowDocumentTitle);
  ShowDocumentTitle();
  TBarPage& bar = *FBarPage;
  QList<QAction*> shortcuts = {bar.ActionOpenPreset, bar.ActionSavePreset, bar.ActionSavePresetAs,
                               bar.ActionSaveImage,  bar.ActionUndo,       bar.ActionRedo,
                               bar.ActionCopyImage,  FUi->MenuItem2,       FUi->MenuItem6,
                               FUi->MenuItem7};
  // A text field keeps its own paste, on either page.
  for (QAction* action : FGradientCommands->Actions())
    if (action != FGradientCommands->PasteGradient()) shortcuts << action;
  auto* own = new TOwnShortcuts(this, shortcuts);
  for (QAbstractSpinBox* field : findChildren<QAbstractSpinBox*>()) own->Watch(*field);
  new TPresetDropHandler(*this, [this](const QString& file) { OpenPresetFile(file); });
}

// The caption names the document of the page in front.
void TMainForm::ShowDocumentTitle() {
  if (!FBarPage) return;  // the window is being destroyed
  if (IsGradientPageCurrent())
    return setWindowTitle(DocumentTitle(FGradientDocument.FileName(),
                                        FGradientDocument.HasUnsavedChanges(), FCaption));
  setWindowTitle(
      DocumentTitle(FBarDocument.FileName(), FBarDocument.HasUnsavedChanges(), FCaption));
}

void TMainForm::OpenPresetFile(const QString& fileName) {
  if (fileName.endsWith(Latin1ToQString(kGradientPresetExtension), Qt::CaseInsensitive)) {
    FUi->FeaturesTabs->setCurrentWidget(FGradientPage);
    return FGradientCommands->OpenPresetFile(fileName);
  }
  FUi->FeaturesTabs->setCurrentWidget(FBarPage);
  FBarPage->OpenGradPresetFile(fileName);
}

TJobRunner& TMainForm::Jobs() {
  if (FJobs == nullptr) {
    FJobs = new TJobRunner(this);
    FJobProgress = new TJobProgress(*FJobs, *FUi->StatusBar1, *this);
    connect(FJobs, &TJobRunner::Reported, this, &TMainForm::JobReported);
  }
  return *FJobs;
}

TJobProgress& TMainForm::JobProgress() {
  Jobs();
  return *FJobProgress;
}

// The bar image is built the first time the preview draws itself.
void TMainForm::FormCreate() {
  FBarDocument.SetBackColor(kGreyBackColor);
  FButtonPage->ButtonFormCreate();
}

// The pages, with their images, go before the document and the dialogs they work on; a job still
// running (the program ends without the window's close) is cancelled first, its file left as it
// was.
void TMainForm::FormDestroy() {
  if (FJobs) FJobs->CancelAndWait();
  // Each pointer is cleared before its page goes: a page removed from the tabs makes another
  // current, which must not reach the pages being destroyed.
  FGradientCommands = nullptr;  // its commands add to the bar page's recent presets: it goes first
  delete std::exchange(FCodePanel, nullptr);
  delete std::exchange(FGradientPage, nullptr);
  delete std::exchange(FBarPage, nullptr);
  delete std::exchange(FButtonPage, nullptr);
}

void TMainForm::FormResize() { FBarPage->Zone->repaint(); }

void TMainForm::FormWindowStateChange() { FBarPage->Zone->repaint(); }

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RunHandler([this] { FormResize(); });
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) RunHandler([this] { FormWindowStateChange(); });
}

// A file being saved is finished first, unless the person cancels it; any other job is cancelled,
// and ends within moments.
void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FCloseConfirmed && !MayClose()) return event->ignore();
  if (FJobs && FJobs->IsRunning() && !FJobs->SavedFile().isEmpty()) {
    event->ignore();
    return CloseOnceSaved();
  }
  if (FJobs) FJobs->CancelAndWait();
  QMainWindow::closeEvent(event);
}

bool TMainForm::MayClose() {
  bool mayClose = false;
  // Both documents are asked about; a cancel of the first keeps the window without asking more.
  RunHandler([&] { mayClose = FBarPage->MayLoseChanges() && FGradientCommands->MayLoseChanges(); });
  return mayClose;
}

// The window stays, showing the save's progress with its Cancel button.
void TMainForm::CloseOnceSaved() {
  FCloseConfirmed = true;
  FChangedWhileClosing = false;
  FCloseOnceSaved = FJobs->SavedFile();
  FJobProgress->ShowClosing();
}

// A saved file is named before the window closes, so that no one need wonder whether it was
// written. A cancelled or failed save keeps the window open: the status bar's "Save cancelled" or
// the error report says what happened, and the person decides again.
void TMainForm::JobReported(TJobEnding ending) {
  if (FCloseOnceSaved.isEmpty()) return;
  FCloseOnceSaved.clear();
  const bool changedMeanwhile = std::exchange(FChangedWhileClosing, false);
  FCloseConfirmed = ending == TJobEnding::Done;
  if (!FCloseConfirmed) return;
  // The save's job has just said in the status bar what it saved.
  UiSeam().ShowMessage(this, QApplication::applicationName(), FStatus->Text());
  // The answer about unsaved changes was given before the wait; changes made since are asked
  // about again.
  FCloseConfirmed = !changedMeanwhile;
  close();
}

// close() passes through closeEvent, so unsaved changes can still keep the window open.
void TMainForm::MenuItem2Click() { close(); }

void TMainForm::MenuItem6Click() {
  UiSeam().ShowMessage(this, QApplication::applicationName(), kAboutText);
}

void TMainForm::MenuItem7Click() { UiSeam().OpenUrl(QUrl(QStringLiteral(HUELOOM_DONATE_URL))); }

void OpenStartupFile(TMainForm& form, const QStringList& arguments) {
  if (arguments.isEmpty()) return;
  const QString fileName = arguments.first();
  // Queued, so the window shows first and "Quit Hueloom" in an error report can end the loop.
  QTimer::singleShot(0, &form,
                     [&form, fileName] { RunHandler([&] { form.OpenPresetFile(fileName); }); });
}
