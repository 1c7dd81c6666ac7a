/*
 * Checks what ReadCssColor makes of a text: the colours it accepts, field by field, and the exact
 * message for each text refused here. The rows of the larger tables are read inside a try, so a
 * bad row is reported and the next ones still run; the table of legacy forms has no catch, so a
 * throw there ends its test. The last test uses the overload that takes a cursor and checks where
 * it is left.
 */
#include "cssgradient/colorreader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Bit i of the missing mask stands for component i, which makes the third one 4; kAlphaMissing is
// combined with them.
constexpr std::uint8_t kC0 = 1, kC1 = 2, kC2 = 4;

// Leaves the legacy flag at its default; ReadsEverySyntax does not compare that flag, so its rows
// say nothing about it.
TCssColor Color(TColorSpace space, std::array<double, 3> c, double alpha = 1,
                std::uint8_t missing = 0) {
  return {space, c, alpha, missing};
}
TCssColor Bytes(int r, int g, int b, double alpha = 1) {
  return Color(TColorSpace::srgb, {r / 255.0, g / 255.0, b / 255.0}, alpha);
}

// A gradient of legacy colours alone mixes in sRGB by default, so the reader keeps which sRGB
// colours were written in a legacy form.
TEST(ReadCssColor, MarksTheLegacySrgbForms) {
  // The syntax decides, not the space: rgb() is legacy even with spaces or a none, while
  // color(srgb ...) gives the same space without the flag.
  const std::pair<std::string_view, bool> cases[] = {
      {"#F00", true},          {"#12345678", true},          {"red", true},
      {"transparent", true},   {"rgb(255, 0, 0)", true},     {"rgba(255 0 0 / 50%)", true},
      {"rgb(none 0 0)", true}, {"color(srgb 1 0 0)", false}, {"color(SRGB 1 0 0 / 0.5)", false},
  };
  for (const auto& [text, legacy] : cases) {
    const TCssColor color = ReadCssColor(text);
    EXPECT_EQ(color.space, TColorSpace::srgb) << text;
    EXPECT_EQ(color.legacy, legacy) << text;
  }
}

