#include "cssgradient/csstokens.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "cssgradient/textutil.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsNewline(char c) { return c == '\n' || c == '\r' || c == '\f'; }
bool IsWhitespace(char c) { return c == ' ' || c == '\t' || IsNewline(c); }
// Non-ASCII bytes are parts of non-ASCII code points, which CSS takes as ident code points; a
// NUL, which CSS reads as U+FFFD, too.
bool IsIdentStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || u >= 0x80 || u == 0;
}
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c) || c == '-'; }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsNonPrintable(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u <= 0x08) || u == 0x0B || (u >= 0x0E && u <= 0x1F) || u == 0x7F;
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return AsciiLower(c) - 'a' + 10;
}

// The value of a number's text, as CSS Syntax's "convert a string to a number", to the nearest
// double; a value beyond a double's range becomes ±infinity, one below it 0.
double NumberValue(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Where the first significant digit stands, in powers of ten, decides which way it fell.
    long long magnitude = 0;
    std::size_t i = 0;
    bool seenSignificant = false;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
      if (text[i] == '.') {
        afterPoint = true;
      } else if (text[i] != '0' || seenSignificant) {
        seenSignificant = true;
        if (!afterPoint) ++magnitude;
      } else if (afterPoint) {
        --magnitude;
      }
      if (magnitude < -1000000 || magnitude > 1000000) break;
    }
    long long exponent = 0;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        exponentNegative = text[i++] == '-';
      for (; i < text.size() && exponent < 1000000; ++i) exponent = exponent * 10 + (text[i] - '0');
    }
    magnitude += exponentNegative ? -exponent : exponent;
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0;
  }
  return negative ? -value : value;
}

// Goes through a name's characters with its escapes decoded: each step gives one decoded code
// point (as ASCII where it is one) or the raw bytes of one that is not escaped.
class TNameReader {
 public:
  explicit TNameReader(std::string_view name) : FName(name) {}
  bool AtEnd() const { return FPos >= FName.size(); }
  // The next code point if it came from an escape; otherwise -1, and the raw byte in `raw`.
  long Next(char& raw) {
    if (FName[FPos] != '\\') {
      raw = FName[FPos++];
      return -1;
    }
    ++FPos;
    if (FPos >= FName.size()) return 0xFFFD;
    if (!IsHexDigit(FName[FPos])) {
      const auto lead = static_cast<unsigned char>(FName[FPos]);
      if (lead < 0x80) return FName[FPos++];
      raw = FName[FPos++];
      return -1;
    }
    long value = 0;
    for (int n = 0; n < 6 && FPos < FName.size() && IsHexDigit(FName[FPos]); ++n)
      value = value * 16 + HexValue(FName[FPos++]);
    if (FPos < FName.size() && IsWhitespace(FName[FPos])) {
      if (FName[FPos] == '\r' && FPos + 1 < FName.size() && FName[FPos + 1] == '\n') ++FPos;
      ++FPos;
    }
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0xFFFD;
    return value;
  }

 private:
  std::string_view FName;
  std::size_t FPos = 0;
};

}  // namespace

std::string DecodedName(const TCssToken& token) {
  if (!token.hasEscape) return std::string(token.name);
  std::string out;
  TNameReader reader(token.name);
  while (!reader.AtEnd()) {
    char raw = 0;
    const long c = reader.Next(raw);
    if (c < 0)
      out += raw;
    else
      AppendUtf8(out, static_cast<char32_t>(c));
  }
  return out;
}

