// The content of a styled code view: a flat list of text pieces and rules, each text piece in
// one of the six styles of a shared style table. Plain C++, so that the code texts can be built
// and written without a window.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gradient/types.h"

// How an item is shown.
struct TItemInfo {
  int StyleIndex = 0;          // 0 to 5 for a text item; kRuleStyle for a rule
  bool ContinuesLine = false;  // continues the line of the item before it
  bool Centred = false;        // never set by this program
};

// A horizontal rule on a line of its own.
constexpr int kRuleStyle = -1;

struct TCodeItem {
  std::string Text;  // 8-bit, never transcoded
  TItemInfo Info;

  bool IsRule() const { return Info.StyleIndex == kRuleStyle; }
};

// A position in the content: an item index and a character position from 1.
struct TCodePosition {
  std::size_t Item = 0;
  std::size_t Char = 1;
  friend bool operator==(const TCodePosition&, const TCodePosition&) = default;
};

// The ordered items of a view. The first item always starts a line.
class TCodeContent {
 public:
  // Removes all items.
  void ClearContent() { FItems.clear(); }
  // A text item that starts a new line; an empty text gives an empty line.
  void AddLine(std::string_view text, int styleIndex);
  // A text item that continues the current line (it starts the first line when there is none).
  void AppendToLine(std::string_view text, int styleIndex);
  // Text that may hold line breaks (CR, LF or CR LF): its first piece continues the current
  // line and every further piece starts a line; a break at the very end adds nothing.
  void AppendText(std::string_view text, int styleIndex);
  // A rule item.
  void AddRule();

  const std::vector<TCodeItem>& Items() const { return FItems; }
  std::size_t Count() const { return FItems.size(); }
  bool IsEmpty() const { return FItems.empty(); }

  // The positions that select everything: the start of the first item to the end of the last.
  TCodePosition StartPosition() const { return {0, 1}; }
  TCodePosition EndPosition() const;

  // The text from `start` up to `end` (exclusive): lines joined by CR LF, a rule giving an
  // empty line, no line end after the last selected character.
  std::string GetSelectedText(TCodePosition start, TCodePosition end) const;

 private:
  void Add(std::string_view text, int styleIndex, bool continuesLine);

  std::vector<TCodeItem> FItems;
};

// Every CR, LF and CR LF of the text as CR LF.
std::string ToCrLf(std::string_view text);

// One text style of the table.
struct TTextStyleInfo {
  std::string FontName = "Arial";
  int Size = 10;  // points
  TColor Color = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
};

// The style table shared by both code views.
struct TCodeStyles {
  std::array<TTextStyleInfo, 6> TextStyles = DefaultTextStyles();
  TColor Color = 15921906;  // background of the views, #F2F2F2

  static std::array<TTextStyleInfo, 6> DefaultTextStyles();
};

// The margins of both views, in pixels.
constexpr int kCodeLeftMargin = 5;
constexpr int kCodeRightMargin = 5;
