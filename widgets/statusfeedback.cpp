#include "widgets/statusfeedback.h"

#include <QFileInfo>
#include <QStatusBar>

#include "document/statusmessages.h"

TStatusFeedback::TStatusFeedback(QStatusBar& bar, std::function<QSize()> barSize)
    : QObject(&bar), FBar(bar), FBarSize(std::move(barSize)) {}

void TStatusFeedback::ShowSaved(const QString& fileName) const {
  const QFileInfo file(fileName);
  if (file.isFile()) Show(SavedMessage(fileName, FBarSize(), file.size()));
}

void TStatusFeedback::ShowOpened(const QString& fileName) const { Show(OpenedMessage(fileName)); }

void TStatusFeedback::ShowCopiedImage() const { Show(CopiedImageMessage(FBarSize())); }

void TStatusFeedback::ShowCopiedCode() const { Show(CopiedCodeMessage()); }

void TStatusFeedback::ShowFieldLimit(const QString& message) const { Show(message); }

void TStatusFeedback::Show(const QString& message) const { FBar.showMessage(message, kTimeoutMs); }
