// The texts the main window's status bar shows after a file was saved or opened, or something
// was copied: a word of what happened, so a designer need not look in the folder to be sure.
#pragma once

#include <QSize>
#include <QString>
#include <string_view>

#include "cssgradient/gradientmodel.h"

// A file's size as the status bar gives it: whole bytes below 1 KB ("512 B"), otherwise KB or MB
// with one decimal, rounded half up ("2.1 KB", "1.5 MB"); 1 KB is 1024 B and 1 MB is 1024 KB. A
// size that rounds to 1024.0 KB is given as "1.0 MB".
QString FileSizeText(qint64 bytes);

// "Saved header.png: 800 × 60, 2.1 KB": the file's name without its folder, the bar's size and
// the file's size on disk.
QString SavedMessage(const QString& fileName, QSize barSize, qint64 fileBytes);

// "Opened header.glp".
QString OpenedMessage(const QString& fileName);

// "Copied the bar image: 800 × 60".
QString CopiedImageMessage(QSize barSize);

// What the code windows' copy command says.
QString CopiedCodeMessage();

// "Copied the CSS code: 2.1 KB": what the code panel's Copy took, and the size of its text.
QString CopiedPanelTextMessage(const QString& what, qint64 bytes);

// What a save stopped by Cancel or Escape says; its file was left as it was.
QString SaveCancelledMessage();

// "Pasted linear-gradient(#1E3C72, #F0A)": the gradient a pasted or dropped text gave, as the
// page writes it, cut to kPastedGradientLength characters ending in "..."; for a declaration or
// a rule, the declaration it came from after it: "... from background-image".
inline constexpr int kPastedGradientLength = 60;
QString PastedGradientMessage(std::string_view text, const TCssGradient& gradient);
