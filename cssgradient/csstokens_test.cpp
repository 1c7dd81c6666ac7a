/*
 * Checks the tokenizer by flattening its output into short strings, so one table row can state the
 * types, contents and places of a whole text's tokens. Describe pulls tokens until the end token
 * and writes them through TypeName and DecodedName; the table tests compare that line, or a
 * similar one of places, with the expected one. Number limits, name comparison and very long
 * inputs have tests of their own, which look at token fields directly. Tokens are views, so the
 * tests keep the source text alive while they read them.
 */
#include "cssgradient/csstokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The type's numeric value is the index, so the names must stand in the order in which
// TCssTokenType declares its values. A type added in the middle of the enum needs its name at the
// same place here, or the later names shift by one.
std::string TypeName(TCssTokenType type) {
  constexpr const char* kNames[] = {
      "ident", "function", "at", "hash", "string", "bad-string", "url",   "bad-url", "num",
      "pct",   "dim",      "ws", ",",    ":",      ";",          "delim", "(",       ")",
      "[",     "]",        "{",  "}",    "<!--",   "-->",        "end"};
  return kNames[static_cast<int>(type)];
}

// Each token as type, its name or value in brackets where it has one, and "@column".
std::string Describe(std::string_view text) {
  TCssTokenizer tokenizer(text);
  std::string out;
  // The loop has no condition because the end token is described too; the return after its column
  // is the way out.
  for (TCssToken t = tokenizer.Next();; t = tokenizer.Next()) {
    if (!out.empty()) out += ' ';
    out += TypeName(t.type);
    switch (t.type) {
      case TCssTokenType::number:
      case TCssTokenType::percentage:
      case TCssTokenType::dimension: {
        char value[40];
        // Seventeen significant digits tell any two doubles apart, so a value that is off by one
        // rounding fails the comparison. The sign of zero shows as well: "-0" gives "num[-0i]".
        std::snprintf(value, sizeof value, "%.17g", t.value);
        out += std::string("[") + value + (t.isInteger ? "i" : "") + "]";
        if (t.type == TCssTokenType::dimension) out += DecodedName(t);
        break;
      }
      case TCssTokenType::delim:
        out += std::string("[") + t.delim + "]";
        break;
      case TCssTokenType::whitespace:
      case TCssTokenType::comma:
      case TCssTokenType::openParen:
      case TCssTokenType::closeParen:
      case TCssTokenType::end:
      case TCssTokenType::cdo:
      case TCssTokenType::cdc:
      case TCssTokenType::colon:
      case TCssTokenType::semicolon:
      case TCssTokenType::openBracket:
      case TCssTokenType::closeBracket:
      case TCssTokenType::openBrace:
      case TCssTokenType::closeBrace:
        break;
      // What is left are the types that carry a name: idents, functions, at-keywords, hashes,
      // strings and urls, the bad ones included. The name is written decoded, so "r\67 b(" appears
      // as function[rgb].
      default:
        out.append("[").append(DecodedName(t)).append("]");
    }
    out.append("@").append(std::to_string(t.column));
    if (t.Is(TCssTokenType::end)) return out;
  }
}

