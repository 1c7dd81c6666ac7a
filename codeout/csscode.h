// The CSS code window, shown modally by the CSS command of the bar page.
#pragma once

#include <QDialog>

#include "app/uiseam.h"
#include "ui_csscode.h"

class QMenu;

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

 private:
  void ReportFailedSave(const QString& fileName, const std::string& failure);
};

extern TCSSForm* CSSForm;
