// View > Code Panel: beside the preview, each tab's text is the file hueloom-render writes for the
// page's bar, after every kind of change of the bar; Copy, the menu's shortcut, the panel
// remembered over a restart, and no needless or stale work.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <functional>

#include "codeout/codepaneltexts.h"
#include "document/statusmessages.h"
#include "gradient/dither.h"
#include "presets/gradlinepreset.h"
#include "tests/mainwindowfixture.h"
#include "widgets/swatchbutton.h"

namespace {

const QString kFixtures = QStringLiteral(HUELOOM_TEST_FIXTURES);

QByteArray ReadFile(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QByteArray Bytes(const std::string& text) { return QByteArray::fromStdString(text); }

constexpr TCodeText kTexts[] = {TCodeText::ModernCss, TCodeText::Css, TCodeText::ColorCodeList,
                                TCodeText::DesignTokens};

// A change of the bar as a person makes it.
using TChange = std::function<void(TMainForm&, TScriptedUiSeam&)>;

}  // namespace

Q_DECLARE_METATYPE(TChange)

class CodePanelTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  TCodePanel& Panel() const { return form->CodePanel(); }

  void ShowPanel() {
    if (!Panel().isVisible()) form->CodePanel().ShowAction()->trigger();
  }

  // The files hueloom-render writes for the page's bar, read back in the order of the tabs: it is
  // given the page as a preset, and the tokens' file the group the window names them after (its
  // preset's name).
  std::array<QByteArray, kCodeTextCount> ToolOutputs(const QString& group) {
    const QString names[] = {"modern.css", "bar.css", "codes.txt", group + ".tokens.json"};
    const QString preset = File("page.glp");
    TPresetXml document;
    WriteGradLinePreset(
        document, PageBarSettings(),
        {form->BarPage().DitherCheck->isChecked(), form->BarPage().Depth16Check->isChecked()});
    document.SaveToFile(preset.toStdString());
    QProcess tool;
    tool.start(QStringLiteral(HUELOOM_RENDER),
               {"-p", preset, "--modern-css", File(names[0]), File(names[1]), "--codes",
                File(names[2]), File(names[3])});
    std::array<QByteArray, kCodeTextCount> outputs;
    const bool ran = tool.waitForFinished(60000) && tool.exitCode() == 0;
    for (int i = 0; i < kCodeTextCount; ++i)
      outputs[i] = ran ? ReadFile(File(names[i])) : "(failed) " + tool.readAllStandardError();
    return outputs;
  }

  // Each tab's text is the tool's file once the panel has caught up.
  void CheckTextsAreTheTools(const QString& group) {
    const std::array<QByteArray, kCodeTextCount> expected = ToolOutputs(group);
    for (const TCodeText which : kTexts) {
      const QByteArray& file = expected[static_cast<int>(which)];
      QTRY_COMPARE(Bytes(Panel().Text(which)), file);
      // The view shows the same lines.
      QCOMPARE(Panel().View(which)->toPlainText(), QString::fromUtf8(file).replace("\r\n", "\n"));
    }
  }

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init() { QVERIFY(StartWindow()); }
  void cleanup() { StopWindow(); }

  void followsEveryChangeOfTheBar_data() {
    QTest::addColumn<TChange>("change");
    QTest::addColumn<QString>("group");  // the tokens' group: the preset's name, "bar" for none
    const auto row = [](const char* name, TChange change, const char* group = "bar") {
      QTest::newRow(name) << change << QString(group);
    };
    row("width", [](TMainForm& f, TScriptedUiSeam&) { f.BarPage().gwidth->setValue(120); });
    row("height", [](TMainForm& f, TScriptedUiSeam&) { f.BarPage().gheight->setValue(40); });
    row("split", [](TMainForm& f, TScriptedUiSeam&) { f.BarPage().GradPercent->setValue(0.3); });
    row("direction", [](TMainForm& f, TScriptedUiSeam&) { f.BarPage().GDir->setCurrentIndex(1); });
    row("orientation",
        [](TMainForm& f, TScriptedUiSeam&) { f.BarPage().GPos2->setCurrentIndex(1); });
    row("color", [](TMainForm& f, TScriptedUiSeam& s) {
      s.colorAnswers = {TColor(0x2080F0)};
      f.BarPage().GLine2E->click();
    });
    row("mix", [](TMainForm& f, TScriptedUiSeam&) {
      f.BarPage().Mix1Box->setCurrentIndex(2);
      emit f.BarPage().Mix1Box->activated(2);
    });
    row("easing", [](TMainForm& f, TScriptedUiSeam&) {
      f.BarPage().Easing2Box->setCurrentIndex(3);
      emit f.BarPage().Easing2Box->activated(3);
    });
    row("dither",
        [](TMainForm& f, TScriptedUiSeam&) { f.BarPage().DitherCheck->setChecked(true); });
    row("undo", [](TMainForm& f, TScriptedUiSeam&) {
      f.BarPage().GradPercent->setValue(0.8);
      f.BarPage().gheight->setValue(90);
      f.BarPage().ActionUndo->trigger();
    });
    row(
        "opened preset",
        [](TMainForm& f, TScriptedUiSeam&) {
          f.BarPage().OpenGradPresetFile(kFixtures + "/mixes.glp");
        },
        "mixes");
  }

