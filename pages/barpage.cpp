#include "pages/barpage.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QSignalBlocker>

#include "codeout/codetexts.h"
#include "codeout/svgbar.h"
#include "document/documenttitle.h"
#include "gradient/previewmode.h"
#include "imagefile/imageexport.h"
#include "pages/barbinding.h"
#include "pages/codecommands.h"
#include "pages/contraststrip.h"
#include "pages/recentpresets.h"
#include "presets/gradlinepreset.h"
#include "presets/presetxml.h"
#include "widgets/accessiblecontrols.h"
#include "widgets/accessiblenames.h"
#include "widgets/appsettings.h"
#include "widgets/backgroundjob.h"
#include "widgets/colorfield.h"
#include "widgets/errorreport.h"
#include "widgets/limitedspinbox.h"
#include "widgets/mixboxes.h"
#include "widgets/proposedname.h"
#include "widgets/qtcolor.h"
#include "widgets/qtstring.h"
#include "widgets/selectedstoprow.h"
#include "widgets/statusfeedback.h"
#include "widgets/stopeditor.h"
#include "widgets/swatchbutton.h"
#include "widgets/swatchpaste.h"
#include "widgets/viewmodemenu.h"
#include "widgets/windowplace.h"

namespace {

TFileDialogRequest SavePresetDialog() {
  TFileDialogRequest dialog;
  dialog.title = QStringLiteral("Save preset as...");
  dialog.overwritePrompt = true;
  dialog.filter = Latin1ToQString(kGradLinePresetFilter);
  dialog.defaultExtension = Latin1ToQString(kGradLinePresetExtension);
  TAppSettings().RestoreFolder(dialog, kSaveXmlFolderKey);
  return dialog;
}

// The bar, unlike the button, can also be saved as a vector drawing: its dialog offers the
// shared picture formats and SVG after them.
TFileDialogRequest BarPictureDialog(const TFileDialogRequest& pictures) {
  TFileDialogRequest dialog = pictures;
  dialog.filter += QStringLiteral("|SVG Image (*%1)|*%1").arg(Latin1ToQString(kSvgExtension));
  return dialog;
}

// An SVG file draws the bar's exact colours: the "Dither" and "16-bit PNG" boxes, about pixels,
// say nothing to it.
bool IsSvgFileName(const std::string& fileName) {
  return LowerCaseExtension(fileName) == kSvgExtension;
}

// The file as "Save image..." writes it.
void SaveBarFile(TBarImages& bar, const std::string& fileName) {
  if (IsSvgFileName(fileName)) return SaveBarSvg(bar.Settings(), bar.Plain(), fileName);
  SaveBarImage(bar, fileName);
}

// The file is saved at 8 bits, as a designer who typed another format expects.
void TellWhenDepth16NotApplied(QWidget* parent, TBarImageOptions options,
                               const std::string& fileName) {
  if (!options.depth16 || Takes16BitSamples(fileName) || IsSvgFileName(fileName)) return;
  UiSeam().ShowMessage(parent, QApplication::applicationName(),
                       QString::fromStdString(Depth16NotAppliedMessage(fileName)));
}

// The values of an opened preset that could not be read, one line each after the file's name,
// so that a designer knows why a colour is black or a size 1.
void TellUnreadValues(QWidget* parent, const QString& fileName, const TPresetNotices& notices) {
  if (notices.empty()) return;
  QStringList lines;
  for (const std::string& notice : notices)
    lines << QFileInfo(fileName).fileName() + ": " + QString::fromStdString(notice);
  UiSeam().ShowMessage(parent, QApplication::applicationName(), lines.join(u'\r'));
}

// The bar as other programs read it from the clipboard: a copy, since the bar is rebuilt often.
QImage ToQImage(const TRasterImage& image) {
  return QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(),
                image.Width() * 4, QImage::Format_ARGB32)
      .copy();
}

// The accessors of a bar setting and of an image choice, for the binding's rows.
template <typename Member>
auto Setting(Member member) {
  return [member](auto& state) -> auto& { return state.settings.*member; };
}
template <typename Member>
auto ImageChoice(Member member) {
  return [member](auto& state) -> auto& { return state.imageOptions.*member; };
}

}  // namespace

