// The "Gradient" page driven through its controls, with every dialog scripted: each control
// changes the document and undo brings it back, the preview's drags and keys, the stop editor,
// the preview's pixels and the text's contrast.
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "contrast/imagecontrast.h"
#include "cssgradient/gradientrender.h"
#include "document/gradientview.h"
#include "pages/gradientpage.h"
#include "tests/mainwindowfixture.h"
#include "widgets/gradientpreview.h"
#include "widgets/limitedspinbox.h"
#include "widgets/qtcolor.h"
#include "widgets/stopeditor.h"
#include "widgets/swatchbutton.h"

namespace {

// Types a colour code into a field as a person does, then Enter.
void TypeCode(QLineEdit* field, const QString& code) {
  field->setFocus();
  // Selecting the old text first makes the typed keys replace it rather than add to it.
  field->selectAll();
  QTest::keyClicks(field, code);
  QTest::keyClick(field, Qt::Key_Return);
}

// Picks an entry as a person would. QComboBox emits activated only for a choice by the user, not
// for setCurrentIndex, so the signal is emitted by hand for whatever listens to it.
void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row of its _data function, with init
// before and cleanup after every run. Each row therefore works on the window that its own
// StartWindow call set up.
class GradientPageTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  TGradientPage& Page() { return form->GradientPage(); }
  TGradientDocument& Document() { return form->GradientDocument(); }
  void ShowPage() {
    // Tests that use the mouse, the view or the preview's pixels call this first. The tab has to
    // be current before the preview can be visible, and the QTRY checks let events run until the
    // canvas has a width, because positions and offsets are worked out from that view.
    auto* tabs = form->findChild<QTabWidget*>("FeaturesTabs");
    tabs->setCurrentWidget(&Page());
    QTRY_VERIFY(Page().Preview->isVisible());
    QTRY_VERIFY(Page().CanvasView().width > 0);
  }
  // What the page's controls show, to compare before a change and after its undo.
  QStringList Shown() {
    TGradientPage& p = Page();
    QStringList shown;
    for (QComboBox* box :
         {p.KindBox, p.DirectionBox, p.ShapeBox, p.ExtentBox, p.SpaceBox, p.HueBox, p.SizesBox})
      shown << box->currentText();
    // The casts give the braced list a single element type; without them, pointers to different
    // field classes would leave the loop nothing to deduce.
    for (QDoubleSpinBox* field :
         {static_cast<QDoubleSpinBox*>(p.AngleField), static_cast<QDoubleSpinBox*>(p.RadiusXField),
          static_cast<QDoubleSpinBox*>(p.RadiusYField),
          static_cast<QDoubleSpinBox*>(p.CenterXField),
          static_cast<QDoubleSpinBox*>(p.CenterYField)})
      shown << field->text();
    // Of the stops only their number goes in, so a moved or recoloured stop doesn't show here; the
    // comparison of document states covers that.
    shown << p.WidthField->text() << p.HeightField->text() << QString::number(p.AngleDial->value())
          << QString::number(p.RepeatingCheck->isChecked())
          << QString::number(p.BackdropSwatch->BodyNormalColor())
          << QString::number(p.TextColorSwatch->BodyNormalColor()) << p.TextColorCode->text()
          << QString::number(p.Stops->Line().size());
    return shown;
  }

 private slots:
  // If the window doesn't start, the failed check here keeps the test function from running.
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void theTabFollowsTheBarsTab() {
    auto* tabs = form->findChild<QTabWidget*>("FeaturesTabs");
    QCOMPARE(tabs->tabText(1), QString("Gradient"));
    QVERIFY(tabs->isTabVisible(1));
    QCOMPARE(tabs->widget(1), &Page());
  }

