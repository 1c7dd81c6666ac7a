// The code commands of the "Gradient Bar" page: colour codes, CSS code, modern CSS code, the
// HTML page and the design tokens.

#include <QAbstractSpinBox>
#include <QFile>
#include <memory>

#include "widgets/appsettings.h"
#include "widgets/backgroundjob.h"
#include "pages/codepanel.h"
#include "widgets/dockroom.h"
#include "widgets/errorreport.h"
#include "app/main.h"
#include "widgets/ownshortcuts.h"
#include "widgets/proposedname.h"
#include "widgets/statusfeedback.h"
#include "widgets/uiseam.h"
#include "codeout/codetexts.h"
#include "pages/colors_u.h"
#include "pages/csscode.h"
#include "codeout/designtokens.h"
#include "codeout/moderncss.h"
#include "gradient/cancelscope.h"
#include "imagefile/barimage.h"
#include "presets/gradlinepreset.h"

namespace {

// Fills the code window's view with what `build` writes into it, then shows the window modally
// at the size it had when it was last closed, in this run or an earlier one.
template <typename Build>
void ShowCodeWindow(QDialog& window, const QString& sizeKey, TCodeView& view, Build build) {
  view.ClearContent();
  build(view.Content());
  view.FormatContent();
  view.Repaint();
  TAppSettings().RestoreSize(window, sizeKey);
  UiSeam().ExecModal(window);
  TAppSettings().SaveSize(window, sizeKey);
}

QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

TFileDialogRequest DesignTokensDialog() {
  TFileDialogRequest dialog;
  dialog.title = QStringLiteral("Export design tokens as...");
  dialog.filter = ToQString(kDesignTokensFilter);
  dialog.defaultExtension = ToQString(kDesignTokensExtension);
  dialog.overwritePrompt = true;
  TAppSettings().RestoreFolder(dialog, kSaveTokensFolderKey);
  return dialog;
}

// "header.tokens.json" after "header.glp", so that the tokens' group takes the preset's name.
QString DesignTokensFileName(const QString& presetFile) {
  return PresetNamedFile(presetFile, ToQString(kDesignTokensExtension));
}

// The tokens' group as "Export Design Tokens..." names it: after the preset last opened or saved.
std::string DesignTokensGroup(const QString& presetFile) {
  return DesignTokensGroupName(LocalFileName(DesignTokensFileName(presetFile)));
}

}  // namespace

// The panel reads the page when the bar is rebuilt, and when the preset's name (in the caption)
// changes the tokens' group. Hidden at first; the window's remembered state may show it.
void TMainForm::BindCodePanel() {
  CodePanel = new TCodePanel(this, [this] {
    return TCodePanel::TSource{
        {ReadBarSettings(), DitherCheck->isChecked(), DesignTokensGroup(FBarPresetFile)},
        &FBarBitmap};
  });
  addDockWidget(Qt::RightDockWidgetArea, CodePanel);
  CodePanel->hide();
  new TDockRoom(*this, *CodePanel);
  ViewMenu->addAction(CodePanel->ShowAction());
  connect(this, &QWidget::windowTitleChanged, CodePanel, &TCodePanel::BarMayHaveChanged);
  // Ctrl+K deletes to the end of the line in a text field: here it shows the panel.
  auto* own = new TOwnShortcuts(this, {CodePanel->ShowAction()});
  for (QAbstractSpinBox* field : findChildren<QAbstractSpinBox*>()) own->Watch(*field);
}

void TMainForm::BindCodeHandlers() {
  BindCodePanel();
  SaveTokens = DesignTokensDialog();
  BindHandler(ActionExportTokens, &QAction::triggered, this, &TMainForm::ExportDesignTokensClick);
  SaveHTML.title = QStringLiteral("Create HTML with gradient...");
  SaveHTML.defaultExtension = QStringLiteral(".html");
  SaveHTML.filter = QStringLiteral("HTML Files|*.html");
  SaveHTML.overwritePrompt = true;
  BindHandler(ShowColorCodes, &QToolButton::clicked, this, &TMainForm::ShowColorCodesClick);
  BindHandler(ShowCSSCode, &QToolButton::clicked, this, &TMainForm::ShowCSSCodeClick);
  BindHandler(ShowModernCSS, &QToolButton::clicked, this, &TMainForm::ShowModernCSSClick);
  BindHandler(MakeGradBtn, &QPushButton::clicked, this, &TMainForm::MakeGradBtnClick);
}

