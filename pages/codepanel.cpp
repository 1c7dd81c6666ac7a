#include "pages/codepanel.h"

#include <QAction>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cassert>
#include <mutex>
#include <thread>

#include "widgets/errorreport.h"
#include "widgets/uiseam.h"

// The worker's way back to the panel. The panel cuts it when it goes; the lock makes sure that
// a worker posting a text at that moment still finds the panel whole.
struct TCodePanelLink {
  std::mutex lock;
  TCodePanel* panel = nullptr;

  // Runs `call(panel)` on the panel's thread, unless the panel has gone. Calls posted before it
  // goes are discarded with it.
  template <typename Call>
  void Post(Call call) {
    const std::lock_guard held(lock);
    if (!panel) return;
    QMetaObject::invokeMethod(
        panel, [target = panel, call = std::move(call)] { call(*target); }, Qt::QueuedConnection);
  }
};

namespace {

// The design tokens are UTF-8 JSON; the code texts are 8-bit and never transcoded.
QString ToQString(TCodeText which, const std::string& text) {
  const auto size = static_cast<qsizetype>(text.size());
  return which == TCodeText::DesignTokens ? QString::fromUtf8(text.data(), size)
                                          : QString::fromLatin1(text.data(), size);
}

}  // namespace

TCodePanel::TCodePanel(QWidget* parent, TReadSource readSource)
    : QDockWidget(QStringLiteral("Code Panel"), parent),
      FReadSource(std::move(readSource)),
      FLink(std::make_shared<TCodePanelLink>()) {
  FLink->panel = this;
  setObjectName(QStringLiteral("CodePanel"));  // its place is remembered under this name
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
              QDockWidget::DockWidgetClosable);
  QAction* show = toggleViewAction();
  show->setText(QStringLiteral("&Code Panel"));
  show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  show->setToolTip(QStringLiteral("Show the bar's code beside the preview, as it changes"));
  addAction(show);  // so that Ctrl+K also hides the panel when it floats as a window of its own

  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  FTabs = new QTabWidget(body);
  layout->addWidget(FTabs);
  FUpdating = new QLabel(QStringLiteral("Updating..."), body);
  FUpdating->hide();
  layout->addWidget(FUpdating);
  setWidget(body);
  AddTab(TCodeText::ModernCss, QStringLiteral("Modern CSS"));
  AddTab(TCodeText::Css, QStringLiteral("CSS"));
  AddTab(TCodeText::ColorCodes, QStringLiteral("Colour Codes"));
  AddTab(TCodeText::DesignTokens, QStringLiteral("Design Tokens"));

  FSettle.setSingleShot(true);
  FSettle.setInterval(kSettleMilliseconds);
  connect(&FSettle, &QTimer::timeout, this, [this] { RunHandler([this] { UpdateNow(); }); });
  // Shown again, it catches up with the changes it skipped while hidden.
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) BarMayHaveChanged();
  });
}

// A worker still making a text is not waited for: cancelled, it stops at its encoder's next row
// and finds the link cut, so that closing the window never waits for a large bar's PNG.
TCodePanel::~TCodePanel() {
  {
    const std::lock_guard held(FLink->lock);
    FLink->panel = nullptr;
  }
  if (FJob) FJob->Cancel();
}

void TCodePanel::AddTab(TCodeText which, const QString& caption) {
  auto* page = new QWidget(FTabs);
  auto* layout = new QVBoxLayout(page);
  auto* view = new QPlainTextEdit(page);
  view->setReadOnly(true);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(view);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* copy = new QPushButton(QStringLiteral("Copy"), page);
  copy->setToolTip(QStringLiteral("Copy the text to the clipboard"));
  buttons->addWidget(copy);
  layout->addLayout(buttons);
  connect(copy, &QPushButton::clicked, this,
          [this, which] { RunHandler([&] { CopyClick(which); }); });
  FViews[Index(which)] = view;
  FCopyButtons[Index(which)] = copy;
  FTabs->addTab(page, caption);
}

void TCodePanel::BarMayHaveChanged() {
  if (!FSettle.isActive()) FSettle.start();
}

void TCodePanel::UpdateNow() {
  FSettle.stop();
  if (!isVisible()) return;  // a hidden panel costs nothing; showing it brings it up to date
  const TSource source = FReadSource();
  if (FRequested == source.inputs) return;  // a redraw, not a change
  if (FJob) {
    FJob->Cancel();
    FRequested.reset();
    FReadWhenEnded = true;
    return;
  }
  Start(source);
}

bool TCodePanel::IsCurrent() const {
  if (FJob || FSettle.isActive() || !FRequested) return false;
  for (const int generation : FTextGenerations)
    if (generation != FGeneration) return false;
  return true;
}

void TCodePanel::Start(const TSource& source) {
  FRequested = source.inputs;
  const int generation = ++FGeneration;
  ++FUpdatesStarted;
  const auto job = std::make_shared<TCodeTextJob>(
      source.inputs, source.bar ? CopyImage(*source.bar) : TRasterImage());
  FJob = job;
  FUpdating->show();
  std::thread([job, link = FLink, generation] {
    const std::exception_ptr error = job->Run([&](TCodeText which, std::string text) {
      link->Post([generation, which, text = std::move(text)](TCodePanel& panel) {
        panel.AcceptText(generation, which, text);
      });
    });
    link->Post([generation, error](TCodePanel& panel) { panel.JobEnded(generation, error); });
  }).detach();
}

void TCodePanel::AcceptText(int generation, TCodeText which, const std::string& text) {
  if (generation != FGeneration) return;  // a newer update is on its way
  const int index = Index(which);
  FTextGenerations[index] = generation;
  if (FTexts[index] == text) return;
  FTexts[index] = text;
  // The view shows lines; the text keeps the CR LF line ends of its file.
  FViews[index]->setPlainText(ToQString(which, text).replace(QStringLiteral("\r\n"), "\n"));
}

// One update runs at a time: the one ending is the newest started.
void TCodePanel::JobEnded([[maybe_unused]] int generation, std::exception_ptr error) {
  assert(FJob && generation == FGeneration);
  const bool cancelled = FJob->Cancelled();
  FJob.reset();
  FUpdating->hide();
  if (error && !cancelled) {
    FRequested.reset();  // the next change tries again
    RunHandler([&] { std::rethrow_exception(error); });
  }
  if (std::exchange(FReadWhenEnded, false)) UpdateNow();
}

void TCodePanel::CopyClick(TCodeText which) {
  UiSeam().SetClipboardText(ToQString(which, Text(which)));
}