TBarPage::TBarPage(TBarDocument& document, TPageServices services, QWidget* parent)
    : QWidget(parent),
      SaveXML(SavePresetDialog()),
      FDocument(document),
      FServices(services),
      FBarBitmap(std::make_shared<const TRasterImage>()) {
  setupUi(this);
  FViewModes = new TViewModeMenu(MenuItemActualSize, MenuItemFitToWindow, MenuItemAsOnPage, this);
  BindMixBoxes();
  BindStopEditors();
  FBinding = std::make_unique<TBarBinding>(document, BindingRows(), this);
  FRecent = std::make_unique<TRecentPresets>(
      *this, [this](const QString& file) { OpenGradPresetFile(file); });
  FContrast = new TContrastStrip(*this, document);
  FCode = new TCodeCommands(*this);
  BindHandlers();
  BindSwatches();
  BindColorFields();
}

// Each control of the page bound to its field of the document and the step its change makes.
std::vector<TBarBinding::TRow> TBarPage::BindingRows() {
  using S = TBarSettings;
  using C = TBarChange;
  return {
      SpinRow(gwidth, C::Width, Setting(&S::width)),
      SpinRow(gheight, C::Height, Setting(&S::height)),
      SplitRow(GradPercent, C::Split, Setting(&S::split)),
      ComboRow(GDir, C::Direction, Setting(&S::splitDirection), DirectionBoxIndex,
               SplitDirectionAtBoxIndex),
      ComboRow(GPos1, C::Orientation1, Setting(&S::orientation1)),
      ComboRow(GPos2, C::Orientation2, Setting(&S::orientation2)),
      SwatchRow(GLine1S, C::Start1Color, Setting(&S::start1)),
      SwatchRow(GLine1E, C::End1Color, Setting(&S::end1)),
      SwatchRow(GLine2S, C::Start2Color, Setting(&S::start2)),
      SwatchRow(GLine2E, C::End2Color, Setting(&S::end2)),
      MixRow(FMixBoxes[0], Mix1Box, C::Mix1, Setting(&S::mix1)),
      MixRow(FMixBoxes[0], Easing1Box, C::Easing1, Setting(&S::mix1)),
      MixRow(FMixBoxes[1], Mix2Box, C::Mix2, Setting(&S::mix2)),
      MixRow(FMixBoxes[1], Easing2Box, C::Easing2, Setting(&S::mix2)),
      CheckRow(DitherCheck, C::Dither, ImageChoice(&TBarImageOptions::dither)),
      CheckRow(Depth16Check, C::Depth16, ImageChoice(&TBarImageOptions::depth16)),
  };
}

TBarPage::~TBarPage() {
  FColorFields.reset();  // the fields go before the swatches and the document they write to
}

