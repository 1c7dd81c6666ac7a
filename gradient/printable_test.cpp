/*
 * Checks both escapers on literal texts, including a second pass over escaped text and one escaper
 * run after the other.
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
    EXPECT_EQ(EscapeControlBytes(c.escaped), c.escaped) << "escaped twice: " << c.escaped;
  }
}

TEST(EscapeNulBytes, WritesOutOnlyNul) {
  // The s suffix keeps the literal's full length; as a C string it would end at the first NUL.
  EXPECT_EQ(EscapeNulBytes("a\0b\0"s), "a\\x00b\\x00");
  EXPECT_EQ(EscapeNulBytes("\t\x01\n\\"), "\t\x01\n\\");
  // The inner call leaves \x01 for the outer one, so both sides come to <\x00\x01>.
  EXPECT_EQ(EscapeControlBytes(EscapeNulBytes("<\0\x01>"s)), EscapeControlBytes("<\0\x01>"s));
}
