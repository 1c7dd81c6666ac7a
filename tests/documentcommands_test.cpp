// The bar as a document: the Edit menu names the step it undoes or redoes, the caption names the
// preset and marks unsaved changes, and quitting or opening another preset asks before losing
// them. Every dialog is scripted.
#include <QFile>
#include <QTest>

#include "tests/mainwindowfixture.h"
#include "widgets/swatchbutton.h"

namespace {

// Changes the bar and follows its standing as a document through three things: the texts of the
// Undo and Redo actions, the window's caption, and the questions and file dialogs the seam
// records. Widths serve as markers throughout: 5 is the default, 30 comes from kPreset, and other
// values are set by the tests, so a width in the field or in a file tells which state is there.
// Answers are queued in the seam before the command that needs them, and the counts of recorded
// requests show which dialogs it opened.
QByteArray ReadFile(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class DocumentCommandsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  QString Preset(const QString& name) {
    const QString file = File(name);
    QFile out(file);
    // QVERIFY cannot stand in a function that returns a value, so a file that could not be written
    // only shows up when a test opens it.
    if (out.open(QIODevice::WriteOnly)) out.write(kPreset);
    return file;
  }

  void SavePresetAs(const QString& name) {
    // The dialog this answers is added to seam->fileRequests, so a test that counts requests
    // afterwards has to allow for it or clear the list.
    seam->fileAnswers = {TFileDialogResult{File(name), 1}};
    form->BarPage().SaveGradPreset->click();
  }

  QString Title() const { return form->windowTitle(); }

 private slots:
  // Runs once, before the first test. Some tests close the only window, and by default Qt would
  // then quit the application while more tests are to come.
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
    // Changes 1 to 4 map to indexes 0 to 3: change 3, "Secondary Start Color", clicks swatches[2],
    // which is GLine2S.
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
    // A new change leaves nothing to redo, so this text carries no name.
    QCOMPARE(form->BarPage().ActionRedo->text(), QString("&Redo"));
    form->BarPage().ActionUndo->trigger();
    // That was the only step, so its name moves from Undo to Redo and Undo is left bare. For the
    // typed width this also shows that 1, 12 and 120 made one step.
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
    // The redo has left the bar at 60 while the file holds 50, so the open asks first; discarding
    // lets it go on.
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
    // QFile buffers what is written; closing it puts the bytes on disk before the page reads them.
    broken.close();
    seam->errorAnswers = {true};
    seam->fileAnswers = {TFileDialogResult{File("broken.glp"), 1}};
    form->BarPage().OpenGradPreset->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QCOMPARE(Title(), QString("header.glp - CSS3 Gradients"));
  }

  // Ctrl+S asks for a name only while the bar has no file; then it writes that file, the one
  // saved or opened last. Save Preset As always asks.
  void saveWritesThePresetsOwnFile() {
    QAction* save = form->BarPage().ActionSavePreset;
    QAction* saveAs = form->BarPage().ActionSavePresetAs;
    form->BarPage().gwidth->setValue(50);
    seam->fileAnswers = {TFileDialogResult{File("header.glp"), 1}};
    save->trigger();
    QCOMPARE(seam->fileRequests.size(), size_t{1});
    QCOMPARE(Title(), QString("header.glp - CSS3 Gradients"));

    form->BarPage().gwidth->setValue(60);
    save->trigger();
    // Still one request: the second save went straight to header.glp.
    QCOMPARE(seam->fileRequests.size(), size_t{1});
    QCOMPARE(Title(), QString("header.glp - CSS3 Gradients"));
    QVERIFY(ReadFile(File("header.glp")).contains("<width>60</width>"));

    seam->fileAnswers = {TFileDialogResult{File("copy.glp"), 1}};
    saveAs->trigger();
    // Save As asks although the bar has a file, and the copy becomes the bar's own file from then
    // on.
    QCOMPARE(seam->fileRequests.size(), size_t{2});
    QCOMPARE(seam->fileRequests[1].title, QString("Save preset as..."));
    QCOMPARE(Title(), QString("copy.glp - CSS3 Gradients"));

    // Nothing is unsaved after the copy was written, so this open asks no question.
    form->BarPage().OpenGradPresetFile(Preset("opened.glp"));
    form->BarPage().gwidth->setValue(70);
    save->trigger();
    QCOMPARE(seam->fileRequests.size(), size_t{2});
    QVERIFY(ReadFile(File("opened.glp")).contains("<width>70</width>"));
    // The earlier file keeps its 60, so the last save went to the opened preset alone.
    QVERIFY(ReadFile(File("copy.glp")).contains("<width>60</width>"));
    QCOMPARE(Title(), QString("opened.glp - CSS3 Gradients"));
    QVERIFY(seam->errorReports.empty());
  }

  // "Open preset..." asks about the changes before its dialog, once; what the person answers
  // there decides whether the dialog opens.
  void openAsksAboutChangesBeforeItsDialog_data() {
    QTest::addColumn<TSaveChoice>("answer");
    QTest::addColumn<bool>("dialogShown");
    QTest::newRow("discard") << TSaveChoice::Discard << true;
    QTest::newRow("cancel") << TSaveChoice::Cancel << false;
  }