void TBarPage::BindHandlers() {
  BindHandler(FViewModes, &TViewModeMenu::modeChanged, this, &TBarPage::RefreshBarPreview);
  Zone->SetOnRedraw(
      [this](TVirtualScreen* sender, TRasterImage& bitmap) { ZoneRedraw(sender, bitmap); });
  GradientsPopup = new QMenu(this);
  GradientsPopup->addAction(MenuItem3);
  connect(Zone, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { GradientsPopup->popup(Zone->mapToGlobal(at)); });
  BindHandler(MenuItem3, &QAction::triggered, this, &TBarPage::MenuItem3Click);
  BindHandler(RotateGrad, &QToolButton::clicked, this, &TBarPage::RotateGradClick);
  // The style's own focus mark on a picture button is faint; the swatches' ring shows plainly.
  RotateGrad->setStyleSheet(QStringLiteral("QToolButton:focus { border: %1px solid "
                                           "palette(highlight); border-radius: 2px; }")
                                .arg(kFocusMarkWidth));
  BindHandler(GrayBack, &TSwatchButton::clicked, this, &TBarPage::GrayBackClick);
  BindHandler(BlackBack, &TSwatchButton::clicked, this, &TBarPage::BlackBackClick);
  BindHandler(WhiteBack, &TSwatchButton::clicked, this, &TBarPage::WhiteBackClick);
  BindHandler(SaveGradBtn, &QPushButton::clicked, this, &TBarPage::SaveGradBtnClick);
  BindHandler(SaveGradPreset, &QPushButton::clicked, this, &TBarPage::SaveGradPresetClick);
  for (TLimitedSpinBox* size : {gwidth, gheight})
    connect(size, &TLimitedSpinBox::limitPassed, this,
            [this](const QString& message) { Status().ShowFieldLimit(message); });
  connect(GradPercent, &TLimitedDoubleSpinBox::limitPassed, this,
          [this](const QString& message) { Status().ShowFieldLimit(message); });
  BindHandler(OpenGradPreset, &QPushButton::clicked, this, &TBarPage::OpenGradPresetClick);

  ActionOpenPreset->setShortcuts(QKeySequence::Open);
  ActionSavePreset->setShortcuts(QKeySequence::Save);
  ActionSavePresetAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  ActionSaveImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  ActionUndo->setShortcuts(QKeySequence::Undo);
  ActionRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  ActionCopyImage->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  BindHandler(ActionOpenPreset, &QAction::triggered, this, &TBarPage::OpenGradPresetClick);
  BindHandler(ActionSavePreset, &QAction::triggered, this, &TBarPage::SavePresetClick);
  BindHandler(ActionSavePresetAs, &QAction::triggered, this, &TBarPage::SaveGradPresetClick);
  BindHandler(ActionSaveImage, &QAction::triggered, this, &TBarPage::SaveGradBtnClick);
  BindHandler(ActionUndo, &QAction::triggered, this, &TBarPage::UndoClick);
  BindHandler(ActionRedo, &QAction::triggered, this, &TBarPage::RedoClick);
  BindHandler(ActionCopyImage, &QAction::triggered, this, &TBarPage::CopyImageClick);

  connect(&FDocument, &TBarDocument::barChanged, this, [this] {
    FBarStale = true;
    RefreshBarPreview();
  });
  connect(&FDocument, &TBarDocument::viewChanged, this, &TBarPage::RefreshBarPreview);
  connect(&FDocument, &TBarDocument::historyChanged, this, &TBarPage::ShowHistory);
  ShowHistory();
}

// The Edit menu's commands follow the document's steps.
void TBarPage::ShowHistory() {
  const TBarHistory& history = FDocument.History();
  ActionUndo->setEnabled(history.CanUndo());
  ActionRedo->setEnabled(history.CanRedo());
  ActionUndo->setText(StepCommandText("&Undo", history.UndoText()));
  ActionRedo->setText(StepCommandText("&Redo", history.RedoText()));
}

void TBarPage::BindSwatches() {
  BindHandler(GLine1S, &TSwatchButton::clicked, this, &TBarPage::GLine1SClick);
  BindHandler(GLine1E, &TSwatchButton::clicked, this, &TBarPage::GLine1EClick);
  BindHandler(GLine2S, &TSwatchButton::clicked, this, &TBarPage::GLine2SClick);
  BindHandler(GLine2E, &TSwatchButton::clicked, this, &TBarPage::GLine2EClick);
  BindHandler(GLine1S, &TSwatchButton::mouseEntered, this, &TBarPage::GLine1SMouseEnter);
  BindHandler(GLine1E, &TSwatchButton::mouseEntered, this, &TBarPage::GLine1EMouseEnter);
  BindHandler(GLine2S, &TSwatchButton::mouseEntered, this, &TBarPage::GLine2SMouseEnter);
  BindHandler(GLine2E, &TSwatchButton::mouseEntered, this, &TBarPage::GLine2EMouseEnter);
  NameSwatchAfterColor(*GLine1S, QStringLiteral("Primary start color"));
  NameSwatchAfterColor(*GLine1E, QStringLiteral("Primary end color"));
  NameSwatchAfterColor(*GLine2S, QStringLiteral("Secondary start color"));
  NameSwatchAfterColor(*GLine2E, QStringLiteral("Secondary end color"));
}

