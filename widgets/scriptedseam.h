// A seam for tests: it records what the program asked and answers from a script.
#pragma once

#include <QDialog>
#include <QImage>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/uiseam.h"

class TScriptedUiSeam : public TUiSeam {
 public:
  struct TMessage {
    QString caption, text;
  };

  // Recorded requests.
  std::vector<TMessage> messages;
  std::vector<TMessage> errorReports;
  std::vector<QString> saveChangesQuestions;  // the document each one named
  std::vector<TColorDialogRequest> colorRequests;
  std::vector<TFileDialogRequest> fileRequests;
  std::vector<QString> clipboard;  // each text the program put on the clipboard
  std::vector<QImage> clipboardImages;
  std::vector<QUrl> openedUrls;
  int modalWindows = 0;
  // What the clipboard holds for the program to read.
  QString clipboardText;

  // Scripted answers, taken from the front; an empty script cancels.
  // true for "Continue", false for "Quit Hueloom"; an empty script continues, as Escape does.
  std::deque<bool> errorAnswers;
  // Save, Discard or Cancel for unsaved changes; an empty script discards, so that tests of
  // other commands need not answer it.
  std::deque<TSaveChoice> saveChangesAnswers;
  // Called as each unsaved-changes question is asked, for a test to look at what came before.
  std::function<void()> beforeSaveChangesAnswer;
  std::deque<std::optional<TColor>> colorAnswers;
  // The colours the person moves through in each colour dialog, in turn, before its answer; an
  // empty script tries none.
  std::deque<std::vector<TColor>> triedColors;
  // Called once the program has taken each colour tried, for a test to look at the window then.
  std::function<void(TColor)> afterEachTry;
  std::deque<std::optional<TFileDialogResult>> fileAnswers;
  // What the person does in each modal window, in turn: the script works the dialog and returns
  // its result code. An empty script accepts the window as it opened.
  std::deque<std::function<int(QDialog&)>> modalScripts;

  void ShowMessage(QWidget*, const QString& caption, const QString& text) override {
    messages.push_back({caption, text});
  }
  TErrorChoice AskContinueOrQuit(QWidget*, const QString& caption, const QString& text) override {
    errorReports.push_back({caption, text});
    return Take(errorAnswers).value_or(true) ? TErrorChoice::Continue : TErrorChoice::Quit;
  }
  TSaveChoice AskSaveChanges(QWidget*, const QString& documentName) override {
    saveChangesQuestions.push_back(documentName);
    if (beforeSaveChangesAnswer) beforeSaveChangesAnswer();
    return Take(saveChangesAnswers).value_or(TSaveChoice::Discard);
  }
  std::optional<TColor> PickColor(QWidget*, const TColorDialogRequest& request) override {
    colorRequests.push_back(request);
    for (TColor tried : Take(triedColors).value_or(std::vector<TColor>())) {
      if (request.onColorTried) request.onColorTried(tried);
      if (afterEachTry) afterEachTry(tried);
    }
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
  int ExecModal(QDialog& dialog) override {
    ++modalWindows;
    const auto script = Take(modalScripts);
    return script ? (*script)(dialog) : QDialog::Accepted;
  }
  void SetClipboardText(const QString& text) override { clipboard.push_back(text); }
  QString ClipboardText() override { return clipboardText; }
  void SetClipboardImage(const TClipboardPicture& picture) override {
    clipboardImages.push_back(picture.image);
  }
  void OpenUrl(const QUrl& url) override { openedUrls.push_back(url); }

 private:
  template <typename T>
  static std::optional<T> Take(std::deque<T>& script) {
    std::optional<T> answer;
    if (script.empty()) return answer;
    answer.emplace(std::move(script.front()));
    script.pop_front();
    return answer;
  }
};
