// Each part's stop editor driven through the real "Gradient Bar" page, by mouse and by keys:
// after every edit, and after its undo and its redo, the preview shows RenderBar's bar of the
// document, the page's controls describe that bar, and Edit > Undo names the step.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "gradient/mixcaptions.h"
#include "gradient/stoplisttext.h"
#include "tests/mainwindowfixture.h"
#include "widgets/curveeditor.h"
#include "widgets/limitedspinbox.h"
#include "widgets/mixboxes.h"
#include "widgets/stepsdialog.h"
#include "widgets/stopeditor.h"
#include "widgets/swatchbutton.h"

class StopEditorsTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  TBarPage& Page() const { return form->BarPage(); }
  TBarDocument& Document() const { return Page().Document(); }
  TStopEditor* Editor(int part) const { return part == 0 ? Page().Stops1 : Page().Stops2; }
  QComboBox* HintBox(int part) const { return part == 0 ? Page().Hint1Box : Page().Hint2Box; }
  // As a person picks an item: the box shows it and says it was activated.
  static void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  void SetLine(int part, const char* line) {
    Document().Change(part == 0 ? TBarChange::Stops1 : TBarChange::Stops2,
                      [part, line](TBarState& state) {
                        SetPartStopLine(state.settings, part, ReadStopList(line));
                      },
                      {TStopAction::add, 2});
  }
  QString LineText(int part) const {
    return QString::fromStdString(WriteStopList(Editor(part)->Line()));
  }
  QPoint StripPoint(int part, double percent) const {
    const QRect strip = Editor(part)->StripRect();
    return {strip.left() + int(std::lround(percent / 100 * (strip.width() - 1))),
            strip.center().y()};
  }

  // The preview at actual size shows the document's bar at its corner, pixel for pixel, and the
  // page's controls, the editors among them, describe the document's bar.
  void CheckPreview(const char* when) {
    const TBarSettings& settings = Document().Settings();
    QVERIFY2(PageBarSettings() == settings, when);
    for (int part = 0; part < 2; ++part)
      QVERIFY2(Editor(part)->Line() == PartStopLine(settings, part), when);
    const TRasterImage expected = RenderBar(settings);
    QVERIFY2(Pixels(Page().BarBitmap()) == Pixels(expected), when);
    const TRasterImage& preview = Page().Zone->Bitmap();
    const int rows = std::min(expected.Height(), preview.Height() - kBarPreviewTop);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < expected.Width(); ++x)
        if (preview.Pixel(kBarPreviewLeft + x, kBarPreviewTop + y) != expected.Pixel(x, y))
          QFAIL(qPrintable(QString("%1: the preview differs at %2, %3").arg(when).arg(x).arg(y)));
  }

  // `edit` makes one step named `name`; undo puts back the bar before it, redo the bar after it.
  void CheckStep(const QString& name, const std::function<void()>& edit) {
    const TBarSettings before = Document().Settings();
    const int steps = Document().History().Index();
    edit();
    const TBarSettings after = Document().Settings();
    QVERIFY2(!(after == before), qPrintable(name));
    QCOMPARE(Document().History().Index(), steps + 1);
    QCOMPARE(Document().History().UndoText(), name);
    QCOMPARE(Page().ActionUndo->text(), "&Undo " + name);
    CheckPreview("after the edit");
    Page().ActionUndo->trigger();
    QVERIFY(Document().Settings() == before);
    CheckPreview("after undo");
    Page().ActionRedo->trigger();
    QVERIFY(Document().Settings() == after);
    CheckPreview("after redo");
  }

  // With Shift, which snaps the places to whole percents.
  void Drag(int part, QPoint from, QPoint to) {
    TStopEditor* editor = Editor(part);
    QTest::mousePress(editor, Qt::LeftButton, Qt::ShiftModifier, from);
    const QPoint middle = (from + to) / 2;
    for (const QPoint& at : {middle, to}) {
      QMouseEvent move(QEvent::MouseMove, at, editor->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                       Qt::ShiftModifier);
      QApplication::sendEvent(editor, &move);
    }
    QTest::mouseRelease(editor, Qt::LeftButton, Qt::ShiftModifier, to);
  }

 private slots:
  void init() {
    QVERIFY(StartWindow());
    // A bar wide enough to show each part's lines, its parts side by side, each running across.
    Page().gwidth->setValue(200);
    Page().gheight->setValue(60);
    Page().GPos1->setCurrentIndex(bdVertical);
    Page().GPos2->setCurrentIndex(bdVertical);
  }
  void cleanup() { StopWindow(); }

  // The mouse on the primary part's editor: add, drag, recolour, remove; the swatches follow the
  // first and last stops, and the selected stop's fields the selection.
  void mouseEditsArePreviewedAndUndone() {
    CheckPreview("at first");
    CheckStep("Add Primary Stop 2", [&] {
      QTest::mouseClick(Editor(0), Qt::LeftButton, Qt::ShiftModifier, StripPoint(0, 50));
    });
    QCOMPARE(Editor(0)->Line().size(), std::size_t{3});
    QCOMPARE(Page().GStopPos1->value(), 50.0);
    CheckStep("Move Primary Stop 2", [&] {
      Drag(0, Editor(0)->StopPoint(1), StripPoint(0, 25) + QPoint(0, Editor(0)->height() / 2));
    });
    QCOMPARE(Editor(0)->Line()[1].position, 25.0);
    QCOMPARE(Page().GStopPos1->value(), 25.0);

    seam->triedColors = {{0x00FFFF}};
    seam->colorAnswers = {TColor(0x0000FF)};
    CheckStep("Primary Stop 2 Color",
              [&] { QTest::mouseDClick(Editor(0), Qt::LeftButton, {}, Editor(0)->StopPoint(1)); });
    QCOMPARE(Page().GStop1->BodyNormalColor(), TColor(0x0000FF));
    QCOMPARE(Page().GStop1Code->text(), QString("#FF0000"));

    // The last stop's colour is the End swatch's.
    seam->colorAnswers = {TColor(0x00FF00)};
    CheckStep("Primary Stop 3 Color",
              [&] { QTest::mouseDClick(Editor(0), Qt::LeftButton, {}, Editor(0)->StopPoint(2)); });
    QCOMPARE(Page().GLine1E->BodyNormalColor(), TColor(0x00FF00));

    const QPoint off(Editor(0)->StopPoint(1).x(), Editor(0)->height() * 6);
    CheckStep("Remove Primary Stop 2", [&] { Drag(0, Editor(0)->StopPoint(1), off); });
    QCOMPARE(LineText(0), QString("#404040, #00FF00"));
  }

  // The keys on the secondary part's editor, and the selected stop's position and code fields.
  void keyAndFieldEditsArePreviewedAndUndone() {
    TStopEditor* editor = Editor(1);
    editor->setFocus();
    CheckStep("Add Secondary Stop 2", [&] { QTest::keyClick(editor, Qt::Key_Insert); });
    CheckStep("Move Secondary Stop 2",
              [&] { QTest::keyClick(editor, Qt::Key_Right, Qt::AltModifier); });
    QCOMPARE(Page().GStopPos2->value(), 51.0);
    CheckStep("Move Secondary Stop 2",
              [&] { QTest::keyClick(editor, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier); });
    QCOMPARE(editor->Line()[1].position, 50.9);

    seam->colorAnswers = {TColor(0x123456)};
    CheckStep("Secondary Stop 2 Color", [&] { QTest::keyClick(editor, Qt::Key_Return); });

    CheckStep("Move Secondary Stop 2", [&] {
      Page().GStopPos2->setFocus();
      Page().GStopPos2->selectAll();
      QTest::keyClicks(Page().GStopPos2, "70");
      QTest::keyClick(Page().GStopPos2, Qt::Key_Return);
    });
    QCOMPARE(editor->Line()[1].position, 70.0);
    CheckStep("Secondary Stop 2 Color", [&] {
      Page().GStop2Code->setFocus();
      Page().GStop2Code->selectAll();
      QTest::keyClicks(Page().GStop2Code, "#FFD700");
      QTest::keyClick(Page().GStop2Code, Qt::Key_Return);
    });
    QCOMPARE(StopColorOnBar(editor->Line()[1].color), TColor(0x00D7FF));

    editor->setFocus();
    CheckStep("Remove Secondary Stop 2", [&] { QTest::keyClick(editor, Qt::Key_Delete); });
    QCOMPARE(editor->Line().size(), std::size_t{2});
    QCOMPARE(editor->Selected(), 0);
  }

  // The Start swatch is the first stop: a pick on it shows in the editor, and the editor's
  // colour of the first stop shows on it.
  void theSwatchesAreTheFirstAndLastStops() {
    seam->colorAnswers = {TColor(0x0000FF), TColor(0xFF0000), TColor(0x00FF00)};
    CheckStep("Primary Start Color", [&] { Page().GLine1S->click(); });
    QCOMPARE(StopColorOnBar(Editor(0)->Line().front().color), TColor(0x0000FF));
    QCOMPARE(Page().GStop1->BodyNormalColor(), TColor(0x0000FF));  // the first is selected
    Editor(0)->setFocus();
    CheckStep("Primary Stop 1 Color", [&] { QTest::keyClick(Editor(0), Qt::Key_Space); });
    QCOMPARE(Page().GLine1S->BodyNormalColor(), TColor(0xFF0000));
    // The selected stop's swatch opens the dialog on that stop.
    QTest::keyClick(Editor(0), Qt::Key_Right);
    CheckStep("Primary Stop 2 Color", [&] { Page().GStop1->click(); });
    QCOMPARE(seam->colorRequests.back().initialColor, TColor(0x8B8B8B));
    QCOMPARE(Page().GLine1E->BodyNormalColor(), TColor(0x00FF00));
  }

  // A midpoint's diamond drags within its stops; the part's Mix box still mixes the whole line.
  void midpointDragAndTheMixApplyToTheLine() {
    Document().Change(TBarChange::Stops1,
                      [](TBarState& state) {
                        SetPartStopLine(state.settings, 0,
                                        ReadStopList("#404040, #FFD700 40%, 60%, #8B8B8B"));
                      },
                      {TStopAction::add, 2});
    CheckPreview("with a midpoint");
    const QPoint diamond = *Editor(0)->HintPoint(1);
    CheckStep("Move Primary Midpoint 2", [&] { Drag(0, diamond, StripPoint(0, 80)); });
    QCOMPARE(Editor(0)->Line()[1].hintAfter.midpoint, 80.0);
    CheckStep("Primary Mix", [&] {
      Page().Mix1Box->setCurrentIndex(int(TMixSpace::oklab));
      emit Page().Mix1Box->activated(int(TMixSpace::oklab));
    });
    QCOMPARE(Document().Settings().mix1.space, TMixSpace::oklab);
  }

  // Each part's "Hint after" box lists "None", "Midpoint" and the easings, under its own label
  // and name; it follows the selected stop, and the last stop, which has no segment after it,
  // leaves it disabled.
  void hintBoxesFollowTheSelectedStop() {
    QStringList items;
    for (int item = 0; item < kHintItemCount; ++item) items << HintItemCaption(item);
    QCOMPARE(items.mid(0, 2), (QStringList{"None", "Midpoint"}));
    QCOMPARE(items.mid(kHintItemFirstEasing).size(), int(kEasingCaptions.size()));
    const QString names[] = {"Primary", "Secondary"};
    for (int part = 0; part < 2; ++part) {
      QComboBox* box = HintBox(part);
      QStringList listed;
      for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
      QCOMPARE(listed, items);
      QCOMPARE(box->accessibleName(), names[part] + " hint after the selected stop");
      auto* label = Page().findChild<QLabel*>(QString("HintLabel%1").arg(part + 1));
      QCOMPARE(label->text(), QString("Hint after:"));
      QCOMPARE(label->buddy(), box);
      QVERIFY(box->isEnabled());
      QCOMPARE(box->currentIndex(), kHintItemNone);
      SetLine(part, "#404040, #FFD700 40%, 60%, #00FF00 70%, steps(3, jump-none), #8B8B8B");
      const int shown[] = {kHintItemNone, kHintItemMidpoint, kHintItemFirstEasing + 6, -1};
      for (int stop = 0; stop < 4; ++stop) {
        Editor(part)->SetSelected(stop);
        QCOMPARE(box->isEnabled(), stop < 3);
        if (shown[stop] >= 0) QCOMPARE(box->currentIndex(), shown[stop]);
      }
      Editor(part)->SetSelected(2);
      QCOMPARE(box->currentText(), QString("steps(3, jump-none)"));
    }
  }

  // Each choice in the primary "Hint after" box is one step, previewed, undone and redone, the
  // box showing the hint of the state each time.
  void hintBoxChoicesArePreviewedAndUndone() {
    SetLine(0, "#404040, #FFD700 40%, #8B8B8B");
    Editor(0)->SetSelected(1);
    const int eased = kHintItemFirstEasing;
    const struct {
      int item;
      const char* line;
    } rows[] = {
        {kHintItemMidpoint, "#404040, #FFD700 40%, 70%, #8B8B8B"},
        {eased + int(TEasingKind::easeIn), "#404040, #FFD700 40%, ease-in, #8B8B8B"},
        {eased + int(TEasingKind::linear), "#404040, #FFD700 40%, linear, #8B8B8B"},
        {kHintItemNone, "#404040, #FFD700 40%, #8B8B8B"},
    };
    int former = kHintItemNone;
    for (const auto& row : rows) {
      CheckStep("Primary Hint 2", [&] { Choose(HintBox(0), row.item); });
      QCOMPARE(LineText(0), QString::fromLatin1(row.line));
      QCOMPARE(HintBox(0)->currentIndex(), row.item);
      Page().ActionUndo->trigger();
      QCOMPARE(HintBox(0)->currentIndex(), former);
      Page().ActionRedo->trigger();
      QCOMPARE(HintBox(0)->currentIndex(), row.item);
      former = row.item;
    }
    QCOMPARE(seam->modalWindows, 0);
  }

  // "Curve..." and "Steps..." in the secondary box open their dialogs through the seam; the
  // preview follows the dialog, OK is one step and Cancel puts back the bar and the box.
  void hintBoxDialogsArePreviewedAndUndone() {
    SetLine(1, "#5B5B5B, #FFD700 40%, ease-out, #CACACA");
    Editor(1)->SetSelected(1);
    bool followed = false;
    seam->modalScripts.push_back([&](QDialog& dialog) {
      auto& editor = dynamic_cast<TCurveEditor&>(dialog);
      for (int i = 0; i < 4; ++i) editor.Field(i)->setValue(std::array{0.2, 0.9, 0.4, 1.0}[i]);
      followed = LineText(1) == "#5B5B5B, #FFD700 40%, cubic-bezier(0.2, 0.9, 0.4, 1), #CACACA";
      CheckPreview("in the curve editor");
      return int(QDialog::Accepted);
    });
    const int curve = kHintItemFirstEasing + int(TEasingKind::cubicBezier);
    CheckStep("Secondary Hint 2", [&] { Choose(HintBox(1), curve); });
    QVERIFY(followed);
    QCOMPARE(HintBox(1)->currentText(), QString("cubic-bezier(0.2, 0.9, 0.4, 1)"));
    Page().ActionUndo->trigger();
    QCOMPARE(HintBox(1)->currentIndex(), kHintItemFirstEasing + int(TEasingKind::easeOut));
    Page().ActionRedo->trigger();

    const int steps = Document().History().Index();
    seam->modalScripts.push_back([&](QDialog& dialog) {
      dynamic_cast<TStepsDialog&>(dialog).CountField()->setValue(5);
      CheckPreview("in the steps dialog");
      return int(QDialog::Rejected);
    });
    Choose(HintBox(1), kHintItemFirstEasing + int(TEasingKind::steps));
    QCOMPARE(seam->modalWindows, 2);
    QCOMPARE(Document().History().Index(), steps);
    QCOMPARE(LineText(1), QString("#5B5B5B, #FFD700 40%, cubic-bezier(0.2, 0.9, 0.4, 1), #CACACA"));
    QCOMPARE(HintBox(1)->currentIndex(), curve);
    CheckPreview("after the cancel");
  }

  // The editor's menu makes the same steps, and the box shows what it chose.
  void hintMenuIsAStepTheBoxShows() {
    TStopEditor* editor = Editor(1);
    const QPoint at = StripPoint(1, 30);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at));
    QApplication::sendEvent(editor, &click);
    QVERIFY(editor->HintMenu()->isVisible());
    CheckStep("Secondary Hint 1", [&] {
      editor->HintMenu()->actions()[kHintItemMidpoint]->trigger();
      editor->HintMenu()->hide();
    });
    QCOMPARE(LineText(1), QString("#5B5B5B, 50%, #CACACA"));
    QCOMPARE(HintBox(1)->currentIndex(), kHintItemMidpoint);
    // The midpoint made drags on, and its diamond is where the box's choice put it.
    CheckStep("Move Secondary Midpoint 1",
              [&] { Drag(1, *editor->HintPoint(0), StripPoint(1, 20)); });
    QCOMPARE(LineText(1), QString("#5B5B5B, 20%, #CACACA"));
  }
};

QTEST_MAIN(StopEditorsTest)
#include "stopeditors_test.moc"
