// hueloom-render against the window: for the same settings, every file the tool writes is byte
// for byte the file the window's command writes; and its failures, with their exit statuses.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main.h"
#include "app/scriptedseam.h"
#include "codeout/codetexts.h"
#include "codeout/colors_u.h"
#include "codeout/csscode.h"
#include "tests/mainwindowfixture.h"

namespace {

const QString kFixtures = QStringLiteral(HUELOOM_TEST_FIXTURES);

QByteArray ReadFile(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

struct TRun {
  int exitCode = -1;
  QString errors;
};

TRun RunTool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral(HUELOOM_RENDER), arguments);
  if (!tool.waitForFinished(60000)) return {};
  return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
}

}  // namespace

class RenderToolTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  // Answers the next file dialog with this name.
  void Choose(const QString& fileName) { seam->fileAnswers.push_back(TFileDialogResult{fileName}); }

  // What the window writes, for each kind of output; `name` is the file to write.
  void WriteFromWindow(const QString& kind, const QString& name) {
    Choose(name);
    if (kind == "image") {
      form->SaveGradBtnClick();
    } else if (kind == "css" || kind == "snippet") {
      form->ShowCSSCodeClick();
      kind == "css" ? CSSForm->MenuItem3Click() : CSSForm->MenuItem4Click();
    } else if (kind == "codes") {
      seam->fileAnswers.clear();
      form->ShowColorCodesClick();  // the window has no save command: its view saves the text
      QVERIFY(SaveColorCodesText(ColorCodes->CMemo->Content(), name.toStdString()));
    } else if (kind == "modern") {
      form->ShowModernCSSClick();
      CSSForm->MenuItem3Click();
    } else if (kind == "page") {
      form->MakeGradBtnClick();
    } else if (kind == "preset") {
      form->SaveGradPresetClick();
    }
  }

 private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void writesWhatTheWindowWrites_data() {
    QTest::addColumn<QString>("preset");  // empty: the settings of a new window
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("option");  // empty: chosen by the extension
    QTest::addColumn<QString>("name");
    const QString presets[] = {QString(), "side-by-side.glp", "out-of-range.glp"};
    for (const QString& preset : presets) {
      const QString from = preset.isEmpty() ? QStringLiteral("defaults") : preset;
      auto row = [&](const char* kind, const char* option, const char* name) {
        QTest::addRow("%s %s", qPrintable(from), name) << preset << kind << option << name;
      };
      row("image", "", "bar.png");
      row("image", "", "bar.bmp");
      row("image", "", "bar.JPEG");
      row("image", "", "bar.ppm");
      row("css", "", "bar.css");
      row("snippet", "--snippet", "snippet.html");
      row("codes", "--codes", "codes.txt");
      row("modern", "--modern-css", "modern.css");
      row("page", "", "page.html");
      row("preset", "", "again.glp");
    }
  }

  void writesWhatTheWindowWrites() {
    QFETCH(QString, preset);
    QFETCH(QString, kind);
    QFETCH(QString, option);
    QFETCH(QString, name);
    QStringList arguments;
    if (!preset.isEmpty()) {
      Choose(kFixtures + "/" + preset);
      form->OpenGradPresetClick();
      arguments << "-p" << kFixtures + "/" + preset;
    }
    QVERIFY(seam->errorReports.empty());
    WriteFromWindow(kind, File("window-" + name));
    if (!option.isEmpty()) arguments << option;
    arguments << File(name);

    const TRun run = RunTool(arguments);
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(File(name)), ReadFile(File("window-" + name)));
  }

  void buttonIsWhatTheButtonPageSaves_data() {
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filterIndex");  // the dialog's entry the extension belongs to
    for (const char* look : {"defaults", "rounded", "square"}) {
      QTest::addRow("%s png", look) << look << "button.png" << 1;
      QTest::addRow("%s bmp", look) << look << "button.bmp" << 2;
      QTest::addRow("%s jpg", look) << look << "button.jpg" << 3;
    }
    QTest::addRow("defaults PNG") << "defaults"
                                  << "button.PNG" << 1;
  }

  void buttonIsWhatTheButtonPageSaves() {
    QFETCH(QString, look);
    QFETCH(QString, name);
    QFETCH(int, filterIndex);
    QStringList arguments{"--button"};
    if (look == "rounded") {
      form->WBWidth->setValue(200);
      form->WBHeight->setValue(40);
      form->RValue->setValue(20);
      form->FValue->setValue(5);
      seam->colorAnswers = {TColor{0xA0662F}, TColor{0x303030}, TColor{0x000000}};
      form->FrameColor->click();
      form->SolidFill->click();
      form->PickColor->click();  // the viewport colour
      arguments << "--size"
                << "200x40"
                << "--radius"
                << "20"
                << "--border"
                << "5"
                << "--frame"
                << "2F66A0"
                << "--fill"
                << "303030"
                << "--viewport"
                << "000000";
    } else if (look == "square") {
      form->WBWidth->setValue(64);
      form->RoundRect->setChecked(false);
      form->NoFill->click();
      arguments << "--size"
                << "64x128"
                << "--square"
                << "--fill"
                << "none";
    }
    form->UpdateWebButton->click();
    seam->fileAnswers.push_back(TFileDialogResult{File("window-" + name), filterIndex});
    form->SaveWebButton->click();
    QVERIFY(seam->errorReports.empty());

    const TRun run = RunTool(arguments << File(name));
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(File(name)), ReadFile(File("window-" + name)));
    // A PNG file of a rounded button, whatever the case of its extension, keeps the corners
    // transparent.
    if (name.endsWith(".png", Qt::CaseInsensitive) && look != "square")
      QCOMPARE(qAlpha(QImage(File(name), "PNG").pixel(0, 0)), 0);
  }

  // A preset the window cannot open gives the tool the same message, and nothing is written.
  void sharesTheWindowsPresetMessages() {
    const QString bad = kFixtures + "/malformed.glp";
    Choose(bad);
    seam->errorAnswers = {true};
    form->OpenGradPreset->click();  // through the error report
    QCOMPARE(seam->errorReports.size(), std::size_t(1));
    const TRun run = RunTool({"-p", bad, File("bar.png")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, "hueloom-render: " + seam->errorReports[0].text + "\n");
    QVERIFY(!QFile::exists(File("bar.png")));
  }

  void reportsFailures_data() {
    QTest::addColumn<QStringList>("arguments");  // "@" stands for the scratch folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("written");     // files that must exist afterwards
    QTest::addColumn<QStringList>("notWritten");  // files that must not
    QTest::newRow("missing preset") << QStringList{"-p", "@/none.glp", "@/a.png"} << 1
                                    << "Cannot open file" << QStringList{} << QStringList{"a.png"};
    QTest::newRow("unknown option")
        << QStringList{"--colour", "@/a.png"} << 2 << "unknown option \"--colour\"" << QStringList{}
        << QStringList{"a.png"};
    QTest::newRow("unknown extension")
        << QStringList{"@/a.png", "@/b.gif"} << 2 << "unknown extension \".gif\"" << QStringList{}
        << QStringList{"a.png", "b.gif"};
    QTest::newRow("button radius out of range")
        << QStringList{"--button", "--radius", "201", "@/a.png"} << 2 << "from 0 to 200"
        << QStringList{} << QStringList{"a.png"};
    QTest::newRow("unwritable folder")
        << QStringList{"@/a.png", "@/a.png/b.css", "@/c.html"} << 1 << "a.png/b.css"
        << QStringList{"a.png"} << QStringList{"c.html"};
  }

  void reportsFailures() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QStringList, written);
    QFETCH(QStringList, notWritten);
    arguments.replaceInStrings("@", folder->path());
    const TRun run = RunTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.errors.startsWith("hueloom-render: ") && run.errors.contains(message),
             qPrintable(run.errors));
    for (const QString& name : written) QVERIFY2(QFile::exists(File(name)), qPrintable(name));
    for (const QString& name : notWritten) QVERIFY2(!QFile::exists(File(name)), qPrintable(name));
    // Nothing half-written: only the finished outputs are in the folder.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), written);
  }

  void printsHelpAndVersion() {
    QProcess tool;
    tool.start(QStringLiteral(HUELOOM_RENDER), {"--version"});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.readAllStandardOutput(), QByteArray("hueloom-render " HUELOOM_VERSION "\n"));
    tool.start(QStringLiteral(HUELOOM_RENDER), {"--help"});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY(tool.readAllStandardOutput().startsWith("Usage:\n  hueloom-render [-p PRESET.glp]"));
  }

  // The text asked for is the output: when it cannot be written, that is a failure.
  void helpAndVersionFailWhenTheirOutputCannotBeWritten() {
    for (const char* option : {"--help", "--version"}) {
      QProcess tool;
      tool.setStandardOutputFile(QStringLiteral("/dev/full"));
      tool.start(QStringLiteral(HUELOOM_RENDER), {option});
      QVERIFY(tool.waitForFinished());
      QCOMPARE(tool.exitCode(), 1);
      QCOMPARE(tool.readAllStandardError(),
               QByteArray("hueloom-render: cannot write to the standard output: No space left on "
                          "device\n"));
    }
  }

  void doubleDashEndsTheOptions() {
    QProcess tool;
    tool.setWorkingDirectory(folder->path());
    tool.start(QStringLiteral(HUELOOM_RENDER), {"--", "-dash.png", "--bar.css"});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY(ReadFile(File("-dash.png")).startsWith("\x89PNG"));
    QVERIFY(ReadFile(File("--bar.css")).contains("background"));
  }

  // Every failure names its file once, whichever writer failed.
  void failuresNameTheFileOnce_data() {
    QTest::addColumn<QStringList>("arguments");  // "@" stands for the scratch folder
    QTest::addColumn<QString>("file");
    const QString missing = QStringLiteral("@/missing/");
    const auto row = [&](const char* name, QStringList arguments, const QString& file) {
      QTest::newRow(name) << (arguments << file) << file;
    };
    row("css", {}, missing + "a.css");
    row("snippet", {"--snippet"}, missing + "s.html");
    row("codes", {"--codes"}, missing + "c.txt");
    row("modern css", {"--modern-css"}, missing + "m.css");
    row("page", {}, missing + "p.html");
    row("preset", {}, missing + "p.glp");
    row("image", {}, missing + "a.png");
    row("button", {"--button"}, missing + "b.jpg");
    // The image writer's own message does not name the file: the tool adds it.
    row("too big for XPM", {"--button", "--size", "500x500"}, QStringLiteral("@/b.xpm"));
  }

  void failuresNameTheFileOnce() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    arguments.replaceInStrings("@", folder->path());
    file.replace("@", folder->path());
    const TRun run = RunTool(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.startsWith("hueloom-render: ") && run.errors.count('\n') == 1,
             qPrintable(run.errors));
    QVERIFY2(run.errors.count(file) == 1, qPrintable(run.errors));
  }

  // File names and bytes quoted from a preset are shown with their control bytes written out,
  // and whole: a UTF-16 preset's message used to end at its first NUL.
  void controlBytesInMessagesAreWrittenOut() {
    const TRun named = RunTool({File("no\x01ne/a\tb.png")});
    QCOMPARE(named.exitCode, 1);
    QVERIFY2(named.errors.contains("/no\\x01ne/a\\tb.png\""), qPrintable(named.errors));
    QVERIFY2(!named.errors.contains('\x01') && !named.errors.contains('\t'),
             qPrintable(named.errors));

    QFile utf16(File("utf16.glp"));
    QVERIFY(utf16.open(QIODevice::WriteOnly));
    const QString text = QStringLiteral("\uFEFF<?xml version=\"1.0\"?><GradientLineFile/>");
    utf16.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);  // little-endian
    utf16.close();
    const TRun read = RunTool({"-p", File("utf16.glp"), File("bar.png")});
    QCOMPARE(read.exitCode, 1);
    QCOMPARE(read.errors,
             QStringLiteral("hueloom-render: Invalid XML Element: Unexpected character "
                            "in property declaration (\"\\x00\" found)\n"));
  }
};

QTEST_MAIN(RenderToolTest)
#include "render_tool_test.moc"
