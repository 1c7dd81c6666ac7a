// The desktop commands of the main window: the File and Edit menus and their keys, undo and
// redo of the bar, recent presets, presets named on the command line or dropped, and what the
// window remembers between runs. Every dialog is scripted.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <functional>

#include "app/main.h"
#include "pages/csscode.h"
#include "tests/mainwindowfixture.h"
#include "widgets/appsettings.h"
#include "widgets/scriptedseam.h"
#include "widgets/swatchbutton.h"

namespace {

// Drives the main window through its menus, keys, buttons and events, then compares what the page
// shows, what reached the disk and what the seam recorded. A test queues its answers in the seam
// before the click that asks for them, because the checks follow right after that click. Shown()
// snapshots and the bytes from SavedPreset() are the two ways to tell whether a state came back
// exactly. The tests count on a window at its defaults, width 5 and height 380 with nothing to
// undo, which init() and cleanup() provide around each of them.
void WriteFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  // QVERIFY returns from the function it stands in, so this helper has to be void.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// the content with something that is not empty.
QByteArray ReadFile(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// QObject has to be the first base, as moc demands. Qt Test runs each private slot as a test, and
// a slot whose name ends in _data supplies the rows for the slot it is named after.
class DesktopCommandsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  // What the page shows: its controls and every pixel of the preview.
  struct TShown {
    // Kept as text, so that a failed QCOMPARE prints both sets of values; the pixels alone would
    // say little.
    QString controls;
    QByteArray preview;
    bool operator==(const TShown&) const = default;
  };

  // The ten settings come from the page and the pixels from the preview's own bitmap, so a control
  // that was put back without a redraw still makes two snapshots differ.
  TShown Shown() const {
    const TBarSettings s = PageBarSettings();
    // Each arg() fills the lowest marker left, so the calls must stay in the order of the markers.
    // Colors are written in hex, padded with spaces to six places: 0x2080F0 gives "2080f0" and
    // 0x0000FF gives "    ff".
    const QString controls = QString("%1x%2 %3 %4%5%6 %7 %8 %9 %10")
                                 .arg(s.width)
                                 .arg(s.height)
                                 .arg(s.split)
                                 .arg(s.splitDirection)
                                 .arg(s.orientation1)
                                 .arg(s.orientation2)
                                 .arg(s.start1, 6, 16)
                                 .arg(s.end1, 6, 16)
                                 .arg(s.start2, 6, 16)
                                 .arg(s.end2, 6, 16);
    return {controls, Pixels(form->BarPage().Zone->Bitmap())};
  }

  // Presses keys where the user types: in the width field.
  void Press(const QKeySequence& keys) {
    // A text field has editing keys of its own, Ctrl+Z among them, so pressing here shows that the
    // window's command wins over the field's.
    form->BarPage().gwidth->setFocus();
    // Only the first key combination is sent; a sequence of several would be cut to its first.
    const QKeyCombination key = keys[0];
    QTest::keyClick(form->BarPage().gwidth, key.key(), key.keyboardModifiers());
  }

  void TypeInto(QAbstractSpinBox* field, const QString& text) {
    field->setFocus();
    // With everything selected, the first key replaces the old value instead of being inserted
    // into it.
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  // Writes a preset into the test's folder and returns its full path. The default bytes, kPreset,
  // hold width 30 and direction 1, both different from the page's defaults, so a test can see that
  // the file was opened.
  QString Saved(const QString& name, const QByteArray& bytes = kPreset) {
    const QString file = File(name);
    WriteFile(file, bytes);
    return file;
  }

  // What "Save preset..." writes now.
  QByteArray SavedPreset(const QString& name) {
    // Assigning replaces whatever answers were still queued. The save itself adds no undo step, so
    // this can be called between an open and its undo.
    seam->fileAnswers = {TFileDialogResult{File(name), 1}};
    form->BarPage().SaveGradPreset->click();
    return ReadFile(File(name));
  }

  // Gives the presets newest first, without the separators and the clearing command. Call it again
  // after each command that changes the list instead of keeping the result.
  QList<QAction*> RecentEntries() const {
    QList<QAction*> entries;
    for (QAction* action : form->findChild<QMenu*>("RecentMenu")->actions())
      if (!action->isSeparator() && action->text() != "&Clear Menu") entries << action;
    return entries;
  }

  void Restart() {
    // The old window has to be gone before the new one is built, as in a real restart. Assigning
    // alone would construct the new form first and destroy the old one after it.
    form.reset();
    form = std::make_unique<TMainForm>();
    // These two are globals that outlive the form, so they are set again to windows made for the
    // new one. The seam and the folder stay as they were.
    CSSForm = new TCSSForm(form.get());
    ColorCodes = new TColorCodes(form.get());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }

 private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void menusHoldTheCommandsInOrder() {
    QStringList menus;
    // The '&' that marks a menu's access key is taken out, so the test does not depend on which
    // letter carries it.
    for (QAction* menu : form->findChild<QMenuBar*>("MainMenu1")->actions())
      menus << menu->text().remove('&');
    // Only the first two menus are compared; others may follow them.
    QCOMPARE(menus.mid(0, 2), (QStringList{"File", "Edit"}));
    QStringList file;
    // The bar page is in front: the "Gradient" page's commands are hidden.
    for (QAction* item : form->findChild<QMenu*>("FileMenu")->actions())
      if (!item->isSeparator() && item->isVisible()) file << item->text().remove('&');
    QCOMPARE(file,
             (QStringList{"Open Preset...", "Open Recent", "Save Preset", "Save Preset As...",
                          "Save Image...", "Make HTML...", "Export Design Tokens...", "Quit"}));
    QStringList edit;
    for (QAction* item : form->findChild<QMenu*>("EditMenu")->actions())
      if (!item->isSeparator() && item->isVisible()) edit << item->text().remove('&');
    QCOMPARE(edit, (QStringList{"Undo", "Redo", "Copy Image"}));
  }

  // Each key, pressed inside a text field, runs its command.
  void keysRunTheirCommands_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("dialogTitle");  // the dialog the command opens, if any
    QTest::newRow("Ctrl+O") << QKeySequence("Ctrl+O") << "Open preset...";
    // Ctrl+S opens the same dialog as Ctrl+Shift+S here because a fresh bar has no file of its own
    // yet.
    QTest::newRow("Ctrl+S") << QKeySequence("Ctrl+S") << "Save preset as...";
    QTest::newRow("Ctrl+Shift+S") << QKeySequence("Ctrl+Shift+S") << "Save preset as...";
    QTest::newRow("Ctrl+E") << QKeySequence("Ctrl+E") << "Save image as...";
  }

  void keysRunTheirCommands() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, dialogTitle);
    // No answer is queued, so the dialog is recorded as a request and counts as cancelled.
    Press(keys);
    QCOMPARE(seam->fileRequests.size(), size_t{1});
    QCOMPARE(seam->fileRequests[0].title, dialogTitle);
  }

  void makeHtmlAsksForThePageName() {
    form->BarPage().ActionMakeHtml->trigger();
    QCOMPARE(seam->fileRequests.size(), size_t{1});
    QCOMPARE(seam->fileRequests[0].title, QString("Create HTML with gradient..."));
  }

  void standardKeysAreTheDesktopOnes() {
    QCOMPARE(form->BarPage().ActionOpenPreset->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(form->BarPage().ActionSavePreset->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(form->BarPage().ActionUndo->shortcut(), QKeySequence("Ctrl+Z"));
    // The order matters: shortcut() and the menu show the first key of the list, and Ctrl+Y is the
    // second choice.
    QCOMPARE(form->BarPage().ActionRedo->shortcuts(),
             (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    // Plain Ctrl+C remains the text fields' own copy.
    QCOMPARE(form->BarPage().ActionCopyImage->shortcut(), QKeySequence("Ctrl+Shift+C"));
  }

  void copyImagePutsTheBarOnTheClipboard() {
    // A width other than the default 5 shows that the image has the bar's current size.
    form->BarPage().gwidth->setValue(7);
    Press(QKeySequence("Ctrl+Shift+C"));
    QCOMPARE(seam->clipboardImages.size(), size_t{1});
    const QImage& image = seam->clipboardImages[0];
    QCOMPARE(image.size(), QSize(7, 380));
    // Either the format has no alpha or the first pixel is opaque; the shift binds tighter than
    // the comparison, so the top byte is what is compared.
    QVERIFY(!image.hasAlphaChannel() || image.pixel(0, 0) >> 24 == 0xFF);
    // The samples lie in the first, middle and last row, the latter two at the right and left
    // edge: column 6 of 7 and row 379 of 380 are the last valid ones.
    QCOMPARE(image.pixel(3, 0), 0xFF404040u);
    QCOMPARE(image.pixel(6, 190), 0xFF5B5B5Bu);
    QCOMPARE(image.pixel(0, 379), 0xFFCACACAu);
  }

  // Every kind of change: undo shows exactly what was shown before it, redo what after it.
  void undoAndRedoRestoreThePreview_data() {
    QTest::addColumn<int>("change");
    // The index of a name is the case number in the test's switch, so both must keep the same
    // order. The twelfth name, index 11, lands in the default branch.
    const char* names[] = {"width typed",     "height stepped", "split typed",   "direction",
                           "orientation 1",   "orientation 2",  "primary start", "primary end",
                           "secondary start", "secondary end",  "rotate",        "open preset"};
    for (int i = 0; i < int(std::size(names)); ++i) QTest::newRow(names[i]) << i;
  }

  void undoAndRedoRestoreThePreview() {
    QFETCH(int, change);
    const TShown before = Shown();
    // In the order of cases 6 to 9: change 8, "secondary start", takes swatches[2], which is
    // GLine2S.
    TSwatchButton* swatches[] = {form->BarPage().GLine1S, form->BarPage().GLine1E,
                                 form->BarPage().GLine2S, form->BarPage().GLine2E};
    switch (change) {
      case 0:
        TypeInto(form->BarPage().gwidth, "120");
        break;
      case 1:
        form->BarPage().gheight->setFocus();
        for (int i = 0; i < 3; ++i) QTest::keyClick(form->BarPage().gheight, Qt::Key_Down);
        break;
      case 2:
        TypeInto(form->BarPage().GradPercent, "0.8");
        break;
      case 3:
        form->BarPage().GDir->setCurrentIndex(1);
        break;
      case 4:
        form->BarPage().GPos1->setCurrentIndex(1);
        break;
      case 5:
        form->BarPage().GPos2->setCurrentIndex(1);
        break;
      case 6:
      case 7:
      case 8:
      case 9:
        // The color must differ from the defaults of all four swatches, or the check that
        // something changed would fail.
        seam->colorAnswers = {TColor(0x2080F0)};
        swatches[change - 6]->click();
        break;
      case 10:
        form->BarPage().RotateGrad->click();
        break;
      default:
        seam->fileAnswers = {TFileDialogResult{Saved("bar.glp"), 1}};
        form->BarPage().OpenGradPreset->click();
        break;
    }
    QVERIFY(seam->errorReports.empty());
    const TShown after = Shown();
    // Without a visible change in both the controls and the preview, the undo checks below would
    // pass even if undo did nothing.
    QVERIFY2(after.controls != before.controls, qPrintable(after.controls));
    QVERIFY(after.preview != before.preview);

    Press(QKeySequence("Ctrl+Z"));  // one step, however many keys the change took
    // The text is compared first for its readable message, then the whole snapshot with its
    // pixels.
    QCOMPARE(Shown().controls, before.controls);
    QVERIFY(Shown() == before);
    // Nothing is left to undo, so the change was recorded as exactly one step.
    QVERIFY(!form->BarPage().ActionUndo->isEnabled());
    Press(QKeySequence("Ctrl+Shift+Z"));
    QCOMPARE(Shown().controls, after.controls);
    QVERIFY(Shown() == after);
    // A second round, because redo has two keys and both must work.
    Press(QKeySequence("Ctrl+Z"));
    Press(QKeySequence("Ctrl+Y"));
    QVERIFY(Shown() == after);
    QVERIFY(!form->BarPage().ActionRedo->isEnabled());
  }

  // "None" is put back as the direction -1 it stands for, by undo and by redo.
  void directionNoneIsUndoneAndRedone() {
    form->BarPage().GDir->setCurrentIndex(kDirectionNoneItem);
    QCOMPARE(PageBarSettings().splitDirection, -1);
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(form->BarPage().GDir->currentText(), QString("Horizontal"));
    form->BarPage().ActionRedo->trigger();
    // The item's place in the list and the setting differ. Were -1 handed to the combo box as an
    // index, QComboBox would take it as no selection and the text would be empty.
    QCOMPARE(form->BarPage().GDir->currentText(), QString("None"));
    QCOMPARE(PageBarSettings().splitDirection, -1);
  }

  // The rotation flag comes back with the sizes: rotating after an undone rotation turns the
  // selectors to "Vertical" again.
  void undoneRotationRotatesTheSameWayAgain() {
    form->BarPage().RotateGrad->click();
    form->BarPage().ActionUndo->trigger();
    form->BarPage().RotateGrad->click();
    // The first click makes the width 380 and undo brings back 5. If the flag stayed set, the
    // second click would rotate back instead of giving index 1 and width 380 again.
    QCOMPARE(form->BarPage().GDir->currentIndex(), 1);
    QCOMPARE(form->BarPage().gwidth->value(), 380);
  }

  // The direction change between the two typings keeps them apart as separate steps. Undo goes
  // from 60 to 40, not to the 6 that was passed while typing, then takes back the direction, then
  // goes from 40 to 5.
  void stepsAreUndoneNewestFirst() {
    TypeInto(form->BarPage().gwidth, "40");
    form->BarPage().GDir->setCurrentIndex(1);
    TypeInto(form->BarPage().gwidth, "60");
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(form->BarPage().gwidth->value(), 40);
    QCOMPARE(form->BarPage().GDir->currentIndex(), 1);
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(form->BarPage().GDir->currentIndex(), 0);
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(form->BarPage().gwidth->value(), 5);
  }

  // The open brought more than the page's ten settings: the image choices, and the prolog and
  // root that later saves write. Undo takes them all back, redo brings them again.
  void undoOfAnOpenPutsBackTheImageChoicesAndTheDocument() {
    QByteArray preset = kPreset;
    preset.replace("<?xml version=\"1.0\"?>",
                   "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!-- kept -->");
    // This matches the opening tag only, since the closing one has a slash after its bracket.
    preset.replace("<GradientLineFile>", "<GradientLineFile kind=\"mine\">");
    preset.replace("</settings>", "<dither>1</dither><bitdepth>16</bitdepth></settings>");
    // Saved before the open, these bytes are what a save after the undo must produce again.
    const QByteArray untouched = SavedPreset("untouched.glp");
    form->BarPage().OpenGradPresetFile(Saved("fancy.glp", preset));
    QVERIFY(seam->errorReports.empty());
    QVERIFY(form->BarPage().DitherCheck->isChecked() && form->BarPage().Depth16Check->isChecked());
    const QByteArray opened = SavedPreset("opened.glp");
    QVERIFY(opened.contains("standalone=\"yes\"") && opened.contains("<!-- kept -->"));
    QVERIFY(opened.contains("<GradientLineFile kind=\"mine\">"));

    form->BarPage().ActionUndo->trigger();
    QVERIFY(!form->BarPage().DitherCheck->isChecked() &&
            !form->BarPage().Depth16Check->isChecked());
    // Comparing whole files also covers the prolog and the root's attribute, which no control
    // shows.
    QCOMPARE(SavedPreset("undone.glp"), untouched);
    form->BarPage().ActionRedo->trigger();
    QVERIFY(form->BarPage().DitherCheck->isChecked() && form->BarPage().Depth16Check->isChecked());
    QCOMPARE(SavedPreset("redone.glp"), opened);
  }

  // A preset that cannot be used leaves the document too: the next save writes no part of it.
  void aFailedOpenLeavesTheDocument() {
    const QByteArray untouched = SavedPreset("untouched.glp");
    // The comment and the root's attribute are well formed and the file breaks off only after
    // them, so a reader can have taken both in before it meets the error.
    seam->fileAnswers = {
        TFileDialogResult{Saved("broken.glp", "<!-- broken --><GradientLineFile kind=\"x\">"), 1}};
    seam->errorAnswers = {true};
    form->BarPage().OpenGradPreset->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QCOMPARE(SavedPreset("after.glp"), untouched);
    // An open that failed adds no step.
    QVERIFY(!form->BarPage().ActionUndo->isEnabled());
  }

  // Each check box is a step of its own, which the next change does not take along.
  void imageChoicesAreStepsOfTheirOwn() {
    for (QCheckBox* box : {form->BarPage().DitherCheck, form->BarPage().Depth16Check}) {
      box->click();
      TypeInto(form->BarPage().gwidth, "40");
      form->BarPage().ActionUndo->trigger();
      // The first undo takes only the width from 40 to 5 and leaves the box ticked; the second one
      // clears the box.
      QCOMPARE(form->BarPage().gwidth->value(), 5);
      QVERIFY(box->isChecked());
      form->BarPage().ActionUndo->trigger();
      QVERIFY(!box->isChecked());
      QVERIFY(!form->BarPage().ActionUndo->isEnabled());
      form->BarPage().ActionRedo->trigger();
      QVERIFY(box->isChecked());
      box->click();  // a new step, which drops the redo of the width
      QVERIFY(!form->BarPage().ActionRedo->isEnabled());
      // Two steps are left, the redone tick and the new click that cleared it. The first undo
      // ticks the box, the second clears it, and the next box starts from the defaults.
      form->BarPage().ActionUndo->trigger();
      form->BarPage().ActionUndo->trigger();
      QVERIFY(!box->isChecked());
    }
  }

  // The background is not a setting of the bar: undo leaves it.
  void theBackgroundIsNoStep() {
    form->BarPage().BlackBack->click();
    QVERIFY(!form->BarPage().ActionUndo->isEnabled());
  }

  void aSavedPresetIsListedAndOpensFromTheList() {
    const QString file = File("mine.glp");
    form->BarPage().gwidth->setValue(77);
    seam->fileAnswers = {TFileDialogResult{file, 1}};
    form->BarPage().ActionSavePreset->trigger();
    // Moves the bar away from the saved 77, so that only opening the file can bring that value
    // back.
    form->BarPage().gwidth->setValue(12);
    QCOMPARE(RecentEntries().size(), 1);
    // The entry shows its number as access key and the bare file name; the full path is in its
    // tooltip.
    QCOMPARE(RecentEntries()[0]->text(), QString("&1  mine.glp"));
    RecentEntries()[0]->trigger();
    QCOMPARE(form->BarPage().gwidth->value(), 77);
    QVERIFY(seam->errorReports.empty());
  }

  // What took the preset's place: nothing, a folder or a named pipe.
  void aMissingRecentPresetIsDroppedWithAMessage_data() {
    QTest::addColumn<QString>("replacement");
    // Each text starts with the quote that closes the path in the message, so the test can join
    // the path and this text and look for both at once.
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing") << "nothing"
                             << "\" no longer exists. It was removed";
    QTest::newRow("folder") << "folder"
                            << "\" is a folder now. It was removed";
    QTest::newRow("fifo") << "fifo"
                          << "\" is a named pipe (FIFO) now. It was removed";
  }

  void aMissingRecentPresetIsDroppedWithAMessage() {
    QFETCH(QString, replacement);
    QFETCH(QString, said);
    const QString gone = Saved("gone.glp");
    const QString kept = Saved("kept.glp");
    form->BarPage().OpenGradPresetFile(gone);
    // Opened last, kept.glp is first in the list and gone.glp second.
    form->BarPage().OpenGradPresetFile(kept);
    // The name has to be free first, as mkdir and mkfifo both fail on one that exists.
    QFile::remove(gone);
    if (replacement == "folder") QVERIFY(QDir().mkdir(gone));
    // Opening a FIFO for reading blocks until something writes to it, so the command has to notice
    // the pipe before it opens the file, or the test would hang here.
    if (replacement == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(gone).constData(), 0600), 0);
    const TShown before = Shown();
    QCOMPARE(RecentEntries().size(), 2);
    RecentEntries()[1]->trigger();  // the older one, gone.glp
    QCOMPARE(seam->messages.size(), size_t{1});
    QVERIFY2(seam->messages[0].text.contains(gone + said), qPrintable(seam->messages[0].text));
    QCOMPARE(RecentEntries().size(), 1);
    QVERIFY(RecentEntries()[0]->text().endsWith("kept.glp"));
    // A fresh TAppSettings shows that the entry is gone from the stored list too, not just from
    // the menu.
    QCOMPARE(TAppSettings().RecentPresets(), QStringList{kept});
    QVERIFY(Shown() == before);
  }

  void clearMenuEmptiesTheList() {
    form->BarPage().OpenGradPresetFile(Saved("a.glp"));
    QAction* clear = form->findChild<QMenu*>("RecentMenu")->actions().last();
    QCOMPARE(clear->text(), QString("&Clear Menu"));
    clear->trigger();
    QVERIFY(RecentEntries().isEmpty());
    // The command stays in the menu but is disabled. It is looked up again, so the check holds
    // even if the menu was rebuilt.
    QVERIFY(!form->findChild<QMenu*>("RecentMenu")->actions().last()->isEnabled());
  }

  void theStartupFileOpens() {
    OpenStartupFile(*form, {Saved("start.glp")});
    // QTRY_COMPARE runs the event loop while it waits, so the open may finish after
    // OpenStartupFile has returned.
    QTRY_COMPARE(form->BarPage().gwidth->value(), 30);
    QCOMPARE(form->BarPage().GDir->currentIndex(), 1);
    QCOMPARE(form->BarPage().GLine1S->BodyNormalColor(), TColor(0x0000FF));
    // The bar's own picture has the new width as well, not only the field.
    QCOMPARE(form->BarPage().BarBitmap().Width(), 30);
  }

  // As "Open preset..." reports it; the window stays and the controls are as they were.
  void aBrokenStartupFileIsReported() {
    const QString before = Shown().controls;
    OpenStartupFile(*form, {Saved("broken.glp", "<GradientLineFile><settings>")});
    QTRY_COMPARE(seam->errorReports.size(), size_t{1});
    QVERIFY(form->isVisible());
    QCOMPARE(Shown().controls, before);
    // A file that does not exist is reported just like a broken one, which brings the count to
    // two.
    OpenStartupFile(*form, {File("missing.glp")});
    QTRY_COMPARE(seam->errorReports.size(), size_t{2});
    QVERIFY(form->isVisible());
  }

  void aDroppedPresetOpens_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("preset") << "drop.glp" << true;
    QTest::newRow("upper case") << "DROP.GLP" << true;
    // This file holds the same valid preset as the others, so the name's ending alone decides, and
    // its case does not matter.
    QTest::newRow("picture") << "drop.png" << false;
  }

  void aDroppedPresetOpens() {
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Saved(name))});
    // A point over the preview, given in the form's coordinates because the events are sent to the
    // form.
    const QPoint at = form->BarPage().Zone->mapTo(form.get(), QPoint(10, 10));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    QCOMPARE(enter.isAccepted(), taken);
    // Sent even after a refused enter, so the drop handler has to turn the picture away by itself.
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    QCOMPARE(form->BarPage().gwidth->value(), taken ? 30 : 5);
    QCOMPARE(RecentEntries().size(), taken ? 1 : 0);
  }

  void settingsSurviveARestart() {
    const QRect place = form->screen()->availableGeometry().adjusted(10, 20, 0, 0);
    form->setGeometry(QRect(place.topLeft(), QSize(700, 500)));
    // Read back rather than taken from the request, as the window system may have adjusted it.
    const QRect geometry = form->geometry();
    const QString preset = Saved("bar.glp");
    form->BarPage().OpenGradPresetFile(preset);
    seam->fileAnswers = {TFileDialogResult{File("bar.png"), 1}};
    form->BarPage().SaveGradBtn->click();
    CSSForm->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // as a resizable window
    CSSForm->resize(450, 320);
    form->BarPage().ShowCSSCode->click();
    QVERIFY(seam->errorReports.empty());

    Restart();
    QCOMPARE(form->geometry(), geometry);
    QCOMPARE(RecentEntries().size(), 1);
    QCOMPARE(RecentEntries()[0]->toolTip(), preset);
    QCOMPARE(form->Dialogs().SavePic.directory, folder->path());
    QCOMPARE(form->Dialogs().OpenXML.directory, folder->path());
    // No HTML was saved in the first run, so this dialog has no folder to remember.
    QCOMPARE(form->BarPage().Code().SaveHTML.directory, QString());
    // Restart() made a new CSSForm, so its size limit has to be lifted again before the remembered
    // size can apply.
    CSSForm->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form->BarPage().ShowCSSCode->click();
    QCOMPARE(CSSForm->size(), QSize(450, 320));
    // The bar starts at its defaults, with nothing to undo.
    QCOMPARE(form->BarPage().gwidth->value(), 5);
    QCOMPARE(form->BarPage().gheight->value(), 380);
    QVERIFY(!form->BarPage().ActionUndo->isEnabled());
  }

  // A save that failed leaves the dialog where the last one that worked was.
  void aFailedSaveDoesNotMoveTheDialog() {
    // The answers are used in order. /proc accepts no new folders or files, even from root, so the
    // second save fails whoever runs the test.
    seam->fileAnswers = {TFileDialogResult{File("good.png"), 1},
                         TFileDialogResult{"/proc/no-such-folder/bad.png", 1}};
    form->BarPage().SaveGradBtn->click();
    form->BarPage().SaveGradBtn->click();
    QCOMPARE(seam->errorReports.size(), size_t{1});
    QCOMPARE(form->Dialogs().SavePic.directory, folder->path());
    // The restart shows that the failed folder was not stored either.
    Restart();
    QCOMPARE(form->Dialogs().SavePic.directory, folder->path());
  }
};

// The .moc file is included below because a class with Q_OBJECT that is defined in a .cpp file
// needs its generated code in the same unit.
QTEST_MAIN(DesktopCommandsTest)
#include "desktopcommands_test.moc"
