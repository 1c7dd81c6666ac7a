// The main window: its frame, menu and window events here; the handlers of each page live
// with their subsystem (the bar page's in gradient/).
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "app/colordialog.h"
#include "app/uiseam.h"
#include "gradient/bar.h"
#include "gradient/types.h"
#include "presets/presetxml.h"
#include "ui_main.h"

class QMenu;
class TSwatchButton;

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

  // The bar page's commands.
  void GLine1SClick();
  void GLine1EClick();
  void GLine2SClick();
  void GLine2EClick();
  void GLine1SMouseEnter();
  void GLine1EMouseEnter();
  void GLine2SMouseEnter();
  void GLine2EMouseEnter();
  void gwidthChange();
  void GDirChange();
  void RotateGradClick();
  void GrayBackClick();
  void BlackBackClick();
  void WhiteBackClick();
  void MenuItem3Click();  // "Change background color..."
  void SaveGradBtnClick();

  // The code commands of the bar page.
  void ShowColorCodesClick();
  void ShowCSSCodeClick();
  void ShowModernCSSClick();
  void MakeGradBtnClick();
  // The gradient line preset commands.
  void SaveGradPresetClick();
  void OpenGradPresetClick();

  // The bar preview.
  void ZoneRedraw(TVirtualScreen* Sender, TRasterImage& Bitmap);
  void RefreshBarPreview();

  // The bar image as the preview last built it.
  const TRasterImage& BarBitmap() const { return FBarBitmap; }

  QMenu* GradientsPopup = nullptr;
  // Dialogs shared by the commands of several pages; each keeps its state between uses.
  TColorDialogModel Colors;
  TFileDialogRequest SavePic;
  TFileDialogRequest SaveHTML;  // keeps the last chosen name
  TFileDialogRequest OpenXML;   // "Open preset..."
  TFileDialogRequest SaveXML;   // "Save preset as..."

  // Opens the colour dialog; a confirmed colour is preselected the next time it opens.
  std::optional<TColor> ExecuteColors();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BindFrameHandlers();
  void BindBarHandlers();
  void SetUpCodeCommands();
  TBarSettings ReadBarSettings() const;
  void RebuildBar();
  void PickBarColor(TSwatchButton* button);
  void ShowColorHint(TSwatchButton* button);
  void SetBarBackColor(TColor color);
  void BindPresetHandlers();
  void ApplyBarSettings(const TBarSettings& settings);

  TColor FBarBackColor = 0x878787;
  TRasterImage FBarBitmap;
  bool FRotated = false;
  std::unique_ptr<TPresetXml> FBarPreset;  // the document of gradient line presets
};

extern TMainForm* MainForm;