  void openAsksAboutChangesBeforeItsDialog() {
    QFETCH(TSaveChoice, answer);
    QFETCH(bool, dialogShown);
    form->BarPage().gwidth->setValue(77);
    seam->saveChangesAnswers = {answer};
    // A value that no real count here reaches: if the hook below did not run, the comparison with
    // 0 fails.
    std::size_t filesAskedFirst = 99;
    // Notes how many file dialogs had been opened by the time the question is answered. It writes
    // to a local by reference, so it must not be called after this test returns.
    seam->beforeSaveChangesAnswer = [&] { filesAskedFirst = seam->fileRequests.size(); };
    // Queued for the cancel row as well: if the dialog opened there by mistake, the width would
    // become 30 and the test would notice.
    seam->fileAnswers = {TFileDialogResult{Preset("other.glp"), 1}};
    form->BarPage().ActionOpenPreset->trigger();
    QCOMPARE(seam->saveChangesQuestions.size(), size_t{1});
    QCOMPARE(filesAskedFirst, size_t{0});
    // The bool becomes a count, 1 when the dialog is expected and 0 when not.
    QCOMPARE(seam->fileRequests.size(), size_t{dialogShown});
    QCOMPARE(form->BarPage().gwidth->value(), dialogShown ? 30 : 77);
    QVERIFY(seam->errorReports.empty());
  }

  void nothingIsAskedWithoutUnsavedChanges() {
    form->BarPage().OpenGradPresetFile(Preset("a.glp"));
    form->BarPage().OpenGradPresetFile(Preset("b.glp"));
    form->BarPage().gwidth->setValue(50);
    // Back at the state b.glp was opened with, the bar counts as unchanged although it has been
    // edited.
    form->BarPage().ActionUndo->trigger();
    QVERIFY(form->close());
    QVERIFY(seam->saveChangesQuestions.empty());
  }

  // Quit and open ask alike; what each answer does. Saving writes the preset's own file, and
  // asks for a name only while the bar has none.
  void unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<bool>("quit");   // else open another preset
    QTest::addColumn<bool>("named");  // the bar was saved as header.glp before
    QTest::addColumn<TSaveChoice>("answer");
    QTest::addColumn<bool>("saveDialogAnswered");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QString>("saved");  // the file that holds the changes after, if any
    // Five rows for each command, named like "quit, save" and "open, cancel".
    for (bool quit : {true, false}) {
      const char* command = quit ? "quit, " : "open, ";
      QTest::addRow("%ssave", command)
          << quit << true << TSaveChoice::Save << false << true << "header.glp";
      QTest::addRow("%ssave untitled", command)
          << quit << false << TSaveChoice::Save << true << true << "kept.glp";
      // Cancelling the name dialog calls off the whole command, as otherwise the changes would be
      // lost unsaved.
      QTest::addRow("%ssave untitled cancelled", command)
          << quit << false << TSaveChoice::Save << false << false << "";
      QTest::addRow("%sdiscard", command)
          << quit << true << TSaveChoice::Discard << false << true << "";
      QTest::addRow("%scancel", command)
          << quit << true << TSaveChoice::Cancel << false << false << "";
    }
  }

  void unsavedChangesAreAskedAbout() {
    QFETCH(bool, quit);
    QFETCH(bool, named);
    QFETCH(TSaveChoice, answer);
    QFETCH(bool, saveDialogAnswered);
    QFETCH(bool, goesOn);
    QFETCH(QString, saved);
    if (named) SavePresetAs("header.glp");
    form->BarPage().gwidth->setValue(77);
    const QString other = Preset("other.glp");
    // Drops the request that SavePresetAs() made, so that the counts below cover the command
    // alone.
    seam->fileRequests.clear();
    seam->saveChangesAnswers = {answer};
    // Without a queued answer the name dialog counts as cancelled.
    if (saveDialogAnswered) seam->fileAnswers = {TFileDialogResult{File("kept.glp"), 1}};

    if (quit)
      form->findChild<QAction*>("MenuItem2")->trigger();
    else
      form->BarPage().OpenGradPresetFile(other);

    QCOMPARE(seam->saveChangesQuestions.size(), size_t{1});
    // The question names the file without the star the caption shows for unsaved changes.
    QCOMPARE(seam->saveChangesQuestions[0], QString(named ? "header.glp" : "Untitled"));
    QVERIFY(seam->errorReports.empty());
    const bool askedForAName = answer == TSaveChoice::Save && !named;
    QCOMPARE(seam->fileRequests.size(), size_t{askedForAName});
    if (askedForAName) QCOMPARE(seam->fileRequests[0].title, QString("Save preset as..."));
    QCOMPARE(QFile::exists(File("kept.glp")), saved == "kept.glp");
    if (!saved.isEmpty()) QVERIFY(ReadFile(File(saved)).contains("<width>77</width>"));
    // After discard or cancel, the file still has the width it was saved with before.
    if (named && saved.isEmpty()) QVERIFY(!ReadFile(File("header.glp")).contains("<width>77"));
    if (quit) {
      // Quitting closes the window only when the command goes on; a cancelled question or name
      // dialog keeps it open.
      QCOMPARE(form->isVisible(), !goesOn);
    } else {
      QVERIFY(form->isVisible());
      // 30 is the other preset's width; 77 means the open was called off and the changes are still
      // in the bar.
      QCOMPARE(form->BarPage().gwidth->value(), goesOn ? 30 : 77);
    }
  }
};

QTEST_MAIN(DocumentCommandsTest)
#include "documentcommands_test.moc"