void TBarPage::BindMixBoxes() {
  FMixBoxes[0] = new TPartMixBoxes(Mix1Box, Easing1Box, QStringLiteral("Primary"), this);
  FMixBoxes[1] = new TPartMixBoxes(Mix2Box, Easing2Box, QStringLiteral("Secondary"), this);
  // What an open dialog shows is tried; the choice itself is the binding's step.
  FMixBoxes[0]->OnTrying = [this] { FBinding->Try(Easing1Box); };
  FMixBoxes[1]->OnTrying = [this] { FBinding->Try(Easing2Box); };
  for (TPartMixBoxes* boxes : FMixBoxes) boxes->Preview = Zone;
}

// Each part's line of stops: the editor's tries and steps go to the document, which the editor,
// the selected stop's swatch, its position field and its "Hint after" box then show. The strip
// shows the line in the part's mix. The box's choice is the editor's, as its menu's is; the
// position field places the stop itself, a midpoint is placed on the strip (its diamond dragged,
// or Ctrl and the arrow keys).
void TBarPage::BindStopEditors() {
  const QString names[] = {QStringLiteral("Primary"), QStringLiteral("Secondary")};
  for (int part = 0; part < 2; ++part) {
    TStopEditor* editor = StopEditor(part);
    const TBarChange change = part == 0 ? TBarChange::Stops1 : TBarChange::Stops2;
    editor->SetLineName(names[part]);
    editor->SetPaintStrip([this, part](const TStopLine& line, int width) {
      const TSplitLine split = SplitStopLine(line);
      return PartLineBytes(split.start, split.end, split.stops,
                           PartColors(FDocument.Settings(), part).mix, width);
    });
    editor->SetPickColor([this](TColor current, const std::function<void(TColor)>& tried) {
      return PickColorBesidePreview(current, tried);
    });
    const auto edit = [part](const TStopLine& line) {
      return [part, line](TBarState& state) { SetPartStopLine(state.settings, part, line); };
    };
    // The Start and End swatches show the first and last stops' colours as the document takes
    // them: what they show then is no change of their own.
    connect(editor, &TStopEditor::lineTried, this, [this, edit](const TStopLine& line) {
      RunHandler([&] { FBinding->Trying([&] { FDocument.Try(edit(line)); }); });
    });
    connect(editor, &TStopEditor::lineChanged, this,
            [this, edit, change](const TStopLine& line, TStopStep step) {
              RunHandler(
                  [&] { FBinding->Trying([&] { FDocument.Change(change, edit(line), step); }); });
            });
    TSwatchButton* swatch = part == 0 ? GStop1 : GStop2;
    connect(swatch, &TSwatchButton::mouseEntered, this, [this, swatch] { ShowColorHint(swatch); });
    FStopRows[part] = new TSelectedStopRow(
        *editor, *swatch, *(part == 0 ? GStopPos1 : GStopPos2), *(part == 0 ? Hint1Box : Hint2Box),
        names[part], Zone, [this](const QString& message) { Status().ShowFieldLimit(message); });
  }
  connect(&FDocument, &TBarDocument::barChanged, this, &TBarPage::ShowStops);
  ShowStops();
}

void TBarPage::ShowStops() {
  for (int part = 0; part < 2; ++part) {
    StopEditor(part)->SetLine(PartStopLine(FDocument.Settings(), part));
    StopEditor(part)->RepaintStrip();
    ShowSelectedStop(part);
  }
}

void TBarPage::ShowSelectedStop(int part) { FStopRows[part]->Show(); }

// Rebuilds the bar from the document; the old bar goes first, unless a job still reads it.
void TBarPage::RebuildBar() {
  const TBarSettings& settings = FDocument.Settings();
  FBarBitmap.reset();
  FBarBitmap = std::make_shared<const TRasterImage>(RenderBar(settings));
  FBarStale = false;
}

TBarImages TBarPage::CurrentBarImages() {
  if (FBarStale) RebuildBar();
  return TBarImages(FDocument.Settings(), FDocument.ImageOptions(), FBarBitmap);
}

