// The "Gradient" page's commands in the whole window, with every dialog scripted: paste and
// drops, its presets with the recent files and the caption, the unsaved-changes question over
// both documents, the menus of the current page, and each file equal to hueloom-render's.
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "cssgradient/gradientreader.h"
#include "document/gradientdocument.h"
#include "pages/gradientcommands.h"
#include "pages/gradientpage.h"
#include "presets/gradientpreset.h"
#include "presets/presetxml.h"
#include "tests/mainwindowfixture.h"
#include "widgets/appsettings.h"
#include "widgets/errorreport.h"

namespace {

// A file that cannot be opened reads as "(missing)", so a comparison with real bytes fails with a
// telling text. Two missing files would read alike, which is why the tests check the tool's exit
// code before they compare its files.
QByteArray ReadFile(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The tool's exit code and its error output.
std::pair<int, QString> RunTool(const QStringList& arguments) {
  // The tool runs as a process of its own, so whatever the window and the tool share has to pass
  // through files.
  QProcess tool;
  tool.start(QStringLiteral(HUELOOM_RENDER), arguments);
  // False covers a tool that never started as well as one still running after a minute. The -1
  // differs from the 0 that the callers expect, and QProcess's destructor kills a process still
  // running.
  if (!tool.waitForFinished(60000)) return {-1, QStringLiteral("no end")};
  return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
}

// Each call builds an equal state, so a test can write one to a preset and compare the document
// with a fresh one. The gradient holds easings between its stops, a colour with alpha and a stop
// with a position, which a preset must carry unharmed.
TGradientState PresetState() {
  TGradientState state;
  state.gradient = ReadCssGradient(
      "radial-gradient(circle at 30% 40%, #1E3C72, ease-in, rgb(255 0 0 / 0.5) 40%, "
      "steps(3), #F0A)",
      kPageGradientText);
  // The status texts in eachOutputIsTheTools quote this size as 48 × 20; change them together.
  state.width = 48;
  state.height = 20;
  state.backdrop = 0x123456;
  state.imageOptions.dither = true;
  state.imageOptions.depth16 = true;
  return state;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a _data slot exists, with init and
// cleanup around every run. The fixture's seam stands in for the dialogs and the clipboard: a test
// sets its answers and clipboard text first, triggers a command, then reads the questions,
// requests and messages that the seam recorded.
class GradientCommandsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  TGradientDocument& Document() { return form->GradientDocument(); }
  TGradientCommands& Commands() { return form->GradientCommands(); }
  // Found by object name and dereferenced at once, so the tab widget must keep the name
  // "FeaturesTabs".
  QTabWidget& Tabs() { return *form->findChild<QTabWidget*>("FeaturesTabs"); }
  void ShowGradientPage() { Tabs().setCurrentWidget(&form->GradientPage()); }
  QString StatusText() { return form->Status().Text(); }

  // Returns the full path, which the tests both open and compare with the document's file name.
  QString WritePreset(const QString& name, const TGradientState& state) {
    TPresetXml preset;
    WriteGradientPreset(preset, state);
    preset.SaveToFile(File(name).toStdString());
    return File(name);
  }

  // Drops `data` on `target`, the "Gradient" page unless given.
  void Drop(QMimeData& data, QWidget* target = nullptr) {
    // Sends the enter event before the drop, as a real drag does. sendEvent delivers both before
    // it returns, so the events and `data` can live on the stack and the caller can check the
    // outcome at once.
    if (!target) target = &form->GradientPage();
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }

 private slots:
  // Brings the gradient page to the front, since its commands are enabled only there. When
  // StartWindow fails, Qt Test skips the test itself.
  void init() {
    QVERIFY(StartWindow());
    ShowGradientPage();
  }
  // Qt Test calls this after a failed test too, so one test's window does not reach the next.
  void cleanup() { StopWindow(); }

  // Each row gives the pasted text, the gradient that must be found in it and the status line. The
  // status writes colours in their shortest hex form: red is #F00, but gold needs #FFD700.
  void pasteTakesTheTextsFirstGradientAsOneStep_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gradient");
    QTest::addColumn<QString>("status");
    QTest::newRow("bare value") << "linear-gradient(red, blue)"
                                << "linear-gradient(red, blue)"
                                << "Pasted linear-gradient(#F00, #00F)";
    // The url() layer before the gradient and the colour after it are passed over, and the status
    // names the property.
    QTest::newRow("declaration") << "background: url(a.png), conic-gradient(red, gold) #fff;"
                                 << "conic-gradient(red, gold)"
                                 << "Pasted conic-gradient(#F00, #FFD700) from background";
    // Neither `color` nor the first background-image holds a gradient, so the search must go on to
    // the third declaration.
    QTest::newRow("rule, second declaration")
        << ".hero { color: red; background-image: none; background-image: "
           "radial-gradient(red, ease-in, blue); }"
        << "radial-gradient(red, ease-in, blue)"
        << "Pasted radial-gradient(#F00, ease-in, #00F) from background-image";
    // The status keeps 57 characters of the gradient and adds three dots, 60 in all, which cuts
    // indigo's #4B0082 after #4B00.
    QTest::newRow("long, cut")
        << "linear-gradient(red, orange, yellow, green, blue, indigo, violet, white, black)"
        << "linear-gradient(red, orange, yellow, green, blue, indigo, violet, white, black)"
        << "Pasted linear-gradient(#F00, #FFA500, #FF0, #008000, #00F, #4B00...";
  }

  void pasteTakesTheTextsFirstGradientAsOneStep() {
    QFETCH(QString, text);
    QFETCH(QString, gradient);
    QFETCH(QString, status);
    const TGradientState before = Document().State();
    seam->clipboardText = text;
    Commands().PasteGradient()->trigger();
    QVERIFY(seam->messages.empty());
    QCOMPARE(Document().Gradient(), ReadCssGradient(gradient.toStdString(), kPageGradientText));
    QCOMPARE(StatusText(), status);
    QVERIFY(Commands().Undo()->isEnabled());
    // One undo must bring back the whole earlier state and leave nothing more to undo; a paste
    // recorded as two steps would fail one of the two checks below.
    Commands().Undo()->trigger();
    QVERIFY(Document().State() == before);
    QVERIFY(!Commands().Undo()->isEnabled());
  }

  void aTextThatIsNoGradientChangesNothingAndSaysWhere() {
    const TGradientState before = Document().State();
    // The stop after the last comma is missing, so the reader stops at the closing parenthesis.
    // Counted from 1 that is column 29: 16 characters of "linear-gradient(", 12 of "45deg, red, ",
    // then ")".
    seam->clipboardText = "linear-gradient(45deg, red, )";
    Commands().PasteGradient()->trigger();
    QVERIFY(Document().State() == before);
    QVERIFY(!Document().History().CanUndo());
    QCOMPARE(seam->messages.size(), size_t{1});
    QCOMPARE(seam->messages[0].text,
             QString("No gradient was pasted: linear-gradient(45deg, red, ): a color stop "
                     "expected at column 29"));
  }

  // Ctrl+V goes to the page in front: the gradient on this page, a swatch's colour on the bar's.
  void ctrlVPastesOnTheCurrentPage() {
    seam->clipboardText = "linear-gradient(red, blue)";
    QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Document().Gradient(), ReadCssGradient("linear-gradient(red, blue)"));
    Tabs().setCurrentWidget(&form->BarPage());
    seam->clipboardText = "linear-gradient(gold, blue)";
    QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
    // The clipboard now holds gold, so an unchanged gradient shows that the key did not reach this
    // page's paste.
    QCOMPARE(Document().Gradient(), ReadCssGradient("linear-gradient(red, blue)"));
  }

