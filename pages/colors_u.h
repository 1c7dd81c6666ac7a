// The colour codes window, shown modally by the colour codes command of the bar page.
#pragma once

#include <QDialog>

#include "codeout/codecontent.h"
#include "ui_colors_u.h"

class QMenu;
class TStatusFeedback;

class TColorCodes : public QDialog, public Ui::TColorCodes {
  Q_OBJECT

 public:
  explicit TColorCodes(QWidget* parent = nullptr);
  ~TColorCodes() override;

  // "Copy selected text".
  void CMemoClick();

  // The style table of both code views; the CSS window's view uses it too.
  TCodeStyles CodeStyles1;
  QMenu* PopupMenu1 = nullptr;
  // Where a copy is reported: the main window's status bar, which sets it; none until then.
  TStatusFeedback* Status = nullptr;
};

extern TColorCodes* ColorCodes;