bool NameIs(const TCssToken& token, std::string_view keyword) {
  if (!token.hasEscape) {
    if (token.name.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
      if (AsciiLower(token.name[i]) != keyword[i]) return false;
    return true;
  }
  TNameReader reader(token.name);
  std::size_t i = 0;
  while (!reader.AtEnd()) {
    char raw = 0;
    const long c = reader.Next(raw);
    const long lower = c < 0 ? AsciiLower(raw) : (c < 0x80 ? AsciiLower(static_cast<char>(c)) : c);
    if (i >= keyword.size() || lower != static_cast<unsigned char>(keyword[i])) return false;
    ++i;
  }
  return i == keyword.size();
}

namespace {

constexpr std::size_t kQuotedCharacters = 80;

// The byte offset where the character after the first `count` ones starts; npos when the text
// has no more than `count`. A character is a code point, or a byte of a run of stray UTF-8
// continuation bytes past its third, so that invalid UTF-8 is cut too.
std::size_t CharactersEnd(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  int run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    run = IsContinuationByte(text[i]) ? run + 1 : 0;
    if ((run == 0 || run > 3) && seen++ == count) return i;
  }
  return std::string_view::npos;
}

// The text as a message quotes it: cut to 80 characters, so that a pasted megabyte makes a
// message of one short line, its line breaks and other control characters (a NUL among them)
// shown as spaces.
std::string QuotedText(std::string_view text) {
  const bool cut = CharactersEnd(text, kQuotedCharacters) != std::string_view::npos;
  std::string quoted =
      cut ? std::string(text.substr(0, CharactersEnd(text, kQuotedCharacters - 3))).append("...")
          : std::string(text);
  for (char& c : quoted)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return quoted;
}

}  // namespace

ECssSyntaxError::ECssSyntaxError(std::string_view text, std::string_view problem, int column)
    : std::runtime_error(QuotedText(text)
                             .append(": ")
                             .append(problem)
                             .append(" at column ")
                             .append(std::to_string(column))),
      FProblem(problem),
      FColumn(column) {}

int TCssTokenizer::ColumnAt(std::size_t pos) {
  for (; FCountedPos < pos; ++FCountedPos) {
    const char c = FText[FCountedPos];
    if (IsContinuationByte(c)) continue;
    ++FCountedColumn;
    // A CR before an LF is one line break with it, as CSS Syntax's preprocessing makes it.
    if (c == '\n' || c == '\f' || (c == '\r' && At(FCountedPos + 1) != '\n')) {
      ++FCountedLine;
      FCountedLineColumn = 1;
    } else if (c != '\r') {
      ++FCountedLineColumn;
    }
  }
  return FCountedColumn;
}

void TCssTokenizer::SkipComments() {
  while (At(FPos) == '/' && At(FPos + 1) == '*') {
    const std::size_t close = FText.find("*/", FPos + 2);
    FPos = close == std::string_view::npos ? FText.size() : close + 2;
  }
}

bool TCssTokenizer::ValidEscape(std::size_t pos) const {
  return At(pos) == '\\' && !(pos + 1 < FText.size() && IsNewline(FText[pos + 1]));
}

// Past "\" and what it escapes: up to six hex digits and one whitespace, or one code point.
std::size_t TCssTokenizer::EscapeEnd(std::size_t pos) const {
  ++pos;
  if (AtEnd(pos)) return pos;
  if (IsHexDigit(FText[pos])) {
    for (int n = 0; n < 6 && !AtEnd(pos) && IsHexDigit(FText[pos]); ++n) ++pos;
    if (At(pos) == '\r' && At(pos + 1) == '\n') return pos + 2;
    if (!AtEnd(pos) && IsWhitespace(FText[pos])) ++pos;
    return pos;
  }
  ++pos;
  while (!AtEnd(pos) && IsContinuationByte(FText[pos])) ++pos;
  return pos;
}

bool TCssTokenizer::StartsIdent(std::size_t pos) const {
  const char c = At(pos);
  if (AtEnd(pos)) return false;
  if (c == '-') {
    const char d = At(pos + 1);
    return (!AtEnd(pos + 1) && (IsIdentStart(d) || d == '-')) || ValidEscape(pos + 1);
  }
  return IsIdentStart(c) || ValidEscape(pos);
}

bool TCssTokenizer::StartsNumber(std::size_t pos) const {
  char c = At(pos);
  if (c == '+' || c == '-') c = At(++pos);
  if (IsDigit(c)) return true;
  return c == '.' && IsDigit(At(pos + 1));
}

std::size_t TCssTokenizer::IdentSequenceEnd(std::size_t pos) const {
  while (!AtEnd(pos)) {
    if (IsIdentChar(FText[pos]))
      ++pos;
    else if (ValidEscape(pos))
      pos = EscapeEnd(pos);
    else
      break;
  }
  return pos;
}

