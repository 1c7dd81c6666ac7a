// The bar as an SVG drawing ("Save image..." under a name ending in .svg) and as design tokens
// (File > Export Design Tokens...): what the window writes, the names it proposes and the folders
// it remembers. hueloom-render's test checks that the tool writes the same texts.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/main.h"
#include "codeout/designtokens.h"
#include "codeout/svgbar.h"
#include "gradient/partmix.h"
#include "tests/mainwindowfixture.h"
#include "widgets/scriptedseam.h"

namespace {

const QString kFixtures = QStringLiteral(HUELOOM_TEST_FIXTURES);
const QString kPictureFilter = QStringLiteral(
    "Portable Network Graphic (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg");

QByteArray ReadFile(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

class VectorExportsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  void Answer(const QString& fileName, int filterIndex = 1) {
    seam->fileAnswers.push_back(TFileDialogResult{fileName, filterIndex});
  }

  void OpenPreset(const QString& fileName) {
    Answer(fileName);
    form->BarPage().OpenGradPreset->click();
  }

  // A bar with a mix of its own, and both smoothing boxes on.
  void MakeMixedSmoothBar() {
    OpenPreset(kFixtures + "/mixes.glp");
    form->BarPage().DitherCheck->setChecked(true);
    form->BarPage().Depth16Check->setChecked(true);
  }

  // The library's texts of the page's bar, undithered whatever the Dither box says.
  QByteArray SvgOfPage() const {
    return QByteArray::fromStdString(BarSvgText(PageBarSettings(), RenderBar(PageBarSettings())));
  }

  QByteArray TokensOfPage(const std::string& group) const {
    const TBarSettings settings = PageBarSettings();
    return QByteArray::fromStdString(DesignTokensText(settings, RenderBar(settings), group));
  }

 private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  // Whatever entry is chosen, the name decides: an .svg name is the drawing of the bar's exact
  // colours, which neither Dither nor 16 bits concern, so no word about them either.
  void saveImageWritesTheSvgOfAnSvgName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filterIndex");
    QTest::newRow("svg entry") << "bar.svg" << 4;
    QTest::newRow("upper case, png entry") << "BAR.SVG" << 1;
  }

  void saveImageWritesTheSvgOfAnSvgName() {
    QFETCH(QString, name);
    QFETCH(int, filterIndex);
    MakeMixedSmoothBar();
    Answer(File(name), filterIndex);
    form->BarPage().SaveGradBtn->click();
    QVERIFY(seam->errorReports.empty());
    QVERIFY(seam->messages.empty());
    QVERIFY(!PageBarSettings().mix1.IsDefault());
    QCOMPARE(ReadFile(File(name)), SvgOfPage());
    QCOMPARE(form->Dialogs().SavePic.filterIndex, filterIndex);
    QCOMPARE(form->Dialogs().SavePic.directory, folder->path());
  }

  // The bar's dialog offers SVG after the picture formats; the button page, which shares the
  // dialog, cannot save a drawing and is not offered one.
  void onlyTheBarsDialogOffersSvg() {
    form->BarPage().SaveGradBtn->click();  // cancelled
    Answer(File("button.png"), 1);
    form->ButtonPage().SaveWebButton->click();
    QCOMPARE(seam->fileRequests.size(), size_t{2});
    QCOMPARE(seam->fileRequests[0].filter, kPictureFilter + "|SVG Image (*.svg)|*.svg");
    QCOMPARE(seam->fileRequests[0].title, QString("Save image as..."));
    QCOMPARE(seam->fileRequests[1].filter, kPictureFilter);
    QVERIFY(seam->errorReports.empty());
  }

  // A picture name still saves the picture, with the 16-bit word for a format without 16 bits.
  void saveImageKeepsPicturesForOtherNames() {
    MakeMixedSmoothBar();
    Answer(File("bar.bmp"), 4);
    form->BarPage().SaveGradBtn->click();
    QVERIFY(seam->errorReports.empty());
    QVERIFY(ReadFile(File("bar.bmp")).startsWith("BM"));
    QCOMPARE(seam->messages.size(), size_t{1});
  }

  void svgThatCannotBeWrittenIsReported() {
    Answer(File("bar.png"));
    form->BarPage().SaveGradBtn->click();
    Answer(File("none/bar.svg"), 4);
    form->BarPage().SaveGradBtn->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY2(seam->errorReports[0].text.contains("none/bar.svg"),
             qPrintable(seam->errorReports[0].text));
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"bar.png"});
    QCOMPARE(form->Dialogs().SavePic.directory,
             folder->path());  // the folder of the save that worked
  }

  // The proposed name follows the preset last opened or saved; before any, the unnamed bar's.
  void exportProposesANameAfterThePreset() {
    const QString header = File("header.glp");
    QVERIFY(QFile::copy(kFixtures + "/side-by-side.glp", header));
    const auto proposed = [&] {
      form->BarPage().ActionExportTokens->trigger();  // cancelled
      return seam->fileRequests.back().fileName;
    };
    QCOMPARE(proposed(), QString("bar.tokens.json"));
    OpenPreset(header);
    QCOMPARE(proposed(), QString("header.tokens.json"));
    Answer(File("Site.GLP"));
    form->BarPage().SaveGradPreset->click();
    QCOMPARE(proposed(), QString("Site.tokens.json"));
    QVERIFY(seam->errorReports.empty());
    const TFileDialogRequest& request = seam->fileRequests.back();
    QCOMPARE(request.title, QString("Export design tokens as..."));
    QCOMPARE(request.filter, QString("Design Tokens|*.tokens.json"));
    QCOMPARE(request.defaultExtension, QString(".tokens.json"));
    QVERIFY(request.overwritePrompt);
  }

  // The file holds the tokens of the page's bar, grouped after the file; the folder is the
  // dialog's from then on, also after a restart.
  void exportWritesTheTokensAndRemembersTheFolder() {
    QTemporaryDir elsewhere;
    MakeMixedSmoothBar();
    const QString name = elsewhere.filePath("mixes.tokens.json");
    Answer(name);
    form->BarPage().ActionExportTokens->trigger();
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(ReadFile(name), TokensOfPage("mixes"));
    QCOMPARE(form->BarPage().Code().SaveTokens.directory, elsewhere.path());

    QVERIFY(RestartWindow());
    QCOMPARE(form->BarPage().Code().SaveTokens.directory, elsewhere.path());
    form->BarPage().ActionExportTokens->trigger();  // cancelled
    QCOMPARE(seam->fileRequests.back().directory, elsewhere.path());
    QCOMPARE(seam->fileRequests.back().fileName, QString("bar.tokens.json"));
  }

  // A failed export reaches the error report, writes nothing and leaves the folder where it was.
  void exportThatCannotBeWrittenIsReported() {
    Answer(File("good.tokens.json"));
    form->BarPage().ActionExportTokens->trigger();
    Answer(File("good.tokens.json/bad.tokens.json"));
    form->BarPage().ActionExportTokens->trigger();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY2(seam->errorReports[0].text.contains("bad.tokens.json"),
             qPrintable(seam->errorReports[0].text));
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"good.tokens.json"});
    QCOMPARE(ReadFile(File("good.tokens.json")), TokensOfPage("good"));
    QCOMPARE(form->BarPage().Code().SaveTokens.directory, folder->path());
  }
};

QTEST_MAIN(VectorExportsTest)
#include "vectorexports_test.moc"
