// "Save preset..." and "Open preset..." on the "Gradient Bar" page, with every dialog scripted.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main.h"
#include "gradient/partmix.h"
#include "tests/mainwindowfixture.h"
#include "widgets/scriptedseam.h"
#include "widgets/swatchbutton.h"

namespace {

// An unopenable file reads as empty bytes, so a save that wrote nothing fails in the caller's
// content check. The file is opened without text translation, so the "\r\n" line ends are compared
// exactly as they were written.
QByteArray ReadFile(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its caller
// runs on. Opening for writing truncates, so one name can be reused within a test, and the
// destructor closes the file before the caller clicks anything.
void WriteFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A preset whose "settings" element holds the given children.
QByteArray Preset(const QByteArray& settings, const QByteArray& rootAttributes = {}) {
  // The attributes go directly behind the element's name, so a caller must start them with a
  // space, as in " kind=\"mine\"".
  return "<?xml version=\"1.0\"?>\n<GradientLineFile" + rootAttributes + ">\n<settings>" +
         settings + "</settings>\n</GradientLineFile>\n";
}

// The arguments follow the order of the elements in the file, height before width. They are pasted
// in unescaped, so a value must not hold '<' or '&'. Further elements can be appended to the
// result before it goes to Preset.
QByteArray Values(const char* height, const char* width, const char* direction, const char* g1s,
                  const char* g1e, const char* g2s, const char* g2e, const char* percentage,
                  const char* gpos1 = "0", const char* gpos2 = "0") {
  return QByteArray("<height>") + height + "</height><width>" + width + "</width><direction>" +
         direction + "</direction><g1s>" + g1s + "</g1s><g1e>" + g1e + "</g1e><g2s>" + g2s +
         "</g2s><g2e>" + g2e + "</g2e><percentage>" + percentage + "</percentage><gpos1>" + gpos1 +
         "</gpos1><gpos2>" + gpos2 + "</gpos2>";
}

}  // namespace

// The fixture supplies the window, the temporary folder and the seam that plays the dialogs.
// Answers are queued on the seam before a click; its requests, reports and messages are read
// afterwards.
class PresetCommandsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  std::uint32_t PreviewArgb(int x, int y) const {
    return PixelToArgb(form->BarPage().Zone->Bitmap().Pixel(x, y));
  }

  // Puts the bytes into "open.glp" and opens it through the page's button. The answers are
  // assigned, not appended, so nothing left from an earlier click is used. The error answer is
  // there for files that get refused. Recorded reports and messages are not cleared here: a test
  // that opens several files and counts them has to do that itself.
  void Open(const QByteArray& bytes) {
    const QString name = folder->filePath("open.glp");
    WriteFile(name, bytes);
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    seam->errorAnswers = {true};
    form->BarPage().OpenGradPreset->click();
  }

  // The ten settings as the controls show them.
  QString Controls() const {
    // One string, so that a single comparison covers every setting. Colors are padded to six hex
    // digits and show TColor's own order, with red in the lowest byte: pure red 0x0000FF reads
    // "0000ff", and CSS #663399 reads "993366".
    return QString("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
        .arg(form->BarPage().gheight->value())
        .arg(form->BarPage().gwidth->value())
        .arg(form->BarPage().GDir->currentIndex())
        .arg(form->BarPage().GLine1S->BodyNormalColor(), 6, 16, QChar('0'))
        .arg(form->BarPage().GLine1E->BodyNormalColor(), 6, 16, QChar('0'))
        .arg(form->BarPage().GLine2S->BodyNormalColor(), 6, 16, QChar('0'))
        .arg(form->BarPage().GLine2E->BodyNormalColor(), 6, 16, QChar('0'))
        .arg(form->BarPage().GradPercent->value())
        .arg(form->BarPage().GPos1->currentIndex())
        .arg(form->BarPage().GPos2->currentIndex());
  }

 private slots:
  // Qt Test runs this before each test function and cleanup after it, so every test starts from a
  // new window and none sees the settings of another.
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void saveAsksWithTheSaveDialogAndWritesTheDefaultFile() {
    const QString name = folder->filePath("bar.glp");
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    form->BarPage().SaveGradPreset->click();
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(seam->fileRequests.size(), size_t{1});
    const TFileDialogRequest& request = seam->fileRequests[0];
    QCOMPARE(request.title, QString("Save preset as..."));
    QCOMPARE(request.filter, QString("Gradient Line Preset|*.glp"));
    QCOMPARE(request.defaultExtension, QString(".glp"));
    QVERIFY(request.overwritePrompt);
    const QByteArray text = ReadFile(name);
    // The colors are written as red, green, blue, alpha, two hex digits each. What
    // <MoreGradientsAt> holds is left open: only the text up to it and the text after it are
    // compared.
    QVERIFY(
        text.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
                        "<GradientLineFile>\r\n  <settings>\r\n    <height>380</height>\r\n"
                        "    <width>5</width>\r\n    <direction>0</direction>\r\n"
                        "    <g1s>404040FF</g1s>\r\n    <g1e>8B8B8BFF</g1e>\r\n"
                        "    <g2s>5B5B5BFF</g2s>\r\n    <g2e>CACACAFF</g2e>\r\n"
                        "    <percentage>0.5</percentage>\r\n    <gpos1>0</gpos1>\r\n"
                        "    <gpos2>0</gpos2>\r\n    <MoreGradientsAt>"));
    QVERIFY(text.endsWith("</MoreGradientsAt>\r\n  </settings>\r\n</GradientLineFile>\r\n"));
  }