// In the View menu's mode; as on the page, the bar lies on the colour and repeats as the CSS
// and the HTML page have it.
void TBarPage::ZoneRedraw(TVirtualScreen*, TRasterImage& Bitmap) {
  const TBarSettings& settings = FDocument.Settings();
  // Readers hear of a new description: only when the bar changed, not at every redraw.
  const QString description = BarAccessibleDescription(settings);
  if (Zone->accessibleDescription() != description) Zone->setAccessibleDescription(description);
  const TPreviewScene scene{FViewModes->Mode(), FDocument.BackColor(), CssBackgroundColor(settings),
                            BarRepeat(settings.splitDirection)};
  PaintPreview(Bitmap, scene, [this]() -> const TRasterImage& {
    RebuildBar();
    return *FBarBitmap;
  });
  FContrast->ShowTextContrast(Bitmap, scene);
}

void TBarPage::RefreshBarPreview() { Zone->Redraw(); }

// Slots A to D of the dialog always show the four bar colours; the dialog opens beside the
// preview, which shows each colour tried.
std::optional<TColor> TBarPage::PickColorBesidePreview(TColor current,
                                                       const std::function<void(TColor)>& tried) {
  TColorDialogModel& colors = Dialogs().Colors;
  const TSwatchButton* barColors[] = {GLine1S, GLine1E, GLine2S, GLine2E};
  for (char letter = 'A'; const TSwatchButton* source : barColors)
    colors.CustomColors.push_back(CustomColorLine(letter++, source->BodyNormalColor()));
  return Dialogs().PickColor(this, current, tried, GlobalRect(*Zone));
}

void TBarPage::PickBarColor(TSwatchButton* button) {
  // The dialog opens on the swatch's colour and the bar follows it; only OK makes a step.
  const auto tried = [this, button](TColor color) {
    FBinding->Trying([&] { button->SetBodyNormalColor(color); });
  };
  const auto chosen = PickColorBesidePreview(button->BodyNormalColor(), tried);
  if (!chosen) return;
  SetBarColor(button, *chosen);
}

// One step of the swatch's change, as a pick confirmed or a code entered makes it, also when the
// swatch shows the colour already (the last one tried).
void TBarPage::SetBarColor(TSwatchButton* button, TColor color) {
  button->SetBodyNormalColor(color);
  FBinding->Take(button);
}

void TBarPage::GLine1SClick() { PickBarColor(GLine1S); }
void TBarPage::GLine1EClick() { PickBarColor(GLine1E); }
void TBarPage::GLine2SClick() { PickBarColor(GLine2S); }
void TBarPage::GLine2EClick() { PickBarColor(GLine2E); }

void TBarPage::ShowColorHint(TSwatchButton* button) {
  button->setToolTip("Color: " + ToHexCode(button->BodyNormalColor()));
}

void TBarPage::GLine1SMouseEnter() { ShowColorHint(GLine1S); }
void TBarPage::GLine1EMouseEnter() { ShowColorHint(GLine1E); }
void TBarPage::GLine2SMouseEnter() { ShowColorHint(GLine2S); }
void TBarPage::GLine2EMouseEnter() { ShowColorHint(GLine2E); }

void TBarPage::RotateGradClick() { FDocument.Rotate(); }

void TBarPage::GrayBackClick() { FDocument.SetBackColor(kGreyBackColor); }
void TBarPage::BlackBackClick() { FDocument.SetBackColor(0x000000); }
void TBarPage::WhiteBackClick() { FDocument.SetBackColor(0xFFFFFF); }

void TBarPage::MenuItem3Click() {
  const auto show = [this](TColor tried) { FDocument.SetBackColor(tried); };
  if (const auto chosen = Dialogs().PickColor(this, FDocument.BackColor(), show, GlobalRect(*Zone)))
    FDocument.SetBackColor(*chosen);
}

void TBarPage::UndoClick() { FDocument.Undo(); }

void TBarPage::RedoClick() { FDocument.Redo(); }

void TBarPage::RunBarJob(const QString& title, std::function<void(TBarImages&)> work,
                         std::function<void()> done) {
  StartBarJob({title, {}, std::move(done)}, std::move(work));
}

