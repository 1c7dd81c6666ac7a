// The read-only view of both code windows: shows a TCodeContent in the styles of a shared
// TCodeStyles table. Layout, painting, scrolling and selection with the mouse and the keyboard
// are Qt's text view's; what a selection copies is the content's own selected text.
#pragma once

#include <QTextEdit>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codeout/codecontent.h"

class QMenu;

class TCodeView : public QTextEdit {
  Q_OBJECT

 public:
  explicit TCodeView(QWidget* parent = nullptr);

  // The items. Items added are shown after the next FormatContent().
  TCodeContent& Content() { return FContent; }
  const TCodeContent& Content() const { return FContent; }
  void ClearContent();
  void AddLine(std::string_view text, int styleIndex) { FContent.AddLine(text, styleIndex); }
  void AppendToLine(std::string_view text, int styleIndex) {
    FContent.AppendToLine(text, styleIndex);
  }
  void AppendText(std::string_view text, int styleIndex) { FContent.AppendText(text, styleIndex); }
  void AddRule() { FContent.AddRule(); }

  // The style table, owned elsewhere; null until set.
  void SetStyles(const TCodeStyles* styles) { FStyles = styles; }
  const TCodeStyles* Styles() const { return FStyles; }
  // Shown on a right click (or the menu key) in the view.
  void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
  QMenu* PopupMenu() const { return FPopupMenu; }

  // Lays out the items in their styles for the view's width.
  void FormatContent();
  // Paints the view at once.
  void Repaint();

  // Selects everything, from the start of the first line to the end of the last.
  void SelectAllContent();
  // Puts the selected text on the clipboard and says so; does nothing when nothing is selected.
  void CopySelection();
  // The selection as item positions; nullopt when nothing is selected.
  std::optional<std::pair<TCodePosition, TCodePosition>> Selection() const;
  // The content's text of the selection: lines joined by CR LF, a rule as an empty line.
  std::string SelectedText() const;

  // The item position shown at a position of the view's document.
  TCodePosition PositionAt(int documentPosition) const;
  // What a copy or a drag of the selection carries: SelectedText() as plain text.
  QMimeData* createMimeDataFromSelection() const override;

 signals:
  // The selection went to the clipboard, by the window's command or by the copy key.
  void SelectionCopied();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TCodeContent FContent;
  const TCodeStyles* FStyles = nullptr;
  QMenu* FPopupMenu = nullptr;
  std::vector<int> FItemStarts;  // where each formatted item begins in the document
};
