// The names the save dialogs of the bar's files propose: after the preset last opened or saved,
// so that "header.glp" gives "header.png", "header.html" and "header.css".
#pragma once

#include <QString>
#include <initializer_list>

struct TFileDialogRequest;

// "header.png" for "/site/header.glp" and ".png": the preset's name, without its folder, with
// `extension`; the name of a new bar's preset when there is none.
QString PresetNamedFile(const QString& presetFile, const QString& extension);

// The name a save dialog proposes. A name chosen in the dialog since the preset was last opened
// or saved comes first; otherwise the preset's name with `extension` ("header" + ".png"); with
// neither, nothing.
QString ProposedFileName(const QString& presetFile, const QString& chosenSincePreset,
                         const QString& extension);

// The extension of the filter's entry `index` (1 for the first): ".png" for "PNG|*.png", the
// first pattern's for "Web|*.htm;*.html"; empty when the entry has none or there is no such
// entry.
QString FilterExtension(const QString& filter, int index);

// The dialog with its file name proposed after `presetFile`, in the type of its current filter.
TFileDialogRequest ProposingName(TFileDialogRequest dialog, const QString& presetFile);

// A new preset was opened or saved: the names chosen in these dialogs before it give way to the
// preset's name.
void ForgetChosenNames(std::initializer_list<TFileDialogRequest*> dialogs);
