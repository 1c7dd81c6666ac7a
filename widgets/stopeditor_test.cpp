// The stop editor on a window of its own: every edit by mouse and by keys, the steps it reports
// and what a reader hears.
#include "widgets/stopeditor.h"

#include <QDoubleSpinBox>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "gradient/partmix.h"
#include "gradient/stoplisttext.h"
#include "widgets/curveeditor.h"
#include "widgets/mixboxes.h"
#include "widgets/qtcolor.h"
#include "widgets/scriptedseam.h"
#include "widgets/stepsdialog.h"

namespace {

// Four stops with a midpoint after the second: the line the tests start from.
constexpr const char* kFourStops = "#1E3C72, #2A5298 35%, 60%, #7AA0D8 80%, #FFFFFF";

QString Text(const TStopLine& line) { return QString::fromStdString(WriteStopList(line)); }

TStopLine Line(const char* text) { return ReadStopList(text); }

// The strip as the bar page paints a part: the line's colours in the default mix.
std::vector<TPixel> PaintStrip(const TStopLine& line, int width) {
  const TSplitLine split = SplitStopLine(line);
  return PartLineBytes(split.start, split.end, split.stops, TPartMix(), width);
}

// What the editor reported, in order: "tried" or "changed", the step's name and the line.
struct TReport {
  bool finished;
  QString name;
  QString line;
  QString ToString() const {
    return QString("%1 %2: %3").arg(finished ? "changed" : "tried", name, line);
  }
};

}  // namespace

class StopEditorTest : public QObject {
  Q_OBJECT

  TScriptedUiSeam FSeam;
  std::unique_ptr<TScopedUiSeam> FInstalled;
  std::unique_ptr<TStopEditor> FEditor;
  std::vector<TReport> FReports;

  TStopEditor& Editor() { return *FEditor; }
  // The steps finished, by name.
  QStringList Steps() const {
    QStringList names;
    for (const TReport& report : FReports)
      if (report.finished) names << report.name;
    return names;
  }
  QStringList Reports() const {
    QStringList texts;
    for (const TReport& report : FReports) texts << report.ToString();
    return texts;
  }
  int Tries() const {
    return int(std::count_if(FReports.begin(), FReports.end(),
                             [](const TReport& r) { return !r.finished; }));
  }
  // The strip's pixel column at `percent`: the strip is 1001 pixels wide, a tenth of a percent
  // each.
  int X(double percent) const {
    return FEditor->StripRect().left() + int(std::lround(percent * 10));
  }
  int StripY() const { return FEditor->StripRect().center().y(); }
  QPoint Handle(int index) const { return FEditor->StopPoint(index); }

  void Drag(QPoint from, const std::vector<QPoint>& through,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(FEditor.get(), Qt::LeftButton, modifiers, from);
    for (const QPoint& at : through) {
      QMouseEvent move(QEvent::MouseMove, at, FEditor->mapToGlobal(at), Qt::NoButton,
                       Qt::LeftButton, modifiers);
      QApplication::sendEvent(FEditor.get(), &move);
    }
    QTest::mouseRelease(FEditor.get(), Qt::LeftButton, modifiers, through.back());
  }

 private slots:
  void init() {
    FSeam = TScriptedUiSeam();
    FInstalled = std::make_unique<TScopedUiSeam>(FSeam);
    FReports.clear();
    FEditor = std::make_unique<TStopEditor>();
    FEditor->SetLineName("Primary");
    FEditor->setAccessibleName("Primary stops");
    FEditor->SetPaintStrip(PaintStrip);
    FEditor->SetLine(Line(kFourStops));
    FEditor->resize(1001 + 2 * FEditor->StripRect().left(), FEditor->sizeHint().height());
    connect(FEditor.get(), &TStopEditor::lineTried, this,
            [this](const TStopLine& line, TStopStep, const QString& name) {
              FReports.push_back({false, name, Text(line)});
            });
    connect(FEditor.get(), &TStopEditor::lineChanged, this,
            [this](const TStopLine& line, TStopStep, const QString& name) {
              FReports.push_back({true, name, Text(line)});
            });
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    FEditor->setFocus();
  }
  void cleanup() {
    FEditor.reset();
    FInstalled.reset();
  }

