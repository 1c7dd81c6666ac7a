/*
 * Compares whole results of the escapers and the excerpts with literal expectations, mostly from
 * tables of cases. Inputs that hold a NUL are std::string literals (the s suffix), since a plain
 * literal would end at the NUL when converted.
 */
#include "gradient/printable.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(EscapeControlBytes, WritesOutEachControlByteAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"plain \"name\".png", "plain \"name\".png"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"nul \0 after"s, "nul \\x00 after"},
      {"\x01\x1b[31m\x1f\x7f", "\\x01\\x1B[31m\\x1F\\x7F"},
      {"caf\xC3\xA9 \xFF", "caf\xC3\xA9 \xFF"},  // bytes above 0x7F stay (UTF-8 names)
      {"back\\slash", "back\\slash"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeControlBytes(c.text), c.escaped) << c.escaped;
    // The output holds no control bytes and a backslash is not doubled, so a second pass finds
    // nothing to change.
    EXPECT_EQ(EscapeControlBytes(c.escaped), c.escaped) << "escaped twice: " << c.escaped;
  }
}

TEST(EscapeNulBytes, WritesOutOnlyNul) {
  EXPECT_EQ(EscapeNulBytes("a\0b\0"s), "a\\x00b\\x00");
  EXPECT_EQ(EscapeNulBytes("\t\x01\n\\"), "\t\x01\n\\");
  // NULs already written out are plain printable text to the second escaper, which then changes
  // only the 0x01.
  EXPECT_EQ(EscapeControlBytes(EscapeNulBytes("<\0\x01>"s)), EscapeControlBytes("<\0\x01>"s));
}

// A text is quoted whole up to kQuotedMax bytes; a longer one is cut before the UTF-8 character
// that would cross the limit, and its size said.
TEST(QuotedExcerpt, CutsALongTextAtACharacter) {
  // The two-byte character fills bytes 79 and 80, so a cut at 80 would split it; it falls back to
  // 79. The size reported is that of the whole text: 79 + 2 + 50 = 131.
  const std::string accented = std::string(79, 'a') + "\xC3\xA9" + std::string(50, 'b');
  struct Case {
    std::string text;
    std::string quoted;
    std::string excerpt;
  } cases[] = {
      {std::string(80, '7'), "\"" + std::string(80, '7') + "\"", std::string(80, '7')},
      {std::string(10'000'000, 'x'), "\"" + std::string(80, 'x') + "...\" (10000000 bytes)",
       std::string(80, 'x') + "..."},
      {accented, "\"" + std::string(79, 'a') + "...\" (131 bytes)", std::string(79, 'a') + "..."},
      {"a\0b"s, "\"a\\x00b\"", "a\\x00b"},
      {"", "\"\"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuotedExcerpt(c.text), c.quoted) << c.quoted;
    EXPECT_EQ(TextExcerpt(c.text), c.excerpt) << c.quoted;
  }
}
