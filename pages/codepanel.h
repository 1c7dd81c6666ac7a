// The code panel: a dock beside the bar preview with a tab for each code text of the bar (the
// modern CSS, the CSS, the colour codes and the design tokens), each with a "Copy" button. It
// follows the bar: a burst of changes is read once, a bar that did not change is not read again,
// and the texts are made by a job of a runner of its own, on the preview's bar shared with it, so
// that the window stays responsive while the CSS code's data URL of a large bar is made.
#pragma once

#include <QDockWidget>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "codeout/codepaneltexts.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TJobRunner;
class TStatusFeedback;

class TCodePanel : public QDockWidget {
  Q_OBJECT

 public:
  // What an update reads: the texts' inputs, and the bar as the preview last built it.
  struct TSource {
    TCodeTextInputs inputs;
    std::shared_ptr<const TRasterImage> bar;
  };
  using TReadSource = std::function<TSource()>;

  // Changes are read this long after the first of a burst.
  static constexpr int kSettleMilliseconds = 30;

  // Copy says what it copied in `status`, when given.
  TCodePanel(QWidget* parent, TReadSource readSource, const TStatusFeedback* status = nullptr);
  ~TCodePanel() override;

  // The View menu's checkable "Code Panel", Ctrl+K.
  QAction* ShowAction() const { return toggleViewAction(); }

  // The bar, or what its texts are made of, may have changed: the panel reads it shortly.
  void BarMayHaveChanged();
  // Reads the bar now and, when it changed and the panel shows, makes its texts again.
  void UpdateNow();

  // While `text` is given, the panel shows the text it gives alone, in place of the bar's tabs:
  // the CSS of the page in front, read again shortly after each PageTextMayHaveChanged and when
  // the panel shows. Without, the bar's tabs come back, brought up to date.
  void ShowPageText(std::function<std::string()> text);
  void PageTextMayHaveChanged() { BarMayHaveChanged(); }
  bool ShowsPageText() const { return bool(FPageText); }
  QPlainTextEdit* PageView() const { return FPageView; }
  QPushButton* PageCopyButton() const { return FPageCopy; }

  // A tab's text as its file holds it.
  const std::string& Text(TCodeText which) const { return FTexts[Index(which)]; }
  QTabWidget* Tabs() const { return FTabs; }
  QPlainTextEdit* View(TCodeText which) const { return FViews[Index(which)]; }
  QPushButton* CopyButton(TCodeText which) const { return FCopyButtons[Index(which)]; }
  // Every tab shows the texts of the bar as last read, and no change waits to be read.
  bool IsCurrent() const;
  // A worker is making texts.
  bool IsBusy() const;
  // How many times the texts were made: work done for a change that was none shows here.
  int UpdatesStarted() const { return FUpdatesStarted; }

  // Wide enough for every tab and for the longest line of the CSS texts, up to half the screen.
  QSize sizeHint() const override;

 signals:
  // The texts made for the panel just shown are in: its size hint now measures them.
  void OpeningTextsMade();

 private:
  std::function<void()> TextsWork(std::shared_ptr<TCodeTextJob> job);
  void AcceptText(TCodeText which, const std::string& text);
  static int Index(TCodeText which) { return static_cast<int>(which); }
  void AddTab(TCodeText which, const QString& caption, const QString& copiedName);
  void Start(const TSource& source);
  void JobEnded();
  void CopyClick(TCodeText which);
  int LongestCssLineWidth() const;
  void AddPageView(QWidget* body);
  void ShowPageTextNow();

  TReadSource FReadSource;
  const TStatusFeedback* FStatus;
  std::array<QString, kCodeTextCount> FCopiedNames;  // "CSS code": what Copy says it copied
  QTimer FSettle;
  QTabWidget* FTabs = nullptr;
  QLabel* FUpdating = nullptr;
  std::array<QPlainTextEdit*, kCodeTextCount> FViews{};
  std::array<QPushButton*, kCodeTextCount> FCopyButtons{};
  std::array<std::string, kCodeTextCount> FTexts;
  std::array<bool, kCodeTextCount> FTextCurrent{};
  // The widest line of each text as its view shows it: the CSS texts' set the panel's width.
  std::array<int, kCodeTextCount> FLineWidths{};

  // The inputs of the texts shown or being made; none before the first update, and while the
  // update being made is cancelled.
  std::optional<TCodeTextInputs> FRequested;
  int FUpdatesStarted = 0;
  // The update being made, if any; one at a time, so that a large bar's images are never heaped
  // up. A change meanwhile cancels it and is read when it ends.
  std::shared_ptr<TCodeTextJob> FJob;
  bool FReadWhenEnded = false;
  // Shown, and the texts it opened with not yet made.
  bool FOpening = false;
  // Its own runner: the texts never keep a save or another long command waiting. Destroyed with
  // the panel, it cancels the text being made and waits for it, which a cancelled encoder makes
  // short.
  std::unique_ptr<TJobRunner> FRunner;

  std::function<std::string()> FPageText;
  QWidget* FPageBody = nullptr;
  QPlainTextEdit* FPageView = nullptr;
  QPushButton* FPageCopy = nullptr;
  std::string FPageTextShown;
};