// CSS Syntax's "consume a number": a sign, digits, a decimal part of at least one digit, and an
// exponent of at least one digit after "e" or "E" and a sign.
std::size_t TCssTokenizer::NumberEnd(std::size_t pos, bool& isInteger) const {
  isInteger = true;
  if (At(pos) == '+' || At(pos) == '-') ++pos;
  while (IsDigit(At(pos))) ++pos;
  if (At(pos) == '.' && IsDigit(At(pos + 1))) {
    isInteger = false;
    pos += 2;
    while (IsDigit(At(pos))) ++pos;
  }
  if (At(pos) == 'e' || At(pos) == 'E') {
    const std::size_t digits = At(pos + 1) == '+' || At(pos + 1) == '-' ? pos + 2 : pos + 1;
    if (IsDigit(At(digits))) {
      isInteger = false;
      pos = digits;
      while (IsDigit(At(pos))) ++pos;
    }
  }
  return pos;
}

TCssToken TCssTokenizer::Numeric(std::size_t start) {
  TCssToken token;
  const std::size_t numberEnd = NumberEnd(start, token.isInteger);
  token.value = NumberValue(FText.substr(start, numberEnd - start));
  FPos = numberEnd;
  if (StartsIdent(FPos)) {
    token.type = TCssTokenType::dimension;
    FPos = IdentSequenceEnd(FPos);
    token.name = FText.substr(numberEnd, FPos - numberEnd);
    token.hasEscape = token.name.find('\\') != std::string_view::npos;
  } else if (At(FPos) == '%') {
    token.type = TCssTokenType::percentage;
    ++FPos;
  } else {
    token.type = TCssTokenType::number;
  }
  return token;
}

TCssToken TCssTokenizer::IdentLike(std::size_t start) {
  TCssToken token;
  FPos = IdentSequenceEnd(start);
  token.name = FText.substr(start, FPos - start);
  token.hasEscape = token.name.find('\\') != std::string_view::npos;
  if (At(FPos) != '(') {
    token.type = TCssTokenType::ident;
    return token;
  }
  const std::size_t nameEnd = FPos;
  ++FPos;
  token.type = TCssTokenType::function;
  if (NameIs(token, "url")) {
    std::size_t next = FPos;
    while (IsWhitespace(At(next))) ++next;
    if (At(next) != '"' && At(next) != '\'') return Url(start, nameEnd);
  }
  return token;
}

// An unquoted url(...): CSS Syntax's "consume a url token", with its bad-url remnants.
TCssToken TCssTokenizer::Url(std::size_t start, std::size_t nameEnd) {
  (void)nameEnd;
  TCssToken token;
  token.type = TCssTokenType::url;
  while (IsWhitespace(At(FPos))) ++FPos;
  const std::size_t contentStart = FPos;
  std::size_t contentEnd = FPos;
  while (!AtEnd(FPos)) {
    const char c = FText[FPos];
    if (c == ')') {
      contentEnd = FPos++;
      break;
    }
    if (IsWhitespace(c)) {
      contentEnd = FPos;
      while (IsWhitespace(At(FPos))) ++FPos;
      if (AtEnd(FPos) || At(FPos) == ')') {
        if (!AtEnd(FPos)) ++FPos;
        break;
      }
      token.type = TCssTokenType::badUrl;
    } else if (c == '"' || c == '\'' || c == '(' || IsNonPrintable(c)) {
      token.type = TCssTokenType::badUrl;
    } else if (c == '\\') {
      if (!ValidEscape(FPos)) token.type = TCssTokenType::badUrl;
      token.hasEscape = true;
      FPos = ValidEscape(FPos) ? EscapeEnd(FPos) : FPos + 1;
      contentEnd = FPos;
      continue;
    }
    if (token.type == TCssTokenType::badUrl) {
      while (!AtEnd(FPos) && FText[FPos] != ')')
        FPos = ValidEscape(FPos) ? EscapeEnd(FPos) : FPos + 1;
      if (!AtEnd(FPos)) ++FPos;
      break;
    }
    contentEnd = ++FPos;
  }
  if (AtEnd(FPos) && contentEnd < contentStart) contentEnd = FPos;
  token.name = FText.substr(contentStart, contentEnd - contentStart);
  (void)start;
  return token;
}

