/*
 * Works out the name a save dialog starts with, from the name chosen last, the preset's file and
 * the current filter entry.
 */
#include "widgets/proposedname.h"

#include <QFile>
#include <QStringList>

#include "presets/gradlinepreset.h"
#include "widgets/uiseam.h"

QString PresetNamedFile(const QString& presetFile, const QString& extension) {
  // PresetBaseName works on 8-bit text, so the name goes there and back in the file system's
  // encoding.
  const std::string localName = QFile::encodeName(presetFile).toStdString();
  return QFile::decodeName(PresetBaseName(localName).c_str()) + extension;
}

QString ProposedFileName(const QString& presetFile, const QString& chosenSincePreset,
                         const QString& extension) {
  if (!chosenSincePreset.isEmpty()) return chosenSincePreset;
  if (presetFile.isEmpty()) return {};
  return PresetNamedFile(presetFile, extension);
}

QString FilterExtension(const QString& filter, int index) {
  const QStringList parts = filter.split('|');
  // Entry 2 has its patterns at 2 * 2 - 1 = 3. Index 0 would give -1, so the next line tests it
  // before the list is read.
  const qsizetype patterns = 2 * qsizetype(index) - 1;  // "Description|patterns|..."
  if (index < 1 || patterns >= parts.size()) return {};
  const QString first = parts[patterns].split(';').first().trimmed();
  const QString extension = first.mid(1);
  // Only a star followed by a fixed suffix will do: "*.tokens.json" gives ".tokens.json", while
  // "*.*" and "*" give nothing.
  if (!first.startsWith('*') || !extension.startsWith('.') || extension.contains('*')) return {};
  return extension;
}

TFileDialogRequest ProposingName(TFileDialogRequest dialog, const QString& presetFile) {
  dialog.fileName = ProposedFileName(presetFile, dialog.fileName,
                                     FilterExtension(dialog.filter, dialog.filterIndex));
  return dialog;
}

void ForgetChosenNames(std::initializer_list<TFileDialogRequest*> dialogs) {
  for (TFileDialogRequest* dialog : dialogs) dialog->fileName.clear();
}
