#include "pages/codepanel.h"

#include <QAction>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/backgroundjob.h"
#include "widgets/errorreport.h"
#include "widgets/qtstring.h"
#include "widgets/statusfeedback.h"
#include "widgets/uiseam.h"

namespace {

// The design tokens are UTF-8 JSON; the code texts are 8-bit and never transcoded.
QString ToQString(TCodeText which, const std::string& text) {
  const auto size = static_cast<qsizetype>(text.size());
  return which == TCodeText::DesignTokens ? QString::fromUtf8(text.data(), size)
                                          : Latin1ToQString(text);
}

// The widest line of `text` as `view` shows it. A data URL's line may hold megabytes: only its
// start is measured, longer than half of any screen.
int WidestLine(const QPlainTextEdit& view, TCodeText which, const std::string& text) {
  constexpr std::size_t kMeasuredLength = 2000;
  const QFontMetrics metrics = view.fontMetrics();
  int widest = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, std::min(end - start, kMeasuredLength));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    widest = std::max(widest, metrics.horizontalAdvance(ToQString(which, line)));
    start = end + 1;
  }
  return widest;
}

}  // namespace

TCodePanel::TCodePanel(QWidget* parent, TReadSource readSource, const TStatusFeedback* status)
    : QDockWidget(QStringLiteral("Code Panel"), parent),
      FReadSource(std::move(readSource)),
      FStatus(status),
      FRunner(std::make_unique<TJobRunner>()) {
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
  // Every tab at once, each caption whole: the panel is never narrower than its tabs.
  FTabs->setUsesScrollButtons(false);
  FTabs->setElideMode(Qt::ElideNone);
  FTabs->setAccessibleName(windowTitle());  // Tab reaches it: a reader names it after the panel
  layout->addWidget(FTabs);
  FUpdating = new QLabel(QStringLiteral("Updating..."), body);
  FUpdating->hide();
  layout->addWidget(FUpdating);
  AddPageView(body);
  setWidget(body);
  AddTab(TCodeText::ModernCss, QStringLiteral("Modern CSS"), QStringLiteral("modern CSS"));
  AddTab(TCodeText::Css, QStringLiteral("CSS"), QStringLiteral("CSS code"));
  AddTab(TCodeText::ColorCodeList, QStringLiteral("Color Codes"), QStringLiteral("color codes"));
  AddTab(TCodeText::DesignTokens, QStringLiteral("Design Tokens"), QStringLiteral("design tokens"));

  FSettle.setSingleShot(true);
  FSettle.setInterval(kSettleMilliseconds);
  connect(FRunner.get(), &TJobRunner::Ended, this, [this] { JobEnded(); });
  connect(&FSettle, &QTimer::timeout, this, [this] { RunHandler([this] { UpdateNow(); }); });
  // Shown again, it catches up with the changes it skipped while hidden.
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    FOpening = visible;
    if (visible) BarMayHaveChanged();
  });
}

TCodePanel::~TCodePanel() = default;

void TCodePanel::AddPageView(QWidget* body) {
  FPageBody = new QWidget(body);
  auto* layout = new QVBoxLayout(FPageBody);
  layout->setContentsMargins(0, 0, 0, 0);
  FPageView = new QPlainTextEdit(FPageBody);
  FPageView->setReadOnly(true);
  FPageView->setLineWrapMode(QPlainTextEdit::NoWrap);
  FPageView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  FPageView->setAccessibleName(QStringLiteral("Gradient CSS"));
  layout->addWidget(FPageView);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  FPageCopy = new QPushButton(QStringLiteral("Copy"), FPageBody);
  FPageCopy->setToolTip(QStringLiteral("Copy the text to the clipboard"));
  buttons->addWidget(FPageCopy);
  layout->addLayout(buttons);
  connect(FPageCopy, &QPushButton::clicked, this, [this] {
    RunHandler([this] {
      UiSeam().SetClipboardText(QString::fromStdString(FPageTextShown));
      if (FStatus)
        FStatus->ShowCopiedPanelText(QStringLiteral("CSS code"), qint64(FPageTextShown.size()));
    });
  });
  FPageBody->hide();
  body->layout()->addWidget(FPageBody);
}

void TCodePanel::ShowPageText(std::function<std::string()> text) {
  FPageText = std::move(text);
  FTabs->setVisible(!FPageText);
  FPageBody->setVisible(bool(FPageText));
  if (FPageText) FUpdating->hide();
  BarMayHaveChanged();
}

// A text that cannot be made (a mix the plain form cannot draw) shows why, in place of the text.
void TCodePanel::ShowPageTextNow() {
  std::string text;
  try {
    text = FPageText();
  } catch (const std::exception& error) {
    text = error.what();
  }
  if (text == FPageTextShown && !FPageView->document()->isEmpty()) return;
  FPageTextShown = std::move(text);
  // The view shows lines; the text keeps the CR LF line ends of its file.
  FPageView->setPlainText(
      QString::fromStdString(FPageTextShown).replace(QStringLiteral("\r\n"), "\n"));
}