  void dropsPasteTextsAndOpenPresets() {
    QMimeData text;
    text.setText("background-image: linear-gradient(red, blue);");
    Drop(text);
    QCOMPARE(Document().Gradient(), ReadCssGradient("linear-gradient(red, blue)"));
    // A dropped text is an edit, so the preset dropped next must raise the question about unsaved
    // changes. The document has no file yet, hence "Untitled".
    QVERIFY(Document().HasUnsavedChanges());

    // The extension is in capitals on purpose: a preset is recognised whatever the case of its
    // extension, and its name is kept as written.
    const QString preset = WritePreset("DROP.CGP", PresetState());
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(preset)});
    Drop(file);
    QCOMPARE(seam->saveChangesQuestions, std::vector<QString>{"Untitled"});
    QVERIFY(Document().State() == PresetState());
    QCOMPARE(Document().FileName(), preset);

    // Dropped elsewhere in the window, it opens on its page, which comes to the front.
    Tabs().setCurrentWidget(&form->BarPage());
    const QString other = WritePreset("other.cgp", PresetState());
    QMimeData elsewhere;
    elsewhere.setUrls({QUrl::fromLocalFile(other)});
    Drop(elsewhere, form.get());
    QCOMPARE(Document().FileName(), other);
    QCOMPARE(Tabs().currentWidget(), &form->GradientPage());
  }

  void presetsSaveOpenWithRecentFilesAndTheCaption() {
    // Takes everything after the first " - ", so the checks below hold whatever the rest of the
    // caption says.
    const QString caption = form->windowTitle().section(" - ", 1);
    QCOMPARE(form->windowTitle(), "Untitled - " + caption);
    seam->clipboardText = "linear-gradient(red, blue)";
    Commands().PasteGradient()->trigger();
    QCOMPARE(form->windowTitle(), "Untitled* - " + caption);

    const QString name = File("page.cgp");
    // The answer must be in place before the key is pressed, because the dialog is asked for while
    // the command runs.
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(seam->fileRequests.size(), size_t{1});
    QCOMPARE(seam->fileRequests[0].filter, QString("CSS Gradient Preset|*.cgp"));
    QCOMPARE(seam->fileRequests[0].defaultExtension, QString(".cgp"));
    // Saving clears the star, and the caption shows the file's name without its folder, while the
    // recent list keeps the full path.
    QCOMPARE(form->windowTitle(), "page.cgp - " + caption);
    QCOMPARE(TAppSettings().RecentPresets(), QStringList{name});
    // The file is the preset hueloom-render writes for the same state.
    QDir().mkdir(File("tool"));
    // The tool reads the saved preset and writes it again, so equal bytes show that both write the
    // same form and that nothing is lost in reading.
    QCOMPARE(RunTool({"-p", name, File("tool/page.cgp")}).first, 0);
    QCOMPARE(ReadFile(name), ReadFile(File("tool/page.cgp")));

    // The bar's caption while its page is in front.
    Tabs().setCurrentWidget(&form->BarPage());
    QCOMPARE(form->windowTitle(), "Untitled - " + caption);

    // A recent .cgp entry opens on the "Gradient" page.
    const QString other = WritePreset("other.cgp", PresetState());
    form->OpenPresetFile(other);
    QCOMPARE(Tabs().currentWidget(), &form->GradientPage());
    QVERIFY(Document().State() == PresetState());
    // The newest comes first, so below actions()[1] is the preset saved earlier, page.cgp.
    QCOMPARE(TAppSettings().RecentPresets(), (QStringList{other, name}));
    QCOMPARE(form->windowTitle(), "other.cgp - " + caption);
    Tabs().setCurrentWidget(&form->BarPage());
    QMenu* recent = form->findChild<QMenu*>("RecentMenu");
    recent->actions()[1]->trigger();
    QCOMPARE(Tabs().currentWidget(), &form->GradientPage());
    QCOMPARE(Document().FileName(), name);
    QCOMPARE(Document().Gradient(), ReadCssGradient("linear-gradient(red, blue)"));

    // Open preset... asks with the shared dialog, for CSS gradient presets.
    seam->fileAnswers = {TFileDialogResult{other, 1}};
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(seam->fileRequests.back().filter, QString("CSS Gradient Preset|*.cgp"));
    QCOMPARE(Document().FileName(), other);
    QVERIFY(seam->errorReports.empty());
  }

  void aPresetNamedOnTheCommandLineOpensOnItsPage() {
    Tabs().setCurrentWidget(&form->BarPage());
    OpenStartupFile(*form, {WritePreset("start.cgp", PresetState())});
    // Retries while events run, since the opening may finish only after OpenStartupFile has
    // returned.
    QTRY_VERIFY(Document().State() == PresetState());
    QCOMPARE(Tabs().currentWidget(), &form->GradientPage());
  }

  void aPresetThatDoesNotReadChangesNothing() {
    const QString bad = File("bad.cgp");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The XML is well formed but its gradient is a mere colour, so the refusal comes from reading
    // the gradient and not from parsing the file.
    file.write("<CssGradientFile><settings><gradient>red</gradient></settings></CssGradientFile>");
    // Closing flushes the bytes to the disk, without which the window could read an empty file.
    file.close();
    const TGradientState before = Document().State();
    // As the recent presets, drops and the command line open it: the error report says why.
    RunHandler([&] { form->OpenPresetFile(bad); });
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY(seam->errorReports[0].text.contains("is not a CSS gradient"));
    // The document must take nothing, neither state nor file name, from a preset that fails to
    // read.
    QVERIFY(Document().State() == before);
    QVERIFY(Document().FileName().isEmpty());
  }

  void closingAsksAboutBothDocuments() {
    seam->clipboardText = "linear-gradient(red, blue)";
    Commands().PasteGradient()->trigger();
    // Changes the bar's document as well, so closing has two unsaved documents to ask about.
    form->BarPage().RotateGrad->click();
    // The gradient's changes are kept: the window stays.
    seam->saveChangesAnswers = {TSaveChoice::Discard, TSaveChoice::Cancel};
    // The bar's document is asked about first and the gradient's second. Discarding the first must
    // not close the window while the second can still cancel.
    QVERIFY(!form->close());
    QCOMPARE(seam->saveChangesQuestions, (std::vector<QString>{"Untitled", "Untitled"}));
    QVERIFY(form->isVisible());
    // Saved from the question, then closed.
    seam->saveChangesAnswers = {TSaveChoice::Discard, TSaveChoice::Save};
    seam->fileAnswers = {TFileDialogResult{File("kept.cgp"), 1}};
    // Both are asked about again, since the cancelled close discarded nothing. Save on an untitled
    // document then asks for a name, which the file answer above supplies.
    QVERIFY(form->close());
    QVERIFY(QFile::exists(File("kept.cgp")));
  }

  void openingAskedAboutUnsavedChangesFirst() {
    seam->clipboardText = "linear-gradient(red, blue)";
    Commands().PasteGradient()->trigger();
    seam->saveChangesAnswers = {TSaveChoice::Cancel};
    Commands().OpenPreset()->trigger();
    QCOMPARE(seam->saveChangesQuestions.size(), size_t{1});
    // The question comes before the file dialog, so after Cancel no dialog may have been
    // requested.
    QVERIFY(seam->fileRequests.empty());  // no file chosen in vain
  }

  // Only the current page's commands show, and with them their shortcuts.
  void theMenusHoldTheCurrentPagesCommands() {
    // Lists a menu as the user sees it: hidden items and separators are left out, and so are the
    // ampersands that mark the access keys.
    const auto shown = [this](const char* menu) {
      QStringList items;
      for (QAction* item : form->findChild<QMenu*>(menu)->actions())
        if (!item->isSeparator() && item->isVisible()) items << item->text().remove('&');
      return items;
    };
    QCOMPARE(shown("FileMenu"),
             (QStringList{"Open preset...", "Open Recent", "Save Preset", "Save Preset As...",
                          "Save image...", "Make HTML", "Save CSS...", "Export", "Quit"}));
    QCOMPARE(shown("GradientExportMenu"), (QStringList{"Export SVG...", "Export Design Tokens...",
                                                       "Export Tailwind Classes..."}));
    QCOMPARE(shown("EditMenu"), (QStringList{"Undo", "Redo", "Paste Gradient", "Copy CSS",
                                             "CSS with the Gradient's Own CSS After It"}));
    QVERIFY(Commands().SavePreset()->isVisible());
    QVERIFY(!form->BarPage().ActionSavePreset->isVisible());
    Tabs().setCurrentWidget(&form->BarPage());
    QVERIFY(!Commands().SavePreset()->isVisible());
    // Disabled and not merely hidden: Qt treats a shortcut shared by two enabled actions as
    // ambiguous and triggers neither, so each page's commands must give up their keys.
    QVERIFY(!Commands().PasteGradient()->isEnabled());
    QVERIFY(form->BarPage().ActionSavePreset->isVisible());
    seam->fileAnswers = {TFileDialogResult{File("bar.glp"), 1}};
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(File("bar.glp")));
    // Ctrl+S wrote the bar's preset, and the gradient's document must still have no file.
    QVERIFY(Document().FileName().isEmpty());
  }

  // Each file equal, byte for byte, to the one hueloom-render writes from the same preset.
  void eachOutputIsTheTools_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("depth16");
    QTest::newRow("16-bit png") << "g.png" << true;
    QTest::newRow("8-bit dithered png") << "g.png" << false;
    QTest::newRow("bmp") << "g.bmp" << false;
    QTest::newRow("jpeg") << "g.jpg" << false;
    // This row is the one that must end in a message, as it asks for 16 bits of a format that has
    // only 8.
    QTest::newRow("pcx, 16 bits asked") << "g.pcx" << true;
    QTest::newRow("svg") << "g.svg" << false;
    QTest::newRow("tokens") << "g.tokens.json" << false;
    QTest::newRow("html") << "g.html" << false;
  }

  // The tool and the window start from the same preset file, so a difference between their outputs
  // comes from the writing and not from the settings.
  void eachOutputIsTheTools() {
    QFETCH(QString, name);
    QFETCH(bool, depth16);
    TGradientState state = PresetState();
    // A linear gradient: SVG draws no conic one, and both refuse alike.
    state.gradient = ReadCssGradient("linear-gradient(60deg in oklch, #1E3C72, ease-in, #F0A 70%)",
                                     kPageGradientText);
    state.imageOptions.depth16 = depth16;
    const QString preset = WritePreset("g.cgp", state);
    Commands().OpenPresetFile(preset);
    QDir().mkdir(File("tool"));
    const auto [exitCode, errors] = RunTool({"-p", preset, File("tool/" + name)});
    // Compared before the exit code, so that a failure prints the tool's own message and not just
    // a number.
    QCOMPARE(errors, QString());
    QCOMPARE(exitCode, 0);

    seam->fileAnswers = {TFileDialogResult{File(name), 1}};
    // The extension picks the command, and the four image formats share SaveImage, where the
    // chosen name decides the format.
    QAction* action = name.endsWith(".svg")           ? Commands().ExportSvg()
                      : name.endsWith(".tokens.json") ? Commands().ExportTokens()
                      : name.endsWith(".html")        ? Commands().MakeHtml()
                                                      : Commands().SaveImage();
    action->trigger();
    // Saving may go on as a job after trigger returns, so the file is read only once no job is
    // running.
    QTRY_VERIFY(!form->Jobs().IsRunning());
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(ReadFile(File(name)), ReadFile(File("tool/" + name)));
    QVERIFY(StatusText().startsWith("Saved " + name + ": 48 \u00D7 20"));
    // 16 bits asked of a format without them: the file is 8-bit, and a message says so.
    QCOMPARE(seam->messages.size(), size_t(depth16 && !name.endsWith(".png") ? 1 : 0));
  }

  // A large canvas is saved off the window's thread; the file is the tool's all the same.
  void aLargeImageIsSavedAsAJob() {
    TGradientState state = PresetState();
    // 1500 × 700 is 1,050,000 pixels, against 960 in the other output tests: enough for the window
    // to save it as a job.
    state.width = 1500;
    state.height = 700;
    state.imageOptions.depth16 = false;
    const QString preset = WritePreset("large.cgp", state);
    Commands().OpenPresetFile(preset);
    QDir().mkdir(File("tool"));
    QCOMPARE(RunTool({"-p", preset, File("tool/large.png")}).first, 0);
    seam->fileAnswers = {TFileDialogResult{File("large.png"), 1}};
    Commands().SaveImage()->trigger();
    // Still running when trigger returns, which shows that the command did not wait for the file.
    QVERIFY(form->Jobs().IsRunning());
    // A minute instead of the five seconds that QTRY_VERIFY allows, as a large image may take
    // longer on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!form->Jobs().IsRunning(), 60000);
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(ReadFile(File("large.png")), ReadFile(File("tool/large.png")));
    QVERIFY(StatusText().startsWith("Saved large.png: 1500 \u00D7 700"));
  }

  void theCssTextsAreTheTools() {
    const QString preset = WritePreset("c.cgp", [] {
      TGradientState state = PresetState();
      state.gradient = ReadCssGradient(
          "conic-gradient(from 30deg in oklch, red, gold 40%, "
          "blue)");
      return state;
    }());
    Commands().OpenPresetFile(preset);
    QDir().mkdir(File("tool"));
    // One run writes all three texts, so they come from the same reading of the preset.
    QCOMPARE(RunTool({"-p", preset, "--modern-css", File("tool/plain.css"), "--native-css",
                      File("tool/native.css"), "--tailwind", File("tool/classes.txt")})
                 .first,
             0);
    const QByteArray plain = ReadFile(File("tool/plain.css"));
    const QByteArray native = ReadFile(File("tool/native.css"));

    seam->fileAnswers = {TFileDialogResult{File("plain.css"), 1}};
    Commands().SaveCss()->trigger();
    QCOMPARE(ReadFile(File("plain.css")), plain);
    Commands().CopyCss()->trigger();
    QCOMPARE(seam->clipboard.back().toUtf8(), plain);

    // From here on, saving and copying both give the plain CSS, one line break and then the native
    // CSS; the same switch must govern both commands.
    Commands().WithNativeCss()->setChecked(true);
    seam->fileAnswers = {TFileDialogResult{File("both.css"), 1}};
    Commands().SaveCss()->trigger();
    QCOMPARE(ReadFile(File("both.css")), plain + "\r\n" + native);
    Commands().CopyCss()->trigger();
    QCOMPARE(seam->clipboard.back().toUtf8(), plain + "\r\n" + native);

    seam->fileAnswers = {TFileDialogResult{File("classes.txt"), 1}};
    Commands().ExportTailwind()->trigger();
    QCOMPARE(ReadFile(File("classes.txt")), ReadFile(File("tool/classes.txt")));
    QVERIFY(seam->errorReports.empty());
  }

  // View > Code Panel follows the page in front: the gradient's plain CSS, as it changes.
  void theCodePanelShowsThePagesCss() {
    TCodePanel& panel = form->CodePanel();
    panel.ShowAction()->trigger();
    QVERIFY(panel.ShowsPageText());
    // The CSS ends its lines with CR LF while a QPlainTextEdit returns bare LF, so the expected
    // text is converted before it is compared with the view.
    const auto shown = [](const TGradientState& state) {
      return QString::fromStdString(TGradientCommands::CssText(state, false)).replace("\r\n", "\n");
    };
    QTRY_COMPARE(panel.PageView()->toPlainText(), shown(Document().State()));
    seam->clipboardText = "linear-gradient(red, blue)";
    Commands().PasteGradient()->trigger();
    QTRY_COMPARE(panel.PageView()->toPlainText(), shown(Document().State()));
    panel.PageCopyButton()->click();
    // Compared without the conversion: the button must copy the CSS with its own line ends, not
    // the text as the view holds it.
    QCOMPARE(seam->clipboard.back().toStdString(),
             TGradientCommands::CssText(Document().State(), false));
    Tabs().setCurrentWidget(&form->BarPage());
    // With the bar's page in front, the panel goes back from the page's text to its own tabs.
    QVERIFY(!panel.ShowsPageText());
    QVERIFY(panel.Tabs()->isVisible());
    QTRY_VERIFY(panel.IsCurrent());
  }

  // A conic gradient has no SVG paint: a message says so before any name is asked for.
  void aConicGradientsSvgIsRefused() {
    seam->clipboardText = "conic-gradient(red, blue)";
    Commands().PasteGradient()->trigger();
    Commands().ExportSvg()->trigger();
    // No request recorded means the refusal came before the file dialog.
    QVERIFY(seam->fileRequests.empty());
    QCOMPARE(seam->messages.size(), size_t{1});
    QVERIFY(seam->messages[0].text.contains("conic"));
  }
};

// Makes the application object and runs the slots above. Since the Q_OBJECT class is declared in a
// .cpp file, moc's output has to be included here, after the class, or its meta-object would not
// link.
QTEST_MAIN(GradientCommandsTest)
#include "gradientcommands_test.moc"
