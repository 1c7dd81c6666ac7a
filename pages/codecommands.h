// The code commands of the "Gradient Bar" page: colour codes, CSS code, modern CSS code, the HTML
// page and the design tokens; and View > Code Panel beside the preview.
#pragma once

#include <QObject>

#include "widgets/uiseam.h"

class QMainWindow;
class TBarPage;
class TCodePanel;

class TCodeCommands : public QObject {
 public:
  explicit TCodeCommands(TBarPage& page);

  void ShowColorCodesClick();
  void ShowCSSCodeClick();
  void ShowModernCSSClick();
  void MakeGradBtnClick();
  void ExportDesignTokensClick();  // File > Export Design Tokens...

  // View > Code Panel, docked in `window` beside the preview; hidden at first, the window's
  // remembered state may show it.
  TCodePanel& AddCodePanel(QMainWindow& window);
  TCodePanel* CodePanel() const { return FCodePanel; }

  TFileDialogRequest SaveHTML;  // keeps the last chosen name
  // "Export Design Tokens...": it proposes a name after the preset last opened or saved.
  TFileDialogRequest SaveTokens;

 private:
  void BindHandlers();

  TBarPage& FPage;
  TCodePanel* FCodePanel = nullptr;
};