  // The strip shows the painted columns, left 0 %, right 100 %, and the handles each stop's colour.
  void theStripShowsTheLineAsPainted() {
    const QImage shot = Editor().grab().toImage();
    const QRect strip = Editor().StripRect();
    const std::vector<TPixel> drawn = PaintStrip(Editor().Line(), strip.width());
    for (const int column : {0, 350, 600, 1000})
      QCOMPARE(FromQColor(shot.pixelColor(strip.left() + column, strip.center().y())),
               PixelToColor(drawn[column]));
    const QPoint handle = Handle(2) + QPoint(0, Editor().fontMetrics().height() / 4);
    QCOMPARE(FromQColor(shot.pixelColor(handle)), TColor(0xD8A07A));
  }

  // A click on the strip adds a stop of the colour drawn there, between its neighbours; a click
  // beside the strip and under no stop adds nothing.
  void aClickOnTheStripAddsAStop() {
    const std::vector<TPixel> drawn = PaintStrip(Editor().Line(), 1001);
    QTest::mouseClick(&Editor(), Qt::LeftButton, Qt::NoModifier, {X(20), StripY()});
    const TColor there = PixelToColor(drawn[200]);
    QCOMPARE(Editor().Line().size(), std::size_t{5});
    QCOMPARE(Editor().Line()[1].position, 20.0);
    QCOMPARE(StopColorOnBar(Editor().Line()[1].color), there);
    QCOMPARE(Editor().Selected(), 1);
    QCOMPARE(Steps(), QStringList{"Add Primary Stop 2"});
    QCOMPARE(Tries(), 0);
    // Before the midpoint at 60 %, the new stop takes the midpoint into its half.
    QTest::mouseClick(&Editor(), Qt::LeftButton, Qt::NoModifier, {X(50), StripY()});
    QCOMPARE(Steps().back(), QString("Add Primary Stop 4"));
    QCOMPARE(Editor().Line()[2].hintAfter.kind, THintKind::none);
    QCOMPARE(Editor().Line()[3].position, 50.0);
    QCOMPARE(Editor().Line()[3].hintAfter.midpoint, 60.0);
    const int before = int(FReports.size());
    QTest::mouseClick(&Editor(), Qt::LeftButton, Qt::NoModifier, {X(90), Editor().height() - 1});
    QCOMPARE(int(FReports.size()), before);
  }