TCssToken TCssTokenizer::StringToken(std::size_t start, char quote) {
  TCssToken token;
  token.type = TCssTokenType::string;
  FPos = start + 1;
  while (!AtEnd(FPos)) {
    const char c = FText[FPos];
    if (c == quote) {
      token.name = FText.substr(start + 1, FPos - start - 1);
      ++FPos;
      return token;
    }
    if (IsNewline(c)) {
      token.type = TCssTokenType::badString;
      break;
    }
    if (c == '\\') {
      token.hasEscape = true;
      if (At(FPos + 1) == '\r' && At(FPos + 2) == '\n')
        FPos += 3;
      else if (IsNewline(At(FPos + 1)))
        FPos += 2;
      else
        FPos = EscapeEnd(FPos);
      continue;
    }
    ++FPos;
  }
  token.name = FText.substr(start + 1, FPos - start - 1);
  return token;
}

TCssToken TCssTokenizer::Next() {
  SkipComments();
  const std::size_t start = FPos;
  TCssToken token;
  const auto single = [&](TCssTokenType type) {
    ++FPos;
    token.type = type;
  };
  if (AtEnd(start)) {
    token.type = TCssTokenType::end;
  } else {
    const char c = FText[start];
    switch (c) {
      case ' ':
      case '\t':
      case '\n':
      case '\r':
      case '\f':
        while (IsWhitespace(At(FPos))) ++FPos;
        token.type = TCssTokenType::whitespace;
        break;
      case '"':
      case '\'':
        token = StringToken(start, c);
        break;
      case '(':
        single(TCssTokenType::openParen);
        break;
      case ')':
        single(TCssTokenType::closeParen);
        break;
      case '[':
        single(TCssTokenType::openBracket);
        break;
      case ']':
        single(TCssTokenType::closeBracket);
        break;
      case '{':
        single(TCssTokenType::openBrace);
        break;
      case '}':
        single(TCssTokenType::closeBrace);
        break;
      case ',':
        single(TCssTokenType::comma);
        break;
      case ':':
        single(TCssTokenType::colon);
        break;
      case ';':
        single(TCssTokenType::semicolon);
        break;
      default:
        if (IsDigit(c) || ((c == '+' || c == '-' || c == '.') && StartsNumber(start))) {
          token = Numeric(start);
        } else if (c == '-' && At(start + 1) == '-' && At(start + 2) == '>') {
          FPos += 3;
          token.type = TCssTokenType::cdc;
        } else if (c == '<' && FText.substr(start, 4) == "<!--") {
          FPos += 4;
          token.type = TCssTokenType::cdo;
        } else if (StartsIdent(start)) {
          token = IdentLike(start);
        } else if (c == '#' &&
                   ((IsIdentChar(At(start + 1)) && !AtEnd(start + 1)) || ValidEscape(start + 1))) {
          FPos = IdentSequenceEnd(start + 1);
          token.type = TCssTokenType::hash;
          token.name = FText.substr(start + 1, FPos - start - 1);
          token.hasEscape = token.name.find('\\') != std::string_view::npos;
        } else if (c == '@' && StartsIdent(start + 1)) {
          FPos = IdentSequenceEnd(start + 1);
          token.type = TCssTokenType::atKeyword;
          token.name = FText.substr(start + 1, FPos - start - 1);
          token.hasEscape = token.name.find('\\') != std::string_view::npos;
        } else {
          ++FPos;
          while (!AtEnd(FPos) && IsContinuationByte(FText[FPos])) ++FPos;
          token.type = TCssTokenType::delim;
          token.delim = c;
        }
    }
  }
  token.text = FText.substr(start, FPos - start);
  token.column = ColumnAt(start);
  token.line = FCountedLine;
  token.lineColumn = FCountedLineColumn;
  return token;
}
