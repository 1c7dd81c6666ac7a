/*
 * Answers the Qt seam's real dialogs and reads the real clipboard with nobody at the keyboard. A
 * modal call does not return until its dialog closes, so a test first arms an answer on a timer,
 * then makes the call, whose own event loop lets the timer find the dialog and close it. What the
 * answer saw comes back through captured locals, checked once the call has returned. One armed
 * answer serves one dialog, so a second call needs a second answer. Functions ending in _data fill
 * the table for the test of the same name, which runs once for each row.
 */
#include "widgets/uiseam.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "widgets/qtcolor.h"

namespace {

// Runs `answer` on the dialog of class `Dialog` as soon as it is shown modally.
template <typename Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> answer) {
  // The dialog does not exist yet when the answer is armed, so the timer looks again at each tick
  // until it does.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    // With no modal window open, or one of another class, the cast gives null and the tick does
    // nothing.
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      // Stopped before the answer runs, so that no later tick answers again if the answer lets
      // events through. The timer is inside its own signal here, hence deleteLater rather than
      // delete.
      poll->stop();
      poll->deleteLater();
      answer(*dialog);
    }
  });
  poll->start(10);
}

void WhenColorDialogOpens(std::function<void(QColorDialog&)> answer) {
  WhenDialogOpens<QColorDialog>(std::move(answer));
}

// The match is exact, so a mnemonic's "&" would count as part of the text. Gives null when no
// button matches, and the callers click the result unchecked.
QPushButton* ButtonWithText(QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons())
    if (button->text() == text) return qobject_cast<QPushButton*>(button);
  return nullptr;
}

}  // namespace

class UiSeamTest : public QObject {
  Q_OBJECT

