// Every modal interaction of the program goes through this seam: colour and file dialogs,
// message boxes, modal windows, the clipboard and the web browser. Tests install a scripted
// seam, so nothing ever waits for a person.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "gradient/types.h"

class QDialog;
class QWidget;

struct TColorDialogRequest {
  QString title;
  TColor initialColor = 0;
  std::array<TColor, 16> customColors{};
  // Called with each colour the person moves to while the dialog is open, so the window can show
  // it at once; not called for the colour the dialog opens on.
  std::function<void(TColor)> onColorTried;
  // Where on the screen the colour tried shows, for the dialog to open beside it; empty for
  // Qt's own placement.
  QRect beside;
};

struct TFileDialogRequest {
  QString title;
  QString filter;            // "Description|*.ext|Description|*.ext"
  int filterIndex = 1;       // 1 for the first entry
  QString defaultExtension;  // ".png", or empty; added to a name typed without one
  QString fileName;          // only its name part is preselected
  QString directory;         // where the dialog opens; empty for the dialog's own choice
  bool overwritePrompt = false;
  bool fileMustExist = false;
};

// What the user chose in the error report.
enum class TErrorChoice { Continue, Quit };

// What to do with unsaved changes before they would be lost.
enum class TSaveChoice { Save, Discard, Cancel };

// A picture for the clipboard with its PNG encoding. The clipboard offers the PNG alone, so a
// clipboard manager that takes the clipboard over when the program ends fetches one small
// transfer; encoding it is the slow part, which the constructor does, on any thread.
struct TClipboardPicture {
  TClipboardPicture() = default;
  explicit TClipboardPicture(QImage picture);
  QImage image;
  QByteArray png;
};

struct TFileDialogResult {
  QString fileName;
  int filterIndex = 1;
};

class TUiSeam {
 public:
  virtual ~TUiSeam() = default;
  // A message box with an OK button.
  virtual void ShowMessage(QWidget* parent, const QString& caption, const QString& text) = 0;
  // The error report's box: "Continue" or "Quit Hueloom". Escape and the window's close button
  // continue, so no key pressed by habit ends the program.
  virtual TErrorChoice AskContinueOrQuit(QWidget* parent, const QString& caption,
                                         const QString& text) = 0;
  // Save, Discard or Cancel for the unsaved changes of `documentName`; Escape and the window's
  // close button cancel.
  virtual TSaveChoice AskSaveChanges(QWidget* parent, const QString& documentName) = 0;
  virtual std::optional<TColor> PickColor(QWidget* parent, const TColorDialogRequest& request) = 0;
  virtual std::optional<TFileDialogResult> AskSaveFileName(QWidget* parent,
                                                           const TFileDialogRequest& request) = 0;
  virtual std::optional<TFileDialogResult> AskOpenFileName(QWidget* parent,
                                                           const TFileDialogRequest& request) = 0;
  // Shows a window modally and returns its result code.
  virtual int ExecModal(QDialog& dialog) = 0;
  virtual void SetClipboardText(const QString& text) = 0;
  // The clipboard's text; empty when it holds none.
  virtual QString ClipboardText() = 0;
  // Puts a picture on the clipboard, for other programs to paste as an image.
  virtual void SetClipboardImage(const TClipboardPicture& picture) = 0;
  virtual void OpenUrl(const QUrl& url) = 0;
};

// What a message box is given at most: Qt takes minutes to lay out a label of megabytes, and a
// person reads a few lines.
inline constexpr int kMessageBoxMaxLines = 12;
inline constexpr int kMessageBoxMaxLineLength = 1000;

// The text as a message box shows it, its line breaks "\n": at most kMessageBoxMaxLines lines,
// each at most kMessageBoxMaxLineLength characters; a cut line ends in "...", and a last line
// "..." stands for the lines left out. The Qt seam passes every text through it.
QString MessageBoxText(const QString& text);

// The seam in use: the Qt one unless a test installed its own.
TUiSeam& UiSeam();

// Installs a seam for the lifetime of this object.
class TScopedUiSeam {
 public:
  explicit TScopedUiSeam(TUiSeam& seam);
  ~TScopedUiSeam();
  TScopedUiSeam(const TScopedUiSeam&) = delete;
  TScopedUiSeam& operator=(const TScopedUiSeam&) = delete;

 private:
  TUiSeam* FPrevious;
};

// A name a file dialog gave, as the system's file functions take it.
std::string LocalFileName(const QString& fileName);

// "Text|*.a|Other (*.b)|*.b;*.c" as a Qt name filter list: {"Text (*.a)", "Other (*.b *.c)"}.
// The patterns shown are always the ones that apply, replacing any the description lists.
QStringList NameFiltersFromPipeFilter(const QString& filter);
