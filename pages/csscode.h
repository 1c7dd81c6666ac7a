// The CSS code window, shown modally by the CSS command of the bar page.
#pragma once

#include <QDialog>

#include "ui_csscode.h"
#include "widgets/uiseam.h"

class QMenu;
class TStatusFeedback;

class TCSSForm : public QDialog, public Ui::TCSSForm {
  Q_OBJECT

 public:
  explicit TCSSForm(QWidget* parent = nullptr);
  ~TCSSForm() override;

  void CopyCSSClick();    // "Copy the selected text"
  void MenuItem1Click();  // "Sellect All"
  void MenuItem3Click();  // "Save as CSS"
  void MenuItem4Click();  // "Save as code snippet HTML"

  QMenu* CSSPopup = nullptr;
  TFileDialogRequest SaveCSSFile;

  // The main window's part before it shows the window: the preset the saves propose their names
  // after (empty before any was opened or saved), and the status bar that copies and saves are
  // reported to.
  void SetBarDocument(const QString& presetFile, TStatusFeedback* status);

 private:
  void ReportFailedSave(const QString& fileName, const std::string& failure);
  QString FPresetFile;
  TStatusFeedback* FStatus = nullptr;
};

extern TCSSForm* CSSForm;
