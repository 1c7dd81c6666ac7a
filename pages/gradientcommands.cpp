/*
 * Carries out the gradient page's commands: pasting, opening and saving presets, exporting the
 * gradient in several formats, copying its CSS, and undo and redo. Actions and drops lead to the
 * handlers, which read or change one document. The exports to files pass through SaveFile, which
 * asks for a name, takes a snapshot of the state and writes it at once or in a background job.
 * Opening a preset first asks about unsaved changes, and a preset opened or saved resets the names
 * the dialogs propose. Errors not caught here leave the handlers as exceptions.
 */
#include "pages/gradientcommands.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "codeout/gradientpage.h"
#include "codeout/gradientsvg.h"
#include "codeout/gradienttokens.h"
#include "codeout/nativegradient.h"
#include "codeout/plaingradient.h"
#include "codeout/tailwindclasses.h"
#include "cssgradient/csstokens.h"
#include "document/documenttitle.h"
#include "document/gradientdocument.h"
#include "document/statusmessages.h"
#include "imagefile/barimage.h"
#include "imagefile/bytesink.h"
#include "imagefile/gradientimages.h"
#include "pages/recentpresets.h"
#include "presets/gradientpreset.h"
#include "presets/presetxml.h"
#include "widgets/appsettings.h"
#include "widgets/backgroundjob.h"
#include "widgets/errorreport.h"
#include "widgets/proposedname.h"
#include "widgets/qtstring.h"
#include "widgets/statusfeedback.h"
#include "widgets/uiseam.h"

