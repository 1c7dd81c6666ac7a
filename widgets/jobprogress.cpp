#include "widgets/jobprogress.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include "widgets/backgroundjob.h"

namespace {

// Wide enough to be seen moving, narrow enough to leave the status bar's messages room.
constexpr int kBarWidth = 160;

}  // namespace

TJobProgress::TJobProgress(TJobRunner& runner, QStatusBar& statusBar, QWidget& window)
    : QObject(&window),
      FRunner(runner),
      FPanel(new QWidget(&statusBar)),
      FTitle(new QLabel(FPanel)),
      FBar(new QProgressBar(FPanel)),
      FCancel(new QPushButton(QStringLiteral("Cancel"), FPanel)),
      FEscape(new QShortcut(QKeySequence(Qt::Key_Escape), &window)) {
  auto* layout = new QHBoxLayout(FPanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FTitle);
  layout->addWidget(FBar);
  layout->addWidget(FCancel);
  // The work reports no share done: the bar only shows that it goes on.
  FBar->setRange(0, 0);
  FBar->setMaximumWidth(kBarWidth);
  FCancel->setFocusPolicy(Qt::NoFocus);  // typing goes on in the page's fields meanwhile
  statusBar.addPermanentWidget(FPanel);
  FPanel->hide();
  FEscape->setEnabled(false);
  FShowTimer.setSingleShot(true);
  FShowTimer.setInterval(kShowAfterMs);
  connect(&FShowTimer, &QTimer::timeout, FPanel.data(), &QWidget::show);
  connect(FCancel, &QPushButton::clicked, this, [this] { FRunner.Cancel(); });
  connect(FEscape.data(), &QShortcut::activated, this, [this] { FRunner.Cancel(); });
  connect(&runner, &TJobRunner::Started, this, &TJobProgress::JobStarted);
  connect(&runner, &TJobRunner::Ended, this, &TJobProgress::JobEnded);
}

// The cursor is the application's: it must not stay busy after the window is gone.
TJobProgress::~TJobProgress() {
  if (FBusyCursor) QGuiApplication::restoreOverrideCursor();
}

void TJobProgress::JobStarted() {
  if (!FBusyCursor) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  FBusyCursor = true;
  if (!FPanel || !FEscape) return;
  FTitle->setText(FRunner.Title() + QStringLiteral("..."));
  FEscape->setEnabled(true);
  FShowTimer.start();
}

void TJobProgress::ShowClosing() {
  if (!FPanel || !FRunner.IsRunning()) return;
  FShowTimer.stop();
  FTitle->setText(FRunner.Title() + QStringLiteral(" before closing..."));
  FPanel->show();
}

void TJobProgress::JobEnded() {
  FShowTimer.stop();
  if (FBusyCursor) QGuiApplication::restoreOverrideCursor();
  FBusyCursor = false;
  if (FPanel) FPanel->hide();
  if (FEscape) FEscape->setEnabled(false);
}
