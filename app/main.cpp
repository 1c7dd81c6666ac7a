#include "app/main.h"

#include <QApplication>
#include <QMenu>
#include <QResizeEvent>
#include <QUrl>

#include "widgets/appsettings.h"
#include "widgets/errorreport.h"
#include "widgets/layoutscale.h"
#include "widgets/panelscroller.h"
#include "widgets/taborder.h"
#include "widgets/uiseam.h"
#include "widgets/windowplace.h"

#ifndef HUELOOM_DONATE_URL
#define HUELOOM_DONATE_URL "https://hueloom.org/donate"
#endif

TMainForm* MainForm = nullptr;

namespace {

const QString kAboutText = QStringLiteral("Hueloom v0.2\rPowered by Tamberlyn");

TFileDialogRequest SavePictureDialog() {
  TFileDialogRequest dialog;
  dialog.title = QStringLiteral("Save image as...");
  dialog.filter = QStringLiteral(
      "Portable Network Graphic (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg");
  dialog.defaultExtension = QStringLiteral(".png");
  dialog.overwritePrompt = true;
  return dialog;
}

}  // namespace

// The pictures live in this library; a static library must register them itself.
static void InitResources() { Q_INIT_RESOURCE(icons); }

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), SavePic(SavePictureDialog()) {
  InitResources();
  setupUi(this);
  move(316, 171);  // a form file sets only the size of a top-level window
  AdaptPanelsToFont(this, {Panel1, Panel2, Panel3});
  GradientsPopup = new QMenu(this);
  GradientsPopup->addAction(MenuItem3);
  BindFrameHandlers();
  BindBarHandlers();
  BindCodeHandlers();
  BindPresetHandlers();
  BindButtonHandlers();
  BindDesktopHandlers();
  BindContrastHandlers();
  BindColourFieldHandlers();
  RestoreDesktopSettings();
  new TPanelScroller(*gradientMakerLayout, *Panel1);
  // The bar page's controls are placed by hand, some added in code: Tab follows where they show.
  SetTabOrderByAreas({Panel2, Zone, ContrastPanel, Panel1});
  // At the size its content needs, and wholly on the screen even when that or the remembered
  // place would reach beyond it.
  FitWindowToScreenWhenShown(*this);
  RunHandler([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  TAppSettings().SaveWindow(*this);
  FormDestroy();
}

void TMainForm::BindFrameHandlers() {
  BindHandler(MenuItem2, &QAction::triggered, this, &TMainForm::MenuItem2Click);
  BindHandler(MenuItem6, &QAction::triggered, this, &TMainForm::MenuItem6Click);
  BindHandler(MenuItem7, &QAction::triggered, this, &TMainForm::MenuItem7Click);
  // The shortcuts work wherever the focus is in the window.
  for (QAction* action : {MenuItem2, MenuItem6, MenuItem7})
    action->setShortcutContext(Qt::WindowShortcut);
}

void TMainForm::FormCreate() {
  // Qt widgets paint through an off-screen buffer already: nothing to switch on.
  FBarBackColor = 0x878787;
  FBarBitmap = TRasterImage();
  ButtonFormCreate();
}

void TMainForm::FormDestroy() {
  FBarBitmap = TRasterImage();
  FBarPreset.reset();
}

void TMainForm::FormResize() { Zone->repaint(); }

void TMainForm::FormWindowStateChange() { Zone->repaint(); }

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RunHandler([this] { FormResize(); });
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) RunHandler([this] { FormWindowStateChange(); });
}

std::optional<TColor> TMainForm::ExecuteColors() { return ExecuteColorsLive(Colors.Color, {}); }

void TMainForm::MenuItem2Click() { close(); }

void TMainForm::MenuItem6Click() {
  UiSeam().ShowMessage(this, QApplication::applicationName(), kAboutText);
}

void TMainForm::MenuItem7Click() { UiSeam().OpenUrl(QUrl(QStringLiteral(HUELOOM_DONATE_URL))); }
