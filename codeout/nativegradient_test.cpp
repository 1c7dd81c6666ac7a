/*
 * Checks the native CSS text twice over: once as a whole string, and once by cutting out the
 * declaration's value, reading it as a gradient again and comparing canonical texts.
 */
#include "codeout/nativegradient.h"

#include <gtest/gtest.h>

#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientwriter.h"

namespace {

// The declaration's value, read back from the file's text.
std::string RuleValue(const std::string& css) {
  const std::string start = "\nbackground-image: ";
  // The line feed in `start` ties the match to the beginning of a line; the value then runs to the
  // last semicolon, which is left out.
  const std::size_t value = css.find(start) + start.size();
  return css.substr(value, css.rfind(';') - value);
}

TEST(NativeGradientCss, WritesTheCommentAndTheDeclarationOfTheCanonicalText) {
  // RED and #00f go in, red and blue are expected: the two agree only if the text written is the
  // canonical one, not the input's spelling.
  EXPECT_EQ(NativeGradientCss(ReadCssGradient("linear-gradient(to right, RED, 10%, #00f)")),
            "/* Drawn by each browser, which departs from CSS on hints (straight segments), "
            "colors outside sRGB (clipped before mixing), powerless hues, hues 180deg apart and "
            "repeating gradients in other spaces */\r\n\r\n"
            "background-image: " +
                WriteCssGradient(ReadCssGradient("linear-gradient(to right, red, 10%, blue)")) +
                ";");
}

TEST(NativeGradientCss, ItsValueReadsBackToTheSameGradient) {
  const char* const texts[] = {
      "background: repeating-radial-gradient(circle 40px at 10px 20%, oklch(70% 0.3 40) 5px, "
      "color(display-p3 0 1 0) 10px 20px) no-repeat, red",
      "conic-gradient(from 0.25turn at right 10px top 0 in hsl longer hue, red, 30%, blue 75%)",
      "linear-gradient(45deg in oklab, rgb(0 0 0 / 50%), transparent 2px, lab(50% none 20) 3px)",
  };
  for (const char* text : texts) {
    const TCssGradient gradient = ReadCssGradient(text);
    const std::string css = NativeGradientCss(gradient);
    EXPECT_EQ(WriteCssGradient(ReadCssGradient(RuleValue(css))), WriteCssGradient(gradient))
        << text;
    // The first line feed must directly follow the first carriage return; text with no line end
    // fails too, since npos + 1 wraps to 0.
    EXPECT_EQ(css.find('\n'), css.find("\r\n") + 1) << text;
  }
}

}  // namespace