// Components keep the units of their own space, percentages being scaled to its reference range:
// 100% is 125 for lab's a, 150 for lch's chroma and 0.4 for oklab's a, so 50% of oklch's chroma is
// 0.2. Hues become degrees but are not wrapped (720 and -90 stay), and a none reads as 0 with its
// bit set.
TEST(ReadCssColor, ReadsEverySyntax) {
  using S = TColorSpace;
  struct TCase {
    std::string_view text;
    // Limits differ by function: lab's lightness is held to 0..100 and oklab's to 0..1, a negative
    // hsl saturation or chroma becomes 0, while hwb's -10%, hsl's lightness of 120% and color()'s
    // 1.5 stay as written.
    TCssColor color;
  } cases[] = {
      {"#F00", Bytes(255, 0, 0)},
      {"#1e3C72", Bytes(0x1E, 0x3C, 0x72)},
      {"#abcd", Bytes(0xAA, 0xBB, 0xCC, 0xDD / 255.0)},
      {"#12345678", Bytes(0x12, 0x34, 0x56, 0x78 / 255.0)},
      {"  RebeccaPurple ", Bytes(0x66, 0x33, 0x99)},
      {"aliceblue", Bytes(0xF0, 0xF8, 0xFF)},
      {"YellowGreen", Bytes(0x9A, 0xCD, 0x32)},
      {"TRANSPARENT", Color(S::srgb, {0, 0, 0}, 0)},
      {"rgb(255, 0, 128)", Bytes(255, 0, 128)},
      {"RGBA(10%, 20%, 100%, 50%)", Color(S::srgb, {0.1, 0.2, 1}, 0.5)},
      {"rgb(1,2,3,.25)", Bytes(1, 2, 3, 0.25)},
      {"rgba(1 2 3)", Bytes(1, 2, 3)},
      {"rgb(255 50% none / none)", Color(S::srgb, {1, 0.5, 0}, 0, kC2 | kAlphaMissing)},
      {"rgb(0 0 0/1e-1)", Color(S::srgb, {0, 0, 0}, 0.1)},
      // rgb()'s channels and every alpha are clamped as they are read.
      {"rgb(300 -20 1e3 / 150%)", Bytes(255, 0, 255, 1)},
      {"rgb(-5, 500, 0, -1)", Bytes(0, 255, 0, 0)},
      {"hsl(120, 50%, 25%)", Color(S::hsl, {120, 50, 25})},
      {"hsla(0.5turn, 10%, 20%, 0.5)", Color(S::hsl, {180, 10, 20}, 0.5)},
      {"hsl(-90deg 80 50 / 20%)", Color(S::hsl, {-90, 80, 50}, 0.2)},
      {"hsl(none 10% none)", Color(S::hsl, {0, 10, 0}, 1, kC0 | kC2)},
      {"hsl(720 -10% 120%)", Color(S::hsl, {720, 0, 120})},
      {"hsl(200grad 0% 0%)", Color(S::hsl, {180, 0, 0})},
      {"hwb(3.14159265358979323846rad 20% 30)", Color(S::hwb, {180, 20, 30})},
      {"hwb(none 150% -10%)", Color(S::hwb, {0, 150, -10}, 1, kC0)},
      {"lab(50% 100% -50%)", Color(S::lab, {50, 125, -62.5})},
      {"lab(150 -200 none / .3)", Color(S::lab, {100, -200, 0}, 0.3, kC2)},
      {"lab(-10 0 0)", Color(S::lab, {0, 0, 0})},
      {"lch(50% 100% 400)", Color(S::lch, {50, 150, 400})},
      {"lch(50 -5 -30deg)", Color(S::lch, {50, 0, -30})},
      {"oklab(50% 100% -25%)", Color(S::oklab, {0.5, 0.4, -0.1})},
      {"oklab(1.5 -1 none)", Color(S::oklab, {1, -1, 0}, 1, kC2)},
      {"oklch(0.7 50% 1turn)", Color(S::oklch, {0.7, 0.2, 360})},
      {"oklch(-1 -1 -1)", Color(S::oklch, {0, 0, -1})},
      {"color(srgb 1.5 -0.5 50%)", Color(S::srgb, {1.5, -0.5, 0.5})},
      {"color(SRGB-linear none 0 1 / 0.5)", Color(S::srgbLinear, {0, 0, 1}, 0.5, kC0)},
      {"color(display-p3 1 0 0)", Color(S::displayP3, {1, 0, 0})},
      {"color(a98-rgb 0 1 0)", Color(S::a98Rgb, {0, 1, 0})},
      {"color(prophoto-rgb 0.25 0.5 0.75)", Color(S::prophotoRgb, {0.25, 0.5, 0.75})},
      {"color(rec2020 0 0 1 / none)", Color(S::rec2020, {0, 0, 1}, 0, kAlphaMissing)},
      {"color(xyz 0.1 0.2 0.3)", Color(S::xyzD65, {0.1, 0.2, 0.3})},
      {"color(xyz-d65 0.1 0.2 0.3)", Color(S::xyzD65, {0.1, 0.2, 0.3})},
      {"color(xyz-d50 0.1 0.2 0.3)", Color(S::xyzD50, {0.1, 0.2, 0.3})},
      {"/* a */ oklch( 0.5 /**/ 0.1 90 ) ", Color(S::oklch, {0.5, 0.1, 90})},
  };
  for (const TCase& c : cases) {
    try {
      const TCssColor got = ReadCssColor(c.text);
      EXPECT_EQ(got.space, c.color.space) << c.text;
      // The tolerance covers rounding in unit conversions, such as radians to 180 degrees; alpha
      // is compared exactly.
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got.components[i], c.color.components[i], 1e-12) << c.text << " " << i;
      EXPECT_EQ(got.alpha, c.color.alpha) << c.text;
      EXPECT_EQ(got.missing, c.color.missing) << c.text;
    } catch (const ECssSyntaxError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(ReadCssColor, NamesWhatItExpectedAndWhere) {
  // In rgb() and hsl() the first separator chooses the form. After a comma, commas must follow,
  // none is refused and rgb()'s first channel fixes whether the others are numbers or percentages;
  // after a space, a comma is refused. hwb() has no comma form, so its comma is already an error.
  struct TCase {
    std::string_view text;
    std::string_view message;
  } cases[] = {
      {"rgb(1 2)", "rgb(1 2): a number or percentage expected at column 8"},
      {"", ": a color expected at column 1"},
      {"reds", "reds: a color expected at column 1"},
      {"#12345", "#12345: a color expected at column 1"},
      {"#ggg", "#ggg: a color expected at column 1"},
      {"red blue", "red blue: the end of the text expected at column 5"},
      {"rgb(1, 2 3)", "rgb(1, 2 3): \",\" expected at column 10"},
      {"rgb(1, 2%, 3)", "rgb(1, 2%, 3): a number expected at column 8"},
      {"rgb(10%, 2, 3)", "rgb(10%, 2, 3): a percentage expected at column 10"},
      {"rgb(1, none, 3)", "rgb(1, none, 3): a number expected at column 8"},
      {"rgb(1, 2, 3 / 1)", "rgb(1, 2, 3 / 1): \",\" or \")\" expected at column 13"},
      {"rgb(1 2 3, 1)", "rgb(1 2 3, 1): \"/\" or \")\" expected at column 10"},
      {"rgb(1 2 3 / 1 2)", "rgb(1 2 3 / 1 2): \")\" expected at column 15"},
      {"rgb(1 2 3 / 1", "rgb(1 2 3 / 1: \")\" expected at column 14"},
      {"rgb(1deg 2 3)", "rgb(1deg 2 3): a number or percentage expected at column 5"},
      {"hsl(10, 20, 30%)", "hsl(10, 20, 30%): a percentage expected at column 9"},
      {"hsl(10%, 20%, 30%)", "hsl(10%, 20%, 30%): a number or angle expected at column 5"},
      {"hsl(1px 2 3)", "hsl(1px 2 3): a number or angle expected at column 5"},
      {"hwb(1, 2%, 3%)", "hwb(1, 2%, 3%): a number or percentage expected at column 6"},
      {"lab(50 1deg 0)", "lab(50 1deg 0): a number or percentage expected at column 8"},
      {"lch(50 1 2%)", "lch(50 1 2%): a number or angle expected at column 10"},
      {"color(p3 1 0 0)", "color(p3 1 0 0): a color space expected at column 7"},
      {"color(srgb 1 0)", "color(srgb 1 0): a number or percentage expected at column 15"},
      {"rgb(1e400 0 0)", "rgb(1e400 0 0): a number within range expected at column 5"},
      {"foo(1 2 3)", "foo(1 2 3): a color expected at column 1"},
      {"é rgb", "é rgb: a color expected at column 1"},
      {"red /* ü€ */ x", "red /* ü€ */ x: the end of the text expected at column 14"},
      // Colours that depend on their context, or computed ones, are refused by name.
      {"currentColor", "currentColor: currentcolor is not supported at column 1"},
      {"var(--primary)", "var(--primary): var() is not supported at column 1"},
      {"rgb(calc(1) 2 3)", "rgb(calc(1) 2 3): calc() is not supported at column 5"},
      {"oklch(from red l c h)",
       "oklch(from red l c h): relative colors (from) are not supported at column 7"},
      {"color-mix(in srgb, red, blue)",
       "color-mix(in srgb, red, blue): color-mix() is not supported at column 1"},
      {"rgb(1 2 VAR(--x))", "rgb(1 2 VAR(--x)): var() is not supported at column 9"},
  };
  for (const TCase& c : cases) {
    try {
      ReadCssColor(c.text);
      ADD_FAILURE() << c.text << " read";
    } catch (const ECssSyntaxError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// A message is one short line whatever was pasted: the text is quoted cut, its NULs and line
// breaks as spaces, so that the message survives as a C string too.
TEST(ReadCssColor, QuotesAHugeOrControlTextShort) {
  // The first text gives its length because a string built from the bare literal would end at the
  // first NUL. Its error is at column 1, so a NUL is not skipped as whitespace.
  const struct {
    std::string text;
    // The quote of ten million digits is cut to 80 characters: 4 for "rgb(", 73 digits and 3 dots.
    // A line break counts as one column.
    std::string message;
  } cases[] = {
      {std::string("\0\0\xEEz#", 5), "  \xEEz#: a color expected at column 1"},
      {"rgb(1,\n2)", "rgb(1, 2): \",\" expected at column 9"},
      {"rgb(" + std::string(10'000'000, '1'),
       "rgb(" + std::string(73, '1') + "...: a number within range expected at column 5"},
  };
  for (const auto& c : cases) {
    try {
      ReadCssColor(c.text);
      // Cut here too, or a failure of the last row would print ten million digits.
      ADD_FAILURE() << c.text.substr(0, 20) << " read";
    } catch (const ECssSyntaxError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// The gradient reader reads colours from its own cursor: each one leaves the cursor after it.
TEST(ReadCssColor, LeavesTheCursorAfterTheColor) {
  TCssTokenCursor cursor("red 10%, rgb(1 2 3)/ #fff");
  EXPECT_EQ(ReadCssColor(cursor), Bytes(255, 0, 0));
  // Whitespace after a colour is left to the caller, while whitespace before one is skipped by the
  // reader, as the two later calls rely on.
  EXPECT_TRUE(cursor.Peek().Is(TCssTokenType::whitespace));
  cursor.SkipWhitespace();
  EXPECT_TRUE(cursor.Take().Is(TCssTokenType::percentage));
  EXPECT_TRUE(cursor.Take().Is(TCssTokenType::comma));
  EXPECT_EQ(ReadCssColor(cursor), Bytes(1, 2, 3));
  EXPECT_TRUE(cursor.Take().IsDelim('/'));
  EXPECT_EQ(ReadCssColor(cursor), Bytes(255, 255, 255));
  EXPECT_TRUE(cursor.Peek().Is(TCssTokenType::end));
}

}  // namespace
