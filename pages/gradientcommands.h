// The "Gradient" page's commands on files, the clipboard and drops: paste a gradient, open and
// save its preset, save its image, export its SVG, design tokens, Tailwind classes, HTML page and
// CSS. Each is an action the page puts on its buttons and the frame in its menus; each works on
// the page's document alone, and its dialogs go through the UI seam.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "pages/pageservices.h"
#include "presets/gradientstate.h"

class QAction;
class QWidget;
class TGradientDocument;
class TRecentPresets;

class TGradientCommands : public QObject {
  Q_OBJECT

 public:
  TGradientCommands(QWidget& page, TGradientDocument& document, TPageServices services);

  // Edit > Paste Gradient, Ctrl+V on the page.
  QAction* PasteGradient() const { return FPasteGradient; }
  QAction* OpenPreset() const { return FOpenPreset; }
  QAction* SavePreset() const { return FSavePreset; }
  QAction* SavePresetAs() const { return FSavePresetAs; }
  QAction* SaveImage() const { return FSaveImage; }
  QAction* ExportSvg() const { return FExportSvg; }
  QAction* ExportTokens() const { return FExportTokens; }
  QAction* ExportTailwind() const { return FExportTailwind; }
  QAction* MakeHtml() const { return FMakeHtml; }
  QAction* CopyCss() const { return FCopyCss; }
  QAction* SaveCss() const { return FSaveCss; }
  // Checkable: Copy CSS and Save CSS... write the gradient's own CSS after the plain form.
  QAction* WithNativeCss() const { return FWithNativeCss; }
  QAction* Undo() const { return FUndo; }
  QAction* Redo() const { return FRedo; }
  // Every action above, for the frame's menus and shortcuts.
  QList<QAction*> Actions() const;

  // Texts and preset files dropped on `target` are pasted or opened.
  void AcceptDrops(QWidget& target);
  // Asks about unsaved changes before they would be lost; false when the person cancels.
  bool MayLoseChanges();
  // Opens the preset as "Open preset..." does once a name is chosen.
  void OpenPresetFile(const QString& fileName);
  // A text pasted or dropped: its first gradient becomes the page's, as one undo step; a text
  // that is no gradient changes nothing, and a message says why, with the column.
  void PasteText(const QString& text);
  // The list the presets opened and saved are added to (the frame's, shared with the bar).
  void SetRecentPresets(TRecentPresets* recent) { FRecent = recent; }

  // The dialogs of this page's files; each keeps its last name and folder.
  TFileDialogRequest SaveXML, SaveSvg, SaveTokens, SaveTailwind, SaveHtml, SaveCssFile;

  // The texts of the outputs as their files hold them.
  static std::string CssText(const TGradientState& state, bool withNative);
  static std::string TailwindText(const TGradientState& state);

 private:
  QAction* NewAction(const QString& text);
  void BindHandlers();
  void PasteClick();
  void OpenPresetClick();
  void SavePresetClick();
  void SavePresetAsClick();
  void SaveImageClick();
  void ExportSvgClick();
  void ExportTokensClick();
  void ExportTailwindClick();
  void MakeHtmlClick();
  void CopyCssClick();
  void SaveCssClick();
  void LoadPresetFile(const QString& fileName);
  void SavePresetTo(const QString& fileName);
  // Asks for a name in `dialog` (proposed after the preset, with `extension` when given) and
  // writes the file with `write`, from a copy of the state: off the window's thread when the
  // canvas is large, the file whole or not at all. False when the person cancelled.
  using TWrite = std::function<void(const TGradientState&, const std::string&)>;
  bool SaveFile(TFileDialogRequest& dialog, const char* folderKey, TWrite write,
                std::function<void()> saved = {});
  void ForgetChosenNames();

  QWidget& FPage;
  TGradientDocument& FDocument;
  TPageServices FServices;
  QAction* FPasteGradient;
  QAction* FOpenPreset;
  QAction* FSavePreset;
  QAction* FSavePresetAs;
  QAction* FSaveImage;
  QAction* FExportSvg;
  QAction* FExportTokens;
  QAction* FExportTailwind;
  QAction* FMakeHtml;
  QAction* FCopyCss;
  QAction* FSaveCss;
  QAction* FWithNativeCss;
  QAction* FUndo;
  QAction* FRedo;
  TRecentPresets* FRecent = nullptr;
};
