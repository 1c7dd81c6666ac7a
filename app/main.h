// The main window: its frame, menu and window events here; the handlers of each page live
// with their subsystem (the bar page's in gradient/).
#pragma once

#include <QMainWindow>

#include "gradient/bar.h"
#include "gradient/types.h"
#include "ui_main.h"

class QMenu;

class TMainForm : public QMainWindow, public Ui::TMainForm {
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

  // The bar preview.
  void ZoneRedraw(TVirtualScreen* Sender, TRasterImage& Bitmap);
  void RefreshBarPreview();

  // The bar image as the preview last built it.
  const TRasterImage& BarBitmap() const { return FBarBitmap; }
  TColor BarBackColor() const { return FBarBackColor; }

  QMenu* GradientsPopup = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BindFrameHandlers();
  void BindBarHandlers();
  TBarSettings ReadBarSettings() const;
  void RebuildBar();

  TColor FBarBackColor = 0x878787;
  TRasterImage FBarBitmap;
};

extern TMainForm* MainForm;
