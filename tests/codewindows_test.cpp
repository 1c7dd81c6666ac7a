// The code commands of the bar page and the two code windows, driven through their controls
// and menus with every dialog scripted.
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main.h"
#include "codeout/codetexts.h"
#include "codeout/codewriters.h"
#include "codeout/moderncss.h"
#include "imagefile/exporttest_util.h"
#include "pages/colors_u.h"
#include "pages/csscode.h"
#include "tests/mainwindowfixture.h"
#include "widgets/scriptedseam.h"

namespace {

// Flattens a view's content to one string per item, in order, so a test can compare a whole window
// at once. A rule becomes a marker of its own, because an item with empty text is also possible
// (the CSS cases below expect one) and the two must stay distinct.
std::vector<QString> ItemTexts(const TCodeView& view) {
  std::vector<QString> texts;
  for (const TCodeItem& item : view.Content().Items())
    texts.push_back(item.IsRule() ? "<rule>" : QString::fromStdString(item.Text));
  return texts;
}

std::string FileText(const QString& fileName) {
  return exporttest::ReadText(fileName.toStdString());
}

// Renders content through the text writer into memory, so that two contents can be compared
// without touching the disk. The result is copied into a string before the local sink goes out of
// scope.
std::string TextFile(const TCodeContent& content, int lineWidth) {
  TMemorySink sink;
  WriteCodeAsText(content, lineWidth, sink);
  return std::string(sink.Text());
}

// Separators are listed as a dash, so a comparison pins the grouping of a menu as well as its
// captions and their order.
QStringList MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions())
    texts << (action->isSeparator() ? QString("-") : action->text());
  return texts;
}

}  // namespace

