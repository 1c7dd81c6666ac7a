// The status bar's word after each save, open and copy; the names the save dialogs propose after
// the preset; and Open Recent's entries for presets of one name. Every dialog is scripted.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include "document/statusmessages.h"
#include "tests/mainwindowfixture.h"

namespace {

// The ways the window saves a file: each row names one.
enum class TSaveKind { Image, Preset, Page, Tokens, Css, Snippet };

}  // namespace

Q_DECLARE_METATYPE(TSaveKind)

class StatusFeedbackTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  QString Status() const { return form->Status().Text(); }
  // As before any save, open or copy.
  void ClearStatus() { form->findChild<QLabel*>("LastResult")->clear(); }

  void Answer(const QString& fileName, int filterIndex = 1) {
    seam->fileAnswers.push_back(TFileDialogResult{fileName, filterIndex});
  }

  QString Preset(const QString& name) {
    const QString file = File(name);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write(kPreset);
    return file;
  }

  // Runs the save command of `kind` through its dialog, answered (or cancelled) beforehand. The
  // CSS window's saves are its own commands, used while the window is open.
  void Save(TSaveKind kind) {
    const auto inCssWindow = [&](QAction* command) {
      seam->modalScripts.push_back([command](QDialog&) {
        command->trigger();
        return int(QDialog::Accepted);
      });
      form->BarPage().ShowCSSCode->click();
    };
    switch (kind) {
      case TSaveKind::Image:
        form->BarPage().SaveGradBtn->click();
        break;
      case TSaveKind::Preset:
        form->BarPage().SaveGradPreset->click();
        break;
      case TSaveKind::Page:
        form->BarPage().MakeGradBtn->click();
        break;
      case TSaveKind::Tokens:
        form->BarPage().ActionExportTokens->trigger();
        break;
      case TSaveKind::Css:
        inCssWindow(CSSForm->MenuItem3);
        break;
      case TSaveKind::Snippet:
        inCssWindow(CSSForm->MenuItem4);
        break;
    }
  }

  // The name the command's dialog proposes; the dialog is cancelled.
  QString Proposed(TSaveKind kind) {
    seam->fileAnswers.clear();
    Save(kind);
    return QFileInfo(seam->fileRequests.back().fileName).fileName();
  }

  void MakeBar800x60() {
    form->BarPage().gwidth->setValue(800);
    form->BarPage().gheight->setValue(60);
  }

  static QString SavedText(const QString& name, const QString& file) {
    return "Saved " + name + ": 800 \u00D7 60, " + FileSizeText(QFileInfo(file).size());
  }

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void eachSaveNamesTheFileTheBarAndTheSize_data() {
    QTest::addColumn<TSaveKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filterIndex");
    QTest::newRow("PNG") << TSaveKind::Image << "header.png" << 1;
    QTest::newRow("BMP") << TSaveKind::Image << "header.bmp" << 2;
    QTest::newRow("JPEG") << TSaveKind::Image << "header.jpg" << 3;
    QTest::newRow("SVG") << TSaveKind::Image << "header.svg" << 4;
    QTest::newRow("preset") << TSaveKind::Preset << "header.glp" << 1;
    QTest::newRow("HTML page") << TSaveKind::Page << "header.html" << 1;
    QTest::newRow("tokens") << TSaveKind::Tokens << "header.tokens.json" << 1;
    QTest::newRow("CSS") << TSaveKind::Css << "header.css" << 1;
    QTest::newRow("CSS snippet") << TSaveKind::Snippet << "snippet.html" << 1;
  }

  void eachSaveNamesTheFileTheBarAndTheSize() {
    QFETCH(TSaveKind, kind);
    QFETCH(QString, name);
    QFETCH(int, filterIndex);
    MakeBar800x60();
    QCOMPARE(Status(), QString());
    Answer(File(name), filterIndex);
    Save(kind);
    QVERIFY(seam->errorReports.empty());
    QVERIFY(seam->messages.empty());
    QVERIFY(QFileInfo(File(name)).size() > 0);
    QCOMPARE(Status(), SavedText(name, File(name)));
  }

  // A failed save leaves the status bar as it was, empty or with the last save's word; the error
  // report (or the CSS window's message) tells of the failure. A cancelled dialog says nothing.
  void aFailedOrCancelledSaveShowsNothingNew_data() {
    QTest::addColumn<TSaveKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("image") << TSaveKind::Image << "bar.png";
    QTest::newRow("preset") << TSaveKind::Preset << "bar.glp";
    QTest::newRow("HTML page") << TSaveKind::Page << "bar.html";
    QTest::newRow("tokens") << TSaveKind::Tokens << "bar.tokens.json";
    QTest::newRow("CSS") << TSaveKind::Css << "bar.css";
    QTest::newRow("CSS snippet") << TSaveKind::Snippet << "bar.html";
  }

  void aFailedOrCancelledSaveShowsNothingNew() {
    QFETCH(TSaveKind, kind);
    QFETCH(QString, name);
    MakeBar800x60();
    const QString nowhere = File("no such folder/" + name);
    const auto failures = [&] { return seam->errorReports.size() + seam->messages.size(); };
    Answer(nowhere);
    Save(kind);
    QCOMPARE(failures(), size_t{1});
    QCOMPARE(Status(), QString());

    Answer(File(name));
    Save(kind);
    const QString saved = SavedText(name, File(name));
    QCOMPARE(Status(), saved);
    Answer(nowhere);
    Save(kind);
    QCOMPARE(failures(), size_t{2});
    QCOMPARE(Status(), saved);
    Save(kind);  // cancelled
    QCOMPARE(Status(), saved);
  }

  // Every way of opening a preset ends in the same word.
  void anOpenNamesThePreset_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Open preset...") << 0;
    QTest::newRow("Open Recent") << 1;
    QTest::newRow("command line") << 2;
  }

  void anOpenNamesThePreset() {
    QFETCH(int, way);
    const QString header = Preset("site/header.glp");
    if (way == 0) {
      Answer(header);
      form->BarPage().OpenGradPreset->click();
    } else if (way == 1) {
      form->BarPage().OpenGradPresetFile(header);
      form->BarPage().OpenGradPresetFile(Preset("other.glp"));
      QCOMPARE(Status(), QString("Opened other.glp"));
      form->findChild<QMenu*>("RecentMenu")->actions()[1]->trigger();  // header.glp's entry, second
    } else {
      OpenStartupFile(*form, {header});
    }
    QTRY_COMPARE(Status(), QString("Opened header.glp"));
    QVERIFY(seam->errorReports.empty());
  }

  // A menu shows its entries' status tips, empty ones too, while it is open; the last result is
  // there again once it closes, for as long as no other result follows. Open Recent's entries
  // have tips of their own, the presets' paths.
  void theLastResultOutlastsTheMenus_data() {
    QTest::addColumn<QString>("menu");
    QTest::newRow("File") << "FileMenu";
    QTest::newRow("Edit") << "EditMenu";
    QTest::newRow("Open Recent") << "RecentMenu";
  }

  void theLastResultOutlastsTheMenus() {
    QFETCH(QString, menu);
    form->BarPage().OpenGradPresetFile(Preset("header.glp"));
    auto* menuBar = form->findChild<QMenuBar*>("MainMenu1");
    auto* opened = form->findChild<QMenu*>(menu);
    if (menuBar->actions().contains(opened->menuAction()))
      menuBar->setActiveAction(opened->menuAction());  // as Alt and its letter open it
    else
      opened->popup(QPoint(0, 0));
    QTRY_VERIFY(opened->isVisible());
    for (QAction* entry : opened->actions()) {
      opened->setActiveAction(entry);
      QApplication::processEvents();
    }
    QTest::keyClick(opened, Qt::Key_Escape);
    QTRY_VERIFY(!opened->isVisible());
    QCOMPARE(Status(), QString("Opened header.glp"));
    QVERIFY(form->findChild<QLabel*>("LastResult")->isVisible());
  }

  void aFailedOpenShowsNothing() {
    QFile broken(File("broken.glp"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<GradientLineFile>");
    broken.close();
    Answer(File("broken.glp"));
    form->BarPage().OpenGradPreset->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QCOMPARE(Status(), QString());
  }

  void copiesAreReported() {
    MakeBar800x60();
    form->BarPage().ActionCopyImage->trigger();
    QCOMPARE(seam->clipboardImages.size(), size_t{1});
    QCOMPARE(Status(), QString("Copied the bar image: 800 \u00D7 60"));
    ClearStatus();

    // The colour codes window: nothing selected copies nothing and says nothing.
    seam->modalScripts.push_back([](QDialog&) {
      ColorCodes->CMemoClick();
      return int(QDialog::Accepted);
    });
    form->BarPage().ShowColorCodes->click();
    QCOMPARE(Status(), QString());
    seam->modalScripts.push_back([](QDialog&) {
      ColorCodes->CMemo->SelectAllContent();
      ColorCodes->CMemoClick();
      return int(QDialog::Accepted);
    });
    form->BarPage().ShowColorCodes->click();
    QCOMPARE(seam->clipboard.size(), size_t{1});
    QCOMPARE(Status(), QString("Copied the selected code"));
    ClearStatus();

    // The CSS window, by its command and by the copy key in its view.
    seam->modalScripts.push_back([](QDialog&) {
      CSSForm->CodeMemo->SelectAllContent();
      CSSForm->CopyCSS->trigger();
      return int(QDialog::Accepted);
    });
    form->BarPage().ShowCSSCode->click();
    QCOMPARE(Status(), QString("Copied the selected code"));
    ClearStatus();
    seam->modalScripts.push_back([](QDialog&) {
      CSSForm->CodeMemo->SelectAllContent();
      QTest::keySequence(CSSForm->CodeMemo, QKeySequence::Copy);
      return int(QDialog::Accepted);
    });
    form->BarPage().ShowModernCSS->click();
    QCOMPARE(seam->clipboard.size(), size_t{3});
    QCOMPARE(Status(), QString("Copied the selected code"));
  }

  // Before any preset each dialog proposes what it did before (the name chosen last, the CSS
  // window's "style.css"); after an open or a save, the preset's name in the dialog's type; a name
  // chosen in a dialog since then is proposed there until the next open or save.
  void theDialogsProposeThePresetsName() {
    using K = TSaveKind;
    QCOMPARE(Proposed(K::Image), QString());
    QCOMPARE(Proposed(K::Page), QString());
    QCOMPARE(Proposed(K::Preset), QString());
    QCOMPARE(Proposed(K::Css), QString("style.css"));
    QCOMPARE(Proposed(K::Snippet), QString());
    Answer(File("old.jpg"), 3);
    Save(K::Image);
    QCOMPARE(Proposed(K::Image), QString("old.jpg"));

    Answer(Preset("site/header.glp"));
    form->BarPage().OpenGradPreset->click();
    QCOMPARE(Proposed(K::Image), QString("header.jpg"));  // the type last used
    QCOMPARE(Proposed(K::Page), QString("header.html"));
    QCOMPARE(Proposed(K::Preset), QString("header.glp"));
    QCOMPARE(Proposed(K::Tokens), QString("header.tokens.json"));
    QCOMPARE(Proposed(K::Css), QString("header.css"));
    QCOMPARE(Proposed(K::Snippet), QString("header.html"));

    Answer(File("banner.png"), 1);
    Save(K::Image);
    QCOMPARE(Proposed(K::Image), QString("banner.png"));
    QCOMPARE(Proposed(K::Page), QString("header.html"));

    Answer(File("Footer.GLP"));
    Save(K::Preset);
    QCOMPARE(Proposed(K::Image), QString("Footer.png"));
    QCOMPARE(Proposed(K::Preset), QString("Footer.glp"));
    QCOMPARE(Proposed(K::Css), QString("Footer.css"));
    QVERIFY(seam->errorReports.empty());
  }

  // Presets of one name in two folders show their folders; a name listed once stays bare.
  void recentEntriesOfOneNameShowTheirFolders() {
    const QString siteA = Preset("site-a/blue.glp");
    const QString siteB = Preset("site-b/blue.glp");
    form->BarPage().OpenGradPresetFile(siteA);
    form->BarPage().OpenGradPresetFile(Preset("red.glp"));
    form->BarPage().OpenGradPresetFile(siteB);
    QStringList texts;
    for (QAction* entry : form->findChild<QMenu*>("RecentMenu")->actions()) texts << entry->text();
    QCOMPARE(texts, QStringList({"&1  blue.glp (site-b)", "&2  red.glp", "&3  blue.glp (site-a)",
                                 QString(), "&Clear Menu"}));
    QCOMPARE(form->findChild<QMenu*>("RecentMenu")->actions()[0]->toolTip(),
             QDir::cleanPath(siteB));
    QVERIFY(seam->errorReports.empty());
  }
};

QTEST_MAIN(StatusFeedbackTest)
#include "statusfeedback_test.moc"
