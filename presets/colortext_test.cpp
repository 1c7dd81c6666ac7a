#include "presets/colortext.h"

#include <gtest/gtest.h>

#include <QColor>

TEST(ColorText, Reading) {
  struct Case {
    const char* text;
    std::uint32_t argb;
  } cases[] = {
      {"404040FF", 0xFF404040},
      {"ff0000ff", 0xFFFF0000},
      {"#00ff00", 0xFF00FF00},
      {"00FF0080", 0x8000FF00},
      {"#f00", 0xFFFF0000},
      {"f008", 0x88FF0000},
      {"#abc", 0xFFAABBCC},
      {"blue", 0xFF0000FF},
      {"Red", 0xFFFF0000},
      {"ALICEBLUE", 0xFFF0F8FF},
      {"YellowGreen", 0xFF9ACD32},
      {"grey", 0xFF808080},
      {"DarkGrey", 0xFFA9A9A9},  // not four hex digits "da", "r", "k" and so on
      {"rebeccapurple", 0xFF663399},
      {"transparent", 0},
      {"nonsense", 0},
      {"", 0},
      {"#", 0},
      {"12345", 0},
      {" #f00", 0},              // not trimmed
      {"zz0000ff", 0xFF000000},  // a pair that is not hex counts as 0
      {"f0z", 0xFFFF0000},
      {"rgb(255,0,0)", 0xFFFF0000},
      {"RGB( 0 , 128 , 255 )", 0xFF0080FF},
      {"rgba(0,0,255,0.5)", 0x800000FF},
      {"rgba(0,0,255,0.502)", 0x800000FF},
      {"rgba(0,0,255,1.5)", 0xFF0000FF},
      {"rgba(0,0,255,-1)", 0x000000FF},
      {"rgba(0,0,255,x)", 0x000000FF},
      {"rgb(50%,100%,150%)", 0xFF7FFFFF},
      {"rgb(-5%,-5,300)", 0xFF0000FF},
      {"rgb(99999999999999999999,0,0)", 0xFFFF0000},
      {"rgb(1.5,x,0)", 0xFF000000},  // not whole numbers: 0
      {"rgb(1,2", 0},
      {"rgb(1,2,3", 0xFF010203},
      {"rgb(1,2,3,0.5,1)", 0},
      {"rgba(1,2,3)", 0xFF010203},
      {"rgb(1,2,3)x", 0x00010203},  // "x" is a fourth part, not a number
      // Each part goes without its padding, line ends included.
      {"rgb(\r\n1\n,2,3\t)", 0xFF010203},
      {"rgba(0,0,255,\n0.5\r)", 0x800000FF},
      {"rgb(50\r%,0,0)", 0xFF7F0000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PixelToArgb(ColorTextToPixel(c.text)), c.argb) << '"' << c.text << '"';
}

TEST(ColorText, Writing) {
  EXPECT_EQ(PixelToColorText(ColorToPixel(0x404040)), "404040FF");
  // A TColor keeps red in its low byte, so 0x0000FF is pure red and writes as "FF0000FF"; the
  // final FF is the full alpha that ColorToPixel gives.
  EXPECT_EQ(PixelToColorText(ColorToPixel(0x0000FF)), "FF0000FF");
  EXPECT_EQ(PixelToColorText(MakePixel(0xAB, 0xCD, 0xEF, 0x01)), "ABCDEF01");
}

// The names and values agree with Qt's table of the same CSS colours.
TEST(ColorText, NamedColorsAgreeWithQt) {
  const QStringList names = QColor::colorNames();
  int checked = 0;
  for (const QString& name : names) {
    if (name == "transparent") continue;
    const QColor expected = QColor::fromString(name);
    const TPixel pixel = ColorTextToPixel(name.toStdString());
    EXPECT_EQ(PixelToArgb(pixel), expected.rgba()) << name.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 147);  // Qt's table is SVG 1.1's, without rebeccapurple (read above)
}

// The forms a person types on purpose, against the slips the reader would take as black.
TEST(ColorText, WellFormedRgbFunctions) {
  struct Case {
    const char* text;
    // Form is judged, not range: 150% and 300 pass because the reader limits them, while 1.5 as a
    // colour part fails because the reader would count it as 0.
    bool wellFormed;
  } cases[] = {
      {"rgb(1,2,3)", true},
      {"RGB( 0 , 128 , 255 )", true},
      {"rgba(0,0,255,0.5)", true},
      {"rgba(0,0,255,.5)", true},
      {"rgba(1,2,3)", true},
      {"rgb(1,2,3,1)", true},
      {"rgb(50%,100%,150%)", true},
      {"rgb(-5%,+5,300)", true},
      {"rgba(0,0,0,-1)", true},
      {"rgb()", false},
      {"rgb(nosuch)", false},
      {"rgb(red)", false},
      {"rgb(255,0)", false},
      {"rgb(255 0 0)", false},
      {"rgb(0x10,0,0)", false},
      {"rgb(1,2,3,4,5)", false},
      {"rgb(1,2,3)junk", false},
      {"rgb(1,2,3) ", false},
      {"rgb(1,2,3", false},
      {"rgb(1,2,34", false},
      {"rgb(1.5,2,3)", false},
      {"rgb(1,,3)", false},
      {"rgb(1,2,3,)", false},
      {"rgb(1,2),3)", false},
      {"rgb(1,2,3%%)", false},
      {"rgb(+-1,2,3)", false},
      {"rgba(1,2,3,half)", false},
      {"rgba(1,2,3,50%)", false},  // the reader takes a percentage alpha as 0
      {"rgba(1,2,3,1e0)", false},
      {"rgba(1,2,3,nan)", false},
      {"rgba(1,2,3,.)", false},
      {"rgba(1,2,3,1.2.3)", false},
      {"rgbx(1,2,3)", false},
      {"1,2,3)", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWellFormedRgbFunction(c.text), c.wellFormed) << '"' << c.text << '"';
}

// What a person types into a colour field: each form the reader takes, or the reason it is none.
TEST(ColorText, CheckingTypedColors) {
  struct Case {
    const char* text;
    std::uint32_t argb;  // unused when `reason` is set
    const char* reason;  // empty for a colour
  } cases[] = {
      {"navy", 0xFF000080, ""},
      {"  RebeccaPurple", 0xFF663399, ""},
      {"DarkSlateGray", 0xFF2F4F4F, ""},
      {"transparent", 0x00000000, ""},
      {"#f00", 0xFFFF0000, ""},
      {"#F008", 0x88FF0000, ""},
      {"#00ff7f", 0xFF00FF7F, ""},
      {"00FF0080", 0x8000FF00, ""},  // as preset files write it
      {"abc", 0xFFAABBCC, ""},       // hex digits only: a code without "#"
      {" \t#404040 \r\n", 0xFF404040, ""},
      {"rgb(255, 0, 0)", 0xFFFF0000, ""},
      {"RGBA(0,0,255,0.5)", 0x800000FF, ""},
      {"rgb(50%,100%,0%) ", 0xFF80FF00, ""},  // 127.5 rounds up, as CSS rounds it
      {"rgb(255 0 0 / 50%)", 0x80FF0000, ""},
      {"rgb(1.5, 2, 3)", 0xFF020203, ""},
      {"hsl(120deg 100% 25%)", 0xFF008000, ""},
      {"hwb(240 0% 0%)", 0xFF0000FF, ""},
      {"oklch(62.8% 0.2577 29.23)", 0xFFFF0000, ""},
      {"lab(29.57% 68.3 -112.03)", 0xFF0000FF, ""},
      {"color(display-p3 1 0 0)", 0xFFFF0000, ""},  // outside sRGB: clipped as browsers show it
      {"oklch(50% 0.1 none)", 0xFF904961, ""},      // as colorjs.io reads it
      {"rgb(\r\n1,2,\n3)", 0xFF010203, ""},
      {"", 0,
       "No color given: use a name such as \"navy\", #RRGGBB, or a CSS color function such as "
       "rgb() or oklch()"},
      {"   ", 0,
       "No color given: use a name such as \"navy\", #RRGGBB, or a CSS color function such as "
       "rgb() or oklch()"},
      {"blu", 0,
       "\"blu\" is not a color: use a name such as \"navy\", #RRGGBB, or a CSS color function such "
       "as rgb() or oklch()"},
      {"grey", 0xFF808080, ""},
      {"LightSlateGrey", 0xFF778899, ""},
      {"#12345", 0, "\"#12345\" has 5 hex digits: a color code has 3, 4, 6 or 8"},
      {"1234567", 0, "\"1234567\" has 7 hex digits: a color code has 3, 4, 6 or 8"},
      {"#", 0, "\"#\" has 0 hex digits: a color code has 3, 4, 6 or 8"},
      {"#GGGGGG", 0,
       "\"#GGGGGG\" holds \"G\", which is no hex digit: a color code uses 0 to 9 and A to F"},
      {"# fff", 0,
       "\"# fff\" holds \" \", which is no hex digit: a color code uses 0 to 9 and A to F"},
      {"#\x12\x12\x12", 0,
       "\"#\x12\x12\x12\" holds \"\x12\", which is no hex digit: a color code uses 0 to 9 and A "
       "to F"},
      {"rgb(1,2)", 0, "rgb(1,2): \",\" expected at column 8"},
      {"rgb(1,2,3", 0, "rgb(1,2,3: \",\" or \")\" expected at column 10"},
      {"rgb (1,2,3)", 0, "rgb (1,2,3): a color expected at column 1"},
      {"oklch(50% 0.1)", 0, "oklch(50% 0.1): a number or angle expected at column 14"},
      {"currentcolor", 0, "currentcolor: currentcolor is not supported at column 1"},
  };
  for (const Case& c : cases) {
    const TColorTextCheck check = CheckColorText(c.text);
    EXPECT_EQ(check.reason, c.reason) << '"' << c.text << '"';
    EXPECT_EQ(check.pixel.has_value(), *c.reason == 0) << '"' << c.text << '"';
    if (check.pixel) {
      EXPECT_EQ(PixelToArgb(*check.pixel), c.argb) << '"' << c.text << '"';
    }
  }
}

// Every CSS name, in any letter case, is a colour with the reader's value.
TEST(ColorText, CheckingTakesEveryName) {
  for (const QString& name : QColor::colorNames()) {
    for (const QString& text : {name, name.toUpper()}) {
      const TColorTextCheck check = CheckColorText(text.toStdString());
      ASSERT_TRUE(check.pixel) << text.toStdString();
      EXPECT_EQ(*check.pixel, ColorTextToPixel(name.toStdString())) << text.toStdString();
    }
  }
}
