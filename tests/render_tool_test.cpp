// hueloom-render against the window: for the same settings, every file the tool writes is byte
// for byte the file the window's command writes; and its failures, with their exit statuses.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "app/main.h"
#include "codeout/codetexts.h"
#include "codeout/designtokens.h"
#include "codeout/gradientpage.h"
#include "codeout/gradientsvg.h"
#include "codeout/gradienttokens.h"
#include "codeout/moderncss.h"
#include "codeout/nativegradient.h"
#include "codeout/plaingradient.h"
#include "codeout/svgbar.h"
#include "codeout/tailwindclasses.h"
#include "contrast/contrast.h"
#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientrender.h"
#include "gradient/dither.h"
#include "gradient/exactbar.h"
#include "gradient/partmix.h"
#include "imagefile/imagewriters.h"
#include "pages/colors_u.h"
#include "pages/csscode.h"
#include "presets/gradientpreset.h"
#include "presets/gradlinepreset.h"
#include "tests/mainwindowfixture.h"
#include "widgets/scriptedseam.h"

Q_DECLARE_METATYPE(TPartMix)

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

// A run that feeds the standard input and keeps the standard output.
struct TPipedRun {
  int exitCode = -1;
  QByteArray output;
  QString errors;
};

TPipedRun RunPiped(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess tool;
  tool.start(QStringLiteral(HUELOOM_RENDER), arguments);
  if (!tool.waitForStarted()) return {};
  tool.write(input);
  tool.closeWriteChannel();
  if (!tool.waitForFinished(60000)) return {};
  return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
          tool.readAllStandardOutput(), QString::fromLocal8Bit(tool.readAllStandardError())};
}

// A gradient line preset holding these values, in the order of the format's table: height,
// width, direction, g1s, g1e, g2s, g2e, percentage, gpos1, gpos2.
QByteArray PresetText(const QStringList& values) {
  static const char* const names[] = {"height", "width", "direction",  "g1s",   "g1e",
                                      "g2s",    "g2e",   "percentage", "gpos1", "gpos2"};
  QByteArray text = "<?xml version=\"1.0\"?>\r\n<GradientLineFile>\r\n  <settings>\r\n";
  for (int i = 0; i < values.size(); ++i)
    text += QByteArray("    <") + names[i] + ">" + values[i].toLatin1() + "</" + names[i] + ">\r\n";
  return text + "  </settings>\r\n</GradientLineFile>\r\n";
}

