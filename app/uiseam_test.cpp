/*
 * Checks how pipe-separated dialog filters turn into Qt name filters, and what the colour picker
 * shows and returns. The filter cases are a data table that QTest runs row by row. PickColor
 * blocks until its dialog closes, so the colour test sets up a timer beforehand, which answers
 * from inside the modal event loop.
 */
#include "app/uiseam.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/qtcolor.h"

namespace {

// Runs `answer` on the colour dialog as soon as it is shown modally.
void WhenColorDialogOpens(std::function<void(QColorDialog&)> answer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      // Stopped before the answer runs, so the same dialog is not answered twice. Deletion is
      // deferred because the timer is still emitting timeout.
      poll->stop();
      poll->deleteLater();
      answer(*dialog);
    }
  });
  poll->start(10);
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
    // The patterns after the bar decide: *.pcx is absent from the description yet appears in the
    // result, and the semicolons become spaces.
    QTest::newRow("description lists fewer patterns than apply")
        << "Graphic Files (*.bmp;*.png)|*.bmp;*.png;*.pcx"
        << QStringList{"Graphic Files (*.bmp *.png *.pcx)"};
    QTest::newRow("empty") << "" << QStringList{};
  }

  void pipeFiltersBecomeQtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(NameFiltersFromPipeFilter(filter), expected);
  }

  // Always Qt's own dialog, which shows the custom colours it is given in slots A to D.
  void colourDialogIsQtsOwnWithTheCustomColours() {
    TColorDialogRequest request{"Pick a color sweetie...", 0x0000FF, {}};
    request.customColors = {0x404040, 0x8B8B8B, 0x5B5B5B, 0xCACACA};
    bool ownDialog = false;
    QString title;
    std::vector<TColor> shown;
    WhenColorDialogOpens([&](QColorDialog& dialog) {
      ownDialog = dialog.testOption(QColorDialog::DontUseNativeDialog);
      title = dialog.windowTitle();
      for (int slot = 0; slot < 4; ++slot)
        shown.push_back(FromQColor(QColorDialog::customColor(slot)));
      // Differs from the 0x0000FF in the request, so the comparison below shows that the colour
      // chosen in the dialog is what comes back.
      dialog.setCurrentColor(ToQColor(0x00FF00));
      dialog.accept();
    });
    QCOMPARE(UiSeam().PickColor(nullptr, request), std::optional<TColor>(0x00FF00));
    QVERIFY(ownDialog);
    QCOMPARE(title, request.title);
    QCOMPARE(shown, (std::vector<TColor>{0x404040, 0x8B8B8B, 0x5B5B5B, 0xCACACA}));

    // A rejected dialog must give an empty optional, not the colour from the request.
    WhenColorDialogOpens([](QColorDialog& dialog) { dialog.reject(); });
    QCOMPARE(UiSeam().PickColor(nullptr, request), std::optional<TColor>());
  }
};

QTEST_MAIN(UiSeamTest)
#include "uiseam_test.moc"