  // No file answer is queued, so both dialogs end as cancelled, yet each request is still
  // recorded: the save is number 0 and the open number 1.
  void cancelledDialogsChangeNothing() {
    const QString before = Controls();
    form->BarPage().SaveGradPreset->click();
    form->BarPage().OpenGradPreset->click();
    QCOMPARE(seam->fileRequests.size(), size_t{2});
    QCOMPARE(seam->fileRequests[1].title, QString("Open preset..."));
    QCOMPARE(seam->fileRequests[1].filter, QString("Gradient Line Preset|*.glp"));
    QCOMPARE(seam->fileRequests[1].defaultExtension, QString(".glp"));
    QCOMPARE(Controls(), before);
    // The folder must be valid first, since an invalid temporary directory has an empty path,
    // which QDir takes as the current directory.
    QVERIFY(folder->isValid() && QDir(folder->path()).isEmpty());
  }

  void savedSettingsComeBackAndShow() {
    form->BarPage().gwidth->setValue(40);
    form->BarPage().gheight->setValue(30);
    form->BarPage().GradPercent->setValue(0.35);
    form->BarPage().GDir->setCurrentIndex(1);
    form->BarPage().GPos1->setCurrentIndex(1);
    form->BarPage().GLine1S->SetBodyNormalColor(0x0000FF);
    form->BarPage().GLine2E->SetBodyNormalColor(0x00FF00);
    const QString saved = Controls();
    const QString name = folder->filePath("round.glp");
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    form->BarPage().SaveGradPreset->click();
    QVERIFY(ReadFile(name).contains("<percentage>0.35</percentage>"));

    // The controls are moved away from the saved values first; otherwise the comparison after the
    // open would pass even if the open did nothing.
    form->BarPage().RotateGrad->click();
    form->BarPage().GradPercent->setValue(0.9);
    form->BarPage().GLine1S->SetBodyNormalColor(0x123456);
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    form->BarPage().OpenGradPreset->click();
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(Controls(), saved);
    QCOMPARE(form->BarPage().GradPercent->value(), 0.35);
    // The preview shows the restored bar: red at the primary part's start.
    QCOMPARE(PreviewArgb(50, 5), 0xFFFF0000u);
    QCOMPARE(form->BarPage().BarBitmap().Width(), 40);
  }

  void openedValuesAsTheControlsTakeThem() {
    // Traced by element: height 9999 is held to the field's 5000, width "abc" falls back to 1,
    // "ff0000ff" is red with its alpha dropped, "blue" becomes 0xFF0000 in TColor's order,
    // "nonsense" becomes black, and "0,75" is taken with its decimal comma.
    Open(Preset(Values("9999", "abc", "1", "ff0000ff", "#00ff00", "blue", "nonsense", "0,75")));
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(form->BarPage().gheight->value(), 5000);
    QCOMPARE(form->BarPage().gwidth->value(), 1);
    QCOMPARE(form->BarPage().GDir->currentIndex(), 1);
    QCOMPARE(form->BarPage().GLine1S->BodyNormalColor(), TColor{0x0000FF});
    QCOMPARE(form->BarPage().GLine1E->BodyNormalColor(), TColor{0x00FF00});
    QCOMPARE(form->BarPage().GLine2S->BodyNormalColor(), TColor{0xFF0000});
    QCOMPARE(form->BarPage().GLine2E->BodyNormalColor(), TColor{0});
    QCOMPARE(form->BarPage().GradPercent->value(), 0.75);

    // An index beyond the items leaves a selector as it was; -1 selects nothing.
    Open(Preset(Values("380", "5", "7", "0", "0", "0", "0", "0.5", "-1", "2")));
    QVERIFY(seam->errorReports.empty());
    // The 1 comes from the first file, so this check depends on the two opens running in this
    // order. The 0 of GPos2 was likewise set by the first file, through the default of Values.
    QCOMPARE(form->BarPage().GDir->currentIndex(), 1);
    QCOMPARE(form->BarPage().GPos1->currentIndex(), -1);
    QCOMPARE(form->BarPage().GPos2->currentIndex(), 0);
  }

