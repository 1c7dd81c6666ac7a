#include "widgets/statusfeedback.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "document/statusmessages.h"

TStatusFeedback::TStatusFeedback(QStatusBar& bar, std::function<QSize()> barSize)
    : QObject(&bar), FResult(new QLabel(&bar)), FBarSize(std::move(barSize)) {
  FResult->setObjectName(QStringLiteral("LastResult"));
  bar.addWidget(FResult, 1);
}

void TStatusFeedback::ShowSaved(const QString& fileName) const {
  const QString text = SavedText(fileName);
  if (!text.isEmpty()) Show(text);
}

QString TStatusFeedback::SavedText(const QString& fileName) const {
  const QFileInfo file(fileName);
  return file.isFile() ? SavedMessage(fileName, FBarSize(), file.size()) : QString();
}

void TStatusFeedback::ShowOpened(const QString& fileName) const { Show(OpenedMessage(fileName)); }

void TStatusFeedback::ShowCopiedImage() const { Show(CopiedImageMessage(FBarSize())); }

void TStatusFeedback::ShowCopiedCode() const { Show(CopiedCodeMessage()); }

void TStatusFeedback::ShowCopiedPanelText(const QString& what, qint64 bytes) const {
  Show(CopiedPanelTextMessage(what, bytes));
}

void TStatusFeedback::ShowSaveCancelled() const { Show(SaveCancelledMessage()); }

QString TStatusFeedback::Text() const { return FResult->text(); }

void TStatusFeedback::Show(const QString& message) const { FResult->setText(message); }
