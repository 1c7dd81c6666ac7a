/*
 * Pins the text rules at their edges through tables of input and expected output. The byte classes
 * are checked over the whole byte range, the trims with both kinds of padding side by side, and
 * the number text by parsing it back. Inputs with a NUL inside are written as string views, since
 * a plain literal would end at it.
 */
#include "cssgradient/textutil.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace std::string_view_literals;

TEST(TextRules, AsciiLowerCaseFoldsOnlyAsciiLetters) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"OKLCH-Longer", "oklch-longer"},
      {".PNG", ".png"},
      // The bytes beside the letters: '@' before 'A', '[' after 'Z', '`' and '{' around a to z.
      {"@AZ[`az{09", "@az[`az{09"},
      // UTF-8 capitals stay as they are ("É" and "Ä").
      {"\xC3\x89T\xC3\x84", "\xC3\x89t\xC3\x84"},
      {"A\0B"sv, "a\0b"sv},
  };
  for (const auto& [text, lower] : cases) EXPECT_EQ(AsciiLowerCase(text), lower) << text;
}

TEST(TextRules, SpacesAreBlanksAndLineEnds) {
  std::string spaces, blanks;
  // Collects the accepted bytes in rising order, so the expected strings must list them by value:
  // tab 9, LF 10, CR 13, space 32.
  for (int c = -1; c < 256; ++c) {
    if (IsSpace(c)) spaces += char(c);
    if (IsBlank(c)) blanks += char(c);
  }
  EXPECT_EQ(spaces, "\t\n\r ");
  EXPECT_EQ(blanks, "\t ");
  // 288 would become a space if it were narrowed to a byte, so the parameter has to stay an int.
  EXPECT_FALSE(IsSpace(' ' + 256));  // a code point that is no byte
}

TEST(TextRules, TrimmedTakesThePaddingAtEitherEnd) {
  struct Case {
    // `trimmed` is what Trimmed gives and `blanksTrimmed` what TrimmedBlanks gives; they differ
    // where a line end stops the second.
    std::string_view text, trimmed, blanksTrimmed;
  };
  const Case cases[] = {
      {"", "", ""},
      {" \t\r\n", "", "\r\n"},
      {"  a b\t", "a b", "a b"},
      {"\r\n a \n", "a", "\r\n a \n"},
      {"\ta\r", "a", "a\r"},
      // Vertical tab, form feed, a NUL and a UTF-8 no-break space are text.
      {"\va\f", "\va\f", "\va\f"},
      {"\0 a \0"sv, "\0 a \0"sv, "\0 a \0"sv},
      {"\xC2\xA0"
       "a",
       "\xC2\xA0"
       "a",
       "\xC2\xA0"
       "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trimmed(c.text), c.trimmed) << c.text;
    EXPECT_EQ(TrimmedBlanks(c.text), c.blanksTrimmed) << c.text;
  }
}

TEST(TextRules, ShortestTextReadsBackTheSameDouble) {
  const std::pair<double, std::string_view> cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {1, "1"},
      {-0.5, "-0.5"},
      {0.42, "0.42"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1 / 600.0, "0.0016666666666666668"},
      {1e21, "1e+21"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
  };
  for (const auto& [value, text] : cases) {
    const std::string written = ShortestText(value);
    EXPECT_EQ(written, text);
    // from_chars leaves its target alone when it fails, so starting at 1 exposes a failed parse in
    // the other cases, zero included.
    double back = 1;
    std::from_chars(written.data(), written.data() + written.size(), back);
    EXPECT_EQ(back, value) << written;
    // Zero and negative zero compare equal, so a lost minus sign shows up only here.
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << written;
  }
}

}  // namespace