void TBarPage::StartBarJob(TBackgroundJob job, std::function<void(TBarImages&)> work) {
  auto bar = std::make_shared<TBarImages>(CurrentBarImages());
  job.work = [bar, work = std::move(work)] { work(*bar); };
  if (!IsLongBarWork(bar->Settings())) return TJobRunner::RunHere(job);
  Jobs().Start(std::move(job));
}

void TBarPage::SaveBarFileJob(const QString& chosenName, TFileDialogRequest& dialog,
                              const char* folderKey,
                              std::function<void(TBarImages&, const std::string&)> write,
                              std::function<void()> saved) {
  TBackgroundJob job;
  job.title = SavingTitle(chosenName);
  job.done = [this, chosenName, &dialog, folderKey, saved = std::move(saved),
              barSize = Status().BarSize()] {
    Status().ShowSaved(chosenName, barSize);
    if (saved) saved();
    TAppSettings().RememberFolder(dialog, folderKey, chosenName);
  };
  job.cancelled = [this] { Status().ShowSaveCancelled(); };
  job.savedFile = chosenName;
  StartBarJob(std::move(job), [write = std::move(write), fileName = LocalFileName(chosenName)](
                                  TBarImages& bar) { write(bar, fileName); });
}

void TBarPage::SaveGradBtnClick() {
  if (Jobs().RefuseWhileRunning(this)) return;
  TFileDialogRequest& savePic = Dialogs().SavePic;
  const auto chosen = UiSeam().AskSaveFileName(
      this, ProposingName(BarPictureDialog(savePic), FDocument.FileName()));
  if (!chosen) return;
  savePic.fileName = chosen->fileName;
  savePic.filterIndex = chosen->filterIndex;
  const TBarImageOptions options = FDocument.ImageOptions();
  const std::string fileName = LocalFileName(chosen->fileName);
  SaveBarFileJob(chosen->fileName, savePic, kSavePicFolderKey, SaveBarFile,
                 [this, options, fileName] { TellWhenDepth16NotApplied(this, options, fileName); });
}

// The conversion of a large bar is a job; the clipboard takes the picture on this thread.
void TBarPage::CopyImageClick() {
  if (FBarBitmap->IsEmpty() || Jobs().RefuseWhileRunning(this)) return;
  auto picture = std::make_shared<TClipboardPicture>();
  RunBarJob(
      QStringLiteral("Copying the image"),
      [picture](TBarImages& bar) { *picture = TClipboardPicture(ToQImage(bar.Plain())); },
      [this, picture] {
        UiSeam().SetClipboardImage(*picture);
        Status().ShowCopiedImage();
      });
}

void TBarPage::SaveGradPresetClick() {
  const auto chosen = UiSeam().AskSaveFileName(this, ProposingName(SaveXML, FDocument.FileName()));
  if (!chosen) return;
  SaveXML.fileName = chosen->fileName;
  SavePresetTo(chosen->fileName);
}

void TBarPage::SavePresetClick() {
  if (FDocument.FileName().isEmpty()) return SaveGradPresetClick();
  SavePresetTo(FDocument.FileName());
}

void TBarPage::SavePresetTo(const QString& fileName) {
  WriteGradLinePreset(FDocument.Preset(), FDocument.Settings(), FDocument.ImageOptions());
  FDocument.Preset().SaveToFile(LocalFileName(fileName));
  Status().ShowSaved(fileName);
  TAppSettings().RememberFolder(SaveXML, kSaveXmlFolderKey, fileName);
  ForgetChosenNames({&Dialogs().SavePic, &FCode->SaveHTML, &SaveXML});
  FDocument.Saved(fileName);
  FRecent->Add(fileName);
}

// The changes are asked about first: a person who cancels that has chosen no file in vain.
void TBarPage::OpenGradPresetClick() {
  if (!MayLoseChanges()) return;
  const auto chosen = Dialogs().AskPresetToOpen(this, Latin1ToQString(kGradLinePresetFilter),
                                                Latin1ToQString(kGradLinePresetExtension));
  if (chosen) LoadGradPresetFile(*chosen);
}

void TBarPage::OpenGradPresetFile(const QString& fileName) {
  if (!MayLoseChanges()) return;
  LoadGradPresetFile(fileName);
}

