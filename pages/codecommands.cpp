#include "pages/codecommands.h"

#include <QAbstractSpinBox>
#include <QMainWindow>
#include <memory>

#include "codeout/codetexts.h"
#include "codeout/designtokens.h"
#include "codeout/moderncss.h"
#include "gradient/cancelscope.h"
#include "imagefile/barimage.h"
#include "pages/barpage.h"
#include "pages/codepanel.h"
#include "pages/colors_u.h"
#include "pages/csscode.h"
#include "widgets/appsettings.h"
#include "widgets/backgroundjob.h"
#include "widgets/dockroom.h"
#include "widgets/errorreport.h"
#include "widgets/ownshortcuts.h"
#include "widgets/proposedname.h"
#include "widgets/qtstring.h"
#include "widgets/statusfeedback.h"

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

TFileDialogRequest DesignTokensDialog() {
  TFileDialogRequest dialog;
  dialog.title = QStringLiteral("Export design tokens as...");
  dialog.filter = Latin1ToQString(kDesignTokensFilter);
  dialog.defaultExtension = Latin1ToQString(kDesignTokensExtension);
  dialog.overwritePrompt = true;
  TAppSettings().RestoreFolder(dialog, kSaveTokensFolderKey);
  return dialog;
}

TFileDialogRequest HtmlPageDialog() {
  TFileDialogRequest dialog;
  dialog.title = QStringLiteral("Create HTML with gradient...");
  dialog.defaultExtension = QStringLiteral(".html");
  dialog.filter = QStringLiteral("HTML Files|*.html");
  dialog.overwritePrompt = true;
  TAppSettings().RestoreFolder(dialog, kSaveHtmlFolderKey);
  return dialog;
}

// "header.tokens.json" after "header.glp", so that the tokens' group takes the preset's name.
QString DesignTokensFileName(const QString& presetFile) {
  return PresetNamedFile(presetFile, Latin1ToQString(kDesignTokensExtension));
}

// The tokens' group as "Export Design Tokens..." names it: after the preset last opened or saved.
std::string DesignTokensGroup(const QString& presetFile) {
  return DesignTokensGroupName(LocalFileName(DesignTokensFileName(presetFile)));
}

}  // namespace

TCodeCommands::TCodeCommands(TBarPage& page)
    : QObject(&page), SaveHTML(HtmlPageDialog()), SaveTokens(DesignTokensDialog()), FPage(page) {
  BindHandlers();
}

void TCodeCommands::BindHandlers() {
  BindHandler(FPage.ActionExportTokens, &QAction::triggered, this,
              &TCodeCommands::ExportDesignTokensClick);
  BindHandler(FPage.ActionMakeHtml, &QAction::triggered, this, &TCodeCommands::MakeGradBtnClick);
  BindHandler(FPage.ShowColorCodes, &QToolButton::clicked, this,
              &TCodeCommands::ShowColorCodesClick);
  BindHandler(FPage.ShowCSSCode, &QToolButton::clicked, this, &TCodeCommands::ShowCSSCodeClick);
  BindHandler(FPage.ShowModernCSS, &QToolButton::clicked, this, &TCodeCommands::ShowModernCSSClick);
  BindHandler(FPage.MakeGradBtn, &QPushButton::clicked, this, &TCodeCommands::MakeGradBtnClick);
}

