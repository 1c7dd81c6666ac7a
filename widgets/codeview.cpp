/*
 * Shows a list of styled code items as a read-only text document and turns document positions back
 * into items. FormatContent rebuilds the document and notes in FItemStarts where each item begins.
 * PositionAt searches that table, and Selection, SelectedText, the clipboard copy and the drag
 * data build on it, so items added later stay out of selections until the next FormatContent.
 */
#include "widgets/codeview.h"
#include "widgets/qtstring.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

#include "codeout/codewriters.h"
#include "widgets/qtcolor.h"
#include "widgets/uiseam.h"

namespace {

QTextCharFormat CharFormat(const TTextStyleInfo& style) {
  QTextCharFormat format;
  format.setFontFamilies({QString::fromStdString(style.FontName)});
  format.setFontPointSize(style.Size);
  format.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.Italic);
  format.setFontUnderline(style.Underline);
  format.setFontStrikeOut(style.StrikeOut);
  format.setForeground(ToQColor(style.Color));
  return format;
}

// A rule is an empty block that draws a ruler over its full width, so it holds no characters and
// takes one document position.
QTextBlockFormat RuleFormat() {
  QTextBlockFormat format;
  format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
  return format;
}

// The item's text, one character for each byte so that document positions follow the items;
// a line break inside an item (the program adds none) breaks the line without a new block.
QString DocumentText(const std::string& text) {
  QString out = Latin1ToQString(text);
  for (QChar& c : out) {
    // A CR LF pair becomes two separators, so the length still equals the item's bytes.
    if (c == u'\r' || c == u'\n') c = QChar::LineSeparator;
  }
  return out;
}

}  // namespace

TCodeView::TCodeView(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  setFocusPolicy(Qt::StrongFocus);
  // A bar that came and went would change the view's width and wrap the lines anew.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
  // A data URL is one word of a hundred kilobytes: lines break wherever they reach the edge.
  // (Breaking at word boundaries where there are some takes Qt ten times longer on such a line.)
  setWordWrapMode(QTextOption::WrapAnywhere);
}

void TCodeView::ClearContent() {
  FContent.ClearContent();
  // Starts left from the old items would let PositionAt name items that are gone.
  FItemStarts.clear();
  document()->clear();
}

void TCodeView::FormatContent() {
  static const TCodeStyles kNoTable;
  const TCodeStyles& styles = FStyles ? *FStyles : kNoTable;
  QPalette colors = palette();
  colors.setColor(QPalette::Base, ToQColor(styles.Color));
  setPalette(colors);

  // Item style indexes pick from these six, so they must lie in 0 to 5.
  QTextCharFormat formats[6];
  for (std::size_t i = 0; i < 6; ++i) formats[i] = CharFormat(styles.TextStyles[i]);

  QTextDocument& doc = *document();
  doc.clear();
  doc.setDefaultFont(formats[0].font());
  QTextFrameFormat margins = doc.rootFrame()->frameFormat();
  margins.setLeftMargin(kCodeLeftMargin);
  margins.setRightMargin(kCodeRightMargin);
  margins.setTopMargin(2);
  margins.setBottomMargin(2);
  doc.rootFrame()->setFrameFormat(margins);
  FItemStarts.clear();
  FItemStarts.reserve(FContent.Count());
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  bool afterRule = false;
  for (std::size_t i = 0; i < FContent.Count(); ++i) {
    const TCodeItem& item = FContent.Items()[i];
    // The first item uses the block an empty document already has. A rule opens its own block, and
    // so does the item after it, even one marked ContinuesLine. "Start:", "abc" (continuing), a
    // rule and "End:" thus go to blocks 0, 0, 1 and 2.
    const bool newBlock = i > 0 && (!item.Info.ContinuesLine || item.IsRule() || afterRule);
    if (item.IsRule()) {
      if (newBlock)
        cursor.insertBlock(RuleFormat());
      else
        cursor.setBlockFormat(RuleFormat());
      FItemStarts.push_back(cursor.position());
      afterRule = true;
      continue;
    }
    const QTextCharFormat& format = formats[item.Info.StyleIndex];
    // The blank block format keeps a preceding rule's ruler from carrying over to this text.
    if (newBlock) cursor.insertBlock(QTextBlockFormat(), format);
    afterRule = false;
    // Taken after the new block and before the text, so it is the place of the item's first
    // character.
    FItemStarts.push_back(cursor.position());
    cursor.insertText(DocumentText(item.Text), format);
  }
  cursor.endEditBlock();
  moveCursor(QTextCursor::Start);
}

void TCodeView::Repaint() { viewport()->repaint(); }

void TCodeView::SelectAllContent() {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void TCodeView::CopySelection() {
  const std::string text = SelectedText();
  if (text.empty()) return;
  UiSeam().SetClipboardText(Latin1ToQString(text));
  emit SelectionCopied();
}

TCodePosition TCodeView::PositionAt(int documentPosition) const {
  if (FItemStarts.empty()) return {};
  // The last item that begins at or before the position; several items (empty ones) may begin
  // at the same place, and only the last of them can hold the position.
  const auto after = std::upper_bound(FItemStarts.begin(), FItemStarts.end(), documentPosition);
  // With starts 0, 6, 10 and 11, position 8 finds 10 as the first later start, so item 1 holds it
  // at offset 2. The result is {1, 3}, as characters count from 1.
  const std::size_t item = after == FItemStarts.begin() ? 0 : after - FItemStarts.begin() - 1;
  const int offset = std::max(0, documentPosition - FItemStarts[item]);
  return {item, std::size_t(offset) + 1};
}

std::optional<std::pair<TCodePosition, TCodePosition>> TCodeView::Selection() const {
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection() || FItemStarts.empty()) return std::nullopt;
  // Both ends come in document order, whichever way the selection was made; the second is just
  // past the last selected character.
  return std::pair{PositionAt(cursor.selectionStart()), PositionAt(cursor.selectionEnd())};
}

std::string TCodeView::SelectedText() const {
  const auto selection = Selection();
  if (!selection) return {};
  return FContent.GetSelectedText(selection->first, selection->second);
}

void TCodeView::keyPressEvent(QKeyEvent* event) {
  // Handled here because Qt's own copy would go around UiSeam and SelectionCopied.
  if (event == QKeySequence::SelectAll) {
    SelectAllContent();
  } else if (event == QKeySequence::Copy) {
    CopySelection();
  } else {
    QTextEdit::keyPressEvent(event);
    return;
  }
  event->accept();
}

void TCodeView::contextMenuEvent(QContextMenuEvent* event) {
  // Without a menu nothing opens, since the event is not passed on to Qt's standard menu.
  if (!FPopupMenu) return;
  FPopupMenu->popup(event->globalPos());
  event->accept();
}

QMimeData* TCodeView::createMimeDataFromSelection() const {
  auto* mime = new QMimeData;
  const std::string text = SelectedText();
  mime->setText(Latin1ToQString(text));
  return mime;
}
