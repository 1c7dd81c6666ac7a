// The main window's caption names the bar's preset and shows whether the bar has changed since
// it was opened or saved, as desktop programs do.
#pragma once

#include <QString>

// The preset's file name without its folder; "Untitled" before any was opened or saved.
QString DocumentName(const QString& fileName);

// "header.glp* - CSS3 Gradients": the document, a star while there are unsaved changes, and the
// window's own caption.
QString DocumentTitle(const QString& fileName, bool unsaved, const QString& caption);
