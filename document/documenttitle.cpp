/*
 * Builds the window's caption; a path without a name part, such as one ending in a slash, also
 * gives "Untitled".
 */
#include "document/documenttitle.h"

#include <QFileInfo>

QString DocumentName(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

QString DocumentTitle(const QString& fileName, bool unsaved, const QString& caption) {
  return DocumentName(fileName) + (unsaved ? "*" : "") + " - " + caption;
}