TEST(TCssTokenizer, CutsTextsAsCssSyntaxDoes) {
  struct TCase {
    std::string_view text;
    std::string_view tokens;
  } cases[] = {
      {"rgb(1 2%)", "function[rgb]@1 num[1i]@5 ws@6 pct[2i]@7 )@9 end@10"},
      {"  red,/", "ws@1 ident[red]@3 ,@6 delim[/]@7 end@8"},
      // CSS's number grammar: signs, decimals after a point only with a digit, exponents.
      {"+.5 -5e3 1e 1. 1e+2px 1E-2",
       "num[0.5]@1 ws@4 num[-5000]@5 ws@9 dim[1i]e@10 ws@12 "
       "num[1i]@13 delim[.]@14 ws@15 dim[100]px@16 ws@22 "
       "num[0.01]@23 end@27"},
      {"45deg .5turn -0", "dim[45i]deg@1 ws@6 dim[0.5]turn@7 ws@13 num[-0i]@14 end@16"},
      {"+a -a --a -->",
       "delim[+]@1 ident[a]@2 ws@3 ident[-a]@4 ws@6 ident[--a]@7 ws@10 -->@11 end@14"},
      {"1-2", "num[1i]@1 num[-2i]@2 end@4"},
      {"#1e3 #-a # x", "hash[1e3]@1 ws@5 hash[-a]@6 ws@9 delim[#]@10 ws@11 ident[x]@12 end@13"},
      // Comments end a token and give none.
      {"1/**/2 /* open", "num[1i]@1 num[2i]@6 ws@7 end@15"},
      {"\"a\\\"b\" 'c", "string[a\"b]@1 ws@7 string[c]@8 end@10"},
      {"'a\nb'", "bad-string[a]@1 ws@3 ident[b]@4 string[]@5 end@6"},
      {"r\\67 b( \\31 x", "function[rgb]@1 ws@8 ident[1x]@9 end@14"},
      {"url( a.png ) url(\"b\") url(a b)",
       "url[a.png]@1 ws@13 function[url]@14 string[b]@18 )@21 ws@22 bad-url[a]@23 end@31"},
      {"@media <!-- ;:[]{}", "at[media]@1 ws@7 <!--@8 ws@12 ;@13 :@14 [@15 ]@16 {@17 }@18 end@19"},
      // Columns count characters, not bytes.
      {"é 1 ü€x", "ident[é]@1 ws@2 num[1i]@3 ws@4 ident[ü€x]@5 end@8"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Describe(c.text), c.tokens) << c.text;
}

TEST(TCssTokenizer, TakesNumbersBeyondADoubleAsInfinityOrZero) {
  // 400 nines are near 1e400, beyond the largest double (about 1.8e308). Behind "0.000" and with
  // "e-3" the same digits make an ordinary number: 0.000999... is about 1e-3, and the exponent
  // brings it to 1e-6.
  const std::string digits(400, '9');
  struct TCase {
    std::string text;
    double value;
  } cases[] = {
      {digits, INFINITY},
      {"-" + digits, -INFINITY},
      {"1e400", INFINITY},
      {"1e99999999999999999999999999", INFINITY},
      {"1e-400", 0},
      {"0." + std::string(400, '0') + "1", 0},
      {"0.000" + digits + "e-3", 1e-6},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const TCase& c : cases) {
    TCssTokenizer tokenizer(c.text);
    const TCssToken token = tokenizer.Next();
    EXPECT_EQ(token.type, TCssTokenType::number) << c.text;
    // The token must span the whole text, so digits or an exponent that no longer affect the value
    // still belong to the number.
    EXPECT_EQ(token.text.size(), c.text.size()) << c.text;
    EXPECT_EQ(token.value, c.value) << c.text;
  }
}

TEST(NameIs, ComparesNamesInAnyCaseWithEscapesDecoded) {
  // The blank after an escape belongs to it and ends its hex digits: "\47 b" is "G" and then "b",
  // while "\47b" would be one escape with three digits. The names are thus RgBa, rGb, rgb and
  // rgbx, with a whitespace token between neighbours that the bare Next() calls drop.
  TCssTokenizer tokenizer("RgBa r\\47 b \\72 gb rgbx");
  const TCssToken first = tokenizer.Next();
  EXPECT_TRUE(NameIs(first, "rgba"));
  EXPECT_FALSE(NameIs(first, "rgb"));
  tokenizer.Next();
  EXPECT_TRUE(NameIs(tokenizer.Next(), "rgb"));
  tokenizer.Next();
  EXPECT_TRUE(NameIs(tokenizer.Next(), "rgb"));
  tokenizer.Next();
  EXPECT_FALSE(NameIs(tokenizer.Next(), "rgb"));
}

TEST(TCssTokenizer, GoesThroughHugeTextsWithEveryTokenInside) {
  // The even number of backslashes pairs up into escapes, so the quote after them is not escaped
  // and opens a string that runs to the end of the text.
  std::string text(1 << 20, '(');
  text += std::string(1 << 16, '\\') + "'" + std::string(1000, '9') + "e";
  TCssTokenizer tokenizer(text);
  std::size_t covered = 0;
  for (TCssToken t = tokenizer.Next(); !t.Is(TCssTokenType::end); t = tokenizer.Next()) {
    // Comparing addresses shows both that tokens point into the text and that they follow each
    // other without a gap. This works because the text has no comments, which would leave gaps.
    // ASSERT stops at the first mismatch instead of reporting one for each of a million tokens.
    ASSERT_EQ(t.text.data(), text.data() + covered);
    covered += t.text.size();
  }
  EXPECT_EQ(covered, text.size());
}

// Each token's line and column within its line, beside its column in the whole text: LF, FF,
// CR and CRLF each end one line; columns count code points.
TEST(TCssTokenizer, GivesEachTokenItsLineAndColumn) {
  struct TRow {
    const char* text;
    const char* places;  // line:column@column of every token but the end
  };
  const TRow rows[] = {
      {"a b", "1:1@1 1:2@2 1:3@3"},        {"a\nb", "1:1@1 1:2@2 2:1@3"},
      {"a\r\nb", "1:1@1 1:2@2 2:1@4"},     {"a\rb\fc", "1:1@1 1:2@2 2:1@3 2:2@4 3:1@5"},
      {"\xC3\xA9 b", "1:1@1 1:2@2 1:3@3"}, {"/* x\ny */a", "2:5@10"},
      {"'x\\\ny' b", "1:1@1 2:3@7 2:4@8"},
  };
  for (const TRow& row : rows) {
    TCssTokenizer tokenizer(row.text);
    std::string places;
    for (TCssToken t = tokenizer.Next(); !t.Is(TCssTokenType::end); t = tokenizer.Next()) {
      if (!places.empty()) places += ' ';
      places += std::to_string(t.line) + ":" + std::to_string(t.lineColumn) + "@" +
                std::to_string(t.column);
    }
    EXPECT_EQ(places, row.places) << row.text;
  }
}

}  // namespace
