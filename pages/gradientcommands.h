// The "Gradient" page's commands on files, the clipboard and drops: paste a gradient, open and
// save its preset, save its image, export its SVG, design tokens, Tailwind classes, HTML page and
// CSS. Each is an action the page puts on its buttons and the frame in its menus; each works on
// the page's document alone, and its dialogs go through the UI seam.
#pragma once

#include <QObject>
#include <QString>

#include "pages/pageservices.h"

class QAction;
class QWidget;
class TGradientDocument;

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

  // Texts and preset files dropped on `target` are pasted or opened.
  void AcceptDrops(QWidget& target);
  // Asks about unsaved changes before they would be lost; false when the person cancels.
  bool MayLoseChanges();
  // Opens the preset as "Open preset..." does once a name is chosen.
  void OpenPresetFile(const QString& fileName);

 private:
  QAction* NewAction(const QString& text);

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
};