// A test first queues the answers its dialogs will need, then clicks the real control, then reads
// what the seam recorded: file requests, clipboard, messages and error reports. The answers have
// to be queued before the click, since the dialog is answered while the click is still running.
// QObject stays the first base, as moc requires.
class CodeWindowsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  // Answers the next file dialog with this name.
  void Choose(const QString& fileName) { seam->fileAnswers.push_back(TFileDialogResult{fileName}); }

 private slots:
  // A failure here makes Qt Test skip the test function, so the tests use the form, the seam and
  // both code windows without checking for them.
  void init() { QVERIFY(StartWindow()); }

  // Qt Test calls this after a failed test too, so the next one begins with no window left over.
  void cleanup() {
    StopWindow();
    QVERIFY(!CSSForm && !ColorCodes);  // the code windows went with the main window
  }

  // Both windows can be made larger; the text view grows with them, its margins kept.
  void codeWindowsResizeWithTheirView() {
    // The margins are the gaps between window and view at the opening size. For the CSS window,
    // 402 x 285 less 7, 8, 2 and 0 leaves a view of 393 x 277 at (7, 8); at 700 x 520 the same
    // gaps leave 691 x 512.
    const struct {
      QDialog* window;
      QWidget* view;
      QMargins margins;
    } windows[] = {{CSSForm, CSSForm->CodeMemo, {7, 8, 2, 0}},
                   {ColorCodes, ColorCodes->CMemo, {0, 0, 0, 0}}};
    for (const auto& w : windows) {
      w.window->show();
      // The resize waits until the window is really on the screen, and the sizes are then polled,
      // because a window system may apply them only after further events.
      QVERIFY(QTest::qWaitForWindowExposed(w.window));
      w.window->resize(700, 520);
      QTRY_COMPARE(w.window->size(), QSize(700, 520));
      QTRY_COMPARE(w.view->geometry(), QRect(0, 0, 700, 520).marginsRemoved(w.margins));
      w.window->hide();
    }
  }

  void windowsMatchTheirLayout() {
    QCOMPARE(ColorCodes->windowTitle(), QString("Show color codes in hex format..."));
    QCOMPARE(ColorCodes->size(), QSize(320, 240));
    QCOMPARE(ColorCodes->CMemo->geometry(), QRect(0, 0, 320, 240));
    QCOMPARE(MenuTexts(*ColorCodes->PopupMenu1), QStringList{"Copy selected text"});
    QCOMPARE(ColorCodes->CMemo->PopupMenu(), ColorCodes->PopupMenu1);
    QCOMPARE(CSSForm->windowTitle(), QString("Show CSS code..."));
    QCOMPARE(CSSForm->size(), QSize(402, 285));
    QCOMPARE(CSSForm->CodeMemo->geometry(), QRect(7, 8, 393, 277));
    QCOMPARE(MenuTexts(*CSSForm->CSSPopup),
             (QStringList{"Copy the selected text", "Sellect All", "-", "Save as CSS",
                          "Save as code snippet HTML"}));
    QCOMPARE(CSSForm->MenuItem1->shortcut(), QKeySequence("Ctrl+A"));
    QCOMPARE(CSSForm->CodeMemo->PopupMenu(), CSSForm->CSSPopup);
    // The opening size is also the smallest one, so the view can grow from its designed size but
    // not shrink below it.
    QCOMPARE(CSSForm->minimumSize(), QSize(402, 285));
    QCOMPARE(ColorCodes->minimumSize(), QSize(320, 240));
    // One style table for both views, the colour codes window's.
    QCOMPARE(ColorCodes->CMemo->Styles(), &ColorCodes->CodeStyles1);
    // The addresses are compared, not the values: the CSS view uses a table that belongs to the
    // other window, so a style changed there applies to both.
    QCOMPARE(CSSForm->CodeMemo->Styles(), &ColorCodes->CodeStyles1);
  }

  void colorCodesShowTheVisibleGradients() {
    form->BarPage().ShowColorCodes->click();
    QCOMPARE(seam->modalWindows, 1);
    QCOMPARE(ItemTexts(*ColorCodes->CMemo),
             (std::vector<QString>{"*Primary gradient Hex codes*", "<rule>", "Start:", "#404040",
                                   "End:", "#8B8B8B", "<rule>", "*Secondary gradient Hex codes*",
                                   "<rule>", "Start:", "#5B5B5B", "End:", "#CACACA"}));
    // Each item has a line of its own here: six for the primary gradient, a rule between, and six
    // for the secondary make 13, with the rules counted as lines.
    QCOMPARE(ColorCodes->CMemo->document()->blockCount(), 13);

    // A gradient is left out only when the split gives it nothing: 0.01 and 0.99 still list both.
    // At 0.0 the secondary's six items stand alone, while at 1.0 the primary keeps the rule after
    // it, hence seven.
    struct Case {
      double field;
      std::size_t items;
      QString first;
    } cases[] = {{0.0, 6, "*Secondary gradient Hex codes*"},
                 {0.01, 13, "*Primary gradient Hex codes*"},
                 {0.99, 13, "*Primary gradient Hex codes*"},
                 {1.0, 7, "*Primary gradient Hex codes*"}};
    // The same window is filled again on each pass, so the counts also show that the former items
    // are cleared rather than added to.
    for (const Case& c : cases) {
      form->BarPage().GradPercent->setValue(c.field);
      form->BarPage().ShowColorCodes->click();
      QCOMPARE(ColorCodes->CMemo->Content().Count(), c.items);
      QCOMPARE(ItemTexts(*ColorCodes->CMemo).front(), c.first);
    }
  }

  void colorCodesCopySelectedText() {
    form->BarPage().GradPercent->setValue(1.0);
    form->BarPage().ShowColorCodes->click();
    ColorCodes->MenuItem1->trigger();  // nothing selected yet
    QVERIFY(seam->clipboard.empty());
    ColorCodes->CMemo->SelectAllContent();
    ColorCodes->MenuItem1->trigger();
    // The seven items are joined by six line breaks, and a rule adds no characters. That gives the
    // blank line after the heading, and the final break comes from the rule that ends the list.
    QCOMPARE(seam->clipboard, std::vector<QString>{"*Primary gradient Hex codes*\r\n\r\nStart:"
                                                   "\r\n#404040\r\nEnd:\r\n#8B8B8B\r\n"});
  }

  void cssCodeFollowsSplitAndDirection() {
    form->BarPage().ShowCSSCode->click();
    QCOMPARE(seam->modalWindows, 1);
    const std::string dataUrl = ItemTexts(*CSSForm->CodeMemo)[5].toStdString();
    // The 33 characters are the 22 of the data URL's prefix and the first 11 of the encoded image;
    // the rest is covered by the comparison with the builder's own output below.
    QCOMPARE(QString::fromStdString(dataUrl.substr(0, 33)),
             QString("data:image/png;base64,iVBORw0KGgo"));
    TCodeContent expected;
    // Default settings match the page as nothing has been changed yet. The page's own bitmap is
    // passed in, so this checks the code made from the picture, not the drawing of it.
    BuildCssCode(TBarSettings(), form->BarPage().BarBitmap(), expected);
    QCOMPARE(TextFile(CSSForm->CodeMemo->Content(), 8), TextFile(expected, 8));

    // Only a split of exactly 1.0 gives the long form of 38 items; 0.99 still gives the short one
    // of 8. A direction of -1 means nothing is selected in the box: the last item then stays in
    // place with empty text, so the count does not change.
    struct Case {
      double field;
      int direction;
      std::size_t items;
      QString last;
    } cases[] = {{0.99, 0, 8, "background-repeat: repeat-x;"},
                 {1.0, 1, 38, "background-repeat: repeat-y;"},
                 {1.0, -1, 38, ""},
                 {0.0, -1, 8, ""}};
    for (const Case& c : cases) {
      form->BarPage().GradPercent->setValue(c.field);
      form->BarPage().GDir->setCurrentIndex(c.direction);
      form->BarPage().ShowCSSCode->click();
      QCOMPARE(CSSForm->CodeMemo->Content().Count(), c.items);
      QCOMPARE(ItemTexts(*CSSForm->CodeMemo).back(), c.last);
      // The style is checked even where the last text is empty, as the item keeps it.
      QCOMPARE(CSSForm->CodeMemo->Content().Items().back().Info.StyleIndex, 1);
    }
  }

  void cssWindowSelectsAllAndCopies() {
    form->BarPage().ShowCSSCode->click();
    CSSForm->CopyCSS->trigger();
    // Copying with nothing selected must leave the clipboard alone, not put an empty text on it.
    QVERIFY(seam->clipboard.empty());
    CSSForm->MenuItem1->trigger();
    CSSForm->CopyCSS->trigger();
    QCOMPARE(seam->clipboard.size(), std::size_t{1});
    const std::string text = seam->clipboard[0].toStdString();
    // Several items share a line in this code, unlike in the colour codes. The background colour
    // is the one the secondary gradient ends with.
    QVERIFY(text.starts_with("/* Embedded image method */\r\n\r\nbackground:#CACACA url(\"data:"));
    // No line break follows the last item.
    QVERIFY(text.ends_with("\");\r\nbackground-repeat: repeat-x;"));
  }

  void cssWindowSavesBothFiles() {
    form->BarPage().GradPercent->setValue(1.0);
    form->BarPage().ShowCSSCode->click();
    Choose(File("mine.css"));
    CSSForm->MenuItem3->trigger();
    Choose(File("snippet"));
    CSSForm->MenuItem4->trigger();
    Choose(File("again.css"));
    CSSForm->MenuItem3->trigger();
    seam->fileAnswers.push_back(std::nullopt);  // cancelled: nothing written
    CSSForm->MenuItem4->trigger();

    QCOMPARE(seam->fileRequests.size(), std::size_t{4});
    // The third request still offers the fixed name, although the first save went to another one;
    // this window does not carry the chosen name over.
    for (std::size_t i : {0u, 2u}) {
      QCOMPARE(seam->fileRequests[i].title, QString("Save CSS file as..."));
      QCOMPARE(seam->fileRequests[i].fileName, QString("style.css"));
      QCOMPARE(seam->fileRequests[i].filter, QString("CSS Files (*.css)|*.css"));
    }
    for (std::size_t i : {1u, 3u}) {
      QCOMPARE(seam->fileRequests[i].title, QString("Save CSS code as..."));
      QCOMPARE(seam->fileRequests[i].fileName, QString());
      QCOMPARE(seam->fileRequests[i].filter, QString("HTML Files (*.html)|*.html"));
    }
    const TCodeContent& content = CSSForm->CodeMemo->Content();
    TMemorySink css;
    WriteCssText(content, css);
    QCOMPARE(FileText(File("mine.css")), std::string(css.Text()));
    // The dashed line is looked for with its line breaks on both sides, so it must stand alone: 38
    // dashes, 42 characters with the comment marks.
    QVERIFY(FileText(File("mine.css")).find("\r\n/*" + std::string(38, '-') + "*/\r\n") !=
            std::string::npos);
    TMemorySink html;
    // The snippet takes its styles from the colour codes window's table, the one the view itself
    // uses.
    WriteCodeAsHtml(content, ColorCodes->CodeStyles1, kCodeLeftMargin, "CSS Code", html);
    QCOMPARE(FileText(File("snippet")), std::string(html.Text()));  // no extension added
    // Three files after four saves: the cancelled one left nothing behind. QDir returns the names
    // sorted, so the order here is not the order of saving.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files),
             (QStringList{"again.css", "mine.css", "snippet"}));
    QVERIFY(seam->messages.empty());
  }

  void failedCssSavesSaySo() {
    form->BarPage().ShowCSSCode->click();
    const QString target = File("missing-folder/style.css");
    Choose(target);
    CSSForm->MenuItem3->trigger();
    Choose(target);
    CSSForm->MenuItem4->trigger();
    // One message for each failed save, so neither command stays silent and neither reports twice.
    QCOMPARE(seam->messages.size(), std::size_t{2});
    for (const auto& message : seam->messages) {
      QCOMPARE(message.caption, QString("Hueloom"));
      QVERIFY2(message.text.startsWith("The CSS code was not saved to \"" + target + "\"."),
               qPrintable(message.text));
      // The reason follows on a line of its own, as the file's own error gives it.
      QCOMPARE(message.text, "The CSS code was not saved to \"" + target +
                                 "\".\rCannot create file \"" + target +
                                 "\": No such file or directory");
    }
    // The window deals with these failures itself and they go no further, unlike a failed save of
    // the HTML page, which the last test expects in the error report.
    QVERIFY(seam->errorReports.empty());
  }

  void modernCssButtonShowsItsCodeInTheCssWindow() {
    QCOMPARE(form->BarPage().ShowModernCSS->toolTip(),
             QString("Show modern CSS code that draws the bar without an image"));
    QCOMPARE(form->BarPage().ShowModernCSS->geometry(), QRect(0, 202, 32, 32));
    QVERIFY(!form->BarPage().ShowModernCSS->icon().isNull());
    // Different cache keys mean that the two buttons do not share one icon.
    QVERIFY(form->BarPage().ShowModernCSS->icon().cacheKey() !=
            form->BarPage().ShowCSSCode->icon().cacheKey());

    form->BarPage().ShowModernCSS->click();
    QCOMPARE(seam->modalWindows, 1);
    // This is a reference to the view's live content, so after the second click below it stands
    // for the new code; the later comparisons depend on that.
    const TCodeContent& content = CSSForm->CodeMemo->Content();
    TCodeContent expected;
    BuildModernCssCode(TBarSettings(), form->BarPage().BarBitmap(), expected);
    QCOMPARE(TextFile(content, 8), TextFile(expected, 8));
    QCOMPARE(ItemTexts(*CSSForm->CodeMemo).front(),
             QString("/* Modern CSS: the browser draws the bar, no image */"));
    QVERIFY(CSSForm->CodeMemo->toPlainText().contains(
        "background-image: linear-gradient(to bottom, #404040 0.5px, "));

    // The page's settings as they are when the button is pressed.
    form->BarPage().GradPercent->setValue(1.0);
    form->BarPage().GDir->setCurrentIndex(1);
    form->BarPage().ShowModernCSS->click();
    QVERIFY(CSSForm->CodeMemo->toPlainText().endsWith("background-repeat: repeat-y;"));

    // Copy, "Save as CSS" and the snippet work on it as on the other code.
    CSSForm->MenuItem1->trigger();
    CSSForm->CopyCSS->trigger();
    // One entry only: showing code and selecting it put nothing on the clipboard, just the copy
    // did.
    QCOMPARE(seam->clipboard.size(), std::size_t{1});
    QCOMPARE(seam->clipboard[0].toStdString(),
             content.GetSelectedText(content.StartPosition(), content.EndPosition()));
    Choose(File("modern.css"));
    CSSForm->MenuItem3->trigger();
    Choose(File("modern.html"));
    CSSForm->MenuItem4->trigger();
    const std::string saved = FileText(File("modern.css"));
    // The save functions report failure by throwing, so the macro turns a failed write into a
    // failed test here rather than a puzzling difference in the next comparison.
    QVERIFY_THROWS_NO_EXCEPTION(SaveCssFile(content, File("expected.css").toStdString()));
    QCOMPARE(saved, FileText(File("expected.css")));
    // These have to repeat by hand what was set on the page: the split of 1.0 and the second entry
    // of the direction box, which is vertical. Everything else is still at its default.
    TBarSettings settings;
    settings.split = 1;
    settings.splitDirection = bdVertical;
    QVERIFY_THROWS_NO_EXCEPTION(
        SaveModernCssFile(settings, form->BarPage().BarBitmap(), File("tool.css").toStdString()));
    QCOMPARE(saved, FileText(File("tool.css")));  // what hueloom-render --modern-css writes
    QVERIFY(saved.find("/* Modern CSS: the browser draws the bar, no image */\r\n") !=
            std::string::npos);
    QVERIFY(FileText(File("modern.html")).find("linear-gradient") != std::string::npos);
    QVERIFY(seam->messages.empty());
  }

  void makeHtmlWritesThePage() {
    form->BarPage().GradPercent->setValue(1.0);
    Choose(File("page.html"));
    form->BarPage().MakeGradBtn->click();
    QCOMPARE(seam->fileRequests.size(), std::size_t{1});
    const TFileDialogRequest& request = seam->fileRequests[0];
    QCOMPARE(request.title, QString("Create HTML with gradient..."));
    QCOMPARE(request.defaultExtension, QString(".html"));
    QCOMPARE(request.filter, QString("HTML Files|*.html"));
    QVERIFY(request.overwritePrompt);
    // Only the split differs from the defaults at this point. If the test changes another control
    // before the click, the same change is needed here.
    TBarSettings settings;
    settings.split = 1;
    QCOMPARE(FileText(File("page.html")), BuildHtmlPage(settings, form->BarPage().BarBitmap()));
    QCOMPARE(form->BarPage().BarBitmap().Height(), 380);

    // The dialog offers the last name; saving again replaces the file; a cancel writes nothing.
    form->BarPage().GradPercent->setValue(0.5);
    Choose(File("page.html"));
    form->BarPage().MakeGradBtn->click();
    QCOMPARE(seam->fileRequests[1].fileName, File("page.html"));
    // 0.5 is the default split, so plain default settings describe the page again.
    QCOMPARE(FileText(File("page.html")),
             BuildHtmlPage(TBarSettings(), form->BarPage().BarBitmap()));
    // No answer is queued for this click, and the seam treats that as a cancel.
    form->BarPage().MakeGradBtn->click();
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"page.html"});
  }

  void makeHtmlFailureReachesTheErrorReport() {
    // The error report also waits for an answer, so one is queued along with the file name before
    // the click.
    seam->errorAnswers = {true};
    Choose(File("missing-folder/page.html"));
    form->BarPage().MakeGradBtn->click();
    QCOMPARE(seam->errorReports.size(), std::size_t{1});
    QVERIFY2(seam->errorReports[0].text.contains("missing-folder/page.html"),
             qPrintable(seam->errorReports[0].text));
  }
};

// Supplies a main with the QApplication that widgets need. The moc output is included after it
// because the class is declared in this source file, not in a header.
QTEST_MAIN(CodeWindowsTest)
#include "codewindows_test.moc"
