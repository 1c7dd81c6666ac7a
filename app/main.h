// The main window: the frame around the pages. It holds the menus, the status bar and the window
// events, and composes the pages (the bar page with its document, the button page, the code
// panel), giving them the dialogs they share, the status bar's word and the job runner.
#pragma once

#include <QMainWindow>
#include <memory>

#include "document/bardocument.h"
#include "document/gradientdocument.h"
#include "pages/pageservices.h"

class TBarPage;
class TButtonPage;
class TGradientPage;
class TCodePanel;
class TGradientCommands;
class TJobProgress;
class TJobRunner;
class TStatusFeedback;
enum class TJobEnding;

namespace Ui {
class TMainForm;
}

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Window events.
  void FormCreate();
  void FormDestroy();
  void FormResize();
  void FormWindowStateChange();

  // Menu commands.
  void MenuItem2Click();  // File > Quit
  void MenuItem6Click();  // Help > About...
  void MenuItem7Click();  // Help > Donate

  TBarPage& BarPage() const { return *FBarPage; }
  TButtonPage& ButtonPage() const { return *FButtonPage; }
  TGradientPage& GradientPage() const { return *FGradientPage; }
  TBarDocument& BarDocument() { return FBarDocument; }
  // The "Gradient" page's document: any CSS gradient, its canvas and its history.
  TGradientDocument& GradientDocument() { return FGradientDocument; }
  // The "Gradient" page and its commands on files, the clipboard and drops.
  TGradientCommands& GradientCommands() const { return *FGradientCommands; }
  bool IsGradientPageCurrent() const;
  // Opens a preset on its page, which becomes the current one: a CSS gradient preset (".cgp") on
  // the "Gradient" page, any other on the bar's. For a recent preset and the command line.
  void OpenPresetFile(const QString& fileName);
  // View > Code Panel: the bar's code texts beside the preview.
  TCodePanel& CodePanel() const { return *FCodePanel; }
  TSharedDialogs& Dialogs() { return FDialogs; }
  // The status bar's word after each save, open and copy; the status bar owns it.
  TStatusFeedback& Status() const { return *FStatus; }
  // The long commands' jobs: the work for a large bar runs off the window's thread, one job at a
  // time, its progress in the status bar. Made when the first command needs them.
  TJobRunner& Jobs();
  TJobProgress& JobProgress();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Asks about unsaved changes first; the window stays open if the person cancels.
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddPages();
  void BuildMenus();
  void BindFrameHandlers();
  void BindDesktopHandlers();
  void ShowDocumentTitle();
  // The menus hold the commands of the current page: those of the other are hidden, their
  // shortcuts off, so that Ctrl+S, Ctrl+O and Ctrl+V act on what the person sees.
  void ShowCurrentPageCommands();
  bool MayClose();
  void CloseOnceSaved();
  void JobReported(TJobEnding ending);

  std::unique_ptr<Ui::TMainForm> FUi;
  QString FCaption;  // the window's own caption, after the document's name
  TSharedDialogs FDialogs;
  TBarDocument FBarDocument;
  TGradientDocument FGradientDocument;
  TStatusFeedback* FStatus = nullptr;
  TBarPage* FBarPage = nullptr;
  TButtonPage* FButtonPage = nullptr;
  TGradientPage* FGradientPage = nullptr;
  TGradientCommands* FGradientCommands = nullptr;  // the page's own, for the frame's menus
  QAction* FGradientExportMenu = nullptr;          // File > Export, the "Gradient" page's
  TCodePanel* FCodePanel = nullptr;
  TJobRunner* FJobs = nullptr;
  TJobProgress* FJobProgress = nullptr;
  // The person agreed to close: the unsaved changes are not asked about again.
  bool FCloseConfirmed = false;
  // The file whose save the window waits for before it closes; empty when it waits for none.
  QString FCloseOnceSaved;
  bool FChangedWhileClosing = false;  // a document changed while the window waited for a save
};

extern TMainForm* MainForm;

// Opens the preset named by the program's arguments (the first one; the program's name is not
// among them) once the event loop runs, as "Open preset..." would open it.
void OpenStartupFile(TMainForm& form, const QStringList& arguments);
