// The window without a mouse: Tab through the bar page, Space on its swatches, the preview's
// context menu from the keyboard; and the window's first size and place on a small screen.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <functional>

#include "tests/mainwindowfixture.h"
#include "widgets/appsettings.h"
#include "widgets/swatchbutton.h"
#include "widgets/virtualscreen.h"

namespace {

// What a person works with the keyboard: not labels, panels or the page itself.
bool IsControl(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const TVirtualScreen*>(widget);
}

// A spin box's editor and the like belong to their control.
bool IsPartOfAControl(const QWidget* widget, const QWidget* page) {
  for (const QWidget* above = widget->parentWidget(); above && above != page;
       above = above->parentWidget())
    if (IsControl(above)) return true;
  return false;
}

// Whether a command ran, told from the window and what the seam was asked.
using TRanCheck = std::function<bool(TMainForm&, TScriptedUiSeam&)>;

}  // namespace

Q_DECLARE_METATYPE(TRanCheck)

class KeyboardTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  // The controls of the bar page Tab stops at, in turn, from `start` once round the window.
  QStringList TabChainOfPage(QWidget* start) {
    start->setFocus(Qt::TabFocusReason);
    QStringList chain;
    for (int step = 0; step < 200; ++step) {
      QWidget* focus = QApplication::focusWidget();
      if (!focus) break;
      if ((&form->BarPage())->isAncestorOf(focus)) chain << focus->objectName();
      QTest::keyClick(focus, Qt::Key_Tab);
      if (QApplication::focusWidget() == start) break;
    }
    return chain;
  }

  // Every control the bar page shows now.
  QStringList VisibleControlsOfPage() const {
    QStringList controls;
    for (QWidget* widget : (&form->BarPage())->findChildren<QWidget*>())
      if (IsControl(widget) && widget->isVisible() && !IsPartOfAControl(widget, (&form->BarPage())))
        controls << widget->objectName();
    return controls;
  }

 private slots:
  void init() {
    QVERIFY(StartWindow());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void cleanup() { StopWindow(); }

  // With the text contrast strip shown and hidden: Tab reaches every control the page shows,
  // each once, column by column from the left, each column's rows top to bottom and each row
  // left to right (a part's colour codes sit in its header's row, above its swatches).
  void tabWalksThePageInReadingOrder_data() {
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QStringList>("expected");
    const QStringList left = {"GrayBack",    "BlackBack",     "WhiteBack", "ShowColorCodes",
                              "ShowCSSCode", "ShowModernCSS", "Zone"};
    const QStringList strip = {"TextColorS", "UsePassingColor", "SampleText", "TextColorCode"};
    const QStringList right = {
        "SaveGradBtn",    "SaveGradPreset", "DitherCheck", "Depth16Check", "MakeGradBtn",
        "OpenGradPreset", "gwidth",         "RotateGrad",  "gheight",      "GDir",
        "GLine1SCode",    "GLine1ECode",    "GLine1S",     "GLine1E",      "GPos1",
        "Mix1Box",        "Easing1Box",     "Stops1",      "GStop1",       "GStop1Code",
        "GStopPos1",      "Hint1Box",       "GradPercent", "GLine2SCode",  "GLine2ECode",
        "GLine2S",        "GLine2E",        "GPos2",       "Mix2Box",      "Easing2Box",
        "Stops2",         "GStop2",         "GStop2Code",  "GStopPos2",    "Hint2Box"};
    QTest::newRow("strip shown") << true << left + strip + right;
    QTest::newRow("strip hidden") << false << left + right;
  }

  void tabWalksThePageInReadingOrder() {
    QFETCH(bool, strip);
    QFETCH(QStringList, expected);
    form->BarPage().MenuItemTextContrast->setChecked(strip);
    const QStringList chain = TabChainOfPage(form->BarPage().GrayBack);
    for (const QString& control : VisibleControlsOfPage())
      QVERIFY2(chain.count(control) == 1,
               qPrintable(control + " is reached by Tab " + QString::number(chain.count(control)) +
                          " times"));
    QCOMPARE(chain, expected);
  }

  // Space on each command of the page that Tab reaches runs it as a click does.
  void spaceRunsTheFocusedCommand_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<TRanCheck>("ran");
    const auto colorDialog = [](TMainForm&, TScriptedUiSeam& asked) {
      return asked.colorRequests.size() == 1;
    };
    const auto fileDialog = [](TMainForm&, TScriptedUiSeam& asked) {
      return asked.fileRequests.size() == 1;
    };
    const auto codeWindow = [](TMainForm&, TScriptedUiSeam& asked) {
      return asked.modalWindows == 1;
    };
    const auto background = [](TColor color) {
      return [color](TMainForm& window, TScriptedUiSeam&) {
        // The preview's corner shows the background beside the bar.
        return (PixelToArgb(window.BarPage().Zone->Bitmap().Pixel(0, 0)) & 0xFFFFFF) == color;
      };
    };
    for (const char* swatch : {"GLine1S", "GLine1E", "GLine2S", "GLine2E", "TextColorS"})
      QTest::newRow(swatch) << swatch << TRanCheck(colorDialog);
    QTest::newRow("BlackBack") << "BlackBack" << TRanCheck(background(0x000000));
    QTest::newRow("WhiteBack") << "WhiteBack" << TRanCheck(background(0xFFFFFF));
    for (const char* code : {"ShowColorCodes", "ShowCSSCode", "ShowModernCSS"})
      QTest::newRow(code) << code << TRanCheck(codeWindow);
    for (const char* command : {"SaveGradBtn", "MakeGradBtn", "SaveGradPreset", "OpenGradPreset"})
      QTest::newRow(command) << command << TRanCheck(fileDialog);
    QTest::newRow("RotateGrad") << "RotateGrad"
                                << TRanCheck([](TMainForm& window, TScriptedUiSeam&) {
                                     // The page's 5 x 380 bar, turned.
                                     return window.BarPage().gwidth->value() == 380 &&
                                            window.BarPage().gheight->value() == 5;
                                   });
    QTest::newRow("SampleText") << "SampleText"
                                << TRanCheck([](TMainForm& window, TScriptedUiSeam&) {
                                     return window.BarPage().SampleText->isChecked();
                                   });
  }

  void spaceRunsTheFocusedCommand() {
    QFETCH(QString, control);
    QFETCH(TRanCheck, ran);
    form->BarPage().MenuItemTextContrast->setChecked(true);
    auto* widget = form->findChild<QWidget*>(control);
    QVERIFY(widget);
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
    QTest::keyClick(widget, Qt::Key_Space);
    QVERIFY(ran(*form, *seam));
  }

  // With the focus, a swatch and the Rotate button show a ring of the palette's highlight, in a
  // light and in a dark palette; without it, none.
  void focusMarkShowsOnSwatchesAndRotate_data() {
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("highlight");
    QTest::newRow("light") << QColor(0xEF, 0xEF, 0xEF) << QColor(0x30, 0x8C, 0xC6);
    QTest::newRow("dark") << QColor(0x35, 0x35, 0x35) << QColor(0x2A, 0x82, 0xDA);
  }

  void focusMarkShowsOnSwatchesAndRotate() {
    QFETCH(QColor, window);
    QFETCH(QColor, highlight);
    const QPalette former = QApplication::palette();
    QPalette palette = former;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Highlight, highlight);
    QApplication::setPalette(palette);
    QStringList faults;
    for (QWidget* control : std::initializer_list<QWidget*>{
             form->BarPage().GLine1S, form->BarPage().WhiteBack, form->BarPage().RotateGrad}) {
      const auto ringPixels = [control, &highlight] {
        const QImage image = control->grab().toImage();
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
          if (image.pixelColor(x, 1) == highlight) ++count;
        return count;
      };
      control->clearFocus();
      const int unfocused = ringPixels();
      control->setFocus(Qt::TabFocusReason);
      const int focused = ringPixels();
      if (unfocused != 0 || focused < control->width() / 2)
        faults << QString("%1: %2 then %3").arg(control->objectName()).arg(unfocused).arg(focused);
    }
    QApplication::setPalette(former);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
  }

  // The preview's context menu from the keyboard, and its command chosen with the keys.
  void previewMenuOpensFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << Qt::KeyboardModifiers();
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
  }

  void previewMenuOpensFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    form->BarPage().Zone->setFocus(Qt::TabFocusReason);
    QVERIFY(form->BarPage().Zone->hasFocus());
    QTest::keyClick(form->BarPage().Zone, Qt::Key(key), modifiers);
    QTRY_VERIFY(form->BarPage().GradientsPopup->isVisible());
    QTest::keyClick(form->BarPage().GradientsPopup, Qt::Key_Down);
    QCOMPARE(form->BarPage().GradientsPopup->activeAction(), form->BarPage().MenuItem3);
    QTest::keyClick(form->BarPage().GradientsPopup, Qt::Key_Return);
    QCOMPARE(seam->colorRequests.size(), size_t(1));
    QCOMPARE(seam->colorRequests[0].initialColor, TColor(0x878787));
  }

  // On the offscreen platform's small screen, at larger fonts (the panels grow with them) and
  // from a place remembered near the screen's bottom right corner: the frame lies wholly on the
  // screen, and the window is as large as its content where the screen has room for it.
  void windowOpensWhollyOnTheScreen_data() {
    QTest::addColumn<int>("fontPixels");  // 0 for the platform's font
    QTest::addColumn<bool>("remembered");
    QTest::newRow("platform font") << 0 << false;
    QTest::newRow("font 1.5 times the layout's") << 18 << false;
    QTest::newRow("font twice the layout's") << 24 << false;
    QTest::newRow("remembered near the bottom right") << 0 << true;
    QTest::newRow("remembered, at a larger font") << 18 << true;
  }

  void windowOpensWhollyOnTheScreen() {
    QFETCH(int, fontPixels);
    QFETCH(bool, remembered);
    const QRect area = form->screen()->availableGeometry();
    if (remembered)  // saved as the window closes
      form->setGeometry(area.right() - 200, area.bottom() - 150, 680, 745);
    const QFont platformFont = QApplication::font();
    if (fontPixels) {
      QFont font = platformFont;
      font.setPixelSize(fontPixels);
      QApplication::setFont(font);
    }
    const bool opened = RestartWindow();
    QApplication::setFont(platformFont);
    QVERIFY(opened);

    const auto frameText = [this] {
      const QRect frame = form->frameGeometry();
      return QStringLiteral("frame (%1, %2) %3 x %4")
          .arg(frame.x())
          .arg(frame.y())
          .arg(frame.width())
          .arg(frame.height());
    };
    QTRY_VERIFY2(
        area.contains(form->frameGeometry()),
        qPrintable(frameText() +
                   QStringLiteral(" on a screen of %1 x %2").arg(area.width()).arg(area.height())));
    const QSize frameAdds = form->frameGeometry().size() - form->size();
    const QSize room = area.size() - frameAdds;
    const QSize content = form->layout()->minimumSize().boundedTo(room);
    QVERIFY2(form->width() >= content.width() && form->height() >= content.height(),
             qPrintable(frameText()));
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