  void followsEveryChangeOfTheBar() {
    QFETCH(TChange, change);
    QFETCH(QString, group);
    // Changed already, so that the change below does not also change the caption's mark.
    form->BarPage().GradPercent->setValue(0.6);
    ShowPanel();
    QTRY_VERIFY(Panel().IsCurrent());
    const std::string before = Panel().Text(TCodeText::Css);
    change(*form, *seam);
    QVERIFY(seam->errorReports.empty());
    CheckTextsAreTheTools(group);
    QVERIFY(Panel().Text(TCodeText::Css) != before);
    QVERIFY(seam->errorReports.empty());
  }

  // The status bar names what was copied, with the size of its file.
  void copyPutsTheTabsTextOnTheClipboard() {
    ShowPanel();
    QTRY_VERIFY(Panel().IsCurrent());
    const char* said[] = {"modern CSS", "CSS code", "color codes", "design tokens"};
    for (const TCodeText which : kTexts) {
      Panel().Tabs()->setCurrentIndex(static_cast<int>(which));
      QTest::mouseClick(Panel().CopyButton(which), Qt::LeftButton);
      QVERIFY(!seam->clipboard.empty());
      QCOMPARE(seam->clipboard.back().toUtf8(), Bytes(Panel().Text(which)));
      const auto bytes = qint64(Panel().Text(which).size());
      QCOMPARE(form->Status().Text(),
               "Copied the " + QString(said[static_cast<int>(which)]) + ": " + FileSizeText(bytes));
    }
    QCOMPARE(seam->clipboard.size(), std::size(kTexts));
  }

  void theTabsAreNamed() {
    QStringList captions;
    for (int i = 0; i < Panel().Tabs()->count(); ++i) captions << Panel().Tabs()->tabText(i);
    QCOMPARE(captions, QStringList({"Modern CSS", "CSS", "Color Codes", "Design Tokens"}));
  }

