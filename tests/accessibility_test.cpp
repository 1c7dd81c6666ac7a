// What a screen reader finds in the main window: a name for every control of the bar page that
// is not its value, swatch names that follow their colours, the bar preview's description, Alt
// keys on the menus and on the page's labels, and nothing of the button page, whose tab is never
// offered.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include "pages/gradientpage.h"
#include "tests/mainwindowfixture.h"
#include "widgets/accessiblecontrols.h"
#include "widgets/swatchbutton.h"

namespace {

QString AccessibleText(QObject* object, QAccessible::Text text) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  return face ? face->text(text) : QString();
}

// The inner line edits of spin boxes and editable boxes belong to them: a reader meets the box.
bool IsPartOfAnotherControl(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

// Every object reachable from `face` through its accessible children.
void CollectTree(QAccessibleInterface* face, QSet<QObject*>& objects, QStringList& names,
                 int depth = 0) {
  if (!face || depth > 64) return;
  if (face->object()) objects.insert(face->object());
  names << face->text(QAccessible::Name);
  for (int i = 0; i < face->childCount(); ++i)
    CollectTree(face->child(i), objects, names, depth + 1);
}

}  // namespace

class AccessibilityTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  // Types `text` into the field and presses Enter.
  static void Enter(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  QLineEdit* CodeField(const QString& swatch) const {
    if (swatch == "TextColorS") return form->BarPage().TextColorCode;
    return form->findChild<QLineEdit*>(swatch + "Code");
  }

 private slots:
  void initTestCase() { InstallAccessibleComboBoxes(); }  // as the program does as it starts
  void init() {
    QVERIFY(StartWindow());
    form->BarPage().MenuItemTextContrast->setChecked(
        true);  // the contrast strip's controls show too
  }
  void cleanup() { StopWindow(); }

  void everyControlOfTheBarPageHasANameThatIsNotItsValue() {
    QStringList faults;
    int controls = 0;
    for (QWidget* widget : (&form->BarPage())->findChildren<QWidget*>()) {
      if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus) continue;
      if (IsPartOfAnotherControl(widget)) continue;
      ++controls;
      const QString name = AccessibleText(widget, QAccessible::Name);
      const QString value = AccessibleText(widget, QAccessible::Value);
      if (name.trimmed().isEmpty())
        faults << widget->objectName() + ": no name";
      else if (name == value)
        faults << QString("%1: named \"%2\", its value").arg(widget->objectName(), name);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    QVERIFY(controls >= 25);  // the walk met the page's controls
  }

  void controlsAreNamedAfterWhatTheyDo_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("grey") << "GrayBack"
                          << "Grey background";
    QTest::newRow("black") << "BlackBack"
                           << "Black background";
    QTest::newRow("white") << "WhiteBack"
                           << "White background";
    QTest::newRow("codes") << "ShowColorCodes"
                           << "Show color codes";
    QTest::newRow("css") << "ShowCSSCode"
                         << "Show CSS code";
    QTest::newRow("modern css") << "ShowModernCSS"
                                << "Show modern CSS";
    QTest::newRow("rotate") << "RotateGrad"
                            << "Rotate the bar";
    QTest::newRow("direction") << "GDir"
                               << "Direction";
    QTest::newRow("primary orientation") << "GPos1"
                                         << "Primary orientation";
    QTest::newRow("secondary orientation") << "GPos2"
                                           << "Secondary orientation";
    // The fields take their labels' captions, without the Alt key's mark.
    QTest::newRow("width") << "gwidth"
                           << "Gradient Width:";
    QTest::newRow("height") << "gheight"
                            << "Gradient Height";
    QTest::newRow("split") << "GradPercent"
                           << "Percentage";
    QTest::newRow("preview") << "Zone"
                             << "Bar preview";
    QTest::newRow("start code") << "GLine1SCode"
                                << "Primary start color code";
  }

  void controlsAreNamedAfterWhatTheyDo() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget* widget = form->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(AccessibleText(widget, QAccessible::Name), name);
  }

  // The boxes' current item is their value, and their text on the desktop's accessibility bus.
  void boxesShowTheirItemAsTheirValue() {
    for (QComboBox* box : {form->BarPage().GDir, form->BarPage().GPos1, form->BarPage().Mix2Box}) {
      box->setCurrentIndex(1);
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
      QCOMPARE(face->text(QAccessible::Value), box->currentText());
      QVERIFY(face->textInterface());
      QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()),
               box->itemText(1));
      QVERIFY(face->text(QAccessible::Name) != box->currentText());
      QCOMPARE(face->childCount(), 1);  // the list of its items
      QCOMPARE(face->child(0)->childCount(), box->count());
    }
  }

  // A box with neither a name nor a label has nothing else to be known by than its item.
  void aBoxWithoutNameOrLabelIsNamedAfterItsItem() {
    QComboBox box;
    box.addItems({"Linear", "Radial"});
    box.setCurrentIndex(1);
    QCOMPARE(AccessibleText(&box, QAccessible::Name), QString("Radial"));
  }

  // A reader hears whether the box's list is open.
  void boxesSayWhetherTheirListIsOpen() {
    QComboBox* box = form->BarPage().GDir;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QVERIFY(face->state().expandable);
    QVERIFY(!face->state().expanded);
    box->showPopup();
    QTRY_VERIFY(face->state().expanded);
    box->hidePopup();
    QTRY_VERIFY(!face->state().expanded);
  }

  void swatchNamesFollowTheirColor_data() {
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("code");
    QTest::newRow("primary start") << "GLine1S"
                                   << "Primary start color"
                                   << "#404040";
    QTest::newRow("primary end") << "GLine1E"
                                 << "Primary end color"
                                 << "#8B8B8B";
    QTest::newRow("secondary start") << "GLine2S"
                                     << "Secondary start color"
                                     << "#5B5B5B";
    QTest::newRow("secondary end") << "GLine2E"
                                   << "Secondary end color"
                                   << "#CACACA";
    QTest::newRow("text") << "TextColorS"
                          << "Text color"
                          << "#000000";
  }

  void swatchNamesFollowTheirColor() {
    QFETCH(QString, swatch);
    QFETCH(QString, role);
    QFETCH(QString, code);
    auto* button = form->findChild<TSwatchButton*>(swatch);
    QVERIFY(button);
    QCOMPARE(AccessibleText(button, QAccessible::Name), role + ", " + code);
    Enter(CodeField(swatch), "#12ab9f");
    QCOMPARE(AccessibleText(button, QAccessible::Name), role + ", #12AB9F");
    // Undo puts the colour back, and the name with it.
    if (swatch != "TextColorS") {
      form->BarPage().ActionUndo->trigger();
      QCOMPARE(AccessibleText(button, QAccessible::Name), role + ", " + code);
    }
  }

  void previewDescribesTheBarAsItChanges() {
    QCOMPARE(AccessibleText(form->BarPage().Zone, QAccessible::Description),
             QString("5 × 380 bar: primary #404040 to #8B8B8B, secondary #5B5B5B to #CACACA"));
    form->BarPage().gwidth->setValue(40);
    Enter(form->findChild<QLineEdit*>("GLine2ECode"), "#FF0000");
    QCOMPARE(AccessibleText(form->BarPage().Zone, QAccessible::Description),
             QString("40 × 380 bar: primary #404040 to #8B8B8B, secondary #5B5B5B to #FF0000"));
  }

  // Its text is its name; that the change is announced is seen on the desktop's accessibility
  // bus (tests/atspi_tree_test.py): without a platform bridge Qt sends no events.
  // View > Code Panel: each tab's text is named after its tab, and every control of the panel has
  // a name that is not its value.
  void codePanelsTextsAreNamedAfterTheirTabs() {
    TCodePanel& panel = form->CodePanel();
    panel.ShowAction()->trigger();
    QTRY_VERIFY(panel.IsCurrent());
    const QTabWidget& tabs = *panel.Tabs();
    for (int i = 0; i < tabs.count(); ++i)
      QCOMPARE(AccessibleText(panel.View(static_cast<TCodeText>(i)), QAccessible::Name),
               tabs.tabText(i));
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
      if (widget->focusPolicy() == Qt::NoFocus) continue;
      const QString name = AccessibleText(widget, QAccessible::Name);
      QVERIFY2(
          !name.trimmed().isEmpty() && name != AccessibleText(widget, QAccessible::Value),
          qPrintable(QString("a %1 is named \"%2\"").arg(widget->metaObject()->className(), name)));
    }
  }

  void contrastLineNamesWhatItShows() {
    const QString before = AccessibleText(form->BarPage().ContrastLine, QAccessible::Name);
    QVERIFY(!before.isEmpty());
    Enter(form->BarPage().TextColorCode, "#FFFFFF");
    const QString after = AccessibleText(form->BarPage().ContrastLine, QAccessible::Name);
    QVERIFY(after != before);
    QCOMPARE(after, form->BarPage().ContrastLine->text());
  }

  void menusCarryAltKeys_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("key");
    QTest::newRow("File") << "FileMenu" << int(Qt::Key_F);
    QTest::newRow("Edit") << "EditMenu" << int(Qt::Key_E);
    QTest::newRow("View") << "ViewMenu" << int(Qt::Key_V);
    QTest::newRow("Tools") << "ToolsMenu" << int(Qt::Key_L);
    QTest::newRow("Help") << "HelpMenu" << int(Qt::Key_H);
  }

  // Each menu has its key, and each of its items a key of its own within it.
  void menusCarryAltKeys() {
    QFETCH(QString, menu);
    QFETCH(int, key);
    auto* shown = form->findChild<QMenu*>(menu);
    QVERIFY(shown);
    QCOMPARE(QKeySequence::mnemonic(shown->title()), QKeySequence(Qt::ALT | Qt::Key(key)));
    // The menus hold the commands of the page in front: each page's in turn.
    auto* tabs = form->findChild<QTabWidget*>("FeaturesTabs");
    for (QWidget* page :
         {static_cast<QWidget*>(&form->BarPage()), static_cast<QWidget*>(&form->GradientPage())}) {
      tabs->setCurrentWidget(page);
      QStringList faults;
      QSet<int> taken;
      for (QAction* item : shown->actions()) {
        if (item->isSeparator() || !item->isVisible()) continue;
        const QKeySequence itemKey = QKeySequence::mnemonic(item->text());
        if (itemKey.isEmpty())
          faults << item->text() + ": no key";
        else if (taken.contains(itemKey[0].toCombined()))
          faults << item->text() + ": key taken";
        taken.insert(itemKey[0].toCombined());
      }
      QVERIFY2(faults.isEmpty(), qPrintable(page->windowTitle() + ": " + faults.join("; ")));
    }
  }

  void altKeyOfALabelFocusesItsField_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("width") << "Label3"
                           << "gwidth" << int(Qt::Key_W);
    QTest::newRow("height") << "Label4"
                            << "gheight" << int(Qt::Key_G);
    QTest::newRow("direction") << "Label6"
                               << "GDir" << int(Qt::Key_D);
    QTest::newRow("primary orientation") << "Label2"
                                         << "GPos1" << int(Qt::Key_O);
    QTest::newRow("secondary orientation") << "Label5"
                                           << "GPos2" << int(Qt::Key_R);
    QTest::newRow("split") << "Label1"
                           << "GradPercent" << int(Qt::Key_C);
    QTest::newRow("primary mix") << "Mix1Label"
                                 << "Mix1Box" << int(Qt::Key_M);
    QTest::newRow("secondary mix") << "Mix2Label"
                                   << "Mix2Box" << int(Qt::Key_X);
    QTest::newRow("primary easing") << "Easing1Label"
                                    << "Easing1Box" << int(Qt::Key_A);
    QTest::newRow("secondary easing") << "Easing2Label"
                                      << "Easing2Box" << int(Qt::Key_S);
  }

  void altKeyOfALabelFocusesItsField() {
    QFETCH(QString, label);
    QFETCH(QString, field);
    QFETCH(int, key);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->BarPage().SaveGradBtn->setFocus();  // away from every field
    QWidget* target = form->findChild<QWidget*>(field);
    QVERIFY(target);
    QCOMPARE(form->findChild<QLabel*>(label)->buddy(), target);
    QTest::keyClick(form.get(), Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), target);
  }

  // The bar page's buttons and check boxes have Alt keys, as its labels do: each runs its
  // command or turns its box.
  void altKeyOfAButtonRunsIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("save image") << "SaveGradBtn" << int(Qt::Key_I);
    QTest::newRow("save preset") << "SaveGradPreset" << int(Qt::Key_P);
    QTest::newRow("open preset") << "OpenGradPreset" << int(Qt::Key_N);
    QTest::newRow("make html") << "MakeGradBtn" << int(Qt::Key_K);
    QTest::newRow("dither") << "DitherCheck" << int(Qt::Key_T);
    QTest::newRow("16-bit png") << "Depth16Check" << int(Qt::Key_B);
  }

  void altKeyOfAButtonRunsIt() {
    QFETCH(QString, button);
    QFETCH(int, key);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* target = form->BarPage().findChild<QAbstractButton*>(button);
    QVERIFY(target);
    QCOMPARE(QKeySequence::mnemonic(target->text()), QKeySequence(Qt::ALT | Qt::Key(key)));
    const bool checked = target->isChecked();
    QTest::keyClick(form.get(), Qt::Key(key), Qt::AltModifier);
    // A button's Alt key shows the button pressed for a moment before it clicks.
    if (target->isCheckable())
      QTRY_COMPARE(target->isChecked(), !checked);
    else
      QTRY_COMPARE(seam->fileRequests.size(), std::size_t(1));
  }

  // An Alt key opens one thing only: no two labels, and no label and menu, share one.
  void altKeysAreUniqueInTheWindow() {
    QStringList captions;
    for (QAction* menu : form->findChild<QMenuBar*>("MainMenu1")->actions())
      captions << menu->text();
    for (QLabel* label : form->findChildren<QLabel*>())
      if (label->buddy()) captions << label->text();
    for (QAbstractButton* button : form->BarPage().findChildren<QAbstractButton*>())
      captions << button->text();
    QMap<int, QString> owners;
    QStringList clashes;
    for (const QString& caption : captions) {
      const QKeySequence key = QKeySequence::mnemonic(caption);
      if (key.isEmpty()) continue;
      const int combined = key[0].toCombined();
      if (owners.contains(combined)) clashes << owners[combined] + " / " + caption;
      owners[combined] = caption;
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join("; ")));
    QVERIFY(owners.size() >= 15);
  }

  void hiddenPageIsOutOfTheAccessibleTree() {
    QSet<QObject*> reachable;
    QStringList names;
    CollectTree(QAccessible::queryAccessibleInterface(form.get()), reachable, names);
    QVERIFY(
        reachable.contains(form->BarPage().GLine1S));  // the walk reaches the bar page's controls
    QStringList faults;
    QList<QObject*> page = {(&form->ButtonPage())};
    for (QWidget* control : (&form->ButtonPage())->findChildren<QWidget*>()) page << control;
    for (QObject* object : page)
      if (reachable.contains(object)) faults << object->objectName();
    if (names.contains("Web 2.0 Gradient Button")) faults << "the page's tab";
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    // The page is still the window's, with its controls.
    QVERIFY(form->isAncestorOf((&form->ButtonPage())));
    QVERIFY(page.size() > 20);
  }

  // Hidden, the page is still laid out as the shown page is, so its preview has a size.
  void hiddenPageKeepsTheSizeOfThePages() {
    for (const QSize size : {QSize(680, 745), QSize(900, 800)}) {
      form->resize(size);
      QTRY_COMPARE((&form->ButtonPage())->size(), (&form->BarPage())->size());
      QVERIFY(!(&form->ButtonPage())->isVisible());
      QVERIFY(!form->ButtonPage().Zone2->size().isEmpty());
      QCOMPARE(form->ButtonPage().Zone2->Bitmap().Width(), form->ButtonPage().Zone2->width());
    }
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
