// CSS component values cut into tokens as CSS Syntax Level 3 tokenizes them. Tokens point into
// the text (no copies), so a reader can go through a whole gradient without allocating.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

enum class TCssTokenType {
  ident,
  function,  // an ident followed by "(": name holds the ident
  atKeyword,
  hash,
  string,
  badString,
  url,
  badUrl,
  number,
  percentage,
  dimension,
  whitespace,
  comma,
  colon,
  semicolon,
  delim,  // any other single code point, "/" among them
  openParen,
  closeParen,
  openBracket,
  closeBracket,
  openBrace,
  closeBrace,
  cdo,  // "<!--"
  cdc,  // "-->"
  end,
};

struct TCssToken {
  TCssTokenType type = TCssTokenType::end;
  // The token's own text in the source.
  std::string_view text;
  // An ident's, function's, at-keyword's or hash's name, a dimension's unit, a string's or url's
  // contents; as written, escapes undecoded (see hasEscape).
  std::string_view name;
  // A number's, percentage's or dimension's value (±infinity where it is too large for a double,
  // 0 where too small); a delim's code point, for ASCII ones.
  double value = 0;
  bool isInteger = false;
  bool hasEscape = false;
  char delim = 0;
  // The place of the token's first character in the whole text (line breaks count as
  // characters), from 1, in Unicode code points: every byte but UTF-8's continuation bytes.
  int column = 1;
  // The line of the token's first character, from 1 (a line ends at LF, FF, CR or CRLF), and
  // its column within that line, from 1, in code points as above.
  int line = 1;
  int lineColumn = 1;

  bool Is(TCssTokenType t) const { return type == t; }
  bool IsDelim(char c) const { return type == TCssTokenType::delim && delim == c; }
};

// The name with its escapes decoded (CSS Syntax's "consume an escaped code point"), as UTF-8.
std::string DecodedName(const TCssToken& token);
// Whether the token's name is `keyword` (lower-case ASCII) in any case, escapes decoded; no
// allocation.
bool NameIs(const TCssToken& token, std::string_view keyword);

// Gives the tokens of a text one by one; comments are skipped (they still end a token).
class TCssTokenizer {
 public:
  explicit TCssTokenizer(std::string_view text) : FText(text) {}
  TCssToken Next();
  std::string_view Text() const { return FText; }

 private:
  int ColumnAt(std::size_t pos);
  void SkipComments();
  TCssToken Numeric(std::size_t start);
  TCssToken IdentLike(std::size_t start);
  TCssToken Url(std::size_t start, std::size_t nameEnd);
  TCssToken StringToken(std::size_t start, char quote);
  std::size_t IdentSequenceEnd(std::size_t pos) const;
  std::size_t NumberEnd(std::size_t pos, bool& isInteger) const;
  bool StartsIdent(std::size_t pos) const;
  bool StartsNumber(std::size_t pos) const;
  bool ValidEscape(std::size_t pos) const;
  std::size_t EscapeEnd(std::size_t pos) const;
  char At(std::size_t pos) const { return pos < FText.size() ? FText[pos] : '\0'; }
  bool AtEnd(std::size_t pos) const { return pos >= FText.size(); }

  std::string_view FText;
  std::size_t FPos = 0;
  std::size_t FCountedPos = 0;
  int FCountedColumn = 1;
  int FCountedLine = 1;
  int FCountedLineColumn = 1;
};

// A cursor over the tokens of a text, one token ahead, for the readers: a reader takes what it
// understands and leaves the cursor after it.
class TCssTokenCursor {
 public:
  explicit TCssTokenCursor(std::string_view text) : FTokenizer(text) { FNext = FTokenizer.Next(); }
  const TCssToken& Peek() const { return FNext; }
  TCssToken Take() {
    TCssToken taken = FNext;
    FNext = FTokenizer.Next();
    return taken;
  }
  void SkipWhitespace() {
    while (FNext.type == TCssTokenType::whitespace) FNext = FTokenizer.Next();
  }
  std::string_view Text() const { return FTokenizer.Text(); }

 private:
  TCssTokenizer FTokenizer;
  TCssToken FNext;
};

// A text that is not what a reader expects: the message names the text (its first 80
// characters, control characters as spaces), what was wrong and its column, as in
// "rgb(1 2): a number or percentage expected at column 8".
class ECssSyntaxError : public std::runtime_error {
 public:
  ECssSyntaxError(std::string_view text, std::string_view problem, int column);
  int Column() const { return FColumn; }
  // What was wrong, without the text and the column: "a number or percentage expected".
  const std::string& Problem() const { return FProblem; }

 private:
  std::string FProblem;
  int FColumn;
};
