/*
 * Builds the flat item list behind a code view and turns a selection of it back into plain text.
 * Every item enters through Add, which decides whether it may continue a line, and items are only
 * appended or cleared as a whole. ToCrLf serves both directions: AppendText uses it to cut
 * incoming text into lines, GetSelectedText to give copied text uniform line ends.
 */
#include "codeout/codecontent.h"

#include <cassert>

void TCodeContent::Add(std::string_view text, int styleIndex, bool continuesLine) {
  assert(styleIndex >= kRuleStyle && styleIndex < 6);
  // The continuation flag is dropped for the first item, so item 0 starts a line even when it
  // comes from AppendToLine.
  TCodeItem item{std::string(text), {styleIndex, continuesLine && !FItems.empty(), false}};
  FItems.push_back(std::move(item));
}

void TCodeContent::AddLine(std::string_view text, int styleIndex) { Add(text, styleIndex, false); }

void TCodeContent::AppendToLine(std::string_view text, int styleIndex) {
  Add(text, styleIndex, true);
}

void TCodeContent::AppendText(std::string_view text, int styleIndex) {
  // Unlike AppendToLine, an empty text adds no item here.
  if (text.empty()) return;
  // Keeps the converted text alive for the views `rest` and `piece`; after it a single search
  // finds each kind of break.
  const std::string lines = ToCrLf(text);
  std::string_view rest = lines;
  bool first = true;
  while (true) {
    const std::size_t lineEnd = rest.find("\r\n");
    const std::string_view piece = rest.substr(0, lineEnd);
    if (first)
      AppendToLine(piece, styleIndex);
    else
      AddLine(piece, styleIndex);
    first = false;
    if (lineEnd == std::string_view::npos) break;
    rest.remove_prefix(lineEnd + 2);
    if (rest.empty()) break;  // a break at the very end adds no empty piece
  }
}

void TCodeContent::AddRule() { Add({}, kRuleStyle, false); }

TCodePosition TCodeContent::EndPosition() const {
  if (FItems.empty()) return StartPosition();
  // One past the last character, as the end is exclusive: "xyz" ends at 4, a rule at 1.
  return {FItems.size() - 1, FItems.back().Text.size() + 1};
}

std::string TCodeContent::GetSelectedText(TCodePosition start, TCodePosition end) const {
  if (start.Item >= FItems.size() || end.Item >= FItems.size() || end.Item < start.Item) return {};
  // The characters of an item from position `from` up to `to`, both from 1, `to` exclusive.
  const auto part = [this](std::size_t index, std::size_t from, std::size_t to) {
    const TCodeItem& item = FItems[index];
    if (item.IsRule() || from < 1 || to <= from) return std::string_view{};
    // The start is clamped because substr throws beyond the end, while a count that is too large
    // is simply cut off.
    return std::string_view(item.Text).substr(std::min(from - 1, item.Text.size()), to - from);
  };
  if (start.Item == end.Item) return ToCrLf(part(start.Item, start.Char, end.Char));

  std::string text(part(start.Item, start.Char, std::string::npos));
  for (std::size_t i = start.Item + 1; i <= end.Item; ++i) {
    // One CR per line start is enough, as the final ToCrLf completes it; a rule adds only this
    // break.
    if (!FItems[i].Info.ContinuesLine) text += '\r';
    text += i == end.Item ? part(i, 1, end.Char) : part(i, 1, std::string::npos);
  }
  return ToCrLf(text);
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      // CR LF counts as one break, so its LF is skipped; LF CR stays two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::array<TTextStyleInfo, 6> TCodeStyles::DefaultTextStyles() {
  // The colours hold blue in the high byte and red in the low one: 8388608 is 0x800000, navy.
  std::array<TTextStyleInfo, 6> styles;
  styles[0].Color = 26112;  // dark green: headings, comments, empty lines
  styles[0].Italic = true;
  styles[1].Color = 3552822;  // dark grey: labels and property names
  styles[1].Bold = true;
  styles[2].Color = 8388608;  // navy: values
  styles[2].Bold = true;
  styles[3].Color = 0;       // black: functions and punctuation
  for (int link : {4, 5}) {  // link styles, never used
    styles[link].Color = 32768;
    styles[link].Underline = true;
  }
  return styles;
}
