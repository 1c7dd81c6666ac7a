// What the main window's frame gives its pages: the dialogs that the commands of several pages
// share, the status bar's word after saves and opens, and the runner of long commands.
#pragma once

#include <functional>
#include <optional>

#include "document/colordialog.h"
#include "widgets/uiseam.h"

class QWidget;
class TJobRunner;
class TStatusFeedback;

// Dialogs shared by the commands of several pages; each keeps its state between uses.
struct TSharedDialogs {
  TColorDialogModel Colors;
  TFileDialogRequest SavePic;  // "Save image..." on both pages
  TFileDialogRequest OpenXML;  // "Open preset..." on both pages

  TSharedDialogs();

  // Opens the colour dialog on `current`, with `show` (when given) taking each colour tried and
  // `current` again when the dialog is cancelled. A confirmed colour is preselected next time.
  // The dialog opens beside `preview` (a rectangle on the screen) when given and there is room.
  std::optional<TColor> PickColor(QWidget* parent, TColor current,
                                  const std::function<void(TColor)>& show = {},
                                  const QRect& preview = {});
  // "Open preset..." for one kind of preset ("Gradient Line Preset|*.glp", ".glp"): the shared
  // dialog, which keeps the name chosen for next time; nothing when it is cancelled.
  std::optional<QString> AskPresetToOpen(QWidget* parent, const QString& filter,
                                         const QString& defaultExtension);
  // The dialog on the colour chosen last, as the button page's commands open it.
  std::optional<TColor> ExecuteColors(QWidget* parent) { return PickColor(parent, Colors.Color); }
};

struct TPageServices {
  TSharedDialogs& dialogs;
  TStatusFeedback& status;
  // The runner of the long commands, made with its status bar panel when first asked for.
  std::function<TJobRunner&()> jobs;
};
