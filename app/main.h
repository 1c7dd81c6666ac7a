// The main window: its frame, menu and window events here; the handlers of each page live
// with their subsystem (the bar page's in gradient/, its image files' in imagefile/, the text
// contrast strip's in contrast/).
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "document/barhistory.h"
#include "document/colordialog.h"
#include "document/recentfiles.h"
#include "widgets/uiseam.h"
#include "button/buttonpreview.h"
#include "contrast/contrast.h"
#include "gradient/bar.h"
#include "gradient/previewmode.h"
#include "gradient/types.h"
#include "imagefile/barimage.h"
#include "presets/presetxml.h"
#include "ui_main.h"

class QMenu;
class TCodePanel;
class TJobBar;
class TJobProgress;
class TJobRunner;
class TPartMixBoxes;
class TStatusFeedback;
class TSwatchButton;
class TViewModeMenu;
struct TButtonSettings;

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

  // The bar page's commands (gradient/mainform_bar.cpp; "Save image...", SaveGradBtnClick, in
  // imagefile/mainform_image.cpp).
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
  void ExportDesignTokensClick();  // File > Export Design Tokens...
  // The gradient line preset commands.
  void SaveGradPresetClick();
  void OpenGradPresetClick();
  void OpenGradPresetFile(const QString& fileName);

  // The desktop commands around the pages (app/mainform_desktop.cpp): undo, copy, recent
  // presets.
  void UndoClick();
  void RedoClick();
  void CopyImageClick();
  void OpenRecentPreset(const QString& fileName);
  void ClearRecentClick();
  const TRecentFiles& RecentPresets() const { return FRecentPresets; }

  // The text contrast strip under the bar preview (contrast/mainform_contrast.cpp).
  void TextColorSClick();
  void UsePassingColorClick();
  void SampleTextClick();
  void MenuItemTextContrastClick();  // View > Text Contrast

  // The bar preview.
  void ZoneRedraw(TVirtualScreen* Sender, TRasterImage& Bitmap);
  void RefreshBarPreview();

  // The View menu's preview modes.
  TViewModeMenu* ViewModes = nullptr;
  // The status bar's word after each save, open and copy; the status bar owns it.
  TStatusFeedback* Status = nullptr;

  // The easings' numbers the "Mix" and "Easing" boxes of the primary (0) or secondary (1) part
  // keep.
  const TPartMixBoxes& PartMixBoxes(int part) const {
    return part == 0 ? *FMixBoxes1 : *FMixBoxes2;
  }

  // The page takes `settings` as an opened preset gives them: held to the controls' limits,
  // without an undo step of its own or a dialog.
  void ApplyBarSettings(const TBarSettings& settings);

  // The bar image as the preview last built it.
  const TRasterImage& BarBitmap() const { return FBarBitmap; }

  // View > Code Panel: the bar's code texts beside the preview (app/codepanel.h).
  TCodePanel* CodePanel = nullptr;
  // The long commands' jobs (app/mainform_jobs.cpp): the work for a large bar runs off the
  // window's thread, one job at a time, its progress in the status bar.
  TJobRunner& Jobs();
  TJobProgress& JobProgress();

  QMenu* GradientsPopup = nullptr;
  // Dialogs shared by the commands of several pages; each keeps its state between uses.
  TColorDialogModel Colors;
  TFileDialogRequest SavePic;
  TFileDialogRequest SaveHTML;  // keeps the last chosen name
  TFileDialogRequest OpenXML;   // "Open preset..."
  TFileDialogRequest SaveXML;   // "Save preset as..."
  // "Export Design Tokens...": it proposes a name after the preset last opened or saved.
  TFileDialogRequest SaveTokens;

  // Opens the colour dialog; a confirmed colour is preselected the next time it opens.
  std::optional<TColor> ExecuteColors();

  // The button page's commands (button/mainform_button.cpp).
  void SolidFillClick();
  void NoFillClick();
  void TexFillClick();
  void GradientFillClick();
  void FrameColorClick();
  void NoBorderBtnClick();
  void GradientFillFrameClick();
  void RoundRectChange();
  void WBWidthChange();
  void WBHeightChange();
  void UpdateWebButtonClick();
  void PickColorClick();
  void SaveWebButtonClick();
  void OpenWebPresetClick();
  void SaveWebPresetClick();
  void AddTextWebClick();
  void AddIconWebClick();
  void MenuItemGradientBoxClick();  // Tools > Text Gradient Box...

  // The button image, its preview and its export.
  void RenderButton();
  void DrawRoundButton();
  void DrawRectButton();
  void Zone2Redraw(TVirtualScreen* Sender, TRasterImage& Bitmap);
  void RefreshButtonPreview();
  void SaveButtonTransparent();
  void SaveButtonOnViewport();

  const TRasterImage& ButtonBitmap() const { return FButtonBitmap; }
  TColor ViewportColor() const { return FViewportColor; }
  int FillMode() const { return FFillMode; }
  const TRasterImage* Texture() const { return FTexture ? &*FTexture : nullptr; }
  const TRasterImage& TextureSource() const { return FTextureSource; }
  int ButtonLeft() const { return FButtonLeft; }
  int ButtonTop() const { return FButtonTop; }
  const TPresetXml& ButtonPreset() const { return *FButtonPreset; }

  // The texture command's picture dialog; it keeps its file name between uses.
  TFileDialogRequest OpenPic;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Asks about unsaved changes first; the window stays open if the person cancels.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BindFrameHandlers();
  void BindDesktopHandlers();
  void RestoreDesktopSettings();
  TBarState ReadBarState() const;
  void ApplyBarState(const TBarState& state);
  void AddRecentPreset(const QString& fileName);
  void ShowRecentPresets();
  // The bar now is the preset `fileName` as opened or saved.
  void DocumentSaved(const QString& fileName);
  void ShowDocumentTitle();
  // Asks what to do with unsaved changes of the bar; false when they must not be lost.
  bool MayLoseChanges();
  QString FCaption;  // the window's own caption, after the document's name
  std::unique_ptr<TBarHistory> FBarHistory;
  TRecentFiles FRecentPresets;

  // Runs the work of a command on the page's bar: for a large bar as a job on a worker thread,
  // else at once; `done` follows on this thread once the work succeeded.
  void RunBarJob(const QString& title,
                 std::function<void(const TBarSettings&, const TJobBar&)> work,
                 std::function<void()> done);
  TJobRunner* FJobs = nullptr;
  TJobProgress* FJobProgress = nullptr;

  void BindBarHandlers();
  void BindCodeHandlers();
  void BindCodePanel();
  TBarSettings ReadBarSettings() const;
  // The "Dither" and "16-bit PNG" check boxes beside "Save image..."
  // (imagefile/mainform_image.cpp).
  TBarImageOptions ReadBarImageOptions() const;
  void ApplyBarImageOptions(TBarImageOptions options);
  void RebuildBar();
  void PickBarColor(TSwatchButton* button);
  TBarChange SwatchChange(const TSwatchButton* button) const;
  void ShowColorHint(TSwatchButton* button);
  void SetBarBackColor(TColor color);
  void BindPresetHandlers();
  void BindContrastHandlers();
  void SetTextColor(TColor color);
  void MakeRoomForContrastStrip();
  void ShowTextContrast(TRasterImage& preview, const TPreviewScene& scene,
                        const TBarSettings& settings);
  // The colours of the page's bar as "Save image..." writes it, dithered or not: for the strip's
  // line, the sample text and the passing colour. Kept while the bar stays the same, so that
  // redraws for the text colour, the view or the window's size need not dither it again.
  const TBarLineColors& SavedBarLineColors(const TBarSettings& settings);
  TBarLineColorsCache FSavedBarColors;
  // The parts' "Mix" and "Easing" boxes (gradient/mainform_bar.cpp); the window owns them.
  void BindMixHandlers();
  void WireMixBoxes(TPartMixBoxes& boxes, TBarChange mixChange, TBarChange easingChange);
  void PartMixChosen(TBarChange change);
  TPartMixBoxes* FMixBoxes1 = nullptr;
  TPartMixBoxes* FMixBoxes2 = nullptr;

  TColor FBarBackColor = 0x878787;
  TRasterImage FBarBitmap;
  bool FRotated = false;
  // The document of gradient line presets. It exists before the bar's history first reads the
  // page; an open replaces it only when the whole preset could be read, and undo puts back the
  // one before.
  std::shared_ptr<TPresetXml> FBarPreset = std::make_shared<TPresetXml>();
  // The file of the preset last opened or saved; empty before the first.
  QString FBarPresetFile;

  // The colour codes beside the swatches, paste onto the swatches, and colour picks that show
  // each colour tried at once (app/mainform_colours.cpp).
  void BindColourFieldHandlers();
  // Opens the colour dialog on `current`, with `show` (when given) taking each colour tried and
  // `current` again when the dialog is cancelled. A confirmed colour is preselected next time.
  std::optional<TColor> ExecuteColorsLive(TColor current, const std::function<void(TColor)>& show);
  void SetBarColor(TSwatchButton* button, TColor color);
  void ShowBarColor(TSwatchButton* button, TColor color);
  // Owns the code fields and the paste: they go before the controls and the history do.
  std::unique_ptr<QObject> FColourFields;

  // The button page.
  void BindButtonHandlers();
  void ButtonFormCreate();
  TButtonSettings ReadButtonSettings() const;
  void LoadTexture(const QString& fileName);
  TColor FViewportColor = kDefaultViewportColor;
  int FFillMode = 0;
  TRasterImage FTextureSource;
  std::optional<TRasterImage> FTexture;
  bool FFrameGradient = false;  // cleared by the frame colour command; nothing sets it
  TRasterImage FButtonBitmap;
  int FButtonLeft = 0;
  int FButtonTop = 0;
  std::unique_ptr<TPresetXml> FButtonPreset;  // the last button preset opened; read by nothing
};

extern TMainForm* MainForm;

// Opens the preset named by the program's arguments (the first one; the program's name is not
// among them) once the event loop runs, as "Open preset..." would open it.
void OpenStartupFile(TMainForm& form, const QStringList& arguments);