void TMainForm::ShowColorCodesClick() {
  ColorCodes->Status = Status;
  ShowCodeWindow(*ColorCodes, kColorCodesSizeKey, *ColorCodes->CMemo,
                 [&](TCodeContent& code) { BuildColorCodes(ReadBarSettings(), code); });
}

// The CSS embeds the bar as the preview last built it, dithered when "Dither" is on. Its data
// URL is the long part: the text is built as a job, and the window opens once it is ready.
void TMainForm::ShowCSSCodeClick() {
  if (Jobs().RefuseWhileRunning(this)) return;
  CSSForm->SetBarDocument(FBarPresetFile, Status);
  const bool dither = DitherCheck->isChecked();
  auto code = std::make_shared<TCodeContent>();
  RunBarJob(
      QStringLiteral("Building the CSS code"),
      [dither, code](const TBarSettings& settings, const TJobBar& bar) {
        BuildCssCode(settings, TOutputBar(settings, bar.Get(), dither).Image(), *code);
        CheckCancelled();  // a window asked for no more must not open
      },
      [code] {
        ShowCodeWindow(*CSSForm, kCssWindowSizeKey, *CSSForm->CodeMemo,
                       [&](TCodeContent& content) { content = std::move(*code); });
      });
}

// The CSS window with code whose gradients draw the bar, their colours read from the preview's bar;
// never dithered, since browsers dither the gradients they draw.
void TMainForm::ShowModernCSSClick() {
  CSSForm->SetBarDocument(FBarPresetFile, Status);
  ShowCodeWindow(*CSSForm, kCssWindowSizeKey, *CSSForm->CodeMemo, [&](TCodeContent& code) {
    BuildModernCssCode(ReadBarSettings(), FBarBitmap, code);
  });
}

void TMainForm::MakeGradBtnClick() {
  if (Jobs().RefuseWhileRunning(this)) return;
  const auto chosen = UiSeam().AskSaveFileName(this, ProposingName(SaveHTML, FBarPresetFile));
  if (!chosen) return;
  SaveHTML.fileName = chosen->fileName;
  const QString chosenName = chosen->fileName;
  const bool dither = DitherCheck->isChecked();
  RunBarJob(
      SavingTitle(chosenName),
      [dither, fileName = LocalFileName(chosenName)](const TBarSettings& settings,
                                                     const TJobBar& bar) {
        SaveHtmlPage(settings, TOutputBar(settings, bar.Get(), dither).Image(), fileName);
      },
      [this, chosenName] {
        Status->ShowSaved(chosenName);
        TAppSettings().RememberFolder(SaveHTML, kSaveHtmlFolderKey, chosenName);
      });
}

// The tokens are the bar's exact colours, never dithered.
void TMainForm::ExportDesignTokensClick() {
  if (Jobs().RefuseWhileRunning(this)) return;
  SaveTokens.fileName = DesignTokensFileName(FBarPresetFile);
  const auto chosen = UiSeam().AskSaveFileName(this, SaveTokens);
  if (!chosen) return;
  const QString chosenName = chosen->fileName;
  RunBarJob(
      SavingTitle(chosenName),
      [fileName = LocalFileName(chosenName)](const TBarSettings& settings, const TJobBar& bar) {
        SaveDesignTokens(settings, bar.Get(), fileName);
      },
      [this, chosenName] {
        Status->ShowSaved(chosenName);
        TAppSettings().RememberFolder(SaveTokens, kSaveTokensFolderKey, chosenName);
      });
}