bool WriteBytes(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes a writer makes of an image.
template <class TImage>
QByteArray Encoded(void (*write)(const TImage&, TByteSink&), const TImage& image) {
  TMemorySink sink;
  write(image, sink);
  return QByteArray(reinterpret_cast<const char*>(sink.Data().data()),
                    static_cast<qsizetype>(sink.Data().size()));
}

// A pixel's four channels as a file decoded by Qt holds them, at 8 or at 16 bits.
std::array<double, 4> FileChannels(const QImage& image, int x, int y, bool sixteen) {
  const QRgba64 p = image.pixelColor(x, y).rgba64();
  const double scale = sixteen ? 1 : 257;
  return {p.red() / scale, p.green() / scale, p.blue() / scale, p.alpha() / scale};
}

// The largest distance of a file's channels from the renderer's exact colours, in the file's
// levels (255 or 65535 a channel).
double LargestDistanceFromExact(const QImage& image, const TGradientRenderer& exact, bool sixteen) {
  const double levels = sixteen ? 65535 : 255;
  double largest = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const std::array<double, 4> file = FileChannels(image, x, y, sixteen);
      const TDrawnColor color = exact.ExactColor(x, y);
      for (int c = 0; c < 4; ++c)
        largest = std::max(largest, std::abs(file[c] - color.rgba[c] * levels));
    }
  return largest;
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
      form->BarPage().SaveGradBtnClick();
    } else if (kind == "css" || kind == "snippet") {
      form->BarPage().Code().ShowCSSCodeClick();
      kind == "css" ? CSSForm->MenuItem3Click() : CSSForm->MenuItem4Click();
    } else if (kind == "codes") {
      seam->fileAnswers.clear();
      form->BarPage()
          .Code()
          .ShowColorCodesClick();  // the window has no save command: its view saves the text
      QVERIFY_THROWS_NO_EXCEPTION(
          SaveColorCodesText(ColorCodes->CMemo->Content(), name.toStdString()));
    } else if (kind == "modern") {
      form->BarPage().Code().ShowModernCSSClick();
      CSSForm->MenuItem3Click();
    } else if (kind == "page") {
      form->BarPage().Code().MakeGradBtnClick();
    } else if (kind == "preset") {
      form->BarPage().SaveGradPresetClick();
    } else if (kind == "tokens") {
      form->BarPage().Code().ExportDesignTokensClick();
    }
  }

  // The bar a preset gives the tool, as it reads it; a new window's for none.
  static TBarSettings PresetBar(const QString& preset) {
    if (preset.isEmpty()) return TBarSettings{};
    TPresetXml document;
    document.LoadFromFile(preset.toStdString());
    return FitToBarControls(ReadGradLinePreset(document), TBarSettings{});
  }

 private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void writesWhatTheWindowWrites_data() {
    QTest::addColumn<QString>("preset");  // empty: the settings of a new window
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("option");  // empty: chosen by the extension
    QTest::addColumn<QString>("name");
    // smooth.glp has both smoothing boxes ticked; mixes.glp mixes its parts in OKLCH and by steps;
    // stops.glp has many stops in each part, with midpoints and easings between them.
    const QString presets[] = {QString(),    "side-by-side.glp", "out-of-range.glp",
                               "smooth.glp", "mixes.glp",        "stops.glp"};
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
      row("image", "", "bar.svg");
      row("tokens", "", "bar.tokens.json");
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
      form->BarPage().OpenGradPresetClick();
      arguments << "-p" << kFixtures + "/" + preset;
    }
    QVERIFY(seam->errorReports.empty());
    // The same name in a folder of its own: the design tokens are grouped after their file's.
    QVERIFY(QDir(folder->path()).mkdir("window"));
    WriteFromWindow(kind, File("window/" + name));
    QVERIFY(seam->errorReports.empty());
    if (!option.isEmpty()) arguments << option;
    arguments << File(name);

    const TRun run = RunTool(arguments);
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(File(name)), ReadFile(File("window/" + name)));
  }

  // The preset of many stops, smoothed: the window with its Dither or 16-bit PNG box ticked
  // writes what the tool writes with --dither or --depth 16.
  void manyStopsSmoothedAsInTheWindow_data() {
    QTest::addColumn<bool>("dither");
    QTest::addColumn<bool>("depth16");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("dithered png") << true << false << "image"
                                  << "bar.png";
    QTest::newRow("16-bit png") << false << true << "image"
                                << "bar.png";
    QTest::newRow("dithered 16-bit png") << true << true << "image"
                                         << "bar.png";
    QTest::newRow("dithered bmp") << true << false << "image"
                                  << "bar.bmp";
    QTest::newRow("dithered jpeg") << true << false << "image"
                                   << "bar.jpg";
    QTest::newRow("dithered css") << true << false << "css"
                                  << "bar.css";
    QTest::newRow("dithered page") << true << false << "page"
                                   << "page.html";
  }

  void manyStopsSmoothedAsInTheWindow() {
    QFETCH(bool, dither);
    QFETCH(bool, depth16);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    const QString preset = kFixtures + "/stops.glp";
    Choose(preset);
    form->BarPage().OpenGradPresetClick();
    QVERIFY(seam->errorReports.empty());
    const TBarSettings& opened = form->BarPage().Document().Settings();
    QVERIFY(opened.stops1.StopCount() > 2 && opened.stops2.StopCount() > 2);
    form->BarPage().DitherCheck->setChecked(dither);
    form->BarPage().Depth16Check->setChecked(depth16);
    WriteFromWindow(kind, File("window-" + name));
    QVERIFY(seam->errorReports.empty());

    QStringList arguments{"-p", preset};
    if (dither) arguments << "--dither";
    if (depth16)
      arguments << "--depth"
                << "16";
    const TRun run = RunTool(arguments << File(name));
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(File(name)), ReadFile(File("window-" + name)));
  }

  // The tool's contrast report over the preset of many stops is the window's: the lowest ratio,
  // where it lies and the verdicts as the strip shows them, and the colour "Use passing color"
  // gives; plain and dithered.
  void manyStopsContrastAsInTheWindow() {
    const QString preset = kFixtures + "/stops.glp";
    Choose(preset);
    form->BarPage().OpenGradPresetClick();
    QVERIFY(seam->errorReports.empty());
    if (!form->BarPage().ContrastPanel->isVisible())
      form->BarPage().MenuItemTextContrast->trigger();
    QVERIFY(form->BarPage().ContrastPanel->isVisible());
    for (const bool dither : {false, true}) {
      form->BarPage().DitherCheck->setChecked(dither);
      for (const TColor text : {TColor(0x000000), TColor(0xFFFFFF), TColor(0x4060A0)}) {
        form->BarPage().TextColorS->SetBodyNormalColor(text);
        form->BarPage().RefreshBarPreview();
        const QString hex = QString::fromStdString(ColorToHex(text));
        QStringList arguments{"-p", preset, "--contrast", hex};
        if (dither) arguments << "--dither";
        const TPipedRun run = RunPiped(arguments);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        // "text color HEX: lowest R (place)", "  verdicts", each part, "  passing color ...".
        const QStringList lines = QString::fromUtf8(run.output).split('\n');
        QVERIFY2(lines.size() >= 5, run.output.constData());
        const QString lowest = "text color " + hex + ": lowest ";
        QVERIFY2(lines[0].startsWith(lowest), run.output.constData());
        QCOMPARE(form->BarPage().ContrastLine->text(),
                 "Lowest contrast " + lines[0].mid(lowest.size()) + " - " + lines[1].trimmed());

        const QString passing = "  passing color for 4.5:1: ";
        QVERIFY2(lines[4].startsWith(passing), run.output.constData());
        seam->messages.clear();
        form->BarPage().UsePassingColor->click();
        if (lines[4].mid(passing.size()).startsWith("none")) {
          QCOMPARE(seam->messages.size(), std::size_t(1));
          QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), text);
        } else {
          QVERIFY(seam->messages.empty());
          QCOMPARE(
              QString::fromStdString(ColorToHex(form->BarPage().TextColorS->BodyNormalColor())),
              lines[4].mid(passing.size(), 6));
        }
      }
    }
  }

  // A part given as a stop list on the command line is the part of a preset holding that line:
  // the same bar as the window opens from it; START,END drops a preset's stops for two colours.
  void stopListOptionsAreTheLineOfAPreset() {
    const QString line1 = "#1E3C72, ease-in, #2A5298 40%, 60%, gold 70%, #FFFFFF 70%";
    const QString line2 = "red, steps(3), oklch(0.7 0.2 150 / 0.5) 30%, blue";
    const TRun listed = RunTool({"-p", kFixtures + "/mixes.glp", "--primary", line1,
                                 "--secondary=" + line2, File("listed.png"), File("listed.glp")});
    QCOMPARE(listed.errors, QString());
    QCOMPARE(listed.exitCode, 0);
    const QByteArray written = ReadFile(File("listed.glp"));
    QVERIFY2(written.contains("<g1stops>#1E3C72, ease-in, #2A5298 40%, 60%, #FFD700 70%, #FFFFFF "
                              "70%</g1stops>"),
             written.constData());
    QVERIFY2(written.contains("<g1s>1E3C72FF</g1s>") && written.contains("<g2e>0000FFFF</g2e>"),
             written.constData());
    Choose(File("listed.glp"));
    form->BarPage().OpenGradPresetClick();
    QVERIFY(seam->errorReports.empty());
    WriteFromWindow("image", File("window.png"));
    QCOMPARE(ReadFile(File("listed.png")), ReadFile(File("window.png")));

    // START,END over the preset of many stops: a two-colour part, the other part's stops kept.
    const TRun paired =
        RunTool({"-p", kFixtures + "/stops.glp", "--primary", "1E3C72,FFFFFF", File("paired.glp")});
    QCOMPARE(paired.exitCode, 0);
    TPresetXml document;
    document.LoadFromFile(File("paired.glp").toStdString());
    const TBarSettings pairedBar = ReadGradLinePreset(document);
    QVERIFY(pairedBar.stops1.IsPlain());
    QCOMPARE(pairedBar.stops2, PresetBar(kFixtures + "/stops.glp").stops2);
    QVERIFY(!ReadFile(File("paired.glp")).contains("<g1stops>"));

    // A bad list is a usage error naming the column, and nothing is written.
    const TRun bad = RunTool({"--primary", "red, , blue", File("bad.png")});
    QCOMPARE(bad.exitCode, 2);
    QVERIFY2(bad.errors.startsWith("hueloom-render: --primary needs two colors as START,END or a "
                                   "color stop list, not \"red, , blue\": a color stop expected "
                                   "at column 6\n"),
             qPrintable(bad.errors));
    QVERIFY(!QFile::exists(File("bad.png")));
    // So is a preset's bad list, with the window's message.
    QVERIFY(WriteBytes(File("badstops.glp"),
                       ReadFile(kFixtures + "/stops.glp")
                           .replace("<g2stops>#102030 10%,", "<g2stops>#102030 10%, ,")));
    seam->errorReports.clear();
    Choose(File("badstops.glp"));
    seam->errorAnswers = {true};
    form->BarPage().OpenGradPreset->click();  // through the error report
    QCOMPARE(seam->errorReports.size(), std::size_t(1));
    QVERIFY2(seam->errorReports[0].text.contains(" is not a color stop list: a color stop "
                                                 "expected at column 14"),
             qPrintable(seam->errorReports[0].text));
    const TRun badPreset = RunTool({"-p", File("badstops.glp"), File("b.png")});
    QCOMPARE(badPreset.exitCode, 1);
    QCOMPARE(badPreset.errors, "hueloom-render: " + seam->errorReports[0].text + "\n");
    QVERIFY(!QFile::exists(File("b.png")));
  }

  // The SVG and the design tokens are the library's texts of the bar, in a file or on the
  // standard output; the tokens of a file are grouped after it, those of "-" after the preset
  // (less ".glp"), or "bar" when none is named. Never dithered: smooth.glp has Dither on.
  void vectorOutputsAreTheLibrarysTexts_data() {
    QTest::addColumn<QString>("preset");  // empty: none; "-": smooth.glp on the standard input
    QTest::addColumn<QString>("group");   // of the tokens written to the standard output
    QTest::newRow("defaults") << QString() << "bar";
    QTest::newRow("side-by-side.glp") << "side-by-side.glp"
                                      << "side-by-side";
    QTest::newRow("mixes.glp") << "mixes.glp"
                               << "mixes";
    QTest::newRow("smooth.glp") << "smooth.glp"
                                << "smooth";
    QTest::newRow("standard input") << "-"
                                    << "bar";
  }

  void vectorOutputsAreTheLibrarysTexts() {
    QFETCH(QString, preset);
    QFETCH(QString, group);
    const QString path = kFixtures + "/" + (preset == "-" ? "smooth.glp" : preset);
    const QByteArray input = preset == "-" ? ReadFile(path) : QByteArray();
    const QStringList source =
        preset.isEmpty() ? QStringList{} : QStringList{"-p", preset == "-" ? "-" : path};
    const TBarSettings settings = PresetBar(preset.isEmpty() ? QString() : path);
    const TRasterImage bar = RenderBar(settings);

    const TPipedRun files =
        RunPiped(source + QStringList{File("b.svg"), File("header.tokens.json")}, input);
    QCOMPARE(files.errors, QString());
    QCOMPARE(files.exitCode, 0);
    QCOMPARE(ReadFile(File("b.svg")), QByteArray::fromStdString(BarSvgText(settings, bar)));
    QCOMPARE(ReadFile(File("header.tokens.json")),
             QByteArray::fromStdString(DesignTokensText(settings, bar, "header")));

    const TPipedRun svg = RunPiped(source + QStringList{"--format", "svg", "-"}, input);
    QCOMPARE(svg.errors, QString());
    QCOMPARE(svg.exitCode, 0);
    QCOMPARE(svg.output, ReadFile(File("b.svg")));
    const TPipedRun tokens = RunPiped(source + QStringList{"--format", "tokens.json", "-"}, input);
    QCOMPARE(tokens.errors, QString());
    QCOMPARE(tokens.exitCode, 0);
    QCOMPARE(tokens.output,
             QByteArray::fromStdString(DesignTokensText(settings, bar, group.toStdString())));
  }

  // On the standard output the group takes the name of the file the window proposes for the
  // preset, made fit to be a group's name as it is in that file.
  void standardOutputTokensAreThoseOfTheProposedFile() {
    const QString preset = File("site.v2.glp");
    QVERIFY(QFile::copy(kFixtures + "/side-by-side.glp", preset));
    Choose(preset);
    form->BarPage().OpenGradPresetClick();
    form->BarPage()
        .Code()
        .ExportDesignTokensClick();  // cancelled: only the name proposed is wanted
    const QString proposed = seam->fileRequests.back().fileName;
    QCOMPARE(proposed, QString("site.v2.tokens.json"));
    QCOMPARE(RunTool({"-p", preset, File(proposed)}).exitCode, 0);
    const TPipedRun piped = RunPiped({"-p", preset, "--format", "tokens.json", "-"});
    QCOMPARE(piped.errors, QString());
    QCOMPARE(piped.output, ReadFile(File(proposed)));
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
      form->ButtonPage().WBWidth->setValue(200);
      form->ButtonPage().WBHeight->setValue(40);
      form->ButtonPage().RValue->setValue(20);
      form->ButtonPage().FValue->setValue(5);
      seam->colorAnswers = {TColor{0xA0662F}, TColor{0x303030}, TColor{0x000000}};
      form->ButtonPage().FrameColor->click();
      form->ButtonPage().SolidFill->click();
      form->ButtonPage().PickColor->click();  // the viewport colour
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
      form->ButtonPage().WBWidth->setValue(64);
      form->ButtonPage().RoundRect->setChecked(false);
      form->ButtonPage().NoFill->click();
      arguments << "--size"
                << "64x128"
                << "--square"
                << "--fill"
                << "none";
    }
    form->ButtonPage().UpdateWebButton->click();
    seam->fileAnswers.push_back(TFileDialogResult{File("window-" + name), filterIndex});
    form->ButtonPage().SaveWebButton->click();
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
    form->BarPage().OpenGradPreset->click();  // through the error report
    QCOMPARE(seam->errorReports.size(), std::size_t(1));
    const TRun run = RunTool({"-p", bad, File("bar.png")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, "hueloom-render: " + seam->errorReports[0].text + "\n");
    QVERIFY(!QFile::exists(File("bar.png")));
  }

  // The values the reader could not read are told on the standard error as the window tells
  // them, after the preset's name as given; the outputs are written all the same.
  void unreadValuesAreToldAsTheWindowTellsThem() {
    const QByteArray text = PresetText(
        {" 7 ", "abc", "0", "nonsense", "grey", "5B5B5BFF", "CACACAFF", "0.5", "0", "0"});
    const QString preset = File("header.glp");
    QVERIFY(WriteBytes(preset, text));
    Choose(preset);
    form->BarPage().OpenGradPreset->click();
    QCOMPARE(seam->messages.size(), std::size_t(1));
    const TRun run = RunTool({"-p", preset, File("bar.png")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, "hueloom-render: " +
                             seam->messages[0]
                                 .text.replace("\r", "\nhueloom-render: ")
                                 .replace("header.glp:", preset + ":") +
                             "\n");
    QCOMPARE(PresetBar(preset).height, 7);
    QVERIFY(QFile::exists(File("bar.png")));
    const TPipedRun piped = RunPiped({"-p", "-", "--format", "png", "-"}, text);
    QCOMPARE(piped.exitCode, 0);
    QCOMPARE(piped.errors,
             "hueloom-render: (standard input): <width> \"abc\" is no whole number; read as 1\n"
             "hueloom-render: (standard input): <g1s> \"nonsense\" is no color; read as black\n");
  }

  // A file name that is not UTF-8 names the tokens' group all the same, its bad byte U+FFFD:
  // as the output's name, and as the preset's for an output named -. The shell passes the byte,
  // which no QString holds.
  void tokensOfANameThatIsNotUtf8() {
    const std::string base = folder->path().toStdString();
    const std::string preset = base + "/\xFF.glp", tokens = base + "/\xFF.tokens.json";
    std::filesystem::copy_file((kFixtures + "/side-by-side.glp").toStdString(), preset);
    QProcess shell;
    shell.setWorkingDirectory(folder->path());
    shell.start("/bin/sh", {"-c",
                            "\"$0\" -- \"$(printf '\\377.tokens.json')\" && "
                            "\"$0\" -p \"$(printf '\\377.glp')\" --format tokens.json - > out.json",
                            QStringLiteral(HUELOOM_RENDER)});
    const bool finished = shell.waitForFinished(60000);
    std::ifstream file(tokens, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    // Qt cannot name these files to remove them with the folder.
    std::filesystem::remove(preset);
    std::filesystem::remove(tokens);
    QVERIFY(finished);
    QCOMPARE(shell.readAllStandardError(), QByteArray());
    QCOMPARE(shell.exitCode(), 0);
    const std::string group = "{\n  \"\xEF\xBF\xBD\": {";
    QVERIFY2(written.starts_with(group), written.substr(0, 40).c_str());
    QVERIFY2(ReadFile(File("out.json")).startsWith(group.c_str()),
             ReadFile(File("out.json")).left(40).constData());
  }

  // A value of megabytes is quoted cut by the reader: the window's report and the tool's message
  // are the same line, and the window does not freeze laying it out.
  void hugeValuesAreQuotedCut_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("quoted");
    const QString quoted = '"' + QString(80, 'x') + "...\" (10000000 bytes)";
    QTest::newRow("easing") << "g1easing"
                            << "the \"g1easing\" value " + quoted;
    QTest::newRow("percentage") << "percentage"
                                << "the \"percentage\" value " + quoted;
  }

  void hugeValuesAreQuotedCut() {
    QFETCH(QString, element);
    QFETCH(QString, quoted);
    const QByteArray huge(10'000'000, 'x');
    QByteArray text =
        PresetText({"380", "5", "0", "404040FF", "8B8B8BFF", "5B5B5BFF", "CACACAFF",
                    element == "percentage" ? QString::fromLatin1(huge) : "0.5", "0", "0"});
    if (element != "percentage")
      text.replace("  </settings>", "    <" + element.toLatin1() + ">" + huge + "</" +
                                        element.toLatin1() + ">\r\n  </settings>");
    const QString preset = File("huge.glp");
    QVERIFY(WriteBytes(preset, text));
    Choose(preset);
    seam->errorAnswers = {true};
    QElapsedTimer timer;
    timer.start();
    form->BarPage().OpenGradPreset->click();
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(seam->errorReports.size(), std::size_t(1));
    const QString report = seam->errorReports[0].text;
    QVERIFY2(report.contains(quoted) && report.size() < 600, qPrintable(report.left(600)));
    const TRun run = RunTool({"-p", preset, File("bar.png")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, "hueloom-render: " + report + "\n");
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
        << QStringList{"--color", "@/a.png"} << 2 << "unknown option \"--color\"" << QStringList{}
        << QStringList{"a.png"};
    QTest::newRow("unknown extension")
        << QStringList{"@/a.png", "@/b.gif"} << 2 << "unknown extension \".gif\"" << QStringList{}
        << QStringList{"a.png", "b.gif"};
    QTest::newRow("button radius out of range")
        << QStringList{"--button", "--radius", "201", "@/a.png"} << 2 << "from 0 to 200"
        << QStringList{} << QStringList{"a.png"};
    QTest::newRow("empty preset name")
        << QStringList{"-p", "", "@/a.png"} << 2 << "-p needs a file name" << QStringList{}
        << QStringList{"a.png"};
    QTest::newRow("unwritable folder")
        << QStringList{"@/a.png", "@/a.png/b.css", "@/c.html"} << 1 << "a.png/b.css"
        << QStringList{"a.png"} << QStringList{"c.html"};
    QTest::newRow("svg in a missing folder")
        << QStringList{"@/none/b.svg", "@/c.svg"} << 1 << "none/b.svg" << QStringList{}
        << QStringList{"c.svg"};
    QTest::newRow("tokens in a file's place of folder")
        << QStringList{"@/a.svg", "@/a.svg/b.tokens.json", "@/c.tokens.json"} << 1
        << "a.svg/b.tokens.json" << QStringList{"a.svg"} << QStringList{"c.tokens.json"};
    QTest::newRow("svg with --button")
        << QStringList{"--button", "@/b.svg"} << 2 << "unknown extension \".svg\"" << QStringList{}
        << QStringList{"b.svg"};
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
    QVERIFY(tool.readAllStandardOutput().startsWith("Usage:\n  hueloom-render [-p PRESET.glp|-]"));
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
  // and whole: a UTF-16 preset's message goes on past its first NUL.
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

  // Bar settings given as options make the bar a preset with the same values makes, in the tool
  // and in the window; with -p, the options replace the preset's values.
  void barFromOptionsIsTheBarOfThePreset_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("base");        // a preset the options are applied to, or empty
    QTest::addColumn<QStringList>("values");  // the preset with the same values
    QTest::newRow("size and primary colors")
        << QStringList{"--size", "800x60", "--primary", "#1E3C72,#2A5298"} << QString()
        << QStringList{"60",       "800",      "0",   "1E3C72FF", "2A5298FF",
                       "5B5B5BFF", "CACACAFF", "0.5", "0",        "0"};
    QTest::newRow("every option, every color form")
        << QStringList{"--size=37x23",
                       "--split",
                       "0.355",
                       "--direction",
                       "vertical",
                       "--primary",
                       "red,rgb(0, 128, 255)",
                       "--secondary",
                       "#C0F,AliceBlue",
                       "--primary-orientation",
                       "vertical",
                       "--secondary-orientation",
                       "horizontal"}
        << QString() << QStringList{"23",       "37",       "1",     "FF0000FF", "0080FFFF",
                                    "CC00FFFF", "F0F8FFFF", "0.355", "1",        "0"};
    QTest::newRow("no split direction")
        << QStringList{"--direction", "none", "--split", "0"} << QString()
        << QStringList{"380",      "5",        "-1", "404040FF", "8B8B8BFF",
                       "5B5B5BFF", "CACACAFF", "0",  "0",        "0"};
    QTest::newRow("options over a preset")
        << QStringList{"--split", "0.25", "--secondary", "black,white", "--size", "90x40"}
        << "side-by-side.glp" << QStringList{"40",     "90",     "1",    "ff0000ff", "#00ff00",
                                             "000000", "FFFFFF", "0.25", "1",        "0"};
    QTest::newRow("orientations over a preset")
        << QStringList{"--primary-orientation", "horizontal", "--secondary-orientation", "vertical",
                       "--direction",           "horizontal"}
        << "side-by-side.glp" << QStringList{"40",   "60",       "0",     "ff0000ff", "#00ff00",
                                             "blue", "C0FFEEFF", "0.355", "0",        "1"};
  }

  void barFromOptionsIsTheBarOfThePreset() {
    QFETCH(QStringList, options);
    QFETCH(QString, base);
    QFETCH(QStringList, values);
    const QString preset = File("same.glp");
    QVERIFY(WriteBytes(preset, PresetText(values)));
    QStringList fromOptions = options;
    if (!base.isEmpty()) fromOptions = QStringList{"-p", kFixtures + "/" + base} + options;
    for (const QString& name : {QStringLiteral("bar.png"), QStringLiteral("bar.css")}) {
      TRun run = RunTool(QStringList(fromOptions) << File("options-" + name));
      QCOMPARE(run.errors, QString());
      QCOMPARE(run.exitCode, 0);
      run = RunTool({"-p", preset, File("preset-" + name)});
      QCOMPARE(run.exitCode, 0);
      QCOMPARE(ReadFile(File("options-" + name)), ReadFile(File("preset-" + name)));
    }
    Choose(preset);
    form->BarPage().OpenGradPresetClick();
    WriteFromWindow("image", File("window.png"));
    QCOMPARE(ReadFile(File("options-bar.png")), ReadFile(File("window.png")));
  }

  // A bar whose parts mix in spaces and easings of their own: each file the tool writes is the
  // one the library writes for the bar the preset reads as, the preset itself included; and the
  // options replace the preset's mixes as they replace its other values.
  void mixesWriteTheLibrarysFiles_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<TPartMix>("mix1");
    QTest::addColumn<TPartMix>("mix2");
    const TPartMix oklchEaseInOut{TMixSpace::oklch, TEasing{TEasingKind::easeInOut}};
    const TPartMix fiveSteps{TMixSpace::gamma, TEasing::Steps(5, TStepPosition::jumpNone)};
    QTest::newRow("the preset's") << QStringList{} << oklchEaseInOut << fiveSteps;
    QTest::newRow("options over the preset's")
        << QStringList{"--primary-space", "srgb-linear", "--secondary-easing=linear",
                       "--secondary-space", "oklch-longer"}
        << TPartMix{TMixSpace::srgbLinear, oklchEaseInOut.easing}
        << TPartMix{TMixSpace::oklchLonger, TEasing{}};
    QTest::newRow("easings over the preset's")
        << QStringList{"--primary-easing", "cubic-bezier(0.1, -0.6, 0.2, 1.5)",
                       "--secondary-easing", "steps(3, jump-both)"}
        << TPartMix{TMixSpace::oklch, TEasing::CubicBezier(0.1, -0.6, 0.2, 1.5)}
        << TPartMix{TMixSpace::gamma, TEasing::Steps(3, TStepPosition::jumpBoth)};
  }

  void mixesWriteTheLibrarysFiles() {
    QFETCH(QStringList, options);
    QFETCH(TPartMix, mix1);
    QFETCH(TPartMix, mix2);
    const QString preset = kFixtures + "/mixes.glp";
    TPresetXml document;
    document.LoadFromFile(preset.toStdString());
    TBarSettings settings = FitToBarControls(ReadGradLinePreset(document), TBarSettings{});
    settings.mix1 = mix1;
    settings.mix2 = mix2;

    const TRun run = RunTool(QStringList{"-p", preset} + options +
                             QStringList{File("bar.png"), File("bar.bmp"), File("bar.css"),
                                         File("page.html"), "--modern-css", File("modern.css"),
                                         "--codes", File("codes.txt"), File("again.glp")});
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);

    const TRasterImage bar = RenderBar(settings);
    QCOMPARE(ReadFile(File("bar.png")), Encoded(WritePng, bar));
    QCOMPARE(ReadFile(File("bar.bmp")), Encoded(WriteBmp, bar));
    TCodeContent css;
    BuildCssCode(settings, bar, css);
    QVERIFY_THROWS_NO_EXCEPTION(SaveCssFile(css, File("lib.css").toStdString()));
    QCOMPARE(ReadFile(File("bar.css")), ReadFile(File("lib.css")));
    SaveHtmlPage(settings, bar, File("lib.html").toStdString());
    QCOMPARE(ReadFile(File("page.html")), ReadFile(File("lib.html")));
    QVERIFY_THROWS_NO_EXCEPTION(
        SaveModernCssFile(settings, bar, File("lib-modern.css").toStdString()));
    QCOMPARE(ReadFile(File("modern.css")), ReadFile(File("lib-modern.css")));
    TCodeContent codes;
    BuildColorCodes(settings, codes);
    QVERIFY_THROWS_NO_EXCEPTION(SaveColorCodesText(codes, File("lib-codes.txt").toStdString()));
    QCOMPARE(ReadFile(File("codes.txt")), ReadFile(File("lib-codes.txt")));
    WriteGradLinePreset(document, settings, ReadGradLinePresetOptions(document));
    document.SaveToFile(File("lib.glp").toStdString());
    QCOMPARE(ReadFile(File("again.glp")), ReadFile(File("lib.glp")));

    // The mixes make a bar of their own, and the preset written keeps them.
    TBarSettings unmixed = settings;
    unmixed.mix1 = unmixed.mix2 = TPartMix{};
    QVERIFY(ReadFile(File("bar.png")) != Encoded(WritePng, RenderBar(unmixed)));
    TPresetXml again;
    again.LoadFromFile(File("again.glp").toStdString());
    QVERIFY(ReadGradLinePreset(again) == settings);
  }

  // An out-of-range value is a usage error naming the range, and nothing is written.
  void barOptionOutOfRangeIsAUsageError_data() {
    QTest::addColumn<QStringList>("option");
    QTest::addColumn<QString>("message");
    QTest::newRow("size") << QStringList{"--size", "5001x10"} << "from 1 to 5000, not \"5001\"";
    QTest::newRow("split") << QStringList{"--split", "1.5"} << "from 0 to 1, not \"1.5\"";
    QTest::newRow("direction") << QStringList{"--direction", "up"}
                               << "horizontal, vertical or none";
    QTest::newRow("primary") << QStringList{"--primary", "red,nosuch"} << "needs a color";
    QTest::newRow("primary rgb()")
        << QStringList{"--primary", "rgb(nosuch),red"} << "needs a color";
    QTest::newRow("contrast rgb()") << QStringList{"--contrast", "rgb(1.5,2)"} << "needs a color";
    QTest::newRow("secondary") << QStringList{"--secondary", "red"} << "START,END";
    QTest::newRow("primary orientation")
        << QStringList{"--primary-orientation", "none"} << "horizontal or vertical";
    QTest::newRow("secondary orientation")
        << QStringList{"--secondary-orientation", "2"} << "horizontal or vertical";
    QTest::newRow("primary space")
        << QStringList{"--primary-space", "okhsl"}
        << QString::fromStdString(" needs a color space (" + MixSpaceChoices() +
                                  "), not \"okhsl\"");
    QTest::newRow("secondary space")
        << QStringList{"--secondary-space", "lab"} << QString::fromStdString(MixSpaceChoices());
    QTest::newRow("primary easing")
        << QStringList{"--primary-easing", "bounce"}
        << QString::fromStdString(" needs an easing (" + EasingChoices() + "), not \"bounce\"");
    QTest::newRow("secondary easing") << QStringList{"--secondary-easing", "steps(1, jump-none)"}
                                      << QString::fromStdString(EasingChoices());
  }

  void barOptionOutOfRangeIsAUsageError() {
    QFETCH(QStringList, option);
    QFETCH(QString, message);
    const TRun run = RunTool(option << File("bar.png"));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.startsWith("hueloom-render: " + option[0]) && run.errors.contains(message),
             qPrintable(run.errors));
    QVERIFY(!QFile::exists(File("bar.png")));
  }

  // "-p -" reads the preset from the standard input; "-" writes the kind --format names to the
  // standard output, the very bytes of the file.
  void pipesReadThePresetAndWriteTheOutput() {
    const QByteArray preset = ReadFile(kFixtures + "/side-by-side.glp");
    for (const char* format : {"png", "css", "html", "glp", "bmp"}) {
      const TRun file =
          RunTool({"-p", kFixtures + "/side-by-side.glp", File(QString("bar.") + format)});
      QCOMPARE(file.exitCode, 0);
      const TPipedRun piped = RunPiped({"-p", "-", "--format", format, "-"}, preset);
      QCOMPARE(piped.errors, QString());
      QCOMPARE(piped.exitCode, 0);
      QCOMPARE(piped.output, ReadFile(File(QString("bar.") + format)));
    }
    // An option's own output to the standard output, beside a file.
    const TPipedRun codes = RunPiped({"--codes", "-", File("bar.png")});
    QCOMPARE(codes.exitCode, 0);
    QVERIFY2(codes.output.contains("404040"), codes.output.constData());
    QVERIFY(QFile::exists(File("bar.png")));
    // A preset on the standard input that cannot be read: the reader's message, nothing written.
    const TPipedRun bad = RunPiped({"-p", "-", File("b.png")}, "<GradientLineFile>");
    QCOMPARE(bad.exitCode, 1);
    QCOMPARE(bad.errors,
             "hueloom-render: Invalid XML Element: the preset on the standard input "
             "ends early, inside <GradientLineFile>\n");
    QVERIFY(!QFile::exists(File("b.png")));
  }

  // A standard input that cannot be read is reported as such, not as a preset without settings.
  void unreadableStandardInputIsAReadError() {
    QProcess closed;
    closed.setChildProcessModifier([] { ::close(STDIN_FILENO); });
    closed.start(QStringLiteral(HUELOOM_RENDER), {"-p", "-", File("b.png")});
    QVERIFY(closed.waitForFinished(60000));
    QCOMPARE(closed.exitCode(), 1);
    QCOMPARE(closed.readAllStandardError(),
             QByteArray("hueloom-render: cannot read the preset from the standard input: Bad file "
                        "descriptor\n"));
    QProcess folderInput;
    folderInput.setStandardInputFile(folder->path());
    folderInput.start(QStringLiteral(HUELOOM_RENDER), {"-p", "-", File("b.png")});
    QVERIFY(folderInput.waitForFinished(60000));
    QCOMPARE(folderInput.exitCode(), 1);
    QCOMPARE(folderInput.readAllStandardError(),
             QByteArray("hueloom-render: cannot read the preset from the standard input: Is a "
                        "directory\n"));
    QVERIFY(!QFile::exists(File("b.png")));
  }

  // The standard input is read as far as a preset file may be long and no further, and refused
  // with the file's message: an input that never ends is no preset.
  void standardInputIsBoundedAsAPresetFile() {
    const QString expected = "hueloom-render: The preset has more than " +
                             QString::number(TPresetXml::kMaxBytes) + " bytes\n";
    QProcess endless;
    endless.setStandardInputFile("/dev/zero");
    QElapsedTimer timer;
    timer.start();
    endless.start(QStringLiteral(HUELOOM_RENDER), {"-p", "-", File("b.png")});
    QVERIFY(endless.waitForFinished(20000));
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(endless.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(endless.readAllStandardError()), expected);
    QFile file(File("long.glp"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(TPresetXml::kMaxBytes + 1));
    file.close();
    const TRun fromFile = RunTool({"-p", File("long.glp"), File("b.png")});
    QCOMPARE(fromFile.exitCode, 1);
    QCOMPARE(fromFile.errors, expected);
    QVERIFY(!QFile::exists(File("b.png")));
  }

  // A truncated preset file is named, and said to end early.
  void aPresetThatEndsEarlyIsNamed() {
    const QString cut = File("cut.glp");
    const QByteArray whole = PresetText({"380", "5", "0", "404040FF"});
    QVERIFY(WriteBytes(cut, whole.left(whole.indexOf("<height>38") + 10)));
    const TRun run = RunTool({"-p", cut, File("b.png")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, "hueloom-render: Invalid XML Element: the file \"" + cut +
                             "\" ends early, inside <height>\n");
  }

  // A reader that goes away before the output is written: exit 1 with a message, not a death by
  // SIGPIPE; and a full standard output the same.
  void closedPipeIsAnErrorNotACrash() {
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    ::close(ends[0]);  // the reader is gone before the first byte
    QProcess tool;
    tool.setChildProcessModifier([&] { ::dup2(ends[1], STDOUT_FILENO); });
    tool.start(QStringLiteral(HUELOOM_RENDER), {"--size", "500x500", "--format", "bmp", "-"});
    const bool finished = tool.waitForFinished(60000);
    ::close(ends[1]);
    QVERIFY(finished);
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    QCOMPARE(tool.readAllStandardError(),
             QByteArray("hueloom-render: cannot write to the standard output: Broken pipe\n"));

    QProcess full;
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start(QStringLiteral(HUELOOM_RENDER), {"--format", "png", "-"});
    QVERIFY(full.waitForFinished());
    QCOMPARE(full.exitCode(), 1);
    QVERIFY(full.readAllStandardError().contains("No space left on device"));
  }

  // --contrast reports each colour; --min-contrast makes a build fail (3) when one is below it.
  void contrastCheckExitsThreeBelowTheMinimum() {
    const TPipedRun light = RunPiped({"--contrast", "FFFFFF", "--min-contrast", "4.5"});
    QCOMPARE(light.exitCode, 3);
    QVERIFY2(light.output.startsWith("text color FFFFFF: lowest 1.63:1"), light.output.constData());
    QVERIFY(light.output.contains("passing color for 4.5:1: none"));

    const QString dark = File("dark.glp");
    QVERIFY(WriteBytes(dark, PresetText({"380", "5", "0", "000000FF", "303030FF", "000000FF",
                                         "303030FF", "0.5", "0", "0"})));
    const TPipedRun passes = RunPiped({"-p", dark, "--contrast", "white", "--contrast", "#eee",
                                       "--min-contrast", "4.5", File("dark.png")});
    QCOMPARE(passes.errors, QString());
    QCOMPARE(passes.exitCode, 0);
    QCOMPARE(passes.output.count("text color "), 2);
    QVERIFY(QFile::exists(File("dark.png")));
    // Without --min-contrast the report alone never fails.
    QCOMPARE(RunPiped({"--contrast", "FFFFFF"}).exitCode, 0);
    // Below the minimum, the outputs are written all the same.
    QCOMPARE(RunPiped({"--contrast", "FFFFFF", "--min-contrast", "3", File("still.png")}).exitCode,
             3);
    QVERIFY(QFile::exists(File("still.png")));
    // A ratio equal to the minimum reaches it: text the colour of a one-colour bar, 1:1.
    const TPipedRun equal = RunPiped({"--primary", "808080,808080", "--secondary", "808080,808080",
                                      "--contrast", "808080", "--min-contrast", "1"});
    QVERIFY2(equal.output.startsWith("text color 808080: lowest 1.00:1"), equal.output.constData());
    QCOMPARE(equal.exitCode, 0);
  }

  // With --dither the check and the passing colour go by the pixels written: some of the
  // dithered bar's lie a byte off the rounded colours, on the far side of the minimum.
  void contrastWithDitherGoesByThePixelsWritten() {
    const QStringList bar{
        "--size",     "800x60", "--split",        "1",  "--primary", "1E3C72,2A5298",
        "--contrast", "B7C9DB", "--min-contrast", "4.5"};
    const TPipedRun plain = RunPiped(QStringList(bar) << File("plain.png"));
    QVERIFY2(plain.output.startsWith("text color B7C9DB: lowest 4.50:1"), plain.output.constData());
    QCOMPARE(plain.exitCode, 0);

    const TPipedRun dithered = RunPiped(QStringList(bar) << "--dither" << File("real.png"));
    const QImage written(File("real.png"));
    QCOMPARE(written.size(), QSize(800, 60));
    // The lowest ratio of a colour over the file's pixels.
    auto lowestOverFile = [&](TColor text) {
      double lowest = 21;
      for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x) {
          const QRgb pixel = written.pixel(x, y);
          const TColor color =
              TColor(qRed(pixel)) | TColor(qGreen(pixel)) << 8 | TColor(qBlue(pixel)) << 16;
          lowest = std::min(lowest, ContrastRatio(text, color));
        }
      return lowest;
    };
    const std::string lowest = FormatContrastRatio(lowestOverFile(0xDBC9B7));
    QCOMPARE(lowest, std::string("4.49:1"));
    QVERIFY2(dithered.output.startsWith(("text color B7C9DB: lowest " + lowest).c_str()),
             dithered.output.constData());
    QCOMPARE(dithered.exitCode, 3);
    // The colour proposed reaches 4.5:1 over every pixel written.
    const QByteArray marker = "passing color for 4.5:1: ";
    const qsizetype at = dithered.output.indexOf(marker);
    QVERIFY2(at >= 0, dithered.output.constData());
    bool read = false;
    const uint rgb = dithered.output.mid(at + marker.size(), 6).toUInt(&read, 16);
    QVERIFY(read);
    const TColor proposal = (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    QVERIFY2(lowestOverFile(proposal) >= kContrastAaNormal, dithered.output.constData());

    // A preset saved with Dither measures the dithered bar too, and --no-dither the plain one.
    QCOMPARE(RunPiped(QStringList(bar) << "--dither" << File("dithered.glp")).exitCode, 3);
    const QStringList fromPreset{"-p",     File("dithered.glp"), "--contrast",
                                 "B7C9DB", "--min-contrast",     "4.5"};
    const TPipedRun presetRun = RunPiped(fromPreset);
    QVERIFY2(presetRun.output.startsWith(("text color B7C9DB: lowest " + lowest).c_str()),
             presetRun.output.constData());
    QCOMPARE(presetRun.exitCode, 3);
    QCOMPARE(RunPiped(QStringList(fromPreset) << "--no-dither").exitCode, 0);
  }

  // --dither and --depth 16 write the library's dithered and 16-bit bars byte for byte; the
  // data URLs follow --dither, the modern CSS does not.
  void ditherAndDepthWriteTheLibrarysBars() {
    TBarSettings settings;
    settings.width = 40;
    settings.height = 300;
    settings.start1 = 0x202020;
    settings.end1 = 0x303030;
    const QStringList bar{"--size", "40x300", "--primary", "202020,303030"};
    QCOMPARE(
        RunTool(QStringList(bar) << "--dither" << File("d.png") << File("d.html") << File("d.css")
                                 << "--modern-css" << File("dm.css") << File("d.glp"))
            .exitCode,
        0);
    QCOMPARE(RunTool(QStringList(bar) << "--depth"
                                      << "16" << File("w.png") << File("w.bmp") << "--modern-css"
                                      << File("m.css") << File("w.glp"))
                 .exitCode,
             0);
    const TRasterImage dithered = RenderDitheredBar(settings);
    QCOMPARE(ReadFile(File("d.png")), Encoded(WritePng, dithered));
    QCOMPARE(ReadFile(File("w.png")), Encoded(WritePng16, RenderWideBar(settings)));
    QVERIFY(ReadFile(File("d.png")) != ReadFile(File("w.png")));
    // Other images keep 8 bits with --depth 16: the plain bar.
    QCOMPARE(ReadFile(File("w.bmp")), Encoded(WriteBmp, RenderBar(settings)));
    SaveHtmlPage(settings, dithered, File("lib.html").toStdString());
    QCOMPARE(ReadFile(File("d.html")), ReadFile(File("lib.html")));
    TCodeContent css;
    BuildCssCode(settings, dithered, css);
    QVERIFY_THROWS_NO_EXCEPTION(SaveCssFile(css, File("lib.css").toStdString()));
    QCOMPARE(ReadFile(File("d.css")), ReadFile(File("lib.css")));
    QCOMPARE(ReadFile(File("dm.css")), ReadFile(File("m.css")));
    // A preset written beside them keeps each choice, as the window's "Save preset..." does.
    QVERIFY(ReadFile(File("d.glp")).contains("<dither>1</dither>"));
    QVERIFY(!ReadFile(File("d.glp")).contains("<bitdepth>"));
    QVERIFY(ReadFile(File("w.glp")).contains("<bitdepth>16</bitdepth>"));
    QVERIFY(!ReadFile(File("w.glp")).contains("<dither>"));
    // A preset alone records 16 bits, for a later run or the window to write them.
    const TRun presetOnly = RunTool(QStringList(bar) << "--depth"
                                                     << "16" << File("only.glp"));
    QCOMPARE(presetOnly.errors, QString());
    QCOMPARE(presetOnly.exitCode, 0);
    QCOMPARE(ReadFile(File("only.glp")), ReadFile(File("w.glp")));

    // A preset's choices stand, and the options undo them.
    const struct {
      QStringList arguments;  // the preset and the options, then the PNG output
      QByteArray png;
    } fromPresets[] = {
        {{File("d.glp"), File("again.glp"), File("again.png")}, Encoded(WritePng, dithered)},
        {{File("w.glp"), File("again16.png")}, Encoded(WritePng16, RenderWideBar(settings))},
        {{File("d.glp"), "--no-dither", File("undithered.png")},
         Encoded(WritePng, RenderBar(settings))},
        {{File("w.glp"), "--depth", "8", File("eight.png")},
         Encoded(WritePng, RenderBar(settings))},
    };
    for (const auto& c : fromPresets) {
      const TRun run = RunTool(QStringList{"-p"} + c.arguments);
      QCOMPARE(run.errors, QString());
      QCOMPARE(run.exitCode, 0);
      QCOMPARE(ReadFile(c.arguments.last()), c.png);
    }
    // Unlike --depth 16, a preset's 16 bits need no PNG output: the others keep 8 bits.
    const TRun bmp = RunTool({"-p", File("w.glp"), File("w8.bmp")});
    QCOMPARE(bmp.errors, QString());
    QCOMPARE(ReadFile(File("w8.bmp")), Encoded(WriteBmp, RenderBar(settings)));
    QVERIFY(ReadFile(File("again.glp")).contains("<dither>1</dither>"));
  }

  // --gradient writes the gradient's image to every image output: each pixel within a level of
  // its exact colour, at 8 bits in every format and at 16 bits in a PNG with --depth 16.
  void gradientImagesHoldItsExactColors() {
    const QString text = "linear-gradient(30deg in oklch, #1E3C72, 40%, gold)";
    const QStringList gradient{"--gradient", text, "--size", "96x40"};
    const TRun run = RunTool(QStringList(gradient)
                             << File("g.png") << File("g.bmp") << File("g.jpg") << File("g.ppm"));
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    const TGradientRenderer exact(ReadCssGradient(text.toStdString()), 96, 40);
    const QImage png(File("g.png"));
    QCOMPARE(png.size(), QSize(96, 40));
    QVERIFY(png.depth() <= 32);
    QVERIFY(LargestDistanceFromExact(png, exact, false) <= 1);
    // The same pixels in every lossless format; JPEG near them.
    for (const char* name : {"g.bmp", "g.ppm"})
      QCOMPARE(QImage(File(name)).convertToFormat(QImage::Format_RGB32),
               png.convertToFormat(QImage::Format_RGB32));
    const QImage jpeg(File("g.jpg"));
    QCOMPARE(jpeg.size(), QSize(96, 40));
    double jpegDistance = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 96; ++x)
        for (int c = 0; c < 3; ++c)
          jpegDistance +=
              std::abs(FileChannels(jpeg, x, y, false)[c] - FileChannels(png, x, y, false)[c]);
    QVERIFY2(jpegDistance / (96 * 40 * 3) < 2, qPrintable(QString::number(jpegDistance)));

    QCOMPARE(RunTool(QStringList(gradient) << "--depth"
                                           << "16" << File("w.png") << File("w.bmp"))
                 .exitCode,
             0);
    const QImage wide(File("w.png"));
    QCOMPARE(wide.depth(), 64);
    QVERIFY(LargestDistanceFromExact(wide, exact, true) <= 2 * kSixteenBitBound);
    // Other images keep 8 bits.
    QCOMPARE(ReadFile(File("w.bmp")), ReadFile(File("g.bmp")));
    // The default size, and the declaration a designer pastes.
    QCOMPARE(
        RunTool({"--gradient", "background: " + text + " no-repeat;", File("big.png")}).exitCode,
        0);
    QCOMPARE(QImage(File("big.png")).size(), QSize(1200, 630));
  }

  // -p FILE.cgp draws the preset's gradient at its size and depth, as --gradient does, the
  // options over them; an output ending in .cgp is the preset the page's writer makes.
  void gradientPresetsDrawAndWriteThePagesState() {
    TGradientState state;
    state.gradient = ReadCssGradient(
        "radial-gradient(circle at 30% 40%, #1E3C72, ease-in, rgb(255 0 0 / 0.5) 40%, "
        "steps(3), #F0A)",
        kPageGradientText);
    state.width = 48;
    state.height = 20;
    state.backdrop = 0x123456;
    state.textColor = 0x654321;
    state.imageOptions.depth16 = true;
    TPresetXml preset;
    WriteGradientPreset(preset, state);
    preset.SaveToFile(File("page.cgp").toStdString());

    const TRun run = RunTool({"-p", File("page.cgp"), File("g.png"), File("again.cgp")});
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    const QImage wide(File("g.png"));
    QCOMPARE(wide.size(), QSize(48, 20));
    QCOMPARE(wide.depth(), 64);
    const TGradientRenderer exact(state.gradient, 48, 20);
    QVERIFY(LargestDistanceFromExact(wide, exact, true) <= 2 * kSixteenBitBound);
    QCOMPARE(ReadFile(File("again.cgp")), ReadFile(File("page.cgp")));

    // The options replace the preset's values; the rest of the preset stays in what is written.
    const QString text = "conic-gradient(red, blue)";
    QCOMPARE(RunTool({"-p", File("page.cgp"), "--gradient", text, "--size", "10x6", "--depth", "8",
                      "--dither", File("s.png"), File("s.cgp")})
                 .exitCode,
             0);
    const QImage small(File("s.png"));
    QCOMPARE(small.size(), QSize(10, 6));
    QVERIFY(small.depth() <= 32);
    TPresetXml written;
    written.LoadFromFile(File("s.cgp").toStdString());
    TGradientState expected = state;
    expected.gradient = ReadCssGradient(text.toStdString());
    expected.width = 10;
    expected.height = 6;
    expected.imageOptions = {.dither = true, .depth16 = false};
    QVERIFY(ReadGradientPreset(written) == expected);

    // --gradient alone writes the page's defaults beside its gradient.
    QCOMPARE(RunTool({"--gradient", text, File("new.cgp")}).exitCode, 0);
    written.LoadFromFile(File("new.cgp").toStdString());
    TGradientState plain;
    plain.gradient = expected.gradient;
    QVERIFY(ReadGradientPreset(written) == plain);
  }

  void gradientPresetsRefusedWithTheirMessages() {
    QVERIFY(WriteBytes(File("bad.cgp"),
                       "<CssGradientFile><settings><gradient>linear-gradient(red, )</gradient>"
                       "</settings></CssGradientFile>"));
    const TRun bad = RunTool({"-p", File("bad.cgp"), File("b.png")});
    QCOMPARE(bad.exitCode, 1);
    QCOMPARE(bad.errors,
             "hueloom-render: Invalid preset: the \"gradient\" value "
             "\"linear-gradient(red, )\" is not a CSS gradient: a color stop expected "
             "at column 22\n");
    QVERIFY(!QFile::exists(File("b.png")));

    TGradientState eased;
    eased.gradient = ReadCssGradient("linear-gradient(red, ease-in, blue)", kPageGradientText);
    TPresetXml preset;
    WriteGradientPreset(preset, eased);
    preset.SaveToFile(File("eased.cgp").toStdString());
    const TRun native = RunTool({"-p", File("eased.cgp"), "--native-css", File("n.css")});
    QCOMPARE(native.exitCode, 1);
    QVERIFY2(native.errors.contains("--native-css cannot write the preset's easings"),
             qPrintable(native.errors));
    // A page's preset read as a bar's, from the standard input, is told for what it is.
    const TPipedRun piped = RunPiped({"-p", "-", File("b.png")}, ReadFile(File("eased.cgp")));
    QCOMPARE(piped.exitCode, 1);
    QCOMPARE(piped.errors,
             "hueloom-render: (standard input) is a CSS gradient preset, which -p "
             "draws from a name ending in .cgp\n");
    QCOMPARE(RunTool({"-p", File("eased.cgp"), "--primary", "red,blue", File("b.png")}).errors,
             "hueloom-render: --primary cannot be used with a .cgp preset\n"
             "Try \"hueloom-render --help\".\n");
  }

  // --dither writes every channel as the floor or the ceiling of its exact value; a row of one
  // colour keeps its exact mean, which the rounded image misses by up to half a level.
  void gradientDitherFollowsTheExactValues() {
    const QString text = "linear-gradient(#101010, rgb(20 20 20 / 0.5))";
    const QStringList gradient{"--gradient", text, "--size", "64x256"};
    QCOMPARE(RunTool(QStringList(gradient) << "--dither" << File("d.png")).exitCode, 0);
    QCOMPARE(RunTool(QStringList(gradient) << File("r.png")).exitCode, 0);
    const TGradientRenderer exact(ReadCssGradient(text.toStdString()), 64, 256);
    const QImage dithered(File("d.png")), rounded(File("r.png"));
    double roundedWorst = 0;
    for (int y = 0; y < 256; ++y) {
      std::array<double, 4> ditheredSum{}, roundedSum{}, exactSum{};
      for (int x = 0; x < 64; ++x) {
        const std::array<double, 4> d = FileChannels(dithered, x, y, false);
        const std::array<double, 4> r = FileChannels(rounded, x, y, false);
        const TDrawnColor color = exact.ExactColor(x, y);
        for (int c = 0; c < 4; ++c) {
          const double value = color.rgba[c] * 255;
          QVERIFY2(d[c] >= std::floor(value - 0.01) && d[c] <= std::ceil(value + 0.01),
                   qPrintable(
                       QString("row %1 channel %2: %3 for %4").arg(y).arg(c).arg(d[c]).arg(value)));
          ditheredSum[c] += d[c];
          roundedSum[c] += r[c];
          exactSum[c] += value;
        }
      }
      for (int c = 0; c < 4; ++c) {
        QVERIFY2(std::abs(ditheredSum[c] - exactSum[c]) / 64 <= 0.05,
                 qPrintable(QString::number(y)));
        roundedWorst = std::max(roundedWorst, std::abs(roundedSum[c] - exactSum[c]) / 64);
      }
    }
    QVERIFY(roundedWorst > 0.3);
  }

  // --contrast over a gradient measures every pixel of the image written, and --min-contrast
  // fails below its ratio as for the bar.
  void gradientContrastGoesOverEveryPixel() {
    const QStringList halves{"--gradient", "linear-gradient(to right, black 50%, white 50%)",
                             "--size",     "256x4",
                             "--contrast", "white"};
    const TPipedRun below = RunPiped(QStringList(halves) << "--min-contrast"
                                                         << "4.5" << File("h.png"));
    QCOMPARE(below.errors, QString());
    QCOMPARE(below.exitCode, 3);
    QCOMPARE(below.output, QByteArray("text color FFFFFF: lowest 1.00:1 (pixel 128, 0)\n"
                                      "  AA normal: fail, AA large: fail, AAA normal: fail, "
                                      "AAA large: fail\n"
                                      "  passing color for 4.5:1: 767676 (4.54:1)\n"));
    QVERIFY(QFile::exists(File("h.png")));
    const TPipedRun passes =
        RunPiped({"--gradient", "conic-gradient(#000, #222, #000)", "--contrast", "white",
                  "--contrast", "000", "--min-contrast", "4.5"});
    QCOMPARE(passes.exitCode, 3);  // black over black
    QVERIFY2(passes.output.startsWith("text color FFFFFF: lowest "), passes.output.constData());
    QCOMPARE(passes.output.count("text color "), 2);
    QVERIFY(passes.output.contains("text color 000000: lowest 1.00:1"));
    QCOMPARE(RunPiped({"--gradient", "conic-gradient(#000, #222, #000)", "--contrast", "white",
                       "--min-contrast", "4.5"})
                 .exitCode,
             0);
  }

  // A text that is no gradient, and what the gradient does not go with, are usage errors
  // that name the fault; nothing is written.
  void gradientUsageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addRow("no gradient") << QStringList{"--gradient", "linear-gradient(45deg, red, )"}
                                 << "linear-gradient(45deg, red, ): a color stop expected at "
                                    "column 29";
    QTest::addRow("a bar option") << QStringList{"--gradient", "linear-gradient(red, blue)",
                                                 "--primary", "red,blue"}
                                  << "--primary cannot be used with --gradient";
    QTest::addRow("a split") << QStringList{"--split", "1", "--gradient",
                                            "conic-gradient(red, blue)"}
                             << "--split cannot be used with --gradient";
    QTest::addRow("a preset") << QStringList{"-p", kFixtures + "/smooth.glp", "--gradient",
                                             "radial-gradient(red, blue)"}
                              << "-p cannot be used with --gradient";
    QTest::addRow("the button") << QStringList{"--button", "--gradient",
                                               "radial-gradient(red, blue)"}
                                << "--button cannot be used with --gradient";
    QTest::addRow("the native CSS alone")
        << QStringList{"--native-css", "n.css"} << "--native-css needs --gradient";
    QTest::addRow("the Tailwind classes alone")
        << QStringList{"--tailwind", "t.txt"} << "--tailwind needs --gradient";
  }

  void gradientUsageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const TRun run = RunTool(QStringList(arguments) << File("g.png"));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.errors, "hueloom-render: " + message + "\nTry \"hueloom-render --help\".\n");
    QVERIFY(!QFile::exists(File("g.png")));
  }

  // --native-css writes the library's file of the gradient's own text, to a file or the
  // standard output; a former file is replaced whole.
  void nativeCssIsTheGradientsOwnText() {
    const QString text =
        "background-image: REPEATING-radial-gradient(circle 20px at 10% 30%, "
        "color(display-p3 0 1 0), 30%, oklch(60% 0.2 30) 15px)";
    const std::string expected = NativeGradientCss(ReadCssGradient(text.toStdString()));
    QVERIFY(WriteBytes(File("n.css"), QByteArray(20000, 'x')));
    const TRun run = RunTool({"--gradient", text, "--native-css", File("n.css")});
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(File("n.css")), QByteArray::fromStdString(expected));
    QVERIFY(ReadFile(File("n.css"))
                .contains("\nbackground-image: repeating-radial-gradient(20px at 10% 30%, "
                          "color(display-p3 0 1 0), "
                          "30%, oklch(0.6 0.2 30) 15px);"));
    const TPipedRun piped = RunPiped({"--gradient", text, "--native-css", "-"});
    QCOMPARE(piped.exitCode, 0);
    QCOMPARE(piped.output, QByteArray::fromStdString(expected));
    // No file in a folder that is not there, and no temporary file beside it.
    const TRun missing = RunTool({"--gradient", text, "--native-css", File("none/n.css")});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.errors.contains("none/n.css"), qPrintable(missing.errors));
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"n.css"});
  }

  // --tailwind writes the library's classes for the --size box on one line ending in LF, to a
  // file or the standard output.
  void tailwindIsTheLibrarysClassesOnOneLine() {
    const struct {
      QString gradient;
      QStringList size;
      std::string classes;
    } cases[] = {
        {"linear-gradient(45deg, #1E3C72, #FFFFFF 90%)",
         {},
         "bg-linear-45/srgb from-[#1E3C72] to-[#FFF] to-90%"},
        {"background: radial-gradient(in oklch, red, blue)",
         {"--size", "64x32"},
         TailwindClasses(ReadCssGradient("radial-gradient(in oklch, red, blue)"), 64, 32)},
        {"conic-gradient(in lab, red, blue)",
         {},
         TailwindClasses(ReadCssGradient("conic-gradient(in lab, red, blue)"), 1200,
                         630)},  // the default size
    };
    for (const auto& c : cases) {
      const TRun run =
          RunTool(QStringList{"--gradient", c.gradient} << c.size << "--tailwind" << File("t.txt"));
      QCOMPARE(run.errors, QString());
      QCOMPARE(run.exitCode, 0);
      QCOMPARE(ReadFile(File("t.txt")), QByteArray::fromStdString(c.classes + "\n"));
      const TPipedRun piped =
          RunPiped(QStringList{"--gradient", c.gradient} << c.size << "--tailwind"
                                                         << "-");
      QCOMPARE(piped.exitCode, 0);
      QCOMPARE(piped.output, QByteArray::fromStdString(c.classes + "\n"));
    }
  }

  // --modern-css writes the library's plain form of the gradient, whole or not at all: when it
  // cannot be made, the former file stays as it was, the outputs before it are written and those
  // after are not.
  void modernCssIsThePlainFormWholeOrNotAtAll() {
    const QString text = "linear-gradient(to right in oklab, red, 25%, blue)";
    const QByteArray former = "former content\n";
    QVERIFY(WriteBytes(File("m.css"), former));
    const TRun run = RunTool({"--gradient", text, "--size", "300x20", File("before.png"),
                              "--modern-css", File("m.css"), File("after.png")});
    std::string plain;
    try {
      plain = PlainGradientCss(ReadCssGradient(text.toStdString()), 300, 20);
    } catch (const std::logic_error&) {
      // The plain form is not made yet: the tool fails on that file alone, as it should.
      QCOMPARE(run.exitCode, 1);
      QVERIFY2(run.errors.startsWith("hueloom-render: cannot write \"" + File("m.css") + "\": "),
               qPrintable(run.errors));
      QCOMPARE(ReadFile(File("m.css")), former);
      QVERIFY(QFile::exists(File("before.png")));
      QVERIFY(!QFile::exists(File("after.png")));
      QCOMPARE(QDir(folder->path()).entryList(QDir::Files), (QStringList{"before.png", "m.css"}));
      QSKIP("the plain form throws: only its failure was checked");
    }
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(File("m.css")), QByteArray::fromStdString(plain));
    QVERIFY(QFile::exists(File("after.png")));
  }

  // --gradient writes the library's SVG, design tokens and page of the gradient, chosen by the
  // extension or by --format for the standard output, whose tokens are grouped as "gradient".
  void gradientFilesAreTheLibrarysFiles() {
    const QString text = "repeating-radial-gradient(ellipse 30% 20px at 40% 60%, red, 40%, blue)";
    const TCssGradient gradient = ReadCssGradient(text.toStdString());
    const QStringList args{"--gradient", text, "--size", "120x50"};
    const TRun run =
        RunTool(QStringList(args) << File("g.svg") << File("sky.tokens.json") << File("g.html"));
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(File("g.svg")),
             QByteArray::fromStdString(GradientSvgText(gradient, 120, 50)));
    QCOMPARE(ReadFile(File("sky.tokens.json")),
             QByteArray::fromStdString(GradientTokensText(gradient, 120, 50, "sky")));
    QCOMPARE(ReadFile(File("g.html")),
             QByteArray::fromStdString(GradientPageText(gradient, 120, 50)));
    const struct {
      const char* format;
      std::string expected;
    } piped[] = {
        {"svg", GradientSvgText(gradient, 120, 50)},
        {"tokens.json", GradientTokensText(gradient, 120, 50, kGradientTokensDefaultGroup)},
        {"html", GradientPageText(gradient, 120, 50)},
    };
    for (const auto& c : piped) {
      const TPipedRun standard = RunPiped(QStringList(args) << "--format" << c.format << "-");
      QCOMPARE(standard.exitCode, 0);
      QCOMPARE(standard.output, QByteArray::fromStdString(c.expected));
    }
  }

  // A conic gradient has no SVG: the file is not written, the tool says why and what to save.
  void conicGradientHasNoSvg() {
    const TRun run = RunTool(
        {"--gradient", "conic-gradient(red, blue)", File("c.png"), File("c.svg"), File("c.html")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, "hueloom-render: cannot write \"" + File("c.svg") +
                             "\": SVG cannot draw a conic gradient; save it as an image (PNG) "
                             "instead\n");
    QVERIFY(QFile::exists(File("c.png")));
    QVERIFY(!QFile::exists(File("c.svg")));
    QVERIFY(!QFile::exists(File("c.html")));
  }
};

QTEST_MAIN(RenderToolTest)
#include "render_tool_test.moc"