  // Padded values, the "grey" spellings and rebeccapurple open as they read; the values that do
  // not read keep the fallback and are told in one message once the file is open.
  void unreadValuesAreToldAfterTheOpen() {
    Open(Preset(Values("\r\n 7 \t", "abc", " 1 ", "grey", "\tRebeccaPurple\n", "darkgrey",
                       "nonsense", " 0.25 ")));
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(Controls(), QString("7 1 1 808080 993366 a9a9a9 000000 0.25 0 0"));
    QCOMPARE(seam->messages.size(), std::size_t(1));
    // The lines follow the order of the elements, width before g2e, and are joined by "\r". Each
    // names the file, the element, the text found and the value used instead.
    QCOMPARE(seam->messages[0].text,
             QString("open.glp: <width> \"abc\" is no whole number; read as 1\r"
                     "open.glp: <g2e> \"nonsense\" is no color; read as black"));
    QCOMPARE(form->windowTitle().contains("open.glp"), true);  // told once it is open
    // Messages pile up on the seam, so the earlier one has to go before the second open can be
    // shown to add none. That file uses the eight-digit colors a save writes.
    seam->messages.clear();
    Open(Preset(Values("380", "5", "0", "404040FF", "8B8B8BFF", "5B5B5BFF", "CACACAFF", "0.5")));
    QVERIFY(seam->messages.empty());
  }

  // A direction of -1 ("--direction none" of hueloom-render) shows as "None" and is saved again
  // as -1.
  void directionNoneOpensAndSavesAsMinusOne() {
    Open(Preset(Values("380", "5", "-1", "0", "0", "0", "0", "0.5")));
    QVERIFY(seam->errorReports.empty());
    // The text is compared because an index of -1 would mean an empty selector, as it does for
    // GPos1; the direction has an entry of its own for this value.
    QCOMPARE(form->BarPage().GDir->currentText(), QString("None"));
    const QString name = folder->filePath("none.glp");
    seam->fileAnswers = {TFileDialogResult{name, 1}};
    form->BarPage().SaveGradPreset->click();
    QVERIFY(ReadFile(name).contains("<direction>-1</direction>"));
  }

  // A file that cannot be used changes no control, and the report says why.
  void openIsAllOrNothing() {
    // These two values differ from those in the files below (width 20, color ffffff), so a partly
    // applied file would show in Controls.
    form->BarPage().GLine1S->SetBodyNormalColor(0x0000FF);
    form->BarPage().gwidth->setValue(77);
    const QString before = Controls();
    // Most cases put readable values ahead of the bad one, so an open that applied values while
    // reading would be caught. Columns in the stop list count from 1: in "red, , blue" the first
    // comma is at 4, the space at 5, and the second comma, where a stop should begin, at 6.
    const struct {
      QByteArray file;
      QString message;
    } cases[] = {
        {Preset(Values("10", "20", "1", "ffffff", "ffffff", "ffffff", "ffffff", "half")),
         "Invalid preset: the \"percentage\" value \"half\" is not a number (the split from 0 to "
         "1, such as 0.35 or 0,35)"},
        {Preset("<height>10</height><width>20</width>"),
         "Invalid preset: the \"settings\" element has no \"direction\" value"},
        {"<GradientLineFile/>", "Invalid preset: the file has no \"settings\" element"},
        {Preset(Values("10", "20", "1", "ffffff", "ffffff", "ffffff", "ffffff", "0.3") +
                "<g1space>oklab</g1space><g1easing>bounce</g1easing>"),
         "Invalid preset: the \"g1easing\" value \"bounce\" is not an easing (" +
             QString::fromStdString(EasingChoices()) + ")"},
        {Preset(Values("10", "20", "1", "ffffff", "ffffff", "ffffff", "ffffff", "0.3") +
                "<g1space>oklab</g1space><g2stops>red, , blue</g2stops>"),
         "Invalid preset: the \"g2stops\" value \"red, , blue\" is not a color stop list: a "
         "color stop expected at column 6"},
        {"<GradientLineFile><settings><height>380</height>",
         "Invalid XML Element: the file \"" + folder->filePath("open.glp") +
             "\" ends early, inside <settings>"},
    };
    for (const auto& c : cases) {
      // Reports pile up as well; without this the count of one would fail from the second case on.
      seam->errorReports.clear();
      Open(c.file);
      QCOMPARE(seam->errorReports.size(), size_t{1});
      QCOMPARE(seam->errorReports[0].text, c.message);
      QCOMPARE(Controls(), before);
    }
    // The steps of Open are repeated by hand because Open would create the file that must be
    // missing here.
    seam->errorReports.clear();
    seam->fileAnswers = {TFileDialogResult{folder->filePath("missing.glp"), 1}};
    seam->errorAnswers = {true};
    form->BarPage().OpenGradPreset->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY(seam->errorReports[0].text.contains("missing.glp"));
    QCOMPARE(Controls(), before);
  }

