// A seam for tests: it records what the program asked and answers from a script.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "app/uiseam.h"

// Each question is recorded before its answer is taken, so a test can check the request even when
// the script is empty.
class TScriptedUiSeam : public TUiSeam {
 public:
  struct TMessage {
    QString caption, text;
  };

  // Recorded requests.
  std::vector<TMessage> messages;
  std::vector<TMessage> errorReports;
  std::vector<TColorDialogRequest> colorRequests;
  // Open and save requests share this list, and their answers share fileAnswers, so a test must
  // script them in the order the program asks.
  std::vector<TFileDialogRequest> fileRequests;
  std::vector<QString> clipboard;
  std::vector<QUrl> openedUrls;
  int modalWindows = 0;

  // Scripted answers, taken from the front; an empty script cancels.
  std::deque<bool> errorAnswers;  // true for OK
  // A nullopt entry scripts a cancel in the middle of a run, leaving the entries after it for
  // later questions.
  std::deque<std::optional<TColor>> colorAnswers;
  std::deque<std::optional<TFileDialogResult>> fileAnswers;

  void ShowMessage(QWidget*, const QString& caption, const QString& text) override {
    messages.push_back({caption, text});
  }
  bool AskOkCancel(QWidget*, const QString& caption, const QString& text) override {
    errorReports.push_back({caption, text});
    return Take(errorAnswers).value_or(false);
  }
  std::optional<TColor> PickColor(QWidget*, const TColorDialogRequest& request) override {
    colorRequests.push_back(request);
    // Take adds an outer optional, empty when the script has run out; the inner one is empty when
    // the entry itself is a cancel. Both end as nullopt here.
    return Take(colorAnswers).value_or(std::nullopt);
  }
  std::optional<TFileDialogResult> AskSaveFileName(QWidget*,
                                                   const TFileDialogRequest& request) override {
    fileRequests.push_back(request);
    return Take(fileAnswers).value_or(std::nullopt);
  }
  std::optional<TFileDialogResult> AskOpenFileName(QWidget*,
                                                   const TFileDialogRequest& request) override {
    fileRequests.push_back(request);
    return Take(fileAnswers).value_or(std::nullopt);
  }
  int ExecModal(QDialog&) override {
    ++modalWindows;
    // The dialog never runs; 1 is the value of QDialog::Accepted.
    return 1;
  }
  void SetClipboardText(const QString& text) override { clipboard.push_back(text); }
  void OpenUrl(const QUrl& url) override { openedUrls.push_back(url); }

 private:
  template <typename T>
  static std::optional<T> Take(std::deque<T>& script) {
    if (script.empty()) return std::nullopt;
    // Moved out first, because pop_front destroys the element.
    T answer = std::move(script.front());
    script.pop_front();
    return answer;
  }
};
