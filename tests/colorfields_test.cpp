// The colour swatches of the bar page and the text contrast strip: the colour dialog opens on the
// swatch's colour and the preview follows every colour tried, the colour code fields beside the
// swatches, and paste onto the swatches and into the fields. Every dialog and the clipboard are
// scripted.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "presets/colortext.h"
#include "tests/mainwindowfixture.h"
#include "widgets/appsettings.h"
#include "widgets/colorfield.h"
#include "widgets/swatchbutton.h"

namespace {

void EnterWithMouse(QWidget* widget) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(widget, &enter);
}

void LeaveWithMouse(QWidget* widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
}

// The swatch's colour in a bar's settings; 0 to 3 are the bar's four swatches.
TColor& SwatchColor(TBarSettings& settings, int swatch) {
  TColor* colors[] = {&settings.start1, &settings.end1, &settings.start2, &settings.end2};
  return *colors[swatch];
}

}  // namespace

class ColorFieldsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  // The bar's four swatches, then the text colour's.
  std::vector<TSwatchButton*> Swatches() const {
    return {form->BarPage().GLine1S, form->BarPage().GLine1E, form->BarPage().GLine2S,
            form->BarPage().GLine2E, form->BarPage().TextColorS};
  }

  QLineEdit* Field(int swatch) const {
    if (swatch == 4) return form->BarPage().TextColorCode;
    return form->findChild<QLineEdit*>(Swatches()[swatch]->objectName() + "Code");
  }

  // The preview draws the bar where "Actual size" puts it, at (50, 5), and it is `expected`.
  bool PreviewShowsBar(const TBarSettings& expected) const {
    const TRasterImage bar = RenderBar(expected);
    const TRasterImage& preview = form->BarPage().Zone->Bitmap();
    for (int y = 0; y < bar.Height(); ++y)
      for (int x = 0; x < bar.Width(); ++x)
        if (preview.Pixel(50 + x, 5 + y) != bar.Pixel(x, y)) return false;
    return Pixels(form->BarPage().BarBitmap()) == Pixels(bar);
  }

  TColor PreviewBackground() const {
    return PixelToColor(form->BarPage().Zone->Bitmap().Pixel(10, 10));
  }

  // Types `text` into the field and presses Enter.
  static void Enter(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  static bool ShowsError(const QLineEdit* field) {
    return field->property(TColorField::kErrorProperty).toBool();
  }

  // No step to undo: nothing was recorded since the window opened.
  bool NothingToUndo() const { return !form->BarPage().ActionUndo->isEnabled(); }

 private slots:
  void init() {
    QVERIFY(StartWindow());
    form->BarPage().MenuItemTextContrast->setChecked(true);  // the text swatch and its field show
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void cleanup() { StopWindow(); }

  void dialogOpensOnTheSwatchsColor() {
    const TColor colors[] = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0};
    for (int i = 0; i < 5; ++i) {
      Swatches()[i]->SetBodyNormalColor(colors[i]);
      Swatches()[i]->click();  // cancelled
      QCOMPARE(seam->colorRequests.back().initialColor, colors[i]);
    }
    form->BarPage().BlackBack->click();
    form->BarPage().MenuItem3->trigger();
    QCOMPARE(seam->colorRequests.back().initialColor, TColor{0x000000});
    // Slots A to D show the bar's colours as before.
    QCOMPARE(seam->colorRequests.back().customColors[2], colors[2]);
  }

  void barFollowsEachColorTriedAndCancelPutsItBack() {
    for (int swatch = 0; swatch < 4; ++swatch) {
      const TBarSettings before = PageBarSettings();
      const std::vector<TColor> tried = {0x0000FF, 0x00FF00, 0x123456};
      seam->triedColors = {tried};
      std::vector<TColor> shown;
      seam->afterEachTry = [&](TColor color) {
        TBarSettings expected = before;
        SwatchColor(expected, swatch) = color;
        if (PreviewShowsBar(expected) &&
            Field(swatch)->text() == QString::fromStdString('#' + ColorToHex(color)))
          shown.push_back(color);
      };
      Swatches()[swatch]->click();  // cancelled after three colours
      QCOMPARE(shown, tried);
      QCOMPARE(PageBarSettings(), before);
      QVERIFY(PreviewShowsBar(before));
      QVERIFY(NothingToUndo());
    }
  }

  // However many colours were tried, the pick is one step, and undo goes back to the colour before.
  void confirmedPickIsOneStep() {
    const TBarSettings before = PageBarSettings();
    seam->triedColors = {{0x0000FF, 0x00FF00}};
    seam->colorAnswers = {TColor{0x00FFFF}};
    form->BarPage().GLine2E->click();
    QCOMPARE(form->BarPage().GLine2E->BodyNormalColor(), TColor{0x00FFFF});
    TBarSettings picked = before;
    picked.end2 = 0x00FFFF;
    QVERIFY(PreviewShowsBar(picked));
    QCOMPARE(form->BarPage().ActionUndo->text(), QString("&Undo Secondary End Color"));
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(PageBarSettings(), before);
    QVERIFY(PreviewShowsBar(before));
    QVERIFY(NothingToUndo());
  }

  // The text colour is shown while tried and remembered only when confirmed.
  void textColorFollowsEachColorTried() {
    const TColor before = form->BarPage().TextColorS->BodyNormalColor();
    seam->triedColors = {{0xFFFFFF, 0x00FFFF}, {0x2040FF}};
    seam->colorAnswers = {std::nullopt, TColor{0x2040FF}};
    std::vector<TColor> swatch;
    std::vector<QString> lines;
    seam->afterEachTry = [&](TColor) {
      swatch.push_back(form->BarPage().TextColorS->BodyNormalColor());
      lines.push_back(form->BarPage().ContrastLine->text());
    };
    form->BarPage().TextColorS->click();
    QCOMPARE(swatch, (std::vector<TColor>{0xFFFFFF, 0x00FFFF}));
    QVERIFY(lines[0] != lines[1]);  // the line was measured again for each
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), before);
    QCOMPARE(TAppSettings().TextColor(0x123456), TColor{0x123456});  // nothing stored
    QCOMPARE(form->BarPage().TextColorCode->text(), QString("#000000"));

    form->BarPage().TextColorS->click();
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), TColor{0x2040FF});
    QCOMPARE(TAppSettings().TextColor(0x123456), TColor{0x2040FF});
    // One step, for the colour confirmed: the colours tried made none.
    QCOMPARE(form->BarPage().ActionUndo->text(), QString("&Undo Text Color"));
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), before);
    QVERIFY(NothingToUndo());
  }

  void backgroundFollowsEachColorTried() {
    seam->triedColors = {{0x0000FF, 0xFFFFFF}};
    std::vector<TColor> shown;
    seam->afterEachTry = [&](TColor) { shown.push_back(PreviewBackground()); };
    form->BarPage().MenuItem3->trigger();
    QCOMPARE(shown, (std::vector<TColor>{0x0000FF, 0xFFFFFF}));
    QCOMPARE(PreviewBackground(), TColor{0x878787});
  }

  // Escape in a field holding a text that is no colour, or one not applied yet, puts the
  // swatch's colour back and clears the mark; nothing changes.
  void escapePutsTheFieldsColorBack() {
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QLineEdit* field = Field(0);
    for (const char* typed : {"not a color", "#12"}) {
      field->setFocus();
      field->selectAll();
      QTest::keyClicks(field, typed);
      QTest::keyClick(field, Qt::Key_Return);
      QVERIFY2(field->property(TColorField::kErrorProperty).toBool(), typed);
      QTest::keyClick(field, Qt::Key_Escape);
      QCOMPARE(field->text(), QString("#404040"));
      QVERIFY2(!field->property(TColorField::kErrorProperty).toBool(), typed);
    }
    QVERIFY(NothingToUndo());
  }

  void fieldsShowTheirSwatchAndHaveNames() {
    const QString names[] = {"Primary start color code", "Primary end color code",
                             "Secondary start color code", "Secondary end color code",
                             "Text color code"};
    for (int i = 0; i < 5; ++i) {
      QLineEdit* field = Field(i);
      QVERIFY(field && field->isVisible());
      QCOMPARE(field->accessibleName(), names[i]);
      QCOMPARE(field->text(),
               QString::fromStdString('#' + ColorToHex(Swatches()[i]->BodyNormalColor())));
      // The widest code shows whole inside the frame the style draws and the edit's margins.
      QStyleOptionFrame option;
      option.initFrom(field);
      option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
      const QRect inside =
          field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
      QVERIFY2(field->fontMetrics().horizontalAdvance("#DDDDDD") + 4 < inside.width(),
               qPrintable(names[i]));
    }
  }

  void fieldsTakeColorTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");  // empty for a text that is no colour
    QTest::newRow("name") << "navy"
                          << "#000080";
    QTest::newRow("name in capitals") << "DodgerBlue"
                                      << "#1E90FF";
    QTest::newRow("#RGB") << "#f0a"
                          << "#FF00AA";
    QTest::newRow("#RRGGBB") << "#c0ffee"
                             << "#C0FFEE";
    QTest::newRow("RRGGBBAA, alpha dropped") << "12345680"
                                             << "#123456";
    QTest::newRow("rgb()") << "rgb(255, 128, 0)"
                           << "#FF8000";
    QTest::newRow("rgba(), alpha dropped") << "RGBA(0,0,255,0.2)"
                                           << "#0000FF";
    QTest::newRow("spaces around") << "  #ABCDEF  "
                                   << "#ABCDEF";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("misspelt name") << "blu"
                                   << "";
    QTest::newRow("five digits") << "#12345"
                                 << "";
    QTest::newRow("two numbers") << "rgb(1,2)"
                                 << "";
    QTest::newRow("no hex digits") << "#GGGGGG"
                                   << "";
  }

  // Each field: a colour sets its swatch as one step and shows its code; a slip marks the field
  // with the reason and changes nothing.
  void fieldsTakeColorTexts() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const QString stepNames[] = {"Primary Start Color", "Primary End Color",
                                 "Secondary Start Color", "Secondary End Color"};
    for (int i = 0; i < 5; ++i) {
      if (i > 0) {  // each field in a window of its own
        StopWindow();
        init();
      }
      TSwatchButton* swatch = Swatches()[i];
      const TColor before = swatch->BodyNormalColor();
      const TBarSettings bar = PageBarSettings();
      QLineEdit* field = Field(i);
      Enter(field, text);
      if (shown.isEmpty()) {
        QVERIFY(ShowsError(field));
        QCOMPARE(field->toolTip().toStdString(), CheckColorText(text.toStdString()).reason);
        QCOMPARE(field->text(), text);
        QCOMPARE(swatch->BodyNormalColor(), before);
        QCOMPARE(PageBarSettings(), bar);
        QVERIFY(NothingToUndo());
      } else {
        QVERIFY(!ShowsError(field));
        QCOMPARE(field->text(), shown);
        QCOMPARE(swatch->BodyNormalColor(), PixelToColor(ColorTextToPixel(shown.toStdString())));
        if (i < 4) {
          TBarSettings expected = bar;
          SwatchColor(expected, i) = swatch->BodyNormalColor();
          QVERIFY(PreviewShowsBar(expected));
          QCOMPARE(form->BarPage().ActionUndo->text(), "&Undo " + stepNames[i]);
          form->BarPage().ActionUndo->trigger();
          QCOMPARE(swatch->BodyNormalColor(), before);
          QVERIFY(NothingToUndo());
        } else {
          QCOMPARE(TAppSettings().TextColor(0x123456), swatch->BodyNormalColor());
        }
      }
    }
  }

  void theNextColorClearsTheMark() {
    QLineEdit* field = Field(1);
    Enter(field, "blu");
    QVERIFY(ShowsError(field));
    QVERIFY(field->toolTip().contains("\"blu\" is not a color"));
    Enter(field, "blue");
    QVERIFY(!ShowsError(field));
    QVERIFY(!field->toolTip().contains("not a color"));
    QCOMPARE(form->BarPage().GLine1E->BodyNormalColor(), TColor{0xFF0000});
  }

  // Leaving the field applies what it holds, as Enter does.
  void leavingTheFieldApplies() {
    QLineEdit* field = Field(2);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "#00ff00");
    form->BarPage().gwidth->setFocus();
    QTRY_COMPARE(form->BarPage().GLine2S->BodyNormalColor(), TColor{0x00FF00});
    QCOMPARE(field->text(), QString("#00FF00"));
  }

  // The same colour as before: the field shows the code, and no step is made.
  void theSwatchsOwnColorMakesNoStep() {
    Enter(Field(0), " rgb(64, 64, 64) ");
    QCOMPARE(Field(0)->text(), QString("#404040"));
    QVERIFY(NothingToUndo());
  }

  // The mark is drawn as a red frame in a light and in a dark palette.
  void theMarkShowsInLightAndDarkPalettes() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    for (const QPalette& palette : {QApplication::palette(), dark}) {
      QLineEdit* field = Field(3);
      field->setPalette(palette);
      Enter(field, "#12345");
      const QImage marked = field->grab().toImage();
      const QColor frame = marked.pixelColor(0, marked.height() / 2);
      QVERIFY2(frame.red() > 150 && frame.green() < 90 && frame.blue() < 90,
               qPrintable(frame.name()));
      Enter(field, "#123456");
      const QColor plain = field->grab().toImage().pixelColor(0, marked.height() / 2);
      QVERIFY2(!(plain.red() > 150 && plain.green() < 90), qPrintable(plain.name()));
    }
  }

  // Picks, undo, redo and an opened preset all show in the fields; so does a code typed earlier
  // that was no colour, which the swatch's change replaces.
  void fieldsFollowTheirSwatches() {
    Enter(Field(0), "#GGGGGG");
    seam->colorAnswers = {TColor{0x0000FF}};
    form->BarPage().GLine1S->click();
    QCOMPARE(Field(0)->text(), QString("#FF0000"));
    QVERIFY(!ShowsError(Field(0)));
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(Field(0)->text(), QString("#404040"));
    form->BarPage().ActionRedo->trigger();
    QCOMPARE(Field(0)->text(), QString("#FF0000"));

    const QString name = File("bar.glp");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kPreset);
    file.close();
    form->BarPage().OpenGradPresetFile(name);
    QVERIFY(seam->errorReports.empty());
    const QString codes[] = {"#FF0000", "#0000FF", "#00FF00", "#FFFFFF"};
    for (int i = 0; i < 4; ++i) QCOMPARE(Field(i)->text(), codes[i]);
  }

  // Ctrl+V with the focus on a swatch, or with the mouse over one while the focus is on a control
  // that does not paste; a text that is no colour changes nothing.
  void pasteOntoASwatch() {
    seam->clipboardText = QStringLiteral(" teal ");
    form->BarPage().GLine1E->setFocus();
    QTest::keyClick(form->BarPage().GLine1E, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->BarPage().GLine1E->BodyNormalColor(), TColor{0x808000});
    QCOMPARE(Field(1)->text(), QString("#008080"));
    QCOMPARE(form->BarPage().ActionUndo->text(), QString("&Undo Primary End Color"));

    seam->clipboardText = QStringLiteral("#ff0");
    form->BarPage().GDir->setFocus();
    EnterWithMouse(form->BarPage().GLine2S);
    QTest::keyClick(form->BarPage().GDir, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->BarPage().GLine2S->BodyNormalColor(), TColor{0x00FFFF});
    QCOMPARE(form->BarPage().ActionUndo->text(), QString("&Undo Secondary Start Color"));

    EnterWithMouse(form->BarPage().TextColorS);
    seam->clipboardText = QStringLiteral("white");
    QTest::keyClick(form->BarPage().GDir, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), TColor{0xFFFFFF});
    QCOMPARE(form->BarPage().ActionUndo->text(), QString("&Undo Text Color"));

    // Not a colour: nothing changes, neither the swatch, its field nor the history.
    for (int step = 0; step < 3; ++step) form->BarPage().ActionUndo->trigger();
    QVERIFY(NothingToUndo());
    const TBarSettings undone = PageBarSettings();
    for (const char* slip : {"", "blu", "rgb(1,2)", "#12345"}) {
      seam->clipboardText = slip;
      EnterWithMouse(form->BarPage().GLine2E);
      QTest::keyClick(form->BarPage().GDir, Qt::Key_V, Qt::ControlModifier);
      form->BarPage().GLine1S->setFocus();
      QTest::keyClick(form->BarPage().GLine1S, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(PageBarSettings(), undone);
      QCOMPARE(Field(3)->text(), QString("#CACACA"));
      QVERIFY(!ShowsError(Field(3)) && !ShowsError(Field(0)));
      QVERIFY(NothingToUndo());
    }

    // The mouse gone, a paste has no swatch.
    LeaveWithMouse(form->BarPage().GLine2E);
    seam->clipboardText = QStringLiteral("black");
    form->BarPage().GDir->setFocus();
    QTest::keyClick(form->BarPage().GDir, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(PageBarSettings(), undone);
  }

  // A spin box keeps its own paste, from the system's clipboard, with the mouse over a swatch.
  void spinBoxesKeepTheirPaste() {
    QApplication::clipboard()->setText(QStringLiteral("120"));
    seam->clipboardText = QStringLiteral("navy");
    EnterWithMouse(form->BarPage().GLine1S);
    form->BarPage().gwidth->setFocus();
    form->BarPage().gwidth->selectAll();
    QTest::keyClick(form->BarPage().gwidth, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->BarPage().gwidth->value(), 120);
    QCOMPARE(form->BarPage().GLine1S->BodyNormalColor(), TColor{0x404040});
    QApplication::clipboard()->clear();
  }

  // Pasting into a field applies the clipboard's text at once: by its keys and by its menu.
  void pasteIntoAField() {
    seam->clipboardText = QStringLiteral("#0000ff");
    Field(0)->setFocus();
    QTest::keyClick(Field(0), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->BarPage().GLine1S->BodyNormalColor(), TColor{0xFF0000});
    QCOMPARE(Field(0)->text(), QString("#0000FF"));
    QCOMPARE(form->BarPage().ActionUndo->text(), QString("&Undo Primary Start Color"));

    seam->clipboardText = QStringLiteral("rgb(1,2)");
    QTest::keyClick(Field(0), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(ShowsError(Field(0)));
    QCOMPARE(Field(0)->text(), QString("rgb(1,2)"));
    QCOMPARE(form->BarPage().GLine1S->BodyNormalColor(), TColor{0xFF0000});

    seam->clipboardText = QStringLiteral("lime");
    QLineEdit* text = Field(4);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                text->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(text, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
      if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
    QVERIFY(paste && paste->isEnabled());
    paste->trigger();
    menu->close();
    QCOMPARE(form->BarPage().TextColorS->BodyNormalColor(), TColor{0x00FF00});
    QCOMPARE(text->text(), QString("#00FF00"));
  }
};

QTEST_MAIN(ColorFieldsTest)
#include "colorfields_test.moc"
