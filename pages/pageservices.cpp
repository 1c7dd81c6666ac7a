/*
 * Sets up the dialogs that the pages share and runs them through UiSeam(). A confirmed run writes
 * the user's choice back into the shared state, where the next run finds it; a cancelled one
 * leaves the earlier choice in place.
 */
#include "pages/pageservices.h"

namespace {

TFileDialogRequest SavePictureDialog() {
  TFileDialogRequest dialog;
  dialog.title = QStringLiteral("Save image as...");
  dialog.filter = QStringLiteral(
      "Portable Network Graphic (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg");
  dialog.defaultExtension = QStringLiteral(".png");
  dialog.overwritePrompt = true;
  return dialog;
}

// Filter and extension stay unset here, since AskPresetToOpen fills them in on each call.
TFileDialogRequest OpenPresetDialog() {
  TFileDialogRequest dialog;
  dialog.title = QStringLiteral("Open preset...");
  return dialog;
}

}  // namespace

TSharedDialogs::TSharedDialogs() : SavePic(SavePictureDialog()), OpenXML(OpenPresetDialog()) {}

std::optional<QString> TSharedDialogs::AskPresetToOpen(QWidget* parent, const QString& filter,
                                                       const QString& defaultExtension) {
  // The file name is not reset, so it may come from a preset of another kind.
  OpenXML.filter = filter;
  OpenXML.defaultExtension = defaultExtension;
  const auto chosen = UiSeam().AskOpenFileName(parent, OpenXML);
  if (!chosen) return std::nullopt;
  OpenXML.fileName = chosen->fileName;
  return chosen->fileName;
}

std::optional<TColor> TSharedDialogs::PickColor(QWidget* parent, TColor current,
                                                const std::function<void(TColor)>& show,
                                                const QRect& preview) {
  const auto chosen = UiSeam().PickColor(
      parent, {TColorDialogModel::kTitle, current, Colors.CustomColorSlots(), show, preview});
  if (!chosen) {
    // `show` may be empty, and calling an empty std::function throws.
    if (show) show(current);
    return std::nullopt;
  }
  Colors.Color = *chosen;
  return chosen;
}