  // A drag shows every move as a try and makes one step at the release; the stop stays between
  // its neighbours (here the midpoint after it), Shift snaps it to whole percents.
  void dragMovesAStop_data() {
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<double>("expected");
    QTest::newRow("free, to a tenth") << 47.3 << false << 47.3;
    QTest::newRow("shift snaps") << 47.3 << true << 47.0;
    QTest::newRow("held at the midpoint after it") << 90.0 << false << 60.0;
    QTest::newRow("held at the stop before it") << 0.0 << false << 0.0;
  }
  void dragMovesAStop() {
    QFETCH(double, to);
    QFETCH(bool, shift);
    QFETCH(double, expected);
    const QPoint from = Handle(1);
    Drag(from, {{X(40), from.y()}, {X(to), from.y()}}, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(Editor().Line()[1].position, expected);
    QCOMPARE(Steps(), QStringList{"Move Primary Stop 2"});
    QCOMPARE(Tries(), expected == 40 ? 1 : 2);
    QCOMPARE(FReports.back().line, FReports[FReports.size() - 2].line);  // the try confirmed
  }

  // The owner putting back another line in the middle of a drag ends it: the release makes no step
  // and brings back nothing of the drag.
  void anotherLineEndsTheDrag() {
    const QPoint from = Handle(1);
    QTest::mousePress(&Editor(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPoint(X(50), from.y()),
                     Editor().mapToGlobal(QPoint(X(50), from.y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&Editor(), &move);
    Editor().SetLine(Line(kFourStops));
    QTest::mouseRelease(&Editor(), Qt::LeftButton, Qt::NoModifier, {X(20), from.y()});
    QCOMPARE(Text(Editor().Line()), QString(kFourStops));
    QCOMPARE(Tries(), 1);
    QVERIFY(Steps().isEmpty());
  }

  // A press and release on a stop selects it and makes no step.
  void aClickOnAStopSelectsIt() {
    QSignalSpy selected(&Editor(), &TStopEditor::selectionChanged);
    QTest::mouseClick(&Editor(), Qt::LeftButton, Qt::NoModifier, Handle(2));
    QCOMPARE(Editor().Selected(), 2);
    QCOMPARE(selected.size(), 1);
    QVERIFY(FReports.empty());
  }

  // Dragged well off the strip a stop goes, and comes back when the mouse does; the first and
  // last stops and the last two never go.
  void dragOffRemoves() {
    const QPoint from = Handle(1);
    const QPoint below(X(35), Editor().height() + 4 * Editor().fontMetrics().height());
    Drag(from, {below, {X(35), from.y()}, below});
    QCOMPARE(Text(Editor().Line()), QString("#1E3C72, 60%, #7AA0D8 80%, #FFFFFF"));
    QCOMPARE(Steps(), QStringList{"Remove Primary Stop 2"});
    QCOMPARE(Tries(), 3);
    QCOMPARE(Editor().Selected(), 0);

    FReports.clear();
    const QPoint above(X(10), -4 * Editor().fontMetrics().height());
    Drag(Handle(0), {above});
    QCOMPARE(Editor().Line().size(), std::size_t{3});
    QCOMPARE(Editor().Line()[0].position, 10.0);  // moved, not removed
    QCOMPARE(Steps(), QStringList{"Move Primary Stop 1"});
  }

  // The midpoint's diamond drags within its two stops; an easing's diamond does not drag.
  void diamondDragMovesTheMidpoint() {
    const QPoint diamond = *Editor().HintPoint(1);
    QCOMPARE(diamond.x(), X(60));
    Drag(diamond, {{X(70), diamond.y()}, {X(120), diamond.y()}});
    QCOMPARE(Editor().Line()[1].hintAfter.midpoint, 80.0);
    QCOMPARE(Steps(), QStringList{"Move Primary Midpoint 2"});
    QVERIFY(!Editor().HintPoint(0));

    Editor().SetLine(Line("red, ease-in, blue"));
    FReports.clear();
    const QPoint eased = *Editor().HintPoint(0);
    QCOMPARE(eased.x(), X(50));
    Drag(eased, {{X(70), eased.y()}});
    QVERIFY(Steps().isEmpty());
  }

  // A double-click on a stop asks for its colour through the seam: each colour tried shows, OK
  // makes one step, a cancel puts the colour back.
  void doubleClickAsksForTheColor() {
    FSeam.triedColors = {{0x00FF00, 0x0000FF}, {0x00FF00}};
    FSeam.colorAnswers = {TColor(0x0000FF), std::nullopt};
    QTest::mouseDClick(&Editor(), Qt::LeftButton, Qt::NoModifier, Handle(1));
    QCOMPARE(FSeam.colorRequests.size(), std::size_t{1});
    QCOMPARE(FSeam.colorRequests[0].initialColor, TColor(0x98522A));
    QCOMPARE(
        Reports(),
        (QStringList{"tried Primary Stop 2 Color: #1E3C72, #00FF00 35%, 60%, #7AA0D8 80%, #FFFFFF",
                     "tried Primary Stop 2 Color: #1E3C72, #FF0000 35%, 60%, #7AA0D8 80%, #FFFFFF",
                     "changed Primary Stop 2 Color: #1E3C72, #FF0000 35%, 60%, #7AA0D8 80%, "
                     "#FFFFFF"}));
    FReports.clear();
    QTest::mouseDClick(&Editor(), Qt::LeftButton, Qt::NoModifier, Handle(3));
    QCOMPARE(Text(Editor().Line()), QString("#1E3C72, #FF0000 35%, 60%, #7AA0D8 80%, #FFFFFF"));
    QCOMPARE(Tries(), 2);
    QVERIFY(Steps().isEmpty());
  }

  // The keys: each row a sequence from the first stop selected, the line and the steps after it.
  void keys_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("selected");
    using K = QKeyCombination;
    const auto alt = Qt::AltModifier;
    const auto altShift = Qt::AltModifier | Qt::ShiftModifier;
    QTest::newRow("right, alt+right") << QList<K>{K(Qt::Key_Right), K(alt, Qt::Key_Right)}
                                      << "#1E3C72, #2A5298 36%, 60%, #7AA0D8 80%, #FFFFFF"
                                      << QStringList{"Move Primary Stop 2"} << 1;
    QTest::newRow("alt+shift+left twice")
        << QList<K>{K(Qt::Key_Right), K(altShift, Qt::Key_Left), K(altShift, Qt::Key_Left)}
        << "#1E3C72, #2A5298 34.8%, 60%, #7AA0D8 80%, #FFFFFF"
        << QStringList{"Move Primary Stop 2", "Move Primary Stop 2"} << 1;
    QTest::newRow("left stops at the first, alt+left at 0 %")
        << QList<K>{K(Qt::Key_Left), K(alt, Qt::Key_Left)} << kFourStops << QStringList{} << 0;
    QTest::newRow("right stops at the last")
        << QList<K>{K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right)}
        << kFourStops << QStringList{} << 3;
    QTest::newRow("insert midway to the next")
        << QList<K>{K(Qt::Key_Insert)} << "" << QStringList{"Add Primary Stop 2"} << 1;
    QTest::newRow("delete") << QList<K>{K(Qt::Key_Right), K(Qt::Key_Delete)}
                            << "#1E3C72, 60%, #7AA0D8 80%, #FFFFFF"
                            << QStringList{"Remove Primary Stop 2"} << 0;
    const auto control = Qt::ControlModifier;
    QTest::newRow("ctrl+right, ctrl+shift+left: the midpoint after the stop")
        << QList<K>{K(Qt::Key_Right), K(control, Qt::Key_Right),
                    K(control | Qt::ShiftModifier, Qt::Key_Left)}
        << "#1E3C72, #2A5298 35%, 60.9%, #7AA0D8 80%, #FFFFFF"
        << QStringList{"Move Primary Midpoint 2", "Move Primary Midpoint 2"} << 1;
    QList<K> toTheStop{K(Qt::Key_Right)};
    for (int i = 0; i < 26; ++i) toTheStop << K(control, Qt::Key_Left);
    QTest::newRow("ctrl+left held at the stop before it")
        << toTheStop << "#1E3C72, #2A5298 35%, 35%, #7AA0D8 80%, #FFFFFF"
        << QStringList(25, "Move Primary Midpoint 2") << 1;
    QTest::newRow("ctrl+right with no midpoint after the stop")
        << QList<K>{K(control, Qt::Key_Right), K(control, Qt::Key_Left)} << kFourStops
        << QStringList{} << 0;
    QTest::newRow("delete keeps the first and last")
        << QList<K>{K(Qt::Key_Delete), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right),
                    K(Qt::Key_Delete)}
        << kFourStops << QStringList{} << 3;
  }
  void keys() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, line);
    QFETCH(QStringList, steps);
    QFETCH(int, selected);
    for (const QKeyCombination key : keys)
      QTest::keyClick(&Editor(), key.key(), key.keyboardModifiers());
    if (!line.isEmpty()) QCOMPARE(Text(Editor().Line()), line);
    QCOMPARE(Steps(), steps);
    QCOMPARE(Editor().Selected(), selected);
  }

  // Insert takes the colour the strip draws midway; after the last stop it goes midway before it.
  void insertTakesTheColorThere() {
    const std::vector<TPixel> drawn = PaintStrip(Editor().Line(), 1001);
    QTest::keyClick(&Editor(), Qt::Key_Insert);
    QCOMPARE(Editor().Line()[1].position, 17.5);
    QCOMPARE(StopColorOnBar(Editor().Line()[1].color), PixelToColor(drawn[175]));
    Editor().SetSelected(4);
    QTest::keyClick(&Editor(), Qt::Key_Insert);
    QCOMPARE(Editor().Line()[4].position, 90.0);
    QCOMPARE(Steps(), (QStringList{"Add Primary Stop 2", "Add Primary Stop 5"}));
  }

  // Enter and Space ask for the colour, as a double-click does.
  void enterAndSpaceAskForTheColor() {
    FSeam.colorAnswers = {TColor(0x000000), TColor(0xFFFFFF)};
    QTest::keyClick(&Editor(), Qt::Key_Return);
    QTest::keyClick(&Editor(), Qt::Key_Right);
    QTest::keyClick(&Editor(), Qt::Key_Space);
    QCOMPARE(FSeam.colorRequests.size(), std::size_t{2});
    QCOMPARE(Text(Editor().Line()), QString("#000000, #FFFFFF 35%, 60%, #7AA0D8 80%, #FFFFFF"));
    QCOMPARE(Steps(), (QStringList{"Primary Stop 1 Color", "Primary Stop 2 Color"}));
  }

  // Two stops always remain, whatever removes.
  void twoStopsRemain() {
    Editor().SetLine(Line("red, blue"));
    Editor().SetSelected(1);
    QTest::keyClick(&Editor(), Qt::Key_Delete);
    Drag(Handle(1), {{X(50), Editor().height() * 10}});
    QCOMPARE(Editor().Line().size(), std::size_t{2});
    QCOMPARE(Steps(), QStringList{"Move Primary Stop 2"});  // the last stop moved to 50 %
  }

  // Tab reaches the strip; its name is the caller's, its description the selected stop, and a
  // reader hears each change of it.
  void accessibleTexts() {
    QCOMPARE(Editor().focusPolicy(), Qt::StrongFocus);
    QCOMPARE(Editor().accessibleName(), QString("Primary stops"));
    QTest::keyClick(&Editor(), Qt::Key_Right);
    QCOMPARE(Editor().accessibleDescription(),
             QString("Stop 2 of 4, #2A5298 at 35 %, then a midpoint at 60 %"));
    QTest::keyClick(&Editor(), Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(Editor().accessibleDescription(),
             QString("Stop 2 of 4, #2A5298 at 35.1 %, then a midpoint at 60 %"));
    Editor().ChooseHint(kHintItemFirstEasing + int(TEasingKind::easeOut));
    QCOMPARE(Editor().accessibleDescription(),
             QString("Stop 2 of 4, #2A5298 at 35.1 %, then easing ease-out"));
    Editor().ChooseHint(kHintItemNone);
    QCOMPARE(Editor().accessibleDescription(), QString("Stop 2 of 4, #2A5298 at 35.1 %"));
    Editor().SetLine(Line("red, blue"));
    QCOMPARE(Editor().accessibleDescription(), QString("Stop 2 of 2, #0000FF at 100 %"));
  }

  // Each choice for the hint after a stop, from the four stops: the line after it and its step;
  // a choice that leaves the segment as it is makes none, and the last stop has no segment.
  void hintChoices_data() {
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("steps");
    const auto eased = [](TEasingKind kind) { return kHintItemFirstEasing + int(kind); };
    const QStringList none;
    QTest::newRow("none takes the midpoint away")
        << 1 << kHintItemNone << "#1E3C72, #2A5298 35%, #7AA0D8 80%, #FFFFFF"
        << QStringList{"Primary Hint 2"};
    QTest::newRow("none where there is none") << 0 << kHintItemNone << kFourStops << none;
    QTest::newRow("midpoint halfway")
        << 0 << kHintItemMidpoint << "#1E3C72, 17.5%, #2A5298 35%, 60%, #7AA0D8 80%, #FFFFFF"
        << QStringList{"Primary Hint 1"};
    QTest::newRow("midpoint kept where it was") << 1 << kHintItemMidpoint << kFourStops << none;
    QTest::newRow("midpoint for an easing")
        << 2 << kHintItemMidpoint << "#1E3C72, #2A5298 35%, 60%, #7AA0D8 80%, 90%, #FFFFFF"
        << QStringList{"Primary Hint 3"};
    QTest::newRow("a named easing for a midpoint")
        << 1 << eased(TEasingKind::easeInOut)
        << "#1E3C72, #2A5298 35%, ease-in-out, #7AA0D8 80%, #FFFFFF"
        << QStringList{"Primary Hint 2"};
    QTest::newRow("linear, against the part's easing")
        << 2 << eased(TEasingKind::linear)
        << "#1E3C72, #2A5298 35%, 60%, #7AA0D8 80%, linear, #FFFFFF"
        << QStringList{"Primary Hint 3"};
    QTest::newRow("the last stop") << 3 << eased(TEasingKind::ease) << kFourStops << none;
  }
  void hintChoices() {
    QFETCH(int, stop);
    QFETCH(int, item);
    QFETCH(QString, line);
    QFETCH(QStringList, steps);
    Editor().SetSelected(stop);
    Editor().ChooseHint(item);
    QCOMPARE(Text(Editor().Line()), line);
    QCOMPARE(Steps(), steps);
    QCOMPARE(Tries(), 0);
    QCOMPARE(FSeam.modalWindows, 0);
  }

  // "Curve..." and "Steps..." open their dialog through the seam on the segment's own easing
  // (linear when it has none); the line follows the dialog as tries, OK makes one step, and a
  // cancel puts back the line the dialog opened on.
  void curveAndStepsOpenTheirDialogs() {
    Editor().SetSelected(2);
    std::array<double, 4> opened{};
    FSeam.modalScripts.push_back([&](QDialog& dialog) {
      auto& editor = dynamic_cast<TCurveEditor&>(dialog);
      opened = editor.Curve();
      editor.Field(1)->setValue(0.7);
      return int(QDialog::Accepted);
    });
    Editor().ChooseHint(kHintItemFirstEasing + int(TEasingKind::cubicBezier));
    QCOMPARE(opened, (std::array<double, 4>{0, 0, 1, 1}));
    const QString curved =
        "#1E3C72, #2A5298 35%, 60%, #7AA0D8 80%, cubic-bezier(0, 0.7, 1, 1), "
        "#FFFFFF";
    QCOMPARE(Reports(),
             (QStringList{"tried Primary Hint 3: " + curved, "changed Primary Hint 3: " + curved}));

    // A second "Curve..." opens on the segment's curve.
    FReports.clear();
    FSeam.modalScripts.push_back([&](QDialog& dialog) {
      opened = dynamic_cast<TCurveEditor&>(dialog).Curve();
      return int(QDialog::Rejected);
    });
    Editor().ChooseHint(kHintItemFirstEasing + int(TEasingKind::cubicBezier));
    QCOMPARE(opened, (std::array<double, 4>{0, 0.7, 1, 1}));
    QVERIFY(FReports.empty());

    FSeam.modalScripts.push_back([](QDialog& dialog) {
      auto& steps = dynamic_cast<TStepsDialog&>(dialog);
      steps.CountField()->setValue(3);
      return int(QDialog::Rejected);
    });
    Editor().ChooseHint(kHintItemFirstEasing + int(TEasingKind::steps));
    QCOMPARE(Text(Editor().Line()), curved);
    QCOMPARE(Reports(),
             (QStringList{"tried Primary Hint 3: #1E3C72, #2A5298 35%, 60%, #7AA0D8 80%, "
                          "steps(3), #FFFFFF",
                          "tried Primary Hint 3: " + curved}));
    QCOMPARE(FSeam.modalWindows, 3);
  }

  // A right-click selects the stop it is on, the one before the midpoint it is on, or the one
  // that begins the segment it is in, and opens the menu with that segment's hint checked; the
  // last stop's menu offers nothing. Each of its items is a choice as ChooseHint has it.
  void rightClickOpensTheHintMenu() {
    const auto rightClick = [&](QPoint at) {
      QContextMenuEvent event(QContextMenuEvent::Mouse, at, Editor().mapToGlobal(at));
      QApplication::sendEvent(&Editor(), &event);
    };
    const auto checked = [&] {
      for (int item = 0; item < kHintItemCount; ++item)
        if (Editor().HintMenu()->actions()[item]->isChecked()) return item;
      return -1;
    };
    const struct {
      const char* name;
      QPoint at;
      int selected;
      int checked;
    } cases[] = {
        {"the strip in the second segment", {X(70), StripY()}, 1, kHintItemMidpoint},
        {"the strip before the first stop's end", {X(10), StripY()}, 0, kHintItemNone},
        {"a stop", Handle(2), 2, kHintItemNone},
        {"the midpoint's diamond", *Editor().HintPoint(1), 1, kHintItemMidpoint},
        {"the last stop", Handle(3), 3, -1},
    };
    for (const auto& c : cases) {
      rightClick(c.at);
      QVERIFY2(Editor().HintMenu()->isVisible(), c.name);
      QVERIFY2(Editor().Selected() == c.selected, c.name);
      QVERIFY2(checked() == c.checked, c.name);
      QVERIFY2(Editor().HintMenu()->actions()[0]->isEnabled() == (c.checked >= 0), c.name);
      Editor().HintMenu()->hide();
    }
    QStringList captions;
    for (const QAction* action : Editor().HintMenu()->actions()) captions << action->text();
    QCOMPARE(captions, (QStringList{"None", "Midpoint", "Linear", "Ease", "Ease in", "Ease out",
                                    "Ease in and out", "Curve...", "Steps..."}));

    rightClick({X(90), StripY()});
    QCOMPARE(Editor().Selected(), 2);
    Editor().HintMenu()->actions()[kHintItemFirstEasing + int(TEasingKind::easeIn)]->trigger();
    QCOMPARE(Text(Editor().Line()),
             QString("#1E3C72, #2A5298 35%, 60%, #7AA0D8 80%, ease-in, #FFFFFF"));
    QCOMPARE(Steps(), QStringList{"Primary Hint 3"});
    Editor().HintMenu()->hide();
  }

  // The Menu key and Shift+F10 open the hint menu at the selected stop; F10 alone does not.
  void keysOpenTheHintMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << true;
    QTest::newRow("F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers() << false;
  }
  void keysOpenTheHintMenu() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, opens);
    QTest::keyClick(&Editor(), Qt::Key_Right);
    QTest::keyClick(&Editor(), Qt::Key(key), modifiers);
    QCOMPARE(Editor().HintMenu()->isVisible(), opens);
    if (!opens) return;
    const QPoint at = Editor().mapFromGlobal(Editor().HintMenu()->pos());
    QCOMPARE(at, Editor().StopPoint(1));
    QVERIFY(Editor().HintMenu()->actions()[kHintItemMidpoint]->isChecked());
    // The keys start on "Midpoint": Down to "Linear" and Return.
    QCOMPARE(Editor().HintMenu()->activeAction(),
             Editor().HintMenu()->actions()[kHintItemMidpoint]);
    QTest::keyClick(Editor().HintMenu(), Qt::Key_Down);
    QTest::keyClick(Editor().HintMenu(), Qt::Key_Return);
    QTRY_VERIFY(!Editor().HintMenu()->isVisible());
    QCOMPARE(Text(Editor().Line()), QString("#1E3C72, #2A5298 35%, linear, #7AA0D8 80%, #FFFFFF"));
    QCOMPARE(Steps(), QStringList{"Primary Hint 2"});
  }
};

QTEST_MAIN(StopEditorTest)
#include "stopeditor_test.moc"