void TCodePanel::AddTab(TCodeText which, const QString& caption, const QString& copiedName) {
  auto* page = new QWidget(FTabs);
  auto* layout = new QVBoxLayout(page);
  auto* view = new QPlainTextEdit(page);
  view->setReadOnly(true);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view->setAccessibleName(caption);  // a screen reader names the text after its tab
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
  FCopiedNames[Index(which)] = copiedName;
  FTabs->addTab(page, caption);
}

void TCodePanel::BarMayHaveChanged() {
  if (!FSettle.isActive()) FSettle.start();
}

void TCodePanel::UpdateNow() {
  FSettle.stop();
  if (!isVisible()) return;  // a hidden panel costs nothing; showing it brings it up to date
  if (FPageText) return ShowPageTextNow();
  const TSource source = FReadSource();
  if (FRequested == source.inputs) {  // a redraw, not a change
    if (!FJob) FOpening = false;      // the texts it opens with are made already
    return;
  }
  if (FJob) {
    FRunner->Cancel();
    FRequested.reset();
    FReadWhenEnded = true;
    return;
  }
  Start(source);
}

bool TCodePanel::IsBusy() const { return FJob != nullptr; }

bool TCodePanel::IsCurrent() const {
  if (FJob || FSettle.isActive() || !FRequested) return false;
  for (const bool current : FTextCurrent)
    if (!current) return false;
  return true;
}

// One job makes the texts, quickest first, and hands each to this thread as it is made: only the
// CSS code, whose data URL holds the whole bar as a PNG, keeps its tab waiting.
void TCodePanel::Start(const TSource& source) {
  FRequested = source.inputs;
  ++FUpdatesStarted;
  FTextCurrent.fill(false);
  FJob = std::make_shared<TCodeTextJob>(source.inputs, source.bar);
  FUpdating->show();
  FRunner->Start({QStringLiteral("Making the code panel's texts"), TextsWork(FJob), {}});
}

// The worker's part: each text, as soon as it is made, goes to this thread's view.
std::function<void()> TCodePanel::TextsWork(std::shared_ptr<TCodeTextJob> job) {
  return [this, job = std::move(job)] {
    const auto deliver = [this](TCodeText which, std::string text) {
      FRunner->Deliver([this, which, text = std::move(text)] { AcceptText(which, text); });
    };
    if (const std::exception_ptr error = job->Run(deliver)) std::rethrow_exception(error);
  };
}

void TCodePanel::AcceptText(TCodeText which, const std::string& text) {
  const int index = Index(which);
  FTextCurrent[index] = true;
  if (FTexts[index] == text) return;
  FTexts[index] = text;
  FLineWidths[index] = WidestLine(*FViews[index], which, text);
  // The view shows lines; the text keeps the CR LF line ends of its file.
  FViews[index]->setPlainText(ToQString(which, text).replace(QStringLiteral("\r\n"), "\n"));
}

// The update ended, every text it made shown already. One that failed or was cancelled left some
// texts behind: the next change tries again. A change that came meanwhile is read once the runner
// has finished reporting this job's end.
void TCodePanel::JobEnded() {
  FJob.reset();
  FUpdating->hide();
  if (std::find(FTextCurrent.begin(), FTextCurrent.end(), false) != FTextCurrent.end())
    FRequested.reset();
  else if (std::exchange(FOpening, false)) {
    updateGeometry();
    emit OpeningTextsMade();
  }
  if (std::exchange(FReadWhenEnded, false))
    QMetaObject::invokeMethod(
        this, [this] { RunHandler([this] { UpdateNow(); }); }, Qt::QueuedConnection);
}

// The size is the file's: the text as its file holds it.
void TCodePanel::CopyClick(TCodeText which) {
  UiSeam().SetClipboardText(ToQString(which, Text(which)));
  if (FStatus) FStatus->ShowCopiedPanelText(FCopiedNames[Index(which)], qint64(Text(which).size()));
}

QSize TCodePanel::sizeHint() const {
  const QSize laidOut = QDockWidget::sizeHint();
  const int tabs = minimumSizeHint().width();
  const int css = LongestCssLineWidth();
  if (css == 0) return {std::max(laidOut.width(), tabs), laidOut.height()};
  // What the panel holds around the text, measured on the tab shown: all tabs are alike, but for
  // a vertical scroll bar that another may show.
  const QPlainTextEdit* view = FViews[std::max(0, FTabs->currentIndex())];
  const int scrollBar =
      view->verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int around = width() - view->viewport()->width() + scrollBar +
                     2 * int(view->document()->documentMargin()) + view->cursorWidth();
  const int halfScreen = screen()->availableGeometry().width() / 2;
  return {std::max({laidOut.width(), tabs, std::min(css + around, halfScreen)}), laidOut.height()};
}

int TCodePanel::LongestCssLineWidth() const {
  return std::max(FLineWidths[Index(TCodeText::ModernCss)], FLineWidths[Index(TCodeText::Css)]);
}
