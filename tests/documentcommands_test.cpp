// The bar as a document: the Edit menu names the step it undoes or redoes, the caption names the
// preset and marks unsaved changes, and quitting or opening another preset asks before losing
// them. Every dialog is scripted.
#include <QFile>
#include <QTest>

#include "tests/mainwindowfixture.h"
#include "widgets/swatchbutton.h"

class DocumentCommandsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  QString Preset(const QString& name) {
    const QString file = File(name);
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write(kPreset);
    return file;
  }

  void SavePresetAs(const QString& name) {
    seam->fileAnswers = {TFileDialogResult{File(name), 1}};
    form->BarPage().SaveGradPreset->click();
  }

  QString Title() const { return form->windowTitle(); }

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void undoAndRedoNameTheStep_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("name");
    QTest::newRow("width") << 0 << "Width";
    QTest::newRow("primary start") << 1 << "Primary Start Color";
    QTest::newRow("primary end") << 2 << "Primary End Color";
    QTest::newRow("secondary start") << 3 << "Secondary Start Color";
    QTest::newRow("secondary end") << 4 << "Secondary End Color";
    QTest::newRow("rotate") << 5 << "Rotate";
    QTest::newRow("open") << 6 << "Open Preset";
  }

  void undoAndRedoNameTheStep() {
    QFETCH(int, change);
    QFETCH(QString, name);
    TSwatchButton* swatches[] = {form->BarPage().GLine1S, form->BarPage().GLine1E,
                                 form->BarPage().GLine2S, form->BarPage().GLine2E};
    if (change == 0) {
      form->BarPage().gwidth->setFocus();
      form->BarPage().gwidth->selectAll();
      QTest::keyClicks(form->BarPage().gwidth, "120");  // three values typed, one step
    } else if (change <= 4) {
      seam->colorAnswers = {TColor(0x2080F0)};
      swatches[change - 1]->click();
    } else if (change == 5) {
      form->BarPage().RotateGrad->click();
    } else {
      form->BarPage().OpenGradPresetFile(Preset("bar.glp"));
    }
    QVERIFY(seam->errorReports.empty());
    QCOMPARE(form->BarPage().ActionUndo->text(), "&Undo " + name);
    QCOMPARE(form->BarPage().ActionRedo->text(), QString("&Redo"));
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(form->BarPage().ActionUndo->text(), QString("&Undo"));
    QCOMPARE(form->BarPage().ActionRedo->text(), "&Redo " + name);
  }

  void theCaptionNamesThePresetAndMarksUnsavedChanges() {
    QCOMPARE(Title(), QString("Untitled - CSS3 Gradients"));
    form->BarPage().gwidth->setValue(50);
    QCOMPARE(Title(), QString("Untitled* - CSS3 Gradients"));
    SavePresetAs("header.glp");
    QCOMPARE(Title(), QString("header.glp - CSS3 Gradients"));
    form->BarPage().gwidth->setValue(60);
    QCOMPARE(Title(), QString("header.glp* - CSS3 Gradients"));
    form->BarPage().ActionUndo->trigger();  // back to what was saved
    QCOMPARE(Title(), QString("header.glp - CSS3 Gradients"));
    form->BarPage().ActionRedo->trigger();
    QCOMPARE(Title(), QString("header.glp* - CSS3 Gradients"));
    seam->saveChangesAnswers = {TSaveChoice::Discard};
    form->BarPage().OpenGradPresetFile(Preset("footer.glp"));
    QCOMPARE(Title(), QString("footer.glp - CSS3 Gradients"));
    form->BarPage().ActionUndo->trigger();  // the open undone: the bar differs from footer.glp
    QCOMPARE(Title(), QString("footer.glp* - CSS3 Gradients"));
    QVERIFY(seam->errorReports.empty());
  }

  // A preset that cannot be read names nothing: the caption stays as it was.
  void aFailedOpenKeepsTheCaption() {
    SavePresetAs("header.glp");
    QFile broken(File("broken.glp"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<GradientLineFile>");
    broken.close();
    seam->errorAnswers = {true};
    seam->fileAnswers = {TFileDialogResult{File("broken.glp"), 1}};
    form->BarPage().OpenGradPreset->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QCOMPARE(Title(), QString("header.glp - CSS3 Gradients"));
  }

  void nothingIsAskedWithoutUnsavedChanges() {
    form->BarPage().OpenGradPresetFile(Preset("a.glp"));
    form->BarPage().OpenGradPresetFile(Preset("b.glp"));
    form->BarPage().gwidth->setValue(50);
    form->BarPage().ActionUndo->trigger();
    QVERIFY(form->close());
    QVERIFY(seam->saveChangesQuestions.empty());
  }

  // Quit and open ask alike; what each answer does.
  void unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<bool>("quit");  // else open another preset
    QTest::addColumn<TSaveChoice>("answer");
    QTest::addColumn<bool>("saveDialogAnswered");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    for (bool quit : {true, false}) {
      const char* command = quit ? "quit, " : "open, ";
      QTest::addRow("%ssave", command) << quit << TSaveChoice::Save << true << true << true;
      QTest::addRow("%ssave cancelled", command)
          << quit << TSaveChoice::Save << false << false << false;
      QTest::addRow("%sdiscard", command) << quit << TSaveChoice::Discard << false << true << false;
      QTest::addRow("%scancel", command) << quit << TSaveChoice::Cancel << false << false << false;
    }
  }

  void unsavedChangesAreAskedAbout() {
    QFETCH(bool, quit);
    QFETCH(TSaveChoice, answer);
    QFETCH(bool, saveDialogAnswered);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    SavePresetAs("header.glp");
    form->BarPage().gwidth->setValue(77);
    const QString other = Preset("other.glp");
    seam->fileRequests.clear();
    seam->saveChangesAnswers = {answer};
    if (saveDialogAnswered) seam->fileAnswers = {TFileDialogResult{File("kept.glp"), 1}};

    if (quit)
      form->findChild<QAction*>("MenuItem2")->trigger();
    else
      form->BarPage().OpenGradPresetFile(other);

    QCOMPARE(seam->saveChangesQuestions.size(), size_t{1});
    QCOMPARE(seam->saveChangesQuestions[0], QString("header.glp"));
    QVERIFY(seam->errorReports.empty());
    const bool askedForAName = answer == TSaveChoice::Save;
    QCOMPARE(seam->fileRequests.size(), size_t{askedForAName});
    if (askedForAName) QCOMPARE(seam->fileRequests[0].title, QString("Save preset as..."));
    QCOMPARE(QFile::exists(File("kept.glp")), saved);
    if (saved) QVERIFY(QFile(File("kept.glp")).size() > 0);
    if (quit) {
      QCOMPARE(form->isVisible(), !goesOn);
    } else {
      QVERIFY(form->isVisible());
      QCOMPARE(form->BarPage().gwidth->value(), goesOn ? 30 : 77);
    }
  }
};

QTEST_MAIN(DocumentCommandsTest)
#include "documentcommands_test.moc"
