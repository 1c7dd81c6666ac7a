/*
 * Shows CSS code in a tool window and lets it be copied, or saved as a .css file or as an HTML
 * snippet in the view's styles. The popup and the actions lead to the click handlers, and both
 * saves share one dialog request, which each fills anew before asking. SetBarDocument supplies the
 * preset's file name and the status bar; until it is called, copies and saves go unreported. A
 * failed write ends in a message and leaves the remembered folder alone.
 */
#include "pages/csscode.h"

#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QStyle>

#include "codeout/codetexts.h"
#include "pages/colors_u.h"
#include "widgets/appsettings.h"
#include "widgets/errorreport.h"
#include "widgets/proposedname.h"
#include "widgets/statusfeedback.h"

TCSSForm* CSSForm = nullptr;

namespace {

// Each save command sets the title, name and filter before it asks.
TFileDialogRequest SaveCssDialog() {
  TFileDialogRequest dialog;
  dialog.overwritePrompt = true;
  return dialog;
}

}  // namespace

TCSSForm::TCSSForm(QWidget* parent) : QDialog(parent, Qt::Tool), SaveCSSFile(SaveCssDialog()) {
  setupUi(this);
  TAppSettings().RestoreFolder(SaveCSSFile, kSaveCssFolderKey);
  setWindowIcon(QIcon(QStringLiteral(":/icons/csscode.png")));
  move(585, 304);
  layout()->activate();  // the view has its place before the window is first shown
  MenuItem1->setIcon(QIcon::fromTheme(QStringLiteral("edit-select-all"),
                                      style()->standardIcon(QStyle::SP_FileDialogListView)));
  const QIcon save = QIcon::fromTheme(QStringLiteral("document-save"),
                                      style()->standardIcon(QStyle::SP_DialogSaveButton));
  MenuItem3->setIcon(save);
  MenuItem4->setIcon(save);
  CSSPopup = new QMenu(this);
  CSSPopup->addAction(CopyCSS);
  CSSPopup->addAction(MenuItem1);
  CSSPopup->addSeparator();
  CSSPopup->addAction(MenuItem3);
  CSSPopup->addAction(MenuItem4);
  addAction(MenuItem1);  // Ctrl+A works wherever the focus is in the window
  MenuItem1->setShortcutContext(Qt::WindowShortcut);
  CodeMemo->SetPopupMenu(CSSPopup);
  BindHandler(CopyCSS, &QAction::triggered, this, &TCSSForm::CopyCSSClick);
  // The report hangs on the view's signal, not on the copy command. FStatus is null until
  // SetBarDocument gives one, so the check is needed.
  connect(CodeMemo, &TCodeView::SelectionCopied, this, [this] {
    if (FStatus) FStatus->ShowCopiedCode();
  });
  BindHandler(MenuItem1, &QAction::triggered, this, &TCSSForm::MenuItem1Click);
  BindHandler(MenuItem3, &QAction::triggered, this, &TCSSForm::MenuItem3Click);
  BindHandler(MenuItem4, &QAction::triggered, this, &TCSSForm::MenuItem4Click);
  // The view shows the colour codes window's style table.
  if (ColorCodes) CodeMemo->SetStyles(&ColorCodes->CodeStyles1);
}

TCSSForm::~TCSSForm() {
  // Clears the global pointer only when it names this window; destroying another instance must not
  // drop the one in use.
  if (CSSForm == this) CSSForm = nullptr;
}

// Keeps the status bar by pointer and does not own it, so it must outlive the window's copies and
// saves.
void TCSSForm::SetBarDocument(const QString& presetFile, TStatusFeedback* status) {
  FPresetFile = presetFile;
  FStatus = status;
}

// No status report here: the SelectionCopied connection made in the constructor takes care of it.
void TCSSForm::CopyCSSClick() { CodeMemo->CopySelection(); }

void TCSSForm::MenuItem1Click() {
  CodeMemo->SelectAllContent();
  CodeMemo->Repaint();
}

void TCSSForm::MenuItem3Click() {
  SaveCSSFile.title = QStringLiteral("Save CSS file as...");
  SaveCSSFile.filter = QStringLiteral("CSS Files (*.css)|*.css");
  // With no preset the proposal is style.css; otherwise it follows the preset's name, with the
  // extension of the first filter.
  SaveCSSFile.fileName = FPresetFile.isEmpty()
                             ? QStringLiteral("style.css")
                             : PresetNamedFile(FPresetFile, FilterExtension(SaveCSSFile.filter, 1));
  const auto chosen = UiSeam().AskSaveFileName(this, SaveCSSFile);
  // Cancel gives an empty answer: nothing is written, reported or remembered.
  if (!chosen) return;
  try {
    SaveCssFile(CodeMemo->Content(), LocalFileName(chosen->fileName));
  } catch (const ECodeWriteError& error) {
    ReportFailedSave(chosen->fileName, error.what());
    return;
  }
  if (FStatus) FStatus->ShowSaved(chosen->fileName);
  TAppSettings().RememberFolder(SaveCSSFile, kSaveCssFolderKey, chosen->fileName);
}

void TCSSForm::MenuItem4Click() {
  SaveCSSFile.title = QStringLiteral("Save CSS code as...");
  SaveCSSFile.filter = QStringLiteral("HTML Files (*.html)|*.html");
  SaveCSSFile.fileName = ProposedFileName(FPresetFile, {}, FilterExtension(SaveCSSFile.filter, 1));
  const auto chosen = UiSeam().AskSaveFileName(this, SaveCSSFile);
  if (!chosen) return;
  try {
    // Unlike the .css save, this one also passes the view's styles, so its look depends on the
    // table the constructor took from ColorCodes.
    SaveCssSnippet(CodeMemo->Content(), CodeMemo->Styles(), LocalFileName(chosen->fileName));
  } catch (const ECodeWriteError& error) {
    ReportFailedSave(chosen->fileName, error.what());
    return;
  }
  if (FStatus) FStatus->ShowSaved(chosen->fileName);
  TAppSettings().RememberFolder(SaveCSSFile, kSaveCssFolderKey, chosen->fileName);
}

// A failed save says so; the former file, if any, is left as it was.
void TCSSForm::ReportFailedSave(const QString& fileName, const std::string& failure) {
  UiSeam().ShowMessage(
      this, QApplication::applicationName(),
      "The CSS code was not saved to \"" + fileName + "\".\r" + QString::fromLocal8Bit(failure));
}
