// The "Gradient Bar" page: its controls bound to the bar's document, the swatches' colour picks,
// rotation, the preview and its background, "Save image..." and the preset commands. The text
// contrast strip and the code commands are classes of their own, owned by the page.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "document/bardocument.h"
#include "imagefile/barimage.h"
#include "pages/barbinding.h"
#include "pages/pageservices.h"
#include "ui_barpage.h"

struct TBackgroundJob;
class TCodeCommands;
class TContrastStrip;
class TPartMixBoxes;
class TRecentPresets;
class TSelectedStopRow;
class TViewModeMenu;
class TVirtualScreen;

class TBarPage : public QWidget, public Ui::TBarPage {
  Q_OBJECT

 public:
  TBarPage(TBarDocument& document, TPageServices services, QWidget* parent);
  ~TBarPage() override;

  TBarDocument& Document() const { return FDocument; }
  TContrastStrip& Contrast() const { return *FContrast; }
  TCodeCommands& Code() const { return *FCode; }
  TViewModeMenu& ViewModes() const { return *FViewModes; }
  // The parts' "Mix" and "Easing" boxes: the primary (0) or the secondary (1) part's.
  const TPartMixBoxes& PartMixBoxes(int part) const { return *FMixBoxes[part]; }
  // The bar image as the preview last built it.
  const TRasterImage& BarBitmap() const { return *FBarBitmap; }
  // The images of the document's bar now, starting from the preview's bar, which is rebuilt first
  // when the document changed since it was drawn.
  TBarImages CurrentBarImages();

  // The swatches' commands.
  void GLine1SClick();
  void GLine1EClick();
  void GLine2SClick();
  void GLine2EClick();
  void GLine1SMouseEnter();
  void GLine1EMouseEnter();
  void GLine2SMouseEnter();
  void GLine2EMouseEnter();
  void RotateGradClick();
  // The preview's background.
  void GrayBackClick();
  void BlackBackClick();
  void WhiteBackClick();
  void MenuItem3Click();  // "Change background color..."
  void SaveGradBtnClick();
  void CopyImageClick();
  void UndoClick();
  void RedoClick();

  // The gradient line preset commands. "Save preset..." and Save Preset As ask for a name; Save
  // Preset writes the preset's own file, and asks only while the bar has none.
  void SaveGradPresetClick();
  void SavePresetClick();
  void OpenGradPresetClick();
  // What "Open preset..." does once it has a name; also for a recent preset, a file named on the
  // command line and a dropped file.
  void OpenGradPresetFile(const QString& fileName);
  // Asks what to do with unsaved changes of the bar; false when they must not be lost.
  bool MayLoseChanges();

  // The bar preview.
  void ZoneRedraw(TVirtualScreen* Sender, TRasterImage& Bitmap);
  void RefreshBarPreview();

  // Runs the work of a command on the document's bar: for a large bar as a job on a worker
  // thread, else at once; `done` follows on this thread once the work succeeded.
  void RunBarJob(const QString& title, std::function<void(TBarImages&)> work,
                 std::function<void()> done);
  // Saves the file `chosenName`, which the dialog `dialog` gave, as a job of the bar: `write`
  // writes it; once written, the status bar says so, the dialog's folder is remembered under
  // `folderKey`, and `saved` (when given) follows. A save cancelled says so in the status bar.
  void SaveBarFileJob(const QString& chosenName, TFileDialogRequest& dialog, const char* folderKey,
                      std::function<void(TBarImages&, const std::string&)> write,
                      std::function<void()> saved = {});

  // The preview's pop-up menu.
  QMenu* GradientsPopup = nullptr;
  // The preset dialogs of this page; "Open preset..." is shared with the button page.
  TFileDialogRequest SaveXML;
  TSharedDialogs& Dialogs() const { return FServices.dialogs; }
  TStatusFeedback& Status() const { return FServices.status; }
  TJobRunner& Jobs() const { return FServices.jobs(); }
  TRecentPresets& RecentPresets() const { return *FRecent; }
  // The menu the recent presets are listed in; the frame places it in its File menu.
  void SetRecentMenu(QMenu* menu);

 private:
  std::vector<TBarBinding::TRow> BindingRows();
  void BindHandlers();
  void BindSwatches();
  void BindColorFields();
  void BindMixBoxes();
  void BindStopEditors();
  // The part's editor, and the swatch, position field and "Hint after" box of its selected stop.
  TStopEditor* StopEditor(int part) const { return part == 0 ? Stops1 : Stops2; }
  void ShowStops();
  void ShowSelectedStop(int part);
  std::optional<TColor> PickColorBesidePreview(TColor current,
                                               const std::function<void(TColor)>& tried);
  void WireMixBoxes(int part);
  void RebuildBar();
  void PickBarColor(TSwatchButton* button);
  void SetBarColor(TSwatchButton* button, TColor color);
  void ShowColorHint(TSwatchButton* button);
  void ShowHistory();
  void SavePresetTo(const QString& fileName);
  void LoadGradPresetFile(const QString& fileName);
  void StartBarJob(TBackgroundJob job, std::function<void(TBarImages&)> work);
  void TellOpened(const QString& fileName);

  TBarDocument& FDocument;
  TPageServices FServices;
  std::unique_ptr<TBarBinding> FBinding;
  TPartMixBoxes* FMixBoxes[2] = {nullptr, nullptr};
  TSelectedStopRow* FStopRows[2] = {nullptr, nullptr};
  TViewModeMenu* FViewModes = nullptr;
  TContrastStrip* FContrast = nullptr;
  TCodeCommands* FCode = nullptr;
  std::unique_ptr<TRecentPresets> FRecent;
  // The bar as the preview last built it, shared with the jobs that read it; stale from a change
  // of the document until the next rebuild.
  std::shared_ptr<const TRasterImage> FBarBitmap;
  bool FBarStale = true;
  // Owns the code fields and the paste: they go before the controls and the document do.
  std::unique_ptr<QObject> FColorFields;
};