  // Each control makes one step of its own name; undo puts every control and the document back,
  // redo brings the change again.
  void everyControlChangesTheDocumentAndUndoBringsItBack_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::function<void(TGradientPage&)>>("act");
    QTest::addColumn<QString>("step");
    using A = std::function<void(TGradientPage&)>;
    // The values go in the order of the columns: the kind the gradient is given before the act,
    // the act itself, and the undo text expected after it. An empty step leaves the text
    // unchecked.
    const auto row = [](const char* name, int kind, A act, const char* step) {
      QTest::newRow(name) << kind << act << QString(step);
    };
    row(
        "kind", 0, [](TGradientPage& p) { Choose(p.KindBox, 2); }, "Gradient Type");
    row(
        "repeating", 0, [](TGradientPage& p) { p.RepeatingCheck->click(); }, "Repeating");
    row(
        "angle", 0, [](TGradientPage& p) { p.AngleField->setValue(45); }, "Angle");
    // The angle field, the dial and the direction box all change the same value, so all three
    // expect the step name "Angle". In the same way the extent and radius rows share "Size".
    row(
        "dial", 0, [](TGradientPage& p) { p.AngleDial->setValue(10); }, "Angle");
    row(
        "to", 0, [](TGradientPage& p) { Choose(p.DirectionBox, 3); }, "Angle");
    row(
        "conic angle", 2, [](TGradientPage& p) { p.AngleField->setValue(20); }, "Start Angle");
    row(
        "shape", 1, [](TGradientPage& p) { Choose(p.ShapeBox, 0); }, "Shape");
    row(
        "extent", 1, [](TGradientPage& p) { Choose(p.ExtentBox, 4); }, "Size");
    row(
        "radius", 1, [](TGradientPage& p) { p.RadiusXField->setValue(77); }, "Size");
    row(
        "center x", 1, [](TGradientPage& p) { p.CenterXField->setValue(20); }, "Center");
    row(
        "center y", 2, [](TGradientPage& p) { p.CenterYField->setValue(70); }, "Center");
    row(
        "space", 0, [](TGradientPage& p) { Choose(p.SpaceBox, 1); }, "Interpolation");
    row(
        "hue", 0, [](TGradientPage& p) { Choose(p.HueBox, 1); }, "Hue Interpolation");
    row(
        "width", 0, [](TGradientPage& p) { p.WidthField->setValue(800); }, "Width");
    row(
        "height", 0, [](TGradientPage& p) { p.HeightField->setValue(300); }, "Height");
    row(
        "sizes", 0, [](TGradientPage& p) { Choose(p.SizesBox, 0); }, "Canvas Size");
    // This act works on the selected stop, which the test selects beforehand for this row alone.
    // It moves the second stop from 40 to 20.
    row(
        "stop", 0, [](TGradientPage& p) { p.Stops->SetSelectedPosition(20); }, "");
  }
  void everyControlChangesTheDocumentAndUndoBringsItBack() {
    QFETCH(int, kind);
    QFETCH(std::function<void(TGradientPage&)>, act);
    QFETCH(QString, step);
    // The kind is set before the state is noted, so the single undo further down goes back to this
    // kind and not to the one the window started with.
    Document().Change(TGradientChange::Kind,
                      [kind](TGradientState& s) { s.gradient.kind = TGradientKind(kind); });
    if (QByteArray(QTest::currentDataTag()) == "stop") Page().Stops->SetSelected(1);
    // A copy, not a reference, so that it keeps the old values while the document changes.
    const TGradientState before = Document().State();
    const QStringList shownBefore = Shown();
    act(Page());
    const TGradientState after = Document().State();
    // Had the act changed nothing, the comparisons after undo and redo would prove nothing about
    // the control.
    QVERIFY(!(after == before));
    if (!step.isEmpty()) QCOMPARE(Document().History().UndoText(), step);
    Document().Undo();
    QVERIFY(Document().State() == before);
    QCOMPARE(Shown(), shownBefore);
    Document().Redo();
    QVERIFY(Document().State() == after);
  }

  void swatchPicksAreStepsAndTriesAreNot_data() {
    QTest::addColumn<QString>("swatch");
    QTest::newRow("backdrop") << "GradientBackdrop";
    QTest::newRow("text") << "GradientTextColor";
  }
  void swatchPicksAreStepsAndTriesAreNot() {
    QFETCH(QString, swatch);
    auto* button = Page().findChild<TSwatchButton*>(swatch);
    QVERIFY(button);
    const TGradientState before = Document().State();
    // The scripted dialog tries green and is then cancelled, which the empty answer stands for.
    // Green may reach the document meanwhile but mustn't remain there.
    seam->triedColors = {{TColor{0x00FF00}}};
    seam->colorAnswers = {std::nullopt};
    button->click();
    QVERIFY(Document().State() == before);  // a cancel tries the former colour again
    seam->colorAnswers = {TColor{0x0000FF}};
    button->click();
    QCOMPARE(button->BodyNormalColor(), TColor{0x0000FF});
    const TColor taken =
        swatch == "GradientBackdrop" ? Document().State().backdrop : Document().State().textColor;
    QCOMPARE(taken, TColor{0x0000FF});
    // One undo must reach the state from before both dialogs, so the accepted pick counts as a
    // single step.
    Document().Undo();
    QVERIFY(Document().State() == before);
    QCOMPARE(button->BodyNormalColor(),
             swatch == "GradientBackdrop" ? before.backdrop : before.textColor);
  }

  // The preview shows the engine's render of the gradient at the preview's own size, centred.
  void previewPixelsAreTheEnginesAtThePreviewsSize() {
    ShowPage();
    const TCanvasView view = Page().CanvasView();
    const TGradientState& state = Document().State();
    // The view has to be smaller than the canvas, or the comparison wouldn't exercise the scaling.
    QVERIFY(view.width < state.width);
    // The gradient is scaled by the view's own factor, so that lengths in it shrink along with the
    // box it is rendered into.
    const TGradientRenderer renderer(ScaledGradient(state.gradient, view.scale), view.width,
                                     view.height);
    // Four bytes a pixel with no padding between rows, hence the stride of width * 4 below. The
    // cast comes first so that the whole product is computed in std::size_t.
    std::vector<std::uint8_t> rgba(std::size_t(view.width) * view.height * 4);
    renderer.RenderRgba8(rgba.data(), view.width * 4, TChannelOrder::rgba);
    const TRasterImage& shown = Page().Preview->Bitmap();
    int worst = 0;
    // Every seventh row and fifth column are compared, about one pixel in 35, which spreads the
    // samples over the whole canvas.
    for (int y = 0; y < view.height; y += 7)
      for (int x = 0; x < view.width; x += 5) {
        // The bitmap covers the whole preview, so the canvas's offset is added here, while the
        // expected buffer starts at the canvas's own corner. In a view 300 wide, x = 5 and y = 7
        // lie at byte (7 * 300 + 5) * 4 = 8420.
        const TPixel p = shown.Pixel(view.x + x, view.y + y);
        const std::uint8_t* e = &rgba[(std::size_t(y) * view.width + x) * 4];
        worst = std::max({worst, std::abs(p.r - e[0]), std::abs(p.g - e[1]), std::abs(p.b - e[2])});
      }
    QVERIFY2(worst <= 1, qPrintable(QString("a channel %1 levels off").arg(worst)));
  }

  // Fitted, the canvas fills the preview's width or height; at its own size a small canvas keeps
  // it, centred. The preview describes the canvas and its gradient.
  void viewFitsOrKeepsTheCanvasSize() {
    ShowPage();
    Page().WidthField->setValue(100);
    Page().HeightField->setValue(50);
    const QSize area = Page().Preview->size();
    TCanvasView view = Page().CanvasView();
    QVERIFY(view.width == area.width() || view.height == area.height());
    Page().ViewBox->setCurrentIndex(1);
    view = Page().CanvasView();
    QCOMPARE(view.width, 100);
    QCOMPARE(view.height, 50);
    // Whole-pixel division rounds down: an area 401 wide puts the canvas at x = 150, with 151
    // pixels to its right.
    QCOMPARE(view.x, (area.width() - 100) / 2);
    QVERIFY2(Page().Preview->accessibleDescription().startsWith(
                 "100 × 50 canvas: linear-gradient(135deg in oklch, #1E3C72"),
             qPrintable(Page().Preview->accessibleDescription()));
  }

  // A drag tries each angle and makes one step at its release; the preview follows each move.
  void angleDragFollowsTheMouse() {
    ShowPage();
    TGradientPreview* preview = Page().Preview;
    const TCanvasView view = Page().CanvasView();
    const QPoint center(view.x + view.width / 2, view.y + view.height / 2);
    const int steps = Document().History().Index();
    // Angles run clockwise from the top as in CSS, so a point to the right of the centre means 90
    // degrees, one below it 180 and one to the left 270. At 100 pixels out, half a pixel of error
    // turns the angle by about 0.29 degrees.
    QTest::mousePress(preview, Qt::LeftButton, {}, center + QPoint(100, 0));
    // The mouse lies on whole pixels, the centre between two: within half a degree.
    QVERIFY(std::abs(ShownAngle(Document().State()) - 90) < 0.5);
    // The event is built by hand so that it carries the left button as held, as in a real drag;
    // the button that caused it is NoButton, since a move presses none. sendEvent delivers it at
    // once, so the checks below already see its effect.
    QMouseEvent move(QEvent::MouseMove, QPointF(center + QPoint(0, 100)),
                     preview->mapToGlobal(QPointF(center + QPoint(0, 100))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &move);
    const double tried = ShownAngle(Document().State());
    QVERIFY(std::abs(tried - 180) < 0.5);
    QCOMPARE(Page().AngleField->value(), tried);
    QCOMPARE(Document().History().Index(), steps);  // tried, not yet a step
    // Top to bottom now: the preview's top row and bottom row differ, its left and right agree.
    const TRasterImage& shown = preview->Bitmap();
    // The largest difference in any one channel, so a change in a single channel is enough to tell
    // two pixels apart.
    const auto apart = [](TPixel a, TPixel b) {
      return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    const TPixel topLeft = shown.Pixel(view.x + 1, view.y + 1);
    QVERIFY(apart(topLeft, shown.Pixel(view.x + view.width - 2, view.y + 1)) <= 3);
    QVERIFY(apart(topLeft, shown.Pixel(view.x + 1, view.y + view.height - 2)) > 30);
    // The release lies at a new place, left of the centre, so the final angle must come from the
    // release itself and not from the last move. Press, move and release together add one step.
    QTest::mouseRelease(preview, Qt::LeftButton, {}, center + QPoint(-100, 0));
    QVERIFY(std::abs(ShownAngle(Document().State()) - 270) < 0.5);
    QCOMPARE(Document().History().Index(), steps + 1);
    QCOMPARE(Document().History().UndoText(), QString("Angle"));
  }

  // Radial: the drag moves the centre; conic: Shift does.
  void centerDragMovesTheCenter_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("radial") << int(TGradientKind::radial) << int(Qt::NoModifier);
    QTest::newRow("conic with shift") << int(TGradientKind::conic) << int(Qt::ShiftModifier);
  }
  void centerDragMovesTheCenter() {
    QFETCH(int, kind);
    QFETCH(int, modifiers);
    Document().Change(TGradientChange::Kind,
                      [kind](TGradientState& s) { s.gradient.kind = TGradientKind(kind); });
    ShowPage();
    const TCanvasView view = Page().CanvasView();
    // A quarter of the way across and down is 25 percent. Whole-pixel division can miss it
    // slightly: a width of 402 gives 100, or 24.9 percent, hence the tolerance of one.
    const QPoint quarter(view.x + view.width / 4, view.y + view.height / 4);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // There is no move between press and release, so a plain click must be enough to set the
    // centre.
    QTest::mousePress(Page().Preview, Qt::LeftButton, mods, quarter);
    QTest::mouseRelease(Page().Preview, Qt::LeftButton, mods, quarter);
    const TPoint center = CenterPercent(Document().State());
    QVERIFY2(std::abs(center.x - 25) < 1 && std::abs(center.y - 25) < 1,
             qPrintable(QString("%1, %2").arg(center.x).arg(center.y)));
    QCOMPARE(Document().History().UndoText(), QString("Center"));
    // The field shows tenths, so the document's value is rounded the same way before comparing:
    // 24.88 becomes 24.9.
    QCOMPARE(Page().CenterXField->value(), std::round(center.x * 10) / 10);
  }

  void arrowKeysTurnTheAngleOrMoveTheCenter() {
    ShowPage();
    TGradientPreview* preview = Page().Preview;
    preview->setFocus();
    const double angle = ShownAngle(Document().State());
    QTest::keyClick(preview, Qt::Key_Right);
    QCOMPARE(ShownAngle(Document().State()), angle + 1);
    QTest::keyClick(preview, Qt::Key_Left, Qt::ShiftModifier);
    // Right added a whole degree and Shift with Left takes off a tenth, which leaves 0.9 above the
    // start.
    QCOMPARE(ShownAngle(Document().State()), angle + 0.9);
    Document().Change(TGradientChange::Kind,
                      [](TGradientState& s) { s.gradient.kind = TGradientKind::radial; });
    // For a radial gradient the same keys move the centre by one percent, with y growing
    // downwards: from 50, Down gives 51, and Left takes x to 49.
    QTest::keyClick(preview, Qt::Key_Down);
    QCOMPARE(CenterPercent(Document().State()).y, 51.0);
    QTest::keyClick(preview, Qt::Key_Left);
    QCOMPARE(CenterPercent(Document().State()).x, 49.0);
  }

  // The stop editor's edits reach the gradient's stops, one step each.
  void stopEditorEditsTheStops() {
    TStopEditor* stops = Page().Stops;
    QCOMPARE(stops->Line().size(), std::size_t(3));
    QCOMPARE(stops->Line()[1].position, 40.0);
    stops->SetSelected(1);
    stops->SetSelectedColor(0x00FF00);
    QCOMPARE(Document().Gradient().stops.size(), std::size_t(3));
    QCOMPARE(Page().StopSwatch->BodyNormalColor(), TColor{0x00FF00});
    Page().StopPosition->setValue(55);
    // Read from the document and not from the editor, which shows that the edit got through.
    QCOMPARE(GradientStopLine(Document().Gradient(), 100, 100)[1].position, 55.0);
    // Only the move is taken back, to 40, because recolouring the stop was an earlier step.
    Document().Undo();
    QCOMPARE(stops->Line()[1].position, 40.0);
    QCOMPARE(Page().StopPosition->value(), 40.0);
  }

  // A click on the strip adds a stop of the colour there; Delete removes the selected one.
  void stopEditorAddsAndRemovesStops() {
    ShowPage();
    TStopEditor* stops = Page().Stops;
    const QRect strip = stops->StripRect();
    QTest::mouseClick(stops, Qt::LeftButton, {},
                      QPoint(strip.left() + strip.width() * 7 / 10, strip.center().y()));
    QCOMPARE(Document().Gradient().stops.size(), std::size_t(4));
    QCOMPARE(stops->Line().size(), std::size_t(4));
    // The new stop is left selected by the click, so Selected() finds it. A strip position in
    // whole pixels can't hit 70 exactly, hence the tolerance of two.
    const double added = stops->Line()[stops->Selected()].position;
    QVERIFY2(std::abs(added - 70) < 2, qPrintable(QString::number(added)));
    stops->setFocus();
    // Delete removes the stop just added, and the undo after it brings back that stop alone, for
    // four again.
    QTest::keyClick(stops, Qt::Key_Delete);
    QCOMPARE(Document().Gradient().stops.size(), std::size_t(3));
    Document().Undo();
    QCOMPARE(stops->Line().size(), std::size_t(4));
  }

  // The line tells the lowest contrast of the text over every pixel of the canvas, as measured
  // on the canvas's own render; it follows the text colour.
  void contrastLineFollowsTheTextColor() {
    const TGradientState& state = Document().State();
    // The bound of 2^40 is far above the canvas's pixel count, so the render keeps its full size,
    // as the width check confirms. The text colour isn't part of the canvas, so one render serves
    // both colours.
    const TRasterImage canvas = RenderCanvasOverBackdrop(state, 1LL << 40);
    QCOMPARE(canvas.Width(), state.width);
    for (const TColor text : {TColor{0x000000}, TColor{0xFFFFFF}}) {
      TypeCode(Page().TextColorCode, ToHexCode(text));
      QCOMPARE(Document().State().textColor, text);
      // Measures at once, so that Contrast() and the line are read for the colour just typed.
      Page().MeasureContrastNow();
      const TImageContrast expected = MeasureImageContrast(text, canvas, kContrastAaNormal);
      QCOMPARE(Page().Contrast().lowest, expected.lowest);
      QVERIFY2(Page().ContrastLine->text().contains(
                   QString::fromStdString(FormatContrastRatio(expected.lowest))),
               qPrintable(Page().ContrastLine->text()));
      QVERIFY(!Page().ContrastLine->text().contains("shrunk"));
    }
    // A large canvas is measured shrunk, and says so.
    Page().WidthField->setValue(5000);
    // 5000 by 5000 is 25 million pixels, enough for the measurement to work on a smaller render.
    Page().HeightField->setValue(5000);
    Page().MeasureContrastNow();
    QVERIFY(Page().ContrastLine->text().contains("shrunk"));
  }

  void usePassingColorSetsAColorThatPasses() {
    Document().PasteGradient("linear-gradient(#FFFFFF, #DDEEFF)");
    // This grey reaches only about 3.9 to 1 on white and less on the bluish end, so it fails the
    // 4.5 needed and the button has something to change.
    TypeCode(Page().TextColorCode, "#808080");
    Page().UsePassingColor->click();
    Page().MeasureContrastNow();
    QVERIFY(Document().State().textColor != TColor{0x808080});
    // The lowest ratio over the canvas has to pass, not just the ratio at one end of the gradient.
    QVERIFY(Page().Contrast().lowest >= kContrastAaNormal);
    QCOMPARE(Document().History().UndoText(), QString("Text Color"));
    QVERIFY(seam->messages.empty());
  }

  // From the darkest blue to a bright pink no colour passes: the message says the best, and the
  // text colour stays.
  void noPassingColorKeepsTheTextColor() {
    Page().UsePassingColor->click();
    QCOMPARE(seam->messages.size(), std::size_t(1));
    QVERIFY(seam->messages[0].text.startsWith("No text color reaches 4.5"));
    // Black is the text colour the window starts with, so no step has touched it.
    QCOMPARE(Document().State().textColor, TColor{0x000000});
  }

  // The sample text lies on the preview, in the text colour, once shown.
  void sampleTextShowsOnThePreview() {
    ShowPage();
    TypeCode(Page().TextColorCode, "#FFFF00");
    Page().MeasureContrastNow();
    // Counts exact, opaque yellow only. Smoothed edges of the letters blend with the gradient and
    // don't count, so the test asks for no more than 20 such pixels.
    const auto yellowPixels = [&] {
      int count = 0;
      const TRasterImage& shown = Page().Preview->Bitmap();
      for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
          count += PixelToArgb(shown.Pixel(x, y)) == 0xFFFFFF00u;
      return count;
    };
    // With no pure yellow in the gradient itself, any found after the click must come from the
    // text.
    QCOMPARE(yellowPixels(), 0);
    Page().SampleText->click();
    QVERIFY(yellowPixels() > 20);
  }
};

// Makes a main function that creates the application and runs the class. The class is declared in
// this source file, so moc's output for it has to be included below.
QTEST_MAIN(GradientPageTest)
#include "gradientpage_test.moc"