// The panel reads the document when the bar changes, and when the preset's name changes the
// tokens' group.
TCodePanel& TCodeCommands::AddCodePanel(QMainWindow& window) {
  TBarDocument& document = FPage.Document();
  FCodePanel = new TCodePanel(
      &window,
      [this, &document] {
        return TCodePanel::TSource{{document.Settings(), document.ImageOptions().dither,
                                    DesignTokensGroup(document.FileName())},
                                   FPage.CurrentBarImages().PlainShared()};
      },
      &FPage.Status());
  window.addDockWidget(Qt::RightDockWidgetArea, FCodePanel);
  FCodePanel->hide();
  auto* room = new TDockRoom(window, *FCodePanel);
  // It opens before its texts are made; once they are in, it widens for them.
  connect(FCodePanel, &TCodePanel::OpeningTextsMade, room, &TDockRoom::Refit);
  connect(&document, &TBarDocument::barChanged, FCodePanel, &TCodePanel::BarMayHaveChanged);
  connect(&document, &TBarDocument::fileNameChanged, FCodePanel, &TCodePanel::BarMayHaveChanged);
  // Ctrl+K deletes to the end of the line in a text field: here it shows the panel.
  auto* own = new TOwnShortcuts(&window, {FCodePanel->ShowAction()});
  for (QAbstractSpinBox* field : window.findChildren<QAbstractSpinBox*>()) own->Watch(*field);
  return *FCodePanel;
}

void TCodeCommands::ShowColorCodesClick() {
  ColorCodes->Status = &FPage.Status();
  ShowCodeWindow(*ColorCodes, kColorCodesSizeKey, *ColorCodes->CMemo,
                 [&](TCodeContent& code) { BuildColorCodes(FPage.Document().Settings(), code); });
}

// The CSS embeds the bar as the preview last built it, dithered when "Dither" is on. Its data
// URL is the long part: the text is built as a job, and the window opens once it is ready.
void TCodeCommands::ShowCSSCodeClick() {
  if (FPage.Jobs().RefuseWhileRunning(&FPage)) return;
  CSSForm->SetBarDocument(FPage.Document().FileName(), &FPage.Status());
  auto code = std::make_shared<TCodeContent>();
  FPage.RunBarJob(
      QStringLiteral("Building the CSS code"),
      [code](TBarImages& bar) {
        BuildCssCode(bar.Settings(), bar.Shown(), *code);
        CheckCancelled();  // a window asked for no more must not open
      },
      [code] {
        ShowCodeWindow(*CSSForm, kCssWindowSizeKey, *CSSForm->CodeMemo,
                       [&](TCodeContent& content) { content = std::move(*code); });
      });
}

// The CSS window with code whose gradients draw the bar, their colours read from the preview's
// bar; never dithered, since browsers dither the gradients they draw.
void TCodeCommands::ShowModernCSSClick() {
  CSSForm->SetBarDocument(FPage.Document().FileName(), &FPage.Status());
  TBarImages bar = FPage.CurrentBarImages();
  ShowCodeWindow(*CSSForm, kCssWindowSizeKey, *CSSForm->CodeMemo, [&](TCodeContent& code) {
    BuildModernCssCode(bar.Settings(), bar.Plain(), code);
  });
}

void TCodeCommands::MakeGradBtnClick() {
  if (FPage.Jobs().RefuseWhileRunning(&FPage)) return;
  const auto chosen =
      UiSeam().AskSaveFileName(&FPage, ProposingName(SaveHTML, FPage.Document().FileName()));
  if (!chosen) return;
  SaveHTML.fileName = chosen->fileName;
  FPage.SaveBarFileJob(chosen->fileName, SaveHTML, kSaveHtmlFolderKey,
                       [](TBarImages& bar, const std::string& fileName) {
                         SaveHtmlPage(bar.Settings(), bar.Shown(), fileName);
                       });
}

// The tokens are the bar's exact colours, never dithered.
void TCodeCommands::ExportDesignTokensClick() {
  if (FPage.Jobs().RefuseWhileRunning(&FPage)) return;
  SaveTokens.fileName = DesignTokensFileName(FPage.Document().FileName());
  const auto chosen = UiSeam().AskSaveFileName(&FPage, SaveTokens);
  if (!chosen) return;
  FPage.SaveBarFileJob(chosen->fileName, SaveTokens, kSaveTokensFolderKey,
                       [](TBarImages& bar, const std::string& fileName) {
                         SaveDesignTokens(bar.Settings(), bar.Plain(), fileName);
                       });
}
