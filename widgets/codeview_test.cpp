// The code view driven with real key presses: what it shows, what a selection copies.
#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "widgets/codeview.h"
#include "widgets/scriptedseam.h"

// Each test gets a new view in a shown window and a newly installed scripted seam, from whose
// clipboard list the copied texts are read. Key presses go through Qt's event handling, so they
// test keyPressEvent together with the text view's own cursor movement.
class CodeViewTest : public QObject {
  Q_OBJECT

  TCodeStyles styles;
  std::unique_ptr<TScriptedUiSeam> seam;
  std::unique_ptr<TScopedUiSeam> installedSeam;
  std::unique_ptr<TCodeView> view;

  // Items: "Start:" | "abc" (same line) | rule | "End:" | "" | "xyz"; in the document
  // "Start:abc" is block 0 (positions 0 to 9), the rule block 1 (10), "End:" block 2 (11 to 15),
  // the empty line block 3 (16) and "xyz" block 4 (17 to 20).
  void Fill() {
    view->AddLine("Start:", 1);
    view->AppendToLine("abc", 2);
    view->AddRule();
    view->AddLine("End:", 1);
    view->AddLine("", 0);
    view->AddLine("xyz", 2);
    view->FormatContent();
  }

  void Keys(Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) QTest::keyClick(view.get(), key, modifiers);
  }

  QString CopiedByKeys() {
    // Emptied first, so that a key press that copied nothing shows as "<unchanged>" and not as an
    // earlier text.
    seam->clipboard.clear();
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    return seam->clipboard.empty() ? QString("<unchanged>") : seam->clipboard.back();
  }

 private slots:
  void init() {
    seam = std::make_unique<TScriptedUiSeam>();
    installedSeam = std::make_unique<TScopedUiSeam>(*seam);
    view = std::make_unique<TCodeView>();
    view->SetStyles(&styles);
    view->resize(300, 200);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
  }

  void cleanup() {
    // The reverse of init: the view goes while the seam is still installed, and the installation
    // goes before the seam it was given.
    view.reset();
    installedSeam.reset();
    seam.reset();
  }

  void documentFollowsTheItems() {
    Fill();
    QTextDocument& doc = *view->document();
    // Six items make five blocks, since "abc" continues the line of "Start:".
    QCOMPARE(doc.blockCount(), 5);
    QCOMPARE(doc.findBlockByNumber(0).text(), QString("Start:abc"));
    QVERIFY(doc.findBlockByNumber(1).blockFormat().hasProperty(
        QTextFormat::BlockTrailingHorizontalRulerWidth));
    QCOMPARE(doc.findBlockByNumber(1).text(), QString());
    QCOMPARE(doc.findBlockByNumber(4).text(), QString("xyz"));
    QTextCursor at(&doc);
    at.setPosition(8);  // inside "abc": style 2, bold navy
    QCOMPARE(at.charFormat().foreground().color(), QColor(0, 0, 0x80));
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(view->palette().color(QPalette::Base), QColor(0xF2, 0xF2, 0xF2));
    // Position 6 both ends "Start:" and begins "abc", and the later item takes it. Position 9,
    // after the "c", is character 4 of a three-letter item.
    struct {
      int position;
      TCodePosition item;
    } cases[] = {{0, {0, 1}},  {6, {1, 1}},  {9, {1, 4}},  {10, {2, 1}},
                 {11, {3, 1}}, {16, {4, 1}}, {17, {5, 1}}, {20, {5, 4}}};
    for (const auto& c : cases) QCOMPARE(view->PositionAt(c.position), c.item);
  }

  void shiftArrowsSelectInsideOneItem() {
    Fill();
    Keys(Qt::Key_Home, 1, Qt::ControlModifier);
    Keys(Qt::Key_Right, 1);
    // Selects from position 1 to 4, leaving out the "S".
    Keys(Qt::Key_Right, 3, Qt::ShiftModifier);
    QCOMPARE(CopiedByKeys(), QString("tar"));
  }

  void shiftArrowsSelectAcrossARule() {
    Fill();
    Keys(Qt::Key_Home, 1, Qt::ControlModifier);
    Keys(Qt::Key_Right, 7);
    // From 7, between "a" and "b", six steps reach 13: two letters, the two block ends around the
    // rule, then "En".
    Keys(Qt::Key_Right, 6, Qt::ShiftModifier);
    const auto selection = view->Selection();
    QVERIFY(selection);
    QCOMPARE(selection->first, (TCodePosition{1, 2}));
    QCOMPARE(selection->second, (TCodePosition{3, 3}));
    QCOMPARE(CopiedByKeys(), QString("bc\r\n\r\nEn"));
  }

  void selectAllAndCopy() {
    Fill();
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    // The rule and the empty item each come out as an empty line.
    QCOMPARE(CopiedByKeys(), QString("Start:abc\r\n\r\nEnd:\r\n\r\nxyz"));
    // The same through the commands, as the windows' menus call them.
    seam->clipboard.clear();
    view->SelectAllContent();
    view->CopySelection();
    QCOMPARE(seam->clipboard, std::vector<QString>{"Start:abc\r\n\r\nEnd:\r\n\r\nxyz"});
  }

  void nothingSelectedLeavesTheClipboard() {
    Fill();
    // Moving without Shift leaves the cursor at 2 with no selection.
    Keys(Qt::Key_Right, 2);
    QVERIFY(!view->Selection());
    QCOMPARE(CopiedByKeys(), QString("<unchanged>"));
    view->CopySelection();
    QVERIFY(seam->clipboard.empty());
    // With no items the table of starts is empty too, so selecting everything yields no selection.
    view->ClearContent();
    view->FormatContent();
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(CopiedByKeys(), QString("<unchanged>"));
  }

  void mimeDataIsTheContentsText() {
    Fill();
    view->SelectAllContent();
    // The caller owns the returned data.
    std::unique_ptr<QMimeData> data(view->createMimeDataFromSelection());
    QCOMPARE(data->text(), QString("Start:abc\r\n\r\nEnd:\r\n\r\nxyz"));
  }

  void longWordWrapsInsideTheView() {
    view->AddLine("background:#", 1);
    // One unbroken word, which only breaking anywhere can wrap. The horizontal scroll bar is off,
    // so text wider than the viewport would have no bar to reach it.
    view->AppendToLine(std::string(20000, 'Q'), 2);
    view->FormatContent();
    QTextBlock block = view->document()->firstBlock();
    QVERIFY(block.layout()->lineCount() > 10);
    QVERIFY(view->document()->size().width() <= view->viewport()->width());
  }

  void itemsAddedAfterFormattingShowOnlyAfterTheNext() {
    Fill();
    view->AddLine("later", 0);
    QCOMPARE(view->document()->blockCount(), 5);
    // The document still ends at position 20, which maps to {5, 4}, the end of "xyz"; the new item
    // has no recorded start yet.
    view->SelectAllContent();
    QCOMPARE(view->SelectedText(), std::string("Start:abc\r\n\r\nEnd:\r\n\r\nxyz"));
    view->FormatContent();
    QCOMPARE(view->document()->blockCount(), 6);
  }
};

// Runs init and cleanup around each test slot, under the QApplication that widgets need.
QTEST_MAIN(CodeViewTest)
#include "codeview_test.moc"