  // Ctrl+K shows and hides it, also from a size field, whose own Ctrl+K would cut its text; the
  // choice comes back at the next start.
  void ctrlKTogglesThePanelAndARestartKeepsIt() {
    QVERIFY(!Panel().isVisible());
    QAction* action = Panel().ShowAction();
    QVERIFY(action->isCheckable());
    QVERIFY(form->findChild<QMenu*>("ViewMenu")->actions().contains(action));
    form->BarPage().gwidth->setFocus();
    QTest::keyClick(form->BarPage().gwidth, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(Panel().isVisible());
    QVERIFY(action->isChecked());
    QCOMPARE(form->BarPage().gwidth->value(), 5);
    QVERIFY(RestartWindow());
    QVERIFY(Panel().isVisible());
    QVERIFY(Panel().ShowAction()->isChecked());
    QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(!Panel().isVisible());
    QVERIFY(RestartWindow());
    QVERIFY(!Panel().isVisible());
  }

  // Shown by the person, the panel widens the window instead of narrowing the preview, as far as
  // the screen allows, with the whole window still on the screen; hidden, it gives the width back.
  void showingThePanelKeepsThePreviewsWidth() {
    form->resize(form->minimumWidth(), form->height());
    const QRect screen = form->screen()->availableGeometry();
    form->move(screen.right() - form->frameGeometry().width() - 20, form->y());
    QTRY_COMPARE(form->width(), form->minimumWidth());
    const int windowWidth = form->width();
    const int previewWidth = form->BarPage().Zone->width();
    QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(Panel().isVisible());
    const int room = screen.width() - (form->frameGeometry().width() - form->width());
    QTRY_VERIFY(form->width() > windowWidth);
    // Either the preview kept its width, or the window is as wide as the screen lets it be.
    QTRY_VERIFY(form->BarPage().Zone->width() == previewWidth || form->width() == room);
    QVERIFY(screen.contains(form->frameGeometry()));
    QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
    QTRY_COMPARE(form->width(), windowWidth);
  }

  // The window's width comes to `width` and stays there.
  void CheckWidthSettlesAt(int width) {
    QTRY_COMPARE(form->width(), width);
    QTest::qWait(50);
    QCOMPARE(form->width(), width);
  }

  // Ctrl+K pressed in quick succession, some presses before the window has caught up with the
  // one before: hidden, the window has the width it had before the panel first showed, and shown,
  // a single toggle's width. A width the person gives the window without the panel counts from
  // then on.
  void quickTogglesKeepTheWindowsTwoWidths() {
    form->resize(form->minimumWidth(), form->height());
    QTRY_COMPARE(form->width(), form->minimumWidth());
    const int hiddenWidth = form->width();
    const auto toggle = [this] { QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier); };
    toggle();
    QTRY_VERIFY(Panel().IsCurrent());
    QTest::qWait(50);
    const int shownWidth = form->width();
    QVERIFY(shownWidth > hiddenWidth);
    toggle();
    CheckWidthSettlesAt(hiddenWidth);
    // Three presses with no event between them, then one after the window has had its events.
    for (int round = 0; round < 3; ++round) {
      toggle();
      toggle();
      toggle();
      QCoreApplication::processEvents();
      toggle();
      QCoreApplication::processEvents();
    }
    QVERIFY(!Panel().isVisible());
    CheckWidthSettlesAt(hiddenWidth);
    toggle();
    CheckWidthSettlesAt(shownWidth);
    toggle();
    CheckWidthSettlesAt(hiddenWidth);
    // A window manager's late word that the window still has the width with the panel, come
    // after the panel hid, is no measure of the window without it.
    form->resize(shownWidth, form->height());
    toggle();
    CheckWidthSettlesAt(shownWidth);
    toggle();
    CheckWidthSettlesAt(hiddenWidth);
    form->resize(hiddenWidth + 50, form->height());
    toggle();
    CheckWidthSettlesAt(
        std::min(shownWidth + 50, form->screen()->availableGeometry().width() -
                                      (form->frameGeometry().width() - form->width())));
    toggle();
    CheckWidthSettlesAt(hiddenWidth + 50);
  }

  // The panel opens wide enough for every tab at once, with no caption cut short, and for the
  // longest line of its CSS texts, up to half the screen.
  void opensWideEnoughForItsTabsAndItsCss_data() {
    QTest::addColumn<int>("side");  // the bar's width and height
    QTest::newRow("5 x 380 bar") << 0;
    QTest::newRow("1 x 1 bar, its CSS shorter") << 1;
  }

  void opensWideEnoughForItsTabsAndItsCss() {
    QFETCH(int, side);
    if (side > 0) {
      form->BarPage().gwidth->setValue(side);
      form->BarPage().gheight->setValue(side);
    }
    const QRect screen = form->screen()->availableGeometry();
    form->resize(form->minimumWidth(), form->height());
    form->move(screen.topLeft());
    ShowPanel();
    QTRY_VERIFY(Panel().IsCurrent());
    QTest::qWait(50);
    const QTabBar* bar = Panel().Tabs()->tabBar();
    const int last = bar->count() - 1;
    QVERIFY2(bar->rect().contains(bar->tabRect(last)),
             qPrintable(QString("the last tab ends at %1 in a bar %2 wide")
                            .arg(bar->tabRect(last).right())
                            .arg(bar->width())));
    for (int i = 0; i <= last; ++i)
      QVERIFY2(bar->tabRect(i).width() > bar->fontMetrics().horizontalAdvance(bar->tabText(i)),
               qPrintable(bar->tabText(i) + " is cut short"));
    const int halfScreen = screen.width() / 2;
    for (const TCodeText which : {TCodeText::ModernCss, TCodeText::Css}) {
      Panel().Tabs()->setCurrentIndex(static_cast<int>(which));
      const QPlainTextEdit* view = Panel().View(which);
      QTRY_VERIFY(view->isVisible());
      int longest = 0;
      for (const QString& line : view->toPlainText().split('\n'))
        longest = std::max(longest, view->fontMetrics().horizontalAdvance(line));
      QVERIFY2(view->viewport()->width() >= longest || Panel().width() >= halfScreen - 1,
               qPrintable(QString("a view %1 wide for a line %2 wide in a panel %3 wide")
                              .arg(view->viewport()->width())
                              .arg(longest)
                              .arg(Panel().width())));
    }
    // No wider than half the screen either.
    QVERIFY(Panel().width() <= std::max(halfScreen, bar->sizeHint().width() + 16));
  }