 private slots:
  void pipeFiltersBecomeQtNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("save picture")
        << "Portable Network Graphic (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg"
        << QStringList{"Portable Network Graphic (*.png)", "Bitmaps (*.bmp)", "JPEG Image (*.jpg)"};
    QTest::newRow("no patterns in the description")
        << "HTML Files|*.html" << QStringList{"HTML Files (*.html)"};
    // The description is cut at its last "(" to "Graphic Files", then the three patterns that
    // apply are added with spaces for semicolons.
    QTest::newRow("description lists fewer patterns than apply")
        << "Graphic Files (*.bmp;*.png)|*.bmp;*.png;*.pcx"
        << QStringList{"Graphic Files (*.bmp *.png *.pcx)"};
    // Splitting an empty text gives one empty part, and a filter needs a pair, so the list stays
    // empty.
    QTest::newRow("empty") << "" << QStringList{};
  }

  void pipeFiltersBecomeQtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(NameFiltersFromPipeFilter(filter), expected);
  }

  // Always Qt's own dialog, which shows the custom colours it is given in slots A to D.
  void colorDialogIsQtsOwnWithTheCustomColors() {
    // The empty braces stand for the custom colours, the callback and the place beside: with no
    // callback PickColor connects nothing, and with an empty rectangle it leaves the placement to
    // Qt.
    TColorDialogRequest request{"Pick a color sweetie...", 0x0000FF, {}, {}, {}};
    request.customColors = {0x404040, 0x8B8B8B, 0x5B5B5B, 0xCACACA};
    bool ownDialog = false;
    QString title;
    std::vector<TColor> shown;
    WhenColorDialogOpens([&](QColorDialog& dialog) {
      ownDialog = dialog.testOption(QColorDialog::DontUseNativeDialog);
      title = dialog.windowTitle();
      for (int slot = 0; slot < 4; ++slot)
        shown.push_back(FromQColor(QColorDialog::customColor(slot)));
      // Accepting takes the dialog's current colour as the selected one, so the colour has to be
      // set first.
      dialog.setCurrentColor(ToQColor(0x00FF00));
      dialog.accept();
    });
    QCOMPARE(UiSeam().PickColor(nullptr, request), std::optional<TColor>(0x00FF00));
    QVERIFY(ownDialog);
    QCOMPARE(title, request.title);
    QCOMPARE(shown, (std::vector<TColor>{0x404040, 0x8B8B8B, 0x5B5B5B, 0xCACACA}));

    WhenColorDialogOpens([](QColorDialog& dialog) { dialog.reject(); });
    QCOMPARE(UiSeam().PickColor(nullptr, request), std::optional<TColor>());
  }

  // The clipboard offers a copied picture as PNG alone, so that a clipboard manager taking it
  // over at quit fetches one encoded picture instead of Qt's dozen formats; the PNG holds every
  // pixel, the translucent one too.
  void copiedPictureIsOfferedAsOnePng() {
    QImage picture(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[] = {0xFF000000, 0xFFFFFFFF, 0xFF123456, 0x80FF8000, 0xFF00FF00, 0xFF0000FF};
    // Fills row by row: index 3, the translucent pixel, lands at x 0, y 1.
    for (int i = 0; i < 6; ++i) picture.setPixel(i % 3, i / 3, pixels[i]);
    UiSeam().SetClipboardImage(TClipboardPicture(picture));
    const QMimeData* offered = QApplication::clipboard()->mimeData();
    QVERIFY(offered);
    // The whole list is compared, so any further format on offer fails the test.
    QCOMPARE(offered->formats(), QStringList{"image/png"});
    const QImage pasted = QImage::fromData(offered->data("image/png"), "PNG");
    // The PNG reader chooses the pixel format itself, and images of different formats do not
    // compare equal, hence the conversion.
    QCOMPARE(pasted.convertToFormat(QImage::Format_ARGB32), picture);
  }

  // The dialog opens on the colour it is given and reports each colour moved to, before and
  // whatever the answer.
  void colorDialogReportsEachColorTried() {
    std::vector<TColor> tried;
    TColorDialogRequest request{"Pick a color sweetie...", 0x404040, {}, {}, {}};
    request.onColorTried = [&tried](TColor color) { tried.push_back(color); };
    TColor opened = 0;
    WhenColorDialogOpens([&opened](QColorDialog& dialog) {
      opened = FromQColor(dialog.currentColor());
      // Each change emits its signal at once, so both colours are in the list before the dialog is
      // rejected.
      dialog.setCurrentColor(ToQColor(0x00FF00));
      dialog.setCurrentColor(ToQColor(0xFF0000));
      dialog.reject();
    });
    QCOMPARE(UiSeam().PickColor(nullptr, request), std::optional<TColor>());
    QCOMPARE(opened, TColor{0x404040});
    QCOMPARE(tried, (std::vector<TColor>{0x00FF00, 0xFF0000}));

    // The same request is used again and its callback still appends to this list.
    tried.clear();
    WhenColorDialogOpens([](QColorDialog& dialog) {
      dialog.setCurrentColor(ToQColor(0x123456));
      dialog.accept();
    });
    QCOMPARE(UiSeam().PickColor(nullptr, request), std::optional<TColor>(0x123456));
    QCOMPARE(tried, std::vector<TColor>{0x123456});
  }

  void clipboardTextIsTheSystemClipboards() {
    // The spaces around the text must survive: the seam hands it over untrimmed.
    QApplication::clipboard()->setText(QStringLiteral(" #C0FFEE "));
    QCOMPARE(UiSeam().ClipboardText(), QString(" #C0FFEE "));
    QApplication::clipboard()->clear();
    QCOMPARE(UiSeam().ClipboardText(), QString());
  }

  // Only the "Quit Hueloom" button ends the program: Escape, the frame's close button and Enter
  // (the default button) continue.
  void errorBoxQuitsOnlyOnItsQuitButton_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("Escape") << 0 << false;
    QTest::newRow("close button") << 1 << false;
    QTest::newRow("Enter") << 2 << false;
    QTest::newRow("Continue") << 3 << false;
    QTest::newRow("Quit Hueloom") << 4 << true;
  }

  void errorBoxQuitsOnlyOnItsQuitButton() {
    QFETCH(int, answer);
    QFETCH(bool, quits);
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box lives inside AskContinueOrQuit and is gone when that returns, so its buttons and
    // icon are noted while it is open.
    WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
      for (QAbstractButton* button : box.buttons()) buttons << button->text();
      icon = box.icon();
      switch (answer) {
        case 0:
          QTest::keyClick(&box, Qt::Key_Escape);
          break;
        case 1:
          box.close();
          break;
        case 2:
          QTest::keyClick(&box, Qt::Key_Return);
          break;
        case 3:
          ButtonWithText(box, "Continue")->click();
          break;
        default:
          ButtonWithText(box, "Quit Hueloom")->click();
          break;
      }
    });
    const TErrorChoice choice = UiSeam().AskContinueOrQuit(nullptr, "Hueloom", "Disk full");
    QCOMPARE(choice == TErrorChoice::Quit, quits);
    // Sorted, so that the check does not depend on the order in which the box lists its buttons.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Continue", "Quit Hueloom"}));
    QCOMPARE(icon, QMessageBox::Critical);
  }

  // A message box is given a few lines, each of a bounded length, whatever it is asked to show.
  void messageBoxTextIsAFewShortLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const int longest = kMessageBoxMaxLineLength;
    const QString whole(longest, 'a');
    QTest::newRow("short") << "Disk full"
                           << "Disk full";
    // "\r\n" must become one break, not two, so it is replaced before the lone "\r".
    QTest::newRow("carriage returns") << "one\rtwo\r\nthree"
                                      << "one\ntwo\nthree";
    QTest::newRow("longest line whole") << whole << whole;
    // 1001 characters are one too many: 997 are kept and the dots bring the line back to 1000.
    QTest::newRow("long line cut") << whole + "b" << QString(longest - 3, 'a') + "...";
    // 996 letters, a surrogate pair and three more make 1001 characters. A cut at 997 would keep
    // the pair's first half, so it moves back to 996 and the line ends up 999 long.
    QTest::newRow("no surrogate halves")
        << QString(longest - 4, 'a') + QString::fromUtf8("\U0001F600") + "bbb"
        << QString(longest - 4, 'a') + "...";
    QTest::newRow("twelve lines") << QString("l\n").repeated(11) + "l"
                                  << QString("l\n").repeated(11) + "l";
    // The twelfth line gives way to the dots, so eleven lines of text remain.
    QTest::newRow("thirteen lines")
        << QString("l\n").repeated(12) + "l" << QString("l\n").repeated(11) + "...";
  }

  void messageBoxTextIsAFewShortLines() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(MessageBoxText(text), shown);
  }

  // A text of megabytes, on one line or on millions, reaches the boxes bounded and they open at
  // once: Qt lays out only what they show.
  void messageBoxesShowAHugeTextBounded_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << QString(10'000'000, 'x');
    QTest::newRow("many lines") << QString("x\r").repeated(5'000'000);
  }

  void messageBoxesShowAHugeTextBounded() {
    QFETCH(QString, text);
    for (const bool errorBox : {false, true}) {
      QString shown;
      WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        // Escape closes both kinds of box: the error box through its escape button, the message
        // box through its only button.
        QTest::keyClick(&box, Qt::Key_Escape);
      });
      QElapsedTimer timer;
      timer.start();
      if (errorBox)
        UiSeam().AskContinueOrQuit(nullptr, "Hueloom", text);
      else
        UiSeam().ShowMessage(nullptr, "Hueloom", text);
      QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
      // The extra one per line allows for its line break: 12 * 1001 = 12012 characters at most.
      QVERIFY2(shown.size() <= kMessageBoxMaxLines * (kMessageBoxMaxLineLength + 1),
               qPrintable(QString::number(shown.size())));
      // An answer that never ran would leave the text empty, which the size check alone would
      // accept.
      QVERIFY(shown.startsWith("x"));
    }
  }

  // The unsaved-changes box: each of its buttons, and Escape and the frame's close button cancel.
  void saveChangesBoxAnswersByItsButtons_data() {
    // 0, 1 and 2 are this test's own codes for Escape, closing and Alt+D. Other values are
    // QMessageBox button values, which are far larger and cannot clash with them.
    QTest::addColumn<int>("answer");
    QTest::addColumn<TSaveChoice>("choice");
    QTest::newRow("Escape") << 0 << TSaveChoice::Cancel;
    QTest::newRow("close button") << 1 << TSaveChoice::Cancel;
    QTest::newRow("Save") << int(QMessageBox::Save) << TSaveChoice::Save;
    QTest::newRow("Discard") << int(QMessageBox::Discard) << TSaveChoice::Discard;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << TSaveChoice::Cancel;
    QTest::newRow("Alt+D") << 2 << TSaveChoice::Discard;
  }

  void saveChangesBoxAnswersByItsButtons() {
    QFETCH(int, answer);
    QFETCH(TSaveChoice, choice);
    QString text;
    WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
      text = box.text();
      if (answer == 0)
        QTest::keyClick(&box, Qt::Key_Escape);
      else if (answer == 1)
        box.close();
      else if (answer == 2) {
        // Works through the "&" in the button's "&Discard" text. The timer below is tied to the
        // box, so it does not fire once the box is gone; a missed key then gives Cancel and a
        // failed row instead of an endless wait.
        QTest::keyClick(&box, Qt::Key_D, Qt::AltModifier);
        // A mnemonic clicks its button after a short animation; a key no button took cancels.
        QTimer::singleShot(2000, &box, &QMessageBox::reject);
      } else
        box.button(QMessageBox::StandardButton(answer))->click();
    });
    QCOMPARE(UiSeam().AskSaveChanges(nullptr, "header.glp"), choice);
    QVERIFY2(text.contains("header.glp"), qPrintable(text));
  }
};

// Creates the QApplication that the dialogs and the clipboard need before any test runs.
QTEST_MAIN(UiSeamTest)
#include "uiseam_test.moc"
