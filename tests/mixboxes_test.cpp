// The parts' "Mix" and "Easing" boxes on the bar page, their curve editor and steps dialog, all
// driven through the controls with every dialog scripted.
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include "document/curvegeometry.h"
#include "gradient/mixcaptions.h"
#include "tests/mainwindowfixture.h"
#include "widgets/curveeditor.h"
#include "widgets/stepsdialog.h"
#include "widgets/windowplace.h"

namespace {

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

template <std::size_t N>
QStringList Captions(const std::array<std::string_view, N>& captions) {
  QStringList list;
  for (std::string_view caption : captions) list << QString::fromLatin1(caption.data());
  return list;
}

// As a person picks an item: the box shows it and says it was activated.
void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

QByteArray EasingKey(const TEasing& easing) { return EasingText(easing).c_str(); }

}  // namespace

class MixBoxesTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  struct TPart {
    QComboBox* mix;
    QComboBox* easing;
    QLabel* mixLabel;
    QLabel* easingLabel;
    TPartMix TBarSettings::*field;
    QString name;
  };

  std::array<TPart, 2> Parts() const {
    return {TPart{form->BarPage().Mix1Box, form->BarPage().Easing1Box, form->BarPage().Mix1Label,
                  form->BarPage().Easing1Label, &TBarSettings::mix1, "Primary"},
            TPart{form->BarPage().Mix2Box, form->BarPage().Easing2Box, form->BarPage().Mix2Label,
                  form->BarPage().Easing2Label, &TBarSettings::mix2, "Secondary"}};
  }

  // The page's settings with one part's mix replaced.
  TBarSettings With(const TPart& part, const TPartMix& mix) const {
    TBarSettings settings = PageBarSettings();
    settings.*part.field = mix;
    return settings;
  }

  // The preview shows the bar the settings describe.
  [[nodiscard]] bool PreviewShows(const TBarSettings& settings) const {
    return Pixels(form->BarPage().BarBitmap()) == Pixels(RenderBar(settings));
  }

  // Typed into the curve editor's fields, then OK or Cancel.
  std::function<int(QDialog&)> TypeCurve(std::array<double, 4> curve, int result) {
    return [curve, result](QDialog& dialog) {
      auto& editor = dynamic_cast<TCurveEditor&>(dialog);
      for (int i = 0; i < 4; ++i) editor.Field(i)->setValue(curve[i]);
      return result;
    };
  }

 private slots:
  void init() {
    QVERIFY(StartWindow());
    // A taller bar with colours far apart, so that every mix and easing shows.
    form->BarPage().gheight->setValue(60);
    form->BarPage().GLine1S->SetBodyNormalColor(0x0000FF);
    form->BarPage().GLine1E->SetBodyNormalColor(0xFF0000);
    form->BarPage().GLine2S->SetBodyNormalColor(0x00FFFF);
    form->BarPage().GLine2E->SetBodyNormalColor(0x800080);
    form->BarPage().RefreshBarPreview();
  }
  void cleanup() { StopWindow(); }

  void boxesListTheCaptionsWithLabelsAndNames() {
    for (const TPart& part : Parts()) {
      QCOMPARE(Items(part.mix), Captions(kMixSpaceCaptions));
      QCOMPARE(Items(part.easing), Captions(kEasingCaptions));
      QCOMPARE(part.mixLabel->text().remove('&'), QString("Mix:"));
      QCOMPARE(part.easingLabel->text().remove('&'), QString("Easing:"));
      QCOMPARE(part.mixLabel->buddy(), part.mix);
      QCOMPARE(part.easingLabel->buddy(), part.easing);
      QCOMPARE(part.mix->accessibleName(), part.name + " mix");
      QCOMPARE(part.easing->accessibleName(), part.name + " easing");
      QCOMPARE(part.mix->currentIndex(), 0);
      QCOMPARE(part.easing->currentIndex(), 0);
    }
    QCOMPARE(Captions(kMixSpaceCaptions).indexOf("OKLCH longer hue"), int(TMixSpace::oklchLonger));
    QCOMPARE(Captions(kEasingCaptions).indexOf("Steps..."), int(TEasingKind::steps));
  }

  // Each mix space and each named easing of each part: shown at once, one step to undo and redo.
  void everyItemAppliesAndUndoes() {
    for (const TPart& part : Parts()) {
      std::vector<std::pair<QComboBox*, TPartMix>> choices;
      for (int i = 0; i < kMixSpaceCount; ++i)
        choices.push_back({part.mix, {static_cast<TMixSpace>(i), {}}});
      for (int i = 0; i < int(TEasingKind::cubicBezier); ++i) {
        TPartMix mix;
        mix.easing.kind = static_cast<TEasingKind>(i);
        choices.push_back({part.easing, mix});
      }
      for (const auto& [box, mix] : choices) {
        const QByteArray row = part.name.toLatin1() + " " + MixSpaceText(mix.space).c_str() + " " +
                               EasingKey(mix.easing);
        const TBarSettings before = PageBarSettings();
        const int index = box == part.mix ? int(mix.space) : int(mix.easing.kind);
        Choose(box, index);
        const TBarSettings after = With(part, mix);
        QVERIFY2(PageBarSettings() == after, row);
        QVERIFY2(PreviewShows(after), row);
        if (before == after) continue;  // the item shown already: no step
        form->BarPage().ActionUndo->trigger();
        QVERIFY2(PageBarSettings() == before, row);
        QVERIFY2(PreviewShows(before), row);
        form->BarPage().ActionRedo->trigger();
        QVERIFY2(PageBarSettings() == after, row);
        QCOMPARE(box->currentIndex(), index);
        QVERIFY2(PreviewShows(after), row);
        Choose(box, 0);  // back to the default for the next row, as a step of its own
      }
    }
    QCOMPARE(seam->modalWindows, 0);
  }

  // Two choices in a row are two steps, unlike the steps of a selector that merge.
  void eachChoiceIsAStepOfItsOwn() {
    Choose(form->BarPage().Mix1Box, int(TMixSpace::oklab));
    Choose(form->BarPage().Mix1Box, int(TMixSpace::oklch));
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(form->BarPage().Mix1Box->currentIndex(), int(TMixSpace::oklab));
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(form->BarPage().Mix1Box->currentIndex(), int(TMixSpace::gamma));
    QCOMPARE(form->BarPage().gheight->value(), 60);  // the steps before are init()'s
  }

  // The editor opens on the part's curve, a named one with its points; the preview follows the
  // typed numbers before OK, and OK keeps them as one step.
  void curveEditorTakesTypedNumbers() {
    const TPart part = Parts()[1];
    Choose(part.easing, int(TEasingKind::easeIn));
    const TEasing typed = TEasing::CubicBezier(0.1, 0.7, 0.3, 1.2);
    std::array<double, 4> opened{};
    bool followed = false;
    seam->modalScripts.push_back([&](QDialog& dialog) {
      auto& editor = dynamic_cast<TCurveEditor&>(dialog);
      for (int i = 0; i < 4; ++i) opened[i] = editor.Field(i)->value();
      for (int i = 0; i < 4; ++i) editor.Field(i)->setValue(typed.curve[i]);
      followed = PreviewShows(With(part, {TMixSpace::gamma, typed}));
      return int(QDialog::Accepted);
    });
    Choose(part.easing, int(TEasingKind::cubicBezier));
    QCOMPARE(seam->modalWindows, 1);
    QCOMPARE(opened, (std::array<double, 4>{0.42, 0, 1, 1}));
    QVERIFY(followed);
    QCOMPARE(PageBarSettings().mix2.easing, typed);
    QCOMPARE(part.easing->currentText(), QString("cubic-bezier(0.1, 0.7, 0.3, 1.2)"));
    QVERIFY(PreviewShows(PageBarSettings()));
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(PageBarSettings().mix2.easing.kind, TEasingKind::easeIn);
    QVERIFY(PreviewShows(PageBarSettings()));

    // Choosing "Curve..." on a curve opens the editor again, on that curve.
    form->BarPage().ActionRedo->trigger();
    seam->modalScripts.push_back([&](QDialog& dialog) {
      opened = dynamic_cast<TCurveEditor&>(dialog).Curve();
      return int(QDialog::Rejected);
    });
    Choose(part.easing, int(TEasingKind::cubicBezier));
    QCOMPARE(seam->modalWindows, 2);
    QCOMPARE(opened, typed.curve);
    QCOMPARE(PageBarSettings().mix2.easing, typed);
  }

  // A drag of the first handle: the preview follows before the dialog closes; Cancel puts the
  // former easing back, preview and box, and leaves no step.
  void draggingAHandleFollowsAndCancelRestores() {
    const TPart part = Parts()[0];
    Choose(part.easing, int(TEasingKind::ease));
    const TBarSettings former = PageBarSettings();
    TEasing dragged;
    bool followed = false;
    seam->modalScripts.push_back([&](QDialog& dialog) {
      auto& editor = dynamic_cast<TCurveEditor&>(dialog);
      editor.show();
      if (!QTest::qWaitForWindowExposed(&editor)) return int(QDialog::Rejected);
      TCurveCanvas* canvas = editor.Canvas();
      const TCurveView view(canvas->width(), canvas->height());
      const TCurvePoint from = view.ToPixels({0.25, 0.1});  // ease's first handle
      const TCurvePoint to = view.ToPixels({0.6, 1.3});
      const QPoint start(qRound(from.x), qRound(from.y));
      const QPoint end(qRound(to.x), qRound(to.y));
      QTest::mousePress(canvas, Qt::LeftButton, {}, start);
      QTest::mouseMove(canvas, (start + end) / 2);
      QTest::mouseMove(canvas, end);
      const TCurvePoint handle = DraggedHandle(view, {double(end.x()), double(end.y())});
      dragged = TEasing::CubicBezier(handle.x, handle.y, 0.25, 1);
      followed = editor.Curve() == dragged.curve &&
                 PreviewShows(With(part, {TMixSpace::gamma, dragged})) &&
                 editor.Field(0)->value() == handle.x;
      QTest::mouseRelease(canvas, Qt::LeftButton, {}, end);
      return int(QDialog::Rejected);
    });
    Choose(part.easing, int(TEasingKind::cubicBezier));
    QVERIFY(followed);
    QVERIFY(dragged.curve[1] > 1);  // above the square: y is free within the shown range
    QCOMPARE(part.easing->currentText(), QString("Ease"));
    QCOMPARE(PageBarSettings(), former);
    QVERIFY(PreviewShows(former));
    form->BarPage().ActionUndo->trigger();  // the step before: the choice of "Ease"
    QCOMPARE(PageBarSettings().mix1.easing.kind, TEasingKind::linear);
  }

  // The editor's y fields take any number, as cubic-bezier() does; x stays within 0..1, and a
  // number typed past a limit, there or in the steps dialog, becomes the limit and says so.
  void typedNumbersKeepTheirValueOrSayTheLimit() {
    const TPart part = Parts()[0];
    const auto type = [](QAbstractSpinBox* field, const QString& text) {
      field->selectAll();
      QTest::keyClicks(field, text);
      field->interpretText();
    };
    QStringList said;
    seam->modalScripts.push_back([&](QDialog& dialog) {
      auto& editor = dynamic_cast<TCurveEditor&>(dialog);
      type(editor.Field(0), "3");
      type(editor.Field(1), "1.6");
      type(editor.Field(2), "0.7");
      type(editor.Field(3), "-12.5");
      said << editor.Field(0)->toolTip();
      return int(QDialog::Accepted);
    });
    Choose(part.easing, int(TEasingKind::cubicBezier));
    QCOMPARE(PageBarSettings().mix1.easing, TEasing::CubicBezier(1, 1.6, 0.7, -12.5));
    seam->modalScripts.push_back([&](QDialog& dialog) {
      auto& steps = dynamic_cast<TStepsDialog&>(dialog);
      type(steps.CountField(), "99");
      said << steps.CountField()->toolTip();
      return int(QDialog::Accepted);
    });
    Choose(part.easing, int(TEasingKind::steps));
    QCOMPARE(PageBarSettings().mix1.easing, TEasing::Steps(60));
    QCOMPARE(said, QStringList({"x1 is at most 1.00", "Steps is at most 60"}));
  }

  void stepsDialogTakesCountAndJumps() {
    const TPart part = Parts()[0];
    struct Case {
      const char* name;
      int count;
      TStepPosition position;
      TEasing kept;
    } cases[] = {
        {"five, jump-start", 5, TStepPosition::jumpStart,
         TEasing::Steps(5, TStepPosition::jumpStart)},
        {"sixty, end", 60, TStepPosition::end, TEasing::Steps(60, TStepPosition::end)},
        {"above the limit", 99, TStepPosition::jumpBoth,
         TEasing::Steps(60, TStepPosition::jumpBoth)},
        {"jump-none needs two", 1, TStepPosition::jumpNone,
         TEasing::Steps(2, TStepPosition::jumpNone)},
    };
    for (const Case& c : cases) {
      seam->modalScripts.push_back([&c](QDialog& dialog) {
        auto& steps = dynamic_cast<TStepsDialog&>(dialog);
        steps.PositionBox()->setCurrentIndex(int(c.position));
        steps.CountField()->setValue(c.count);
        return int(QDialog::Accepted);
      });
      Choose(part.easing, int(TEasingKind::steps));
      QVERIFY2(PageBarSettings().mix1.easing == c.kept, c.name);
      QVERIFY2(PreviewShows(PageBarSettings()), c.name);
    }
    form->BarPage().ActionUndo->trigger();
    QCOMPARE(PageBarSettings().mix1.easing, cases[2].kept);
  }

  // The preview follows the steps dialog before OK, as it follows the curve editor; Cancel puts
  // the former easing back. The box shows the numbers chosen.
  void stepsDialogFollowsAndTheBoxShowsTheChoice() {
    const TPart part = Parts()[0];
    const TEasing tried = TEasing::Steps(5, TStepPosition::jumpNone);
    bool followed = false;
    const auto trySteps = [&](int result) {
      return [&, result](QDialog& dialog) {
        auto& steps = dynamic_cast<TStepsDialog&>(dialog);
        steps.PositionBox()->setCurrentIndex(int(tried.position));
        steps.CountField()->setValue(tried.steps);
        followed = PreviewShows(With(part, {TMixSpace::gamma, tried}));
        return result;
      };
    };
    seam->modalScripts.push_back(trySteps(QDialog::Rejected));
    Choose(part.easing, int(TEasingKind::steps));
    QVERIFY(followed);
    QCOMPARE(PageBarSettings().mix1, TPartMix{});
    QVERIFY(PreviewShows(PageBarSettings()));
    QCOMPARE(part.easing->currentText(), QString("Linear"));

    followed = false;
    seam->modalScripts.push_back(trySteps(QDialog::Accepted));
    Choose(part.easing, int(TEasingKind::steps));
    QVERIFY(followed);
    QCOMPARE(part.easing->currentText(), QString("steps(5, jump-none)"));
    seam->modalScripts.push_back(TypeCurve({0.3, 1.6, 0.7, -0.6}, QDialog::Accepted));
    Choose(part.easing, int(TEasingKind::cubicBezier));
    QCOMPARE(part.easing->currentText(), QString("cubic-bezier(0.3, 1.6, 0.7, -0.6)"));
    QCOMPARE(part.easing->itemText(int(TEasingKind::steps)), QString("Steps..."));
  }

  // The curve editor and the steps dialog open beside the preview where the screen has room, as
  // the colour dialog is asked to.
  void dialogsOpenBesideThePreview() {
    const QWidget* zone = form->BarPage().Zone;
    const QRect preview = GlobalRect(*zone);
    std::vector<std::optional<QPoint>> expected, opened;
    const auto look = [&](QDialog& dialog) {
      expected.push_back(PlaceBeside(zone->screen()->availableGeometry(), preview,
                                     dialog.size().expandedTo(dialog.sizeHint())));
      opened.push_back(dialog.pos());
      return int(QDialog::Rejected);
    };
    seam->modalScripts = {look, look};
    Choose(form->BarPage().Easing1Box, int(TEasingKind::cubicBezier));
    Choose(form->BarPage().Easing1Box, int(TEasingKind::steps));
    QCOMPARE(opened.size(), std::size_t(2));
    for (std::size_t i = 0; i < 2; ++i) {
      QVERIFY(expected[i]);  // the offscreen screen has room beside the preview
      QCOMPARE(opened[i], expected[i]);
    }
    form->BarPage().GLine1S->click();
    QCOMPARE(seam->colorRequests.back().beside, preview);
  }

  // The dialog opens on the current steps; a cancel keeps them and the box.
  void stepsDialogOpensOnTheStepsAndCancels() {
    const TPart part = Parts()[1];
    seam->modalScripts.push_back([](QDialog& dialog) {
      auto& steps = dynamic_cast<TStepsDialog&>(dialog);
      steps.CountField()->setValue(7);
      steps.PositionBox()->setCurrentIndex(int(TStepPosition::jumpNone));
      return int(QDialog::Accepted);
    });
    Choose(part.easing, int(TEasingKind::steps));
    Choose(part.easing, int(TEasingKind::easeOut));
    form->BarPage().ActionUndo->trigger();
    int count = 0, position = -1;
    seam->modalScripts.push_back([&](QDialog& dialog) {
      auto& steps = dynamic_cast<TStepsDialog&>(dialog);
      count = steps.CountField()->value();
      position = steps.PositionBox()->currentIndex();
      steps.CountField()->setValue(3);
      return int(QDialog::Rejected);
    });
    Choose(part.easing, int(TEasingKind::steps));
    QCOMPARE(count, 7);
    QCOMPARE(position, int(TStepPosition::jumpNone));
    QCOMPARE(PageBarSettings().mix2.easing, TEasing::Steps(7, TStepPosition::jumpNone));
    QCOMPARE(part.easing->currentText(), QString("steps(7, jump-none)"));

    // Cancelled from another easing: the box goes back to it.
    Choose(part.easing, int(TEasingKind::linear));
    seam->modalScripts.push_back([](QDialog&) { return int(QDialog::Rejected); });
    Choose(part.easing, int(TEasingKind::steps));
    QCOMPARE(part.easing->currentText(), QString("Linear"));
    QCOMPARE(PageBarSettings().mix2, TPartMix{});
    QVERIFY(PreviewShows(PageBarSettings()));
  }

  // As an opened preset sets them: the boxes follow, nothing opens and no step is recorded here
  // (the open makes its own).
  void settingsWithMixesSetTheBoxes() {
    TBarSettings settings = PageBarSettings();
    settings.mix1 = {TMixSpace::oklchLonger, TEasing::Steps(3, TStepPosition::start)};
    settings.mix2 = {TMixSpace::srgbLinear, TEasing::CubicBezier(0.2, -0.4, 0.8, 1.4)};
    form->BarDocument().Try([&](TBarState& state) { state.settings = settings; });
    form->BarPage().RefreshBarPreview();
    QCOMPARE(form->BarPage().Mix1Box->currentText(), QString("OKLCH longer hue"));
    QCOMPARE(form->BarPage().Easing1Box->currentText(), QString("steps(3, start)"));
    QCOMPARE(form->BarPage().Mix2Box->currentText(), QString("Linear light"));
    QCOMPARE(form->BarPage().Easing2Box->currentText(),
             QString("cubic-bezier(0.2, -0.4, 0.8, 1.4)"));
    QCOMPARE(PageBarSettings(), settings);
    QVERIFY(PreviewShows(settings));
    QCOMPARE(seam->modalWindows, 0);

    // The editor then opens on the preset's curve, and the steps dialog on its steps.
    std::array<double, 4> opened{};
    seam->modalScripts.push_back([&](QDialog& dialog) {
      opened = dynamic_cast<TCurveEditor&>(dialog).Curve();
      return int(QDialog::Rejected);
    });
    Choose(form->BarPage().Easing2Box, int(TEasingKind::cubicBezier));
    QCOMPARE(opened, settings.mix2.easing.curve);
    TEasing stepsOpened;
    seam->modalScripts.push_back([&](QDialog& dialog) {
      stepsOpened = dynamic_cast<TStepsDialog&>(dialog).Steps();
      return int(QDialog::Rejected);
    });
    Choose(form->BarPage().Easing1Box, int(TEasingKind::steps));
    QCOMPARE(stepsOpened, settings.mix1.easing);
    QCOMPARE(PageBarSettings(), settings);
  }
};

QTEST_MAIN(MixBoxesTest)
#include "mixboxes_test.moc"
