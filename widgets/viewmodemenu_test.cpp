/*
 * Runs the menu against real settings: each test stores or clears the preview mode, builds a menu,
 * triggers actions and compares the mode, the check marks, the signal count and the stored text.
 * Building a second menu stands for opening the next window. The settings are cleared before each
 * test, so a row never sees what an earlier one stored.
 */
#include "widgets/viewmodemenu.h"

#include <QAction>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "widgets/appsettings.h"

class ViewModeMenuTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QObject> owner;
  QAction* actual = nullptr;
  QAction* fit = nullptr;
  QAction* page = nullptr;

  // The menu over three fresh actions, as a new window makes it.
  std::unique_ptr<TViewModeMenu> MakeMenu() {
    // Replacing the owner deletes the actions of the previous call, so pointers copied from them
    // dangle afterwards; the three members then point at the new actions. The menu gets no parent,
    // as the returned pointer owns it.
    owner = std::make_unique<QObject>();
    actual = new QAction(owner.get());
    fit = new QAction(owner.get());
    page = new QAction(owner.get());
    return std::make_unique<TViewModeMenu>(actual, fit, page, nullptr);
  }

  QList<bool> Checked() const { return {actual->isChecked(), fit->isChecked(), page->isChecked()}; }

 private slots:
  void initTestCase() {
    // QSettings() finds its storage by these two names, so they must be set before the first use
    // in init(); they also keep the clearing away from other applications' settings.
    QCoreApplication::setOrganizationName("hueloom-tests");
    QCoreApplication::setApplicationName("viewmodemenu_test");
  }

  void init() { QSettings().clear(); }
  void cleanupTestCase() { QSettings().clear(); }

  void startsInActualSizeWhenNothingIsRemembered() {
    const auto menu = MakeMenu();
    QCOMPARE(menu->Mode(), pmActualSize);
    QCOMPARE(Checked(), (QList<bool>{true, false, false}));
    QVERIFY(actual->isCheckable() && fit->isCheckable() && page->isCheckable());
  }

  void pickingAModeChecksItAloneAndRemembersIt_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");
    QTest::newRow("fit to window") << 1 << int(pmFitToWindow) << "fit-to-window";
    QTest::newRow("as on the page") << 2 << int(pmAsOnPage) << "as-on-page";
  }

  void pickingAModeChecksItAloneAndRemembersIt() {
    QFETCH(int, index);
    QFETCH(int, mode);
    QFETCH(QString, stored);
    const auto menu = MakeMenu();
    QSignalSpy changed(menu.get(), &TViewModeMenu::modeChanged);
    QAction* actions[] = {actual, fit, page};
    actions[index]->trigger();
    QCOMPARE(int(menu->Mode()), mode);
    QList<bool> expected{false, false, false};
    expected[index] = true;
    QCOMPARE(Checked(), expected);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(QSettings().value(kPreviewModeKey).toString(), stored);

    // The next window starts in the same mode; picking it again changes nothing.
    const auto next = MakeMenu();
    QCOMPARE(int(next->Mode()), mode);
    QCOMPARE(Checked(), expected);
    QSignalSpy again(next.get(), &TViewModeMenu::modeChanged);
    QAction* nextActions[] = {actual, fit, page};
    // A checked action in an exclusive group stays checked when triggered and still emits
    // triggered, so the count of 0 comes from Pick returning early.
    nextActions[index]->trigger();
    QCOMPARE(again.count(), 0);
    QVERIFY(nextActions[index]->isChecked());
  }

  void backToActualSizeIsRememberedToo() {
    // Stored before MakeMenu, because the constructor is where the mode is read.
    QSettings().setValue(kPreviewModeKey, "as-on-page");
    const auto menu = MakeMenu();
    actual->trigger();
    QCOMPARE(menu->Mode(), pmActualSize);
    QCOMPARE(QSettings().value(kPreviewModeKey).toString(), QString("actual-size"));
  }

  void aDamagedValueGivesActualSize_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("unknown name") << QVariant("zoomed");
    QTest::newRow("a number") << QVariant(2);
    QTest::newRow("empty") << QVariant("");
    // Both entries are valid names on their own, yet a list must not be taken for either.
    QTest::newRow("a list") << QVariant(QStringList{"as-on-page", "fit-to-window"});
  }

  void aDamagedValueGivesActualSize() {
    QFETCH(QVariant, value);
    QSettings().setValue(kPreviewModeKey, value);
    const auto menu = MakeMenu();
    QCOMPARE(menu->Mode(), pmActualSize);
    QCOMPARE(Checked(), (QList<bool>{true, false, false}));
  }
};

QTEST_MAIN(ViewModeMenuTest)
#include "viewmodemenu_test.moc"
