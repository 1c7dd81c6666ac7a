#include "widgets/uiseam.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include "widgets/errorreport.h"
#include "widgets/focusreturn.h"
#include "widgets/qtcolor.h"
#include "widgets/windowplace.h"

namespace {

// An image put on the clipboard with QClipboard::setImage is offered in every format Qt can
// write (BMP, ICO, PPM, XPM, ...), each encoded when asked for. A clipboard manager asks for all
// of them when the program ends, and Qt waits for it before the process can go: a third of a
// second or more for a 2000 x 2000 bar, longer for larger ones. Encoded once, as PNG, the picture
// is one small transfer; every program that pastes images (Qt's own included) reads PNG.
QMimeData* ClipboardImageData(const TClipboardPicture& picture) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), picture.png);
  return data;
}

// Qt message boxes break lines at "\n"; the program's texts use a carriage return.
QString WithQtLineBreaks(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }

// The line cut to kMessageBoxMaxLineLength characters, never inside a surrogate pair.
QString BoundedLine(QStringView line) {
  if (line.size() <= kMessageBoxMaxLineLength) return line.toString();
  qsizetype cut = kMessageBoxMaxLineLength - 3;
  if (line[cut - 1].isHighSurrogate()) --cut;
  return line.left(cut).toString() + QStringLiteral("...");
}

std::optional<TFileDialogResult> RunFileDialog(QWidget* parent, const TFileDialogRequest& request,
                                               QFileDialog::AcceptMode mode) {
  const TFocusReturn focusReturn(parent);
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(mode);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen && request.fileMustExist
                         ? QFileDialog::ExistingFile
                         : QFileDialog::AnyFile);
  if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QString suffix = request.defaultExtension;
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  const QStringList filters = NameFiltersFromPipeFilter(request.filter);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  // The folder is the last one that worked, never that of a name which failed.
  if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
  if (!request.fileName.isEmpty()) dialog.selectFile(QFileInfo(request.fileName).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return TFileDialogResult{dialog.selectedFiles().first(),
                           static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace

// Only the lines shown are looked for: a text of millions of line breaks is never split whole.
QString MessageBoxText(const QString& text) {
  const QString broken = WithQtLineBreaks(text);
  QStringList shown;
  qsizetype start = 0;
  while (shown.size() < kMessageBoxMaxLines) {
    const qsizetype end = broken.indexOf(u'\n', start);
    shown << BoundedLine(QStringView(broken).mid(start, end < 0 ? -1 : end - start));
    if (end < 0) return shown.join(u'\n');
    start = end + 1;
  }
  shown.last() = QStringLiteral("...");
  return shown.join(u'\n');
}

namespace {

class TQtUiSeam final : public TUiSeam {
 public:
  void ShowMessage(QWidget* parent, const QString& caption, const QString& text) override {
    const TFocusReturn focusReturn(parent);
    QMessageBox::information(parent, caption, MessageBoxText(text));
  }

  TErrorChoice AskContinueOrQuit(QWidget* parent, const QString& caption,
                                 const QString& text) override {
    const TFocusReturn focusReturn(parent);
    QMessageBox box(QMessageBox::Critical, caption, MessageBoxText(text), QMessageBox::NoButton,
                    parent);
    QPushButton* goOn = box.addButton(QStringLiteral("Continue"), QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton(QStringLiteral("Quit Hueloom"), QMessageBox::DestructiveRole);
    box.setDefaultButton(goOn);
    // The close button of the box's frame presses the escape button too.
    box.setEscapeButton(goOn);
    box.exec();
    return box.clickedButton() == quit ? TErrorChoice::Quit : TErrorChoice::Continue;
  }

  TSaveChoice AskSaveChanges(QWidget* parent, const QString& documentName) override {
    const TFocusReturn focusReturn(parent);
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    MessageBoxText("Do you want to save the changes to " + documentName + "?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(QStringLiteral("Your changes will be lost if you don't save them."));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Qt's own text has no Alt key; the other two have Enter and Escape.
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    switch (box.exec()) {
      case QMessageBox::Save:
        return TSaveChoice::Save;
      case QMessageBox::Discard:
        return TSaveChoice::Discard;
      default:
        return TSaveChoice::Cancel;
    }
  }

  std::optional<TColor> PickColor(QWidget* parent, const TColorDialogRequest& request) override {
    const TFocusReturn focusReturn(parent);
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
      QColorDialog::setCustomColor(slot, ToQColor(request.customColors[slot]));
    QColorDialog dialog(ToQColor(request.initialColor), parent);
    dialog.setWindowTitle(request.title);
    // Qt's own dialog on every desktop: a native one may ignore the custom colours, and slots A
    // to D must show the bar's colours.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (!request.beside.isEmpty()) MoveBeside(dialog, request.beside);
    if (request.onColorTried)
      QObject::connect(&dialog, &QColorDialog::currentColorChanged, [&request](const QColor& c) {
        RunHandler([&] { request.onColorTried(FromQColor(c)); });
      });
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
      return std::nullopt;
    return FromQColor(dialog.selectedColor());
  }

  std::optional<TFileDialogResult> AskSaveFileName(QWidget* parent,
                                                   const TFileDialogRequest& request) override {
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
  }

  std::optional<TFileDialogResult> AskOpenFileName(QWidget* parent,
                                                   const TFileDialogRequest& request) override {
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
  }

  int ExecModal(QDialog& dialog) override {
    const TFocusReturn focusReturn(dialog.parentWidget());
    return dialog.exec();
  }

  void SetClipboardText(const QString& text) override { QApplication::clipboard()->setText(text); }

  QString ClipboardText() override { return QApplication::clipboard()->text(); }

  void SetClipboardImage(const TClipboardPicture& picture) override {
    QApplication::clipboard()->setMimeData(ClipboardImageData(picture));
  }

  void OpenUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

TQtUiSeam qtSeam;
TUiSeam* currentSeam = &qtSeam;

}  // namespace

TUiSeam& UiSeam() { return *currentSeam; }

TClipboardPicture::TClipboardPicture(QImage picture) : image(std::move(picture)) {
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
}

TScopedUiSeam::TScopedUiSeam(TUiSeam& seam) : FPrevious(std::exchange(currentSeam, &seam)) {}

TScopedUiSeam::~TScopedUiSeam() { currentSeam = FPrevious; }

QStringList NameFiltersFromPipeFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    if (description.endsWith(')') && description.contains('('))
      description = description.left(description.lastIndexOf('(')).trimmed();
    filters << description + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  }
  return filters;
}

std::string LocalFileName(const QString& fileName) {
  return QFile::encodeName(fileName).toStdString();
}
