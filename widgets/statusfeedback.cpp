/*
 * Turns each finished command into a line of text in one label on the status bar, where every new
 * message replaces the one before.
 */
#include "widgets/statusfeedback.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "document/statusmessages.h"

// `barSize` is kept and called anew for each message that needs the current size, so whatever it
// captures must last as long as the bar.
TStatusFeedback::TStatusFeedback(QStatusBar& bar, std::function<QSize()> barSize)
    : QObject(&bar), FResult(new QLabel(&bar)), FBarSize(std::move(barSize)) {
  FResult->setObjectName(QStringLiteral("LastResult"));
  bar.addWidget(FResult, 1);
}

void TStatusFeedback::ShowSaved(const QString& fileName) const { ShowSaved(fileName, FBarSize()); }

void TStatusFeedback::ShowSaved(const QString& fileName, QSize barSize) const {
  const QFileInfo file(fileName);
  // A missing file or a directory fails isFile, and the label then keeps its former text.
  if (file.isFile()) Show(SavedMessage(fileName, barSize, file.size()));
}

void TStatusFeedback::ShowOpened(const QString& fileName) const { Show(OpenedMessage(fileName)); }

void TStatusFeedback::ShowCopiedImage() const { Show(CopiedImageMessage(FBarSize())); }

void TStatusFeedback::ShowCopiedCode() const { Show(CopiedCodeMessage()); }

void TStatusFeedback::ShowCopiedPanelText(const QString& what, qint64 bytes) const {
  Show(CopiedPanelTextMessage(what, bytes));
}

void TStatusFeedback::ShowFieldLimit(const QString& message) const { Show(message); }

void TStatusFeedback::ShowSaveCancelled() const { Show(SaveCancelledMessage()); }

QString TStatusFeedback::Text() const { return FResult->text(); }

void TStatusFeedback::Show(const QString& message) const { FResult->setText(message); }