  // Where it is docked is remembered too: moved to the left, it comes back on the left; floated, it
  // comes back floating.
  void aRestartKeepsItsPlace() {
    ShowPanel();
    form->addDockWidget(Qt::LeftDockWidgetArea, (&form->CodePanel()));
    QVERIFY(RestartWindow());
    QVERIFY(Panel().isVisible());
    QCOMPARE(form->dockWidgetArea((&form->CodePanel())), Qt::LeftDockWidgetArea);
    form->CodePanel().setFloating(true);
    QVERIFY(RestartWindow());
    QVERIFY(Panel().isVisible());
    QVERIFY(Panel().isFloating());
    QTest::keyClick((&form->CodePanel()), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(!Panel().isVisible());
  }

  // A hidden panel makes no texts; shown, it catches up; a redraw that changes nothing (a resize)
  // makes none again.
  void onlyChangesOfAShownPanelMakeTexts() {
    form->BarPage().gwidth->setValue(60);
    QTest::qWait(3 * TCodePanel::kSettleMilliseconds);
    QCOMPARE(Panel().UpdatesStarted(), 0);
    ShowPanel();
    QTRY_VERIFY(Panel().IsCurrent());
    QCOMPARE(Panel().UpdatesStarted(), 1);
    CheckTextsAreTheTools("bar");
    form->resize(form->width() + 40, form->height() + 30);
    form->BarPage().RefreshBarPreview();
    QTest::qWait(3 * TCodePanel::kSettleMilliseconds);
    QVERIFY(Panel().IsCurrent());
    QCOMPARE(Panel().UpdatesStarted(), 1);
    // A burst of typed values is read once.
    form->BarPage().gheight->setValue(100);
    form->BarPage().gheight->setValue(110);
    form->BarPage().gheight->setValue(120);
    QTRY_VERIFY(Panel().IsCurrent());
    QCOMPARE(Panel().UpdatesStarted(), 2);
  }

  // Two quick changes of a large bar: the first one's texts, still being made when the second
  // comes, never end up shown.
  void theLastOfTwoQuickChangesWins() {
    form->BarPage().gwidth->setValue(1500);
    form->BarPage().gheight->setValue(1500);
    ShowPanel();
    QTRY_VERIFY_WITH_TIMEOUT(Panel().IsCurrent(), 60000);
    form->BarPage().DitherCheck->setChecked(true);
    QTRY_VERIFY(Panel().IsBusy());
    form->BarPage().GradPercent->setValue(0.7);
    // Read at once, while the first update has not yet told the window it ended.
    QVERIFY(Panel().IsBusy());
    Panel().UpdateNow();
    QTRY_VERIFY_WITH_TIMEOUT(Panel().IsCurrent(), 60000);
    const TBarSettings settings = PageBarSettings();
    TBarImages last(settings, {true, false});
    QCOMPARE(Bytes(Panel().Text(TCodeText::Css)),
             Bytes(BuildCodeText(TCodeText::Css, last, "bar")));
    QCOMPARE(Bytes(Panel().Text(TCodeText::ColorCodeList)),
             Bytes(BuildCodeText(TCodeText::ColorCodeList, last, "bar")));
    QVERIFY(seam->errorReports.empty());
  }

  // The window goes while the CSS of a large bar is being made: nothing waits for it or crashes.
  void closingWhileTextsAreMadeAbandonsThem() {
    form->BarPage().gwidth->setValue(2500);
    form->BarPage().gheight->setValue(2500);
    ShowPanel();
    QTRY_VERIFY(Panel().IsBusy());
    StopWindow();
    QVERIFY(StartWindow());
  }
};

QTEST_MAIN(CodePanelTest)
#include "codepanel_test.moc"