  // A save rebuilds the children of the opened root and keeps the root's attributes and prefix.
  void saveAfterOpenKeepsTheRoot() {
    // The second file is spelled out because Preset cannot give the root a prefix. Both inputs end
    // lines with "\n" and their declaration names no encoding; the saved text has "\r\n" and the
    // declaration as it was opened, not the iso-8859-1 one of a preset saved without opening.
    const QByteArray settings = Values("380", "5", "0", "0", "0", "0", "0", "0.5");
    const struct {
      QByteArray file, start, end;
    } cases[] = {
        {Preset(settings, " kind=\"mine\""),
         "<?xml version=\"1.0\"?>\r\n<GradientLineFile kind=\"mine\">\r\n  <settings>\r\n",
         "  </settings>\r\n</GradientLineFile>\r\n"},
        {"<?xml version=\"1.0\"?>\n<p:GradientLineFile xmlns:p=\"urn:x-hueloom\">\n<settings>" +
             settings + "</settings>\n</p:GradientLineFile>\n",
         "<?xml version=\"1.0\"?>\r\n<p:GradientLineFile xmlns:p=\"urn:x-hueloom\">\r\n"
         "  <settings>\r\n",
         "  </settings>\r\n</p:GradientLineFile>\r\n"},
    };
    for (const auto& c : cases) {
      Open(c.file);
      QVERIFY(seam->errorReports.empty());
      const QString name = folder->filePath("again.glp");
      seam->fileAnswers = {TFileDialogResult{name, 1}};
      form->BarPage().SaveGradPreset->click();
      const QByteArray text = ReadFile(name);
      // Only the two ends are compared, as the settings between them are rebuilt; on a failure the
      // whole saved text is printed.
      QVERIFY2(text.startsWith(c.start) && text.endsWith(c.end), text.constData());
    }
  }

  // The fraction adds to the whole part's size before the sign applies: "-2.25" is below the
  // percentage's range and opens as 0 (as -1.75 would open as 1).
  void negativePercentageOpensAsTheLowest() {
    Open(Preset(Values("380", "5", "0", "0", "0", "0", "0", "-2.25")));
    // A number out of range is brought into it without a report, whereas text that is no number,
    // such as "half", refuses the whole file.
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(form->BarPage().GradPercent->value(), 0.0);
  }

  // The two pages' open commands share the "Open preset..." dialog; each sets the filter and
  // the default extension of its own kind of file every time.
  void eachOpenSetsItsOwnFilter() {
    // The order button, bar, button matters: the third request shows that the bar page's filter
    // does not stay behind in the shared dialog. Open has used up its own answer by then, so the
    // last click finds none, but its request still counts.
    const QString button = folder->filePath("shiny.btn");
    WriteFile(button, "<Button/>");
    seam->fileAnswers = {TFileDialogResult{button, 1}};
    form->ButtonPage().OpenWebPreset->click();
    Open(Preset(Values("380", "5", "0", "0", "0", "0", "0", "0.5")));
    form->ButtonPage().OpenWebPreset->click();  // cancelled
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(seam->fileRequests.size(), size_t{3});
    const QString filters[] = {"Button Image Preset|*.btn", "Gradient Line Preset|*.glp",
                               "Button Image Preset|*.btn"};
    const QString extensions[] = {".btn", ".glp", ".btn"};
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(seam->fileRequests[i].title, QString("Open preset..."));
      QCOMPARE(seam->fileRequests[i].filter, filters[i]);
      QCOMPARE(seam->fileRequests[i].defaultExtension, extensions[i]);
    }
  }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included below it.
QTEST_MAIN(PresetCommandsTest)
#include "presetcommands_test.moc"