// The preset is read into a document of its own, which takes the place of the current one only
// once every value has been read, so that a file that cannot be used changes nothing at all.
void TBarPage::LoadGradPresetFile(const QString& fileName) {
  auto preset = std::make_shared<TPresetXml>();
  preset->LoadFromFile(LocalFileName(fileName));
  TPresetNotices notices;
  const TBarSettings settings = ReadGradLinePreset(*preset, &notices);
  const TBarImageOptions options = ReadGradLinePresetOptions(*preset);
  FDocument.Open(std::move(preset), settings, options, fileName);
  TellOpened(fileName);
  TellUnreadValues(this, fileName, notices);
}

void TBarPage::TellOpened(const QString& fileName) {
  TAppSettings().RememberFolder(Dialogs().OpenXML, kOpenXmlFolderKey, fileName);
  ForgetChosenNames({&Dialogs().SavePic, &FCode->SaveHTML, &SaveXML});
  FRecent->Add(fileName);
  Status().ShowOpened(fileName);
}

// Saving can be cancelled in its file dialog, or fail: then the changes are still unsaved, and
// whatever was about to lose them does not go on.
bool TBarPage::MayLoseChanges() {
  if (!FDocument.HasUnsavedChanges()) return true;
  switch (UiSeam().AskSaveChanges(this, DocumentName(FDocument.FileName()))) {
    case TSaveChoice::Save:
      SavePresetClick();
      return !FDocument.HasUnsavedChanges();
    case TSaveChoice::Discard:
      return true;
    case TSaveChoice::Cancel:
      return false;
  }
  return false;
}

void TBarPage::SetRecentMenu(QMenu* menu) { FRecent->SetMenu(menu); }

// The colour codes beside the swatches (in each part's header row, and under the text swatch),
// and paste onto the swatches.
void TBarPage::BindColorFields() {
  FColorFields = std::make_unique<QObject>();
  std::vector<TColorField*> fields;
  const struct {
    TSwatchButton* swatch;
    const char* name;
  } barSwatches[] = {{GLine1S, "Primary start color code"},
                     {GLine1E, "Primary end color code"},
                     {GLine2S, "Secondary start color code"},
                     {GLine2E, "Secondary end color code"}};
  for (const auto& row : barSwatches) {
    TSwatchButton* swatch = row.swatch;
    QLineEdit* edit = ColorCodeEdit(Panel1, swatch->objectName() + "Code");
    const auto apply = [this, swatch](TColor color) { SetBarColor(swatch, color); };
    fields.push_back(
        new TColorField(edit, swatch, QString::fromUtf8(row.name), apply, FColorFields.get()));
  }
  // The selected stops' codes, beside their swatches.
  const struct {
    TStopEditor* editor;
    TSwatchButton* swatch;
    QLineEdit* edit;
    const char* name;
  } stopSwatches[] = {{Stops1, GStop1, GStop1Code, "Primary selected stop color code"},
                      {Stops2, GStop2, GStop2Code, "Secondary selected stop color code"}};
  for (const auto& row : stopSwatches) {
    TStopEditor* editor = row.editor;
    const auto apply = [editor](TColor color) { editor->SetSelectedColor(color); };
    fields.push_back(new TColorField(row.edit, row.swatch, QString::fromUtf8(row.name), apply,
                                     FColorFields.get()));
  }
  // The codes keep the panel's margin on the right, the one its buttons keep on the left.
  const int panelMargin = SaveGradBtn->x();
  PlaceColorCodesBesideHeaders({{MakeGradBtn5, fields[0]->Edit(), fields[1]->Edit()},
                                {MakeGradBtn6, fields[2]->Edit(), fields[3]->Edit()}},
                               Panel1->width() - panelMargin);
  TextColorCode->setFixedWidth(ColorCodeWidth(*TextColorCode));
  fields.push_back(new TColorField(
      TextColorCode, TextColorS, QStringLiteral("Text color code"),
      [this](TColor color) { FContrast->SetTextColor(color); }, FColorFields.get()));
  // Only while the page shows: the "Gradient" page has its own Ctrl+V.
  new TSwatchPaste(this, fields, FColorFields.get());
}