namespace {

// A canvas of this many pixels or more is drawn and saved off the window's thread; a smaller one
// takes a few milliseconds, with no cursor or progress flashing.
constexpr long long kLongImageWork = 1 << 20;

// The request for one kind of file. The key given here must be the one later given to
// RememberFolder, or the folder of the last save would not be found again.
TFileDialogRequest SaveDialog(const char* title, const QString& filter, const QString& extension,
                              const char* folderKey) {
  TFileDialogRequest dialog;
  dialog.title = QString::fromUtf8(title);
  dialog.filter = filter;
  dialog.defaultExtension = extension;
  dialog.overwritePrompt = true;
  TAppSettings().RestoreFolder(dialog, folderKey);
  return dialog;
}

// Filter("CSS Files", ".css") gives "CSS Files|*.css". Both places are filled in one call, so a
// percent sign in the description is not taken for a place.
QString Filter(const char* description, const char* extension) {
  return QStringLiteral("%1|*%2").arg(QString::fromUtf8(description), QString::fromUtf8(extension));
}

// A hint without an easing does not count. CssText refuses to add the gradient's own CSS when this
// is true.
bool HasEasingHint(const TCssGradient& gradient) {
  return std::any_of(gradient.stops.begin(), gradient.stops.end(), [](const TColorStop& stop) {
    return stop.hintAfter && stop.hintAfter->easing;
  });
}

QSize CanvasSize(const TGradientState& state) { return QSize(state.width, state.height); }

// The file is saved at 8 bits, as a designer who typed another format expects.
void TellWhenDepth16NotApplied(QWidget* parent, bool depth16, const std::string& fileName) {
  if (!depth16 || Takes16BitSamples(fileName)) return;
  UiSeam().ShowMessage(parent, QApplication::applicationName(),
                       QString::fromStdString(Depth16NotAppliedMessage(fileName)));
}

// The first preset file a drag carries, any letter case of its extension.
QString DroppedGradientPreset(const QMimeData& data) {
  // Goes through the URLs in order, skipping remote ones and files of other kinds; an empty result
  // means no preset, which the callers test for.
  for (const QUrl& url : data.urls())
    if (url.isLocalFile() &&
        url.toLocalFile().endsWith(Latin1ToQString(kGradientPresetExtension), Qt::CaseInsensitive))
      return url.toLocalFile();
  return {};
}

// Takes texts and presets dropped on its widget for the page's commands.
class TGradientDrop : public QObject {
 public:
  // The target owns the filter as its parent; the commands are only referred to, so they must
  // outlive the target's last drop.
  TGradientDrop(QWidget& target, TGradientCommands& commands)
      : QObject(&target), FCommands(commands) {
    target.setAcceptDrops(true);
    target.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      // The enter and move events both derive from QDropEvent, so one cast serves the two.
      // Accepting ends the event here; a refused drag goes on to the usual handling.
      auto* drag = static_cast<QDropEvent*>(event);
      if (!Takes(*drag->mimeData())) return QObject::eventFilter(watched, event);
      drag->acceptProposedAction();
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      const QMimeData& data = *drop->mimeData();
      if (!Takes(data)) return QObject::eventFilter(watched, event);
      drop->acceptProposedAction();
      const QString preset = DroppedGradientPreset(data);
      const QString text = data.text();
      // Opening a preset can fail with an exception, which must not pass through Qt's event
      // delivery, so the work runs inside RunHandler. A preset wins over any text the drag also
      // carries.
      RunHandler([&] {
        if (!preset.isEmpty()) return FCommands.OpenPresetFile(preset);
        FCommands.PasteText(text);
      });
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Text is taken only when there are no URLs: a dragged file can bring its path as text, which
  // would then be pasted as if it were CSS. So a picture file is refused, while a preset file or a
  // piece of text is taken.
  static bool Takes(const QMimeData& data) {
    return !DroppedGradientPreset(data).isEmpty() || (!data.hasUrls() && data.hasText());
  }

  TGradientCommands& FCommands;
};

}  // namespace

// The page owns this object and, through it, the actions. NewAction can be called among the
// initialisers because the QObject base is built before them. SVG shares the picture folder's key
// and Tailwind the CSS one.
TGradientCommands::TGradientCommands(QWidget& page, TGradientDocument& document,
                                     TPageServices services)
    : QObject(&page),
      SaveXML(SaveDialog("Save preset as...", Latin1ToQString(kGradientPresetFilter),
                         Latin1ToQString(kGradientPresetExtension), kSaveXmlFolderKey)),
      SaveSvg(SaveDialog("Export SVG as...", Filter("SVG Image", ".svg"), QStringLiteral(".svg"),
                         kSavePicFolderKey)),
      SaveTokens(SaveDialog("Export design tokens as...", Filter("Design Tokens", ".tokens.json"),
                            QStringLiteral(".tokens.json"), kSaveTokensFolderKey)),
      SaveTailwind(SaveDialog("Export Tailwind classes as...", Filter("Text Files", ".txt"),
                              QStringLiteral(".txt"), kSaveCssFolderKey)),
      SaveHtml(SaveDialog("Create HTML with gradient...", Filter("HTML Files", ".html"),
                          QStringLiteral(".html"), kSaveHtmlFolderKey)),
      SaveCssFile(SaveDialog("Save CSS file as...", Filter("CSS Files", ".css"),
                             QStringLiteral(".css"), kSaveCssFolderKey)),
      FPage(page),
      FDocument(document),
      FServices(services),
      FPasteGradient(NewAction(QStringLiteral("&Paste Gradient"))),
      FOpenPreset(NewAction(QStringLiteral("&Open preset..."))),
      FSavePreset(NewAction(QStringLiteral("&Save Preset"))),
      FSavePresetAs(NewAction(QStringLiteral("Save Preset &As..."))),
      FSaveImage(NewAction(QStringLiteral("Save &image..."))),
      FExportSvg(NewAction(QStringLiteral("Export S&VG..."))),
      FExportTokens(NewAction(QStringLiteral("Export Design &Tokens..."))),
      FExportTailwind(NewAction(QStringLiteral("Export Tail&wind Classes..."))),
      FMakeHtml(NewAction(QStringLiteral("Make &HTML"))),
      FCopyCss(NewAction(QStringLiteral("&Copy CSS"))),
      FSaveCss(NewAction(QStringLiteral("Save &CSS..."))),
      FWithNativeCss(NewAction(QStringLiteral("CSS &with the Gradient's Own CSS After It"))),
      FUndo(NewAction(QStringLiteral("&Undo"))),
      FRedo(NewAction(QStringLiteral("&Redo"))) {
  // Only its tick matters: CopyCssClick and SaveCssClick read it when they run, so it has no
  // handler of its own.
  FWithNativeCss->setCheckable(true);
  BindHandlers();
}

QAction* TGradientCommands::NewAction(const QString& text) { return new QAction(text, this); }

QList<QAction*> TGradientCommands::Actions() const {
  return {FPasteGradient, FOpenPreset,    FSavePreset,     FSavePresetAs, FSaveImage,
          FExportSvg,     FExportTokens,  FExportTailwind, FMakeHtml,     FCopyCss,
          FSaveCss,       FWithNativeCss, FUndo,           FRedo};
}

void TGradientCommands::BindHandlers() {
  FPasteGradient->setShortcuts(QKeySequence::Paste);
  FOpenPreset->setShortcuts(QKeySequence::Open);
  FSavePreset->setShortcuts(QKeySequence::Save);
  FSavePresetAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  FSaveImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  FUndo->setShortcuts(QKeySequence::Undo);
  FRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  for (QAction* action : Actions()) action->setShortcutContext(Qt::WindowShortcut);
  using C = TGradientCommands;
  const std::pair<QAction*, void (C::*)()> handlers[] = {{FPasteGradient, &C::PasteClick},
                                                         {FOpenPreset, &C::OpenPresetClick},
                                                         {FSavePreset, &C::SavePresetClick},
                                                         {FSavePresetAs, &C::SavePresetAsClick},
                                                         {FSaveImage, &C::SaveImageClick},
                                                         {FExportSvg, &C::ExportSvgClick},
                                                         {FExportTokens, &C::ExportTokensClick},
                                                         {FExportTailwind, &C::ExportTailwindClick},
                                                         {FMakeHtml, &C::MakeHtmlClick},
                                                         {FCopyCss, &C::CopyCssClick},
                                                         {FSaveCss, &C::SaveCssClick}};
  for (const auto& [action, handler] : handlers)
    BindHandler(action, &QAction::triggered, this, handler);
  connect(FUndo, &QAction::triggered, this, [this] { RunHandler([this] { FDocument.Undo(); }); });
  connect(FRedo, &QAction::triggered, this, [this] { RunHandler([this] { FDocument.Redo(); }); });
  const auto showHistory = [this] {
    FUndo->setEnabled(FDocument.History().CanUndo());
    FRedo->setEnabled(FDocument.History().CanRedo());
  };
  connect(&FDocument, &TGradientDocument::historyChanged, this, showHistory);
  // The signal tells only of later changes, so the first state is set by hand; without this both
  // actions would start enabled, as Qt makes them, whatever the history holds.
  showHistory();
}

void TGradientCommands::AcceptDrops(QWidget& target) { new TGradientDrop(target, *this); }

void TGradientCommands::PasteClick() { PasteText(UiSeam().ClipboardText()); }

// Serves both the clipboard and drops. The text goes on as UTF-8 bytes, and only a syntax error is
// answered here; the early return keeps the status bar from telling of a paste that did not
// happen.
void TGradientCommands::PasteText(const QString& text) {
  const std::string bytes = text.toStdString();
  try {
    FDocument.PasteGradient(bytes);
  } catch (const ECssSyntaxError& error) {
    UiSeam().ShowMessage(
        &FPage, QApplication::applicationName(),
        QStringLiteral("No gradient was pasted: ") + QString::fromUtf8(error.what()));
    return;
  }
  FServices.status.ShowPasted(PastedGradientMessage(bytes, FDocument.Gradient()));
}

// The changes are asked about first: a person who cancels that has chosen no file in vain.
void TGradientCommands::OpenPresetClick() {
  if (!MayLoseChanges()) return;
  const auto chosen = FServices.dialogs.AskPresetToOpen(
      &FPage, Latin1ToQString(kGradientPresetFilter), Latin1ToQString(kGradientPresetExtension));
  // Not OpenPresetFile: after Discard the changes are still unsaved, and a second MayLoseChanges
  // would ask about them again.
  if (chosen) LoadPresetFile(*chosen);
}

void TGradientCommands::OpenPresetFile(const QString& fileName) {
  if (!MayLoseChanges()) return;
  LoadPresetFile(fileName);
}

// Read whole before the document changes, so that a file that cannot be used changes nothing.
void TGradientCommands::LoadPresetFile(const QString& fileName) {
  TPresetXml preset;
  preset.LoadFromFile(LocalFileName(fileName));
  const TGradientState state = ReadGradientPreset(preset);
  // Reading and parsing are behind us, so the document may change; the folder, the proposed names
  // and the recent list then follow only a preset that could be read.
  FDocument.Open(state, fileName);
  TAppSettings().RememberFolder(FServices.dialogs.OpenXML, kOpenXmlFolderKey, fileName);
  ForgetChosenNames();
  if (FRecent) FRecent->Add(fileName);
  FServices.status.ShowOpened(fileName);
}

// A new preset was opened or saved: the dialogs propose names after it again.
void TGradientCommands::ForgetChosenNames() {
  ::ForgetChosenNames({&FServices.dialogs.SavePic, &SaveXML, &SaveSvg, &SaveTokens, &SaveTailwind,
                       &SaveHtml, &SaveCssFile});
}

void TGradientCommands::SavePresetClick() {
  if (FDocument.FileName().isEmpty()) return SavePresetAsClick();
  SavePresetTo(FDocument.FileName());
}

void TGradientCommands::SavePresetAsClick() {
  const auto chosen =
      UiSeam().AskSaveFileName(&FPage, ProposingName(SaveXML, FDocument.FileName()));
  if (!chosen) return;
  SaveXML.fileName = chosen->fileName;
  SavePresetTo(chosen->fileName);
}

// The preset holds the whole state, as hueloom-render writes it.
void TGradientCommands::SavePresetTo(const QString& fileName) {
  TPresetXml preset;
  WriteGradientPreset(preset, FDocument.State());
  // Written before anything else is updated: if it throws, the document is not marked as saved,
  // and neither the status bar nor the recent presets tell of the file.
  preset.SaveToFile(LocalFileName(fileName));
  FServices.status.ShowSaved(fileName, CanvasSize(FDocument.State()));
  TAppSettings().RememberFolder(SaveXML, kSaveXmlFolderKey, fileName);
  ForgetChosenNames();
  FDocument.Saved(fileName);
  if (FRecent) FRecent->Add(fileName);
}

// Saving can be cancelled in its file dialog, or fail: then the changes are still unsaved, and
// whatever was about to lose them does not go on.
bool TGradientCommands::MayLoseChanges() {
  if (!FDocument.HasUnsavedChanges()) return true;
  switch (UiSeam().AskSaveChanges(&FPage, DocumentName(FDocument.FileName()))) {
    case TSaveChoice::Save:
      SavePresetClick();
      // SavePresetClick returns nothing, so the document is asked instead: after a cancelled name
      // dialog its changes are still unsaved and the answer is false.
      return !FDocument.HasUnsavedChanges();
    case TSaveChoice::Discard:
      return true;
    case TSaveChoice::Cancel:
      return false;
  }
  return false;
}

// The common path of the exports. False means nothing was started, because a job is running or the
// dialog was cancelled; true does not promise a file, as a background job may still fail or be
// cancelled after the return. The write function may run on another thread, so it must work from
// the state and name it is given and not touch the page or the document.
bool TGradientCommands::SaveFile(TFileDialogRequest& dialog, const char* folderKey, TWrite write,
                                 std::function<void()> saved) {
  TJobRunner& jobs = FServices.jobs();
  // Checked before the dialog, so that no name is chosen for a save that would then be refused.
  if (jobs.RefuseWhileRunning(&FPage)) return false;
  const auto chosen = UiSeam().AskSaveFileName(&FPage, ProposingName(dialog, FDocument.FileName()));
  if (!chosen) return false;
  dialog.fileName = chosen->fileName;
  dialog.filterIndex = chosen->filterIndex;
  const QString chosenName = chosen->fileName;
  // A snapshot: edits made while the job runs do not reach the file. It is shared so that copying
  // the job does not copy the state.
  auto state = std::make_shared<const TGradientState>(FDocument.State());
  TBackgroundJob job;
  job.title = SavingTitle(chosenName);
  job.savedFile = chosenName;
  job.work = [state, write = std::move(write), fileName = LocalFileName(chosenName)] {
    write(*state, fileName);
  };
  // The dialog is held by reference past the return of SaveFile, so callers must pass a request
  // that lives as long as the job, as a member does, and not a local one.
  job.done = [this, chosenName, &dialog, folderKey, saved = std::move(saved),
              size = CanvasSize(*state)] {
    FServices.status.ShowSaved(chosenName, size);
    TAppSettings().RememberFolder(dialog, folderKey, chosenName);
    if (saved) saved();
  };
  job.cancelled = [this] { FServices.status.ShowSaveCancelled(); };
  // Widened before multiplying: 50000 x 50000 is 2,500,000,000, beyond a 32-bit int. A canvas of
  // 1000 x 1000 is written here; 1024 x 1024 is exactly the limit of 1,048,576 and goes to a
  // background job.
  if (static_cast<long long>(state->width) * state->height < kLongImageWork)
    TJobRunner::RunHere(job);
  else
    jobs.Start(std::move(job));
  return true;
}

void TGradientCommands::SaveImageClick() {
  const TGradientState& state = FDocument.State();
  // Copied for the callback, which may run after this method has returned and the document has
  // changed.
  const bool depth16 = state.imageOptions.depth16;
  TFileDialogRequest& savePic = FServices.dialogs.SavePic;
  SaveFile(
      savePic, kSavePicFolderKey,
      [](const TGradientState& saved, const std::string& fileName) {
        TGradientImages images(saved.gradient, saved.width, saved.height,
                               saved.imageOptions.dither);
        SaveGradientImage(images, saved.imageOptions.depth16, fileName);
      },
      [this, depth16, &savePic] {
        TellWhenDepth16NotApplied(&FPage, depth16, LocalFileName(savePic.fileName));
      });
}

// SVG has no paint for a conic gradient: the writer's refusal, with its reason, comes before a
// name is asked for. The text is a few lines, made at once.
void TGradientCommands::ExportSvgClick() {
  try {
    // Called only for its refusal, and the text is thrown away; SaveGradientSvg works from the
    // snapshot later.
    GradientSvgText(FDocument.Gradient(), FDocument.State().width, FDocument.State().height);
  } catch (const EGradientSvgError& error) {
    UiSeam().ShowMessage(&FPage, QApplication::applicationName(), QString::fromUtf8(error.what()));
    return;
  }
  SaveFile(SaveSvg, kSavePicFolderKey, [](const TGradientState& state, const std::string& file) {
    SaveGradientSvg(state.gradient, state.width, state.height, file);
  });
}

// The tokens' group takes the file's name, as hueloom-render names it.
void TGradientCommands::ExportTokensClick() {
  SaveFile(SaveTokens, kSaveTokensFolderKey,
           [](const TGradientState& state, const std::string& file) {
             SaveGradientTokens(state.gradient, state.width, state.height, file);
           });
}

void TGradientCommands::ExportTailwindClick() {
  SaveFile(SaveTailwind, kSaveCssFolderKey,
           [](const TGradientState& state, const std::string& file) {
             SaveBytesToFile(TailwindText(state), file);
           });
}

void TGradientCommands::MakeHtmlClick() {
  SaveFile(SaveHtml, kSaveHtmlFolderKey, [](const TGradientState& state, const std::string& file) {
    SaveGradientPage(state.gradient, state.width, state.height, file);
  });
}

void TGradientCommands::CopyCssClick() {
  // CssText may throw; the clipboard then keeps what it had and no copy is reported.
  UiSeam().SetClipboardText(
      QString::fromStdString(CssText(FDocument.State(), FWithNativeCss->isChecked())));
  FServices.status.ShowCopiedCode();
}

void TGradientCommands::SaveCssClick() {
  // Read now, on the window's thread: the write may run on another, where the action must not be
  // touched, and a later click must not change a save already started.
  const bool withNative = FWithNativeCss->isChecked();
  SaveFile(SaveCssFile, kSaveCssFolderKey,
           [withNative](const TGradientState& state, const std::string& file) {
             // CssText finishes before SaveBytesToFile is called, so when it throws nothing is
             // written.
             SaveBytesToFile(CssText(state, withNative), file);
           });
}

// The plain form, which every engine draws as CSS defines it; after it, when asked for, the
// gradient's own text for the engines that draw it themselves.
std::string TGradientCommands::CssText(const TGradientState& state, bool withNative) {
  if (withNative && HasEasingHint(state.gradient))
    throw std::runtime_error(
        "The gradient's own CSS cannot hold its easings between stops, which CSS lacks; the plain "
        "form alone draws them.");
  std::string text = PlainGradientCss(state.gradient, state.width, state.height);
  // In CSS a later declaration of the same property wins where the engine understands it and is
  // dropped where it does not, so the plain form has to come first.
  if (withNative) text += "\r\n" + NativeGradientCss(state.gradient);
  return text;
}

// One line of classes, for a class attribute: LF, as a text tool's.
std::string TGradientCommands::TailwindText(const TGradientState& state) {
  return TailwindClasses(state.gradient, state.width, state.height) + "\n";
}
