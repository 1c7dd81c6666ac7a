/*
 * Checks ReadCssGradient with tables of texts: the model a text reads to, spellings that must read
 * alike, and the exact message for texts that are refused. Gradient starts from a default model
 * with red and blue stops, and a case's edit changes what its text says, so a comparison also
 * fails when the reader touches a field the text does not mention. Where a loop catches
 * ECssSyntaxError, one failing text does not hide those after it. Huge inputs, easing hints and
 * whole rules have tests of their own.
 */
#include "cssgradient/gradientreader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Channels are given from 0 to 255 and stored as fractions, so Bytes(255, 0, 0) holds 1, 0, 0.
TCssColor Bytes(int r, int g, int b, double alpha = 1) {
  return {TColorSpace::srgb, {r / 255.0, g / 255.0, b / 255.0}, alpha, 0};
}
const TCssColor kRed = Bytes(255, 0, 0);
const TCssColor kBlue = Bytes(0, 0, 255);
const TCssColor kWhite = Bytes(255, 255, 255);

// A place left out is nullopt, which is not the same as a place of 0: "red" and "red 0" read to
// different models. The last field, the hint after the stop, is filled in by Hinted or Eased.
TColorStop Stop(const TCssColor& color, std::optional<TLinePosition> position = {},
                std::optional<TLinePosition> second = {}) {
  return {color, position, second, std::nullopt};
}
// A hint is stored on the stop before it and not as an entry of its own, so "red 10%, 30px, blue"
// has two stops, the first of them hinted.
TColorStop Hinted(TColorStop stop, TLinePosition hint) {
  stop.hintAfter = TColorHint{hint};
  return stop;
}
TCssGradient Gradient(TGradientKind kind,
                      std::vector<TColorStop> stops = {Stop(kRed), Stop(kBlue)}) {
  TCssGradient gradient;
  gradient.kind = kind;
  gradient.stops = std::move(stops);
  return gradient;
}
// shorter is the default here as in the reader, which stores it when no hue word is written, even
// for a space without a hue such as lab.
TInterpolationMethod In(TColorSpace space, THueMethod hue = THueMethod::shorter) {
  return {TInterpolationKind::css, space, hue};
}
TGradientPosition At(TPositionAxis x, TPositionAxis y) { return {x, y}; }
// The flag says from which edge an offset counts: false for left or top, true for right or bottom.
// Percent fixes it at false, while Px lets a case choose, as "bottom 10px right 0" needs.
TPositionAxis Percent(double p) { return {TLengthPercentage::Percent(p), false}; }
TPositionAxis Px(double px, bool fromEnd = false) { return {TLengthPercentage::Px(px), fromEnd}; }

using TEdit = std::function<void(TCssGradient&)>;
constexpr auto kLinear = TGradientKind::linear;
constexpr auto kRadial = TGradientKind::radial;
constexpr auto kConic = TGradientKind::conic;

TEST(ReadCssGradient, ReadsEveryArgument) {
  using P = TLinePosition;
  // A text, its kind and the change that turns the default model into the expected one. An empty
  // edit states that the text sets nothing beyond the defaults, as with other letter case,
  // comments or extra spaces.
  struct TCase {
    std::string_view text;
    TGradientKind kind;
    TEdit edit;  // from red, blue with every default
  } cases[] = {
      {"linear-gradient(red, blue)", kLinear, [](TCssGradient&) {}},
      {"LINEAR-Gradient(red,blue)", kLinear, [](TCssGradient&) {}},
      {" linear-gradient( /* c */ red , blue ) ", kLinear, [](TCssGradient&) {}},
      {"repeating-linear-gradient(red, blue)", kLinear,
       [](TCssGradient& g) { g.repeating = true; }},
      {"linear-gradient(45deg, red, blue)", kLinear,
       [](TCssGradient& g) { g.direction.angle = 45; }},
      {"linear-gradient(0, red, blue)", kLinear, [](TCssGradient& g) { g.direction.angle = 0; }},
      {"linear-gradient(-0.25turn, red, blue)", kLinear,
       [](TCssGradient& g) { g.direction.angle = -90; }},
      {"linear-gradient(50GRAD, red, blue)", kLinear,
       [](TCssGradient& g) { g.direction.angle = 45; }},
      {"linear-gradient(to top left, red, blue)", kLinear,
       [](TCssGradient& g) {
         // Two words fill the two sides separately and leave the angle at its default.
         g.direction.toX = THorizontalSide::left;
         g.direction.toY = TVerticalSide::top;
       }},
      {"linear-gradient(to right, red, blue)", kLinear,
       [](TCssGradient& g) { g.direction.toX = THorizontalSide::right; }},
      // `to bottom` is the default direction, so it is no different from writing nothing.
      {"linear-gradient(to bottom, red, blue)", kLinear, [](TCssGradient&) {}},
      {"linear-gradient(to bottom right, red, blue)", kLinear,
       [](TCssGradient& g) {
         // Beside "right" the bottom side is kept; it is folded into the default when it stands
         // alone, as in the case above.
         g.direction.toX = THorizontalSide::right;
         g.direction.toY = TVerticalSide::bottom;
       }},
      {"linear-gradient(in oklch longer hue, red, blue)", kLinear,
       [](TCssGradient& g) { g.interpolation = In(TColorSpace::oklch, THueMethod::longer); }},
      {"linear-gradient(in hsl, red, blue)", kLinear,
       [](TCssGradient& g) { g.interpolation = In(TColorSpace::hsl); }},
      {"linear-gradient(in xyz, red, blue)", kLinear,
       [](TCssGradient& g) { g.interpolation = In(TColorSpace::xyzD65); }},
      {"linear-gradient(10deg in display-p3, red, blue)", kLinear,
       [](TCssGradient& g) {
         // Both parts of the prefix are written here, without a comma between them.
         g.direction.angle = 10;
         g.interpolation = In(TColorSpace::displayP3);
       }},
      {"linear-gradient(red)", kLinear, [](TCssGradient& g) { g.stops = {Stop(kRed)}; }},
      {"linear-gradient(red 10%, 30px, blue 1in 2in)", kLinear,
       [](TCssGradient& g) {
         // The 30px between the commas becomes the hint of red. An inch is 96 px, so "1in 2in"
         // gives blue two places, 96 and 192.
         g.stops = {Hinted(Stop(kRed, P::Percent(10)), P::Px(30)),
                    Stop(kBlue, P::Px(96), P::Px(192))};
       }},
      {"linear-gradient(red 0, blue 1e1%)", kLinear,
       [](TCssGradient& g) {
         // The unitless 0 equals a default position. "1e1%" is a percentage with an exponent, 1
         // times 10, and not a dimension whose unit starts with e.
         g.stops = {Stop(kRed, P{}), Stop(kBlue, P::Percent(10))};
       }},
      {"linear-gradient(red 6pc, blue 2.54cm)", kLinear,
       [](TCssGradient& g) {
         // Both places come to one inch: 6 picas of 16 px are 96 px, and so are 2.54 cm.
         g.stops = {Stop(kRed, P::Px(96)), Stop(kBlue, P::Px(96))};
       }},
      {"radial-gradient(circle, red, blue)", kRadial,
       [](TCssGradient& g) { g.size.shape = TRadialShape::circle; }},
      {"radial-gradient(circle 10px, red, blue)", kRadial,
       [](TCssGradient& g) {
         // A circle has one radius, so the 10 px go into the first field and the second stays
         // empty.
         g.size = {
             TRadialShape::circle, TRadialExtent::explicitSize, TLengthPercentage::Px(10), {}};
       }},
      {"radial-gradient(10px, red, blue)", kRadial,
       [](TCssGradient& g) {
         // The same model as with "circle" written out, since a single length makes the shape a
         // circle.
         g.size = {
             TRadialShape::circle, TRadialExtent::explicitSize, TLengthPercentage::Px(10), {}};
       }},
      {"radial-gradient(20% 30px ellipse, red, blue)", kRadial,
       [](TCssGradient& g) {
         // The shape may come after the radii. The percentage stays a percentage beside a radius
         // in px, as nothing is resolved against a box while reading.
         g.size = {TRadialShape::ellipse, TRadialExtent::explicitSize,
                   TLengthPercentage::Percent(20), TLengthPercentage::Px(30)};
       }},
      {"radial-gradient(closest-side circle at 10px 20%, red, blue)", kRadial,
       [](TCssGradient& g) {
         // An extent word leaves the radii at their defaults. The two offsets count from the left
         // and the top.
         g.size.shape = TRadialShape::circle;
         g.size.extent = TRadialExtent::closestSide;
         g.position = At(Px(10), Percent(20));
       }},
      {"radial-gradient(farthest-side, red, blue)", kRadial,
       [](TCssGradient& g) { g.size.extent = TRadialExtent::farthestSide; }},
      {"radial-gradient(at top, red, blue)", kRadial,
       [](TCssGradient& g) { g.position = At(Percent(50), Percent(0)); }},
      {"radial-gradient(at bottom 10px right 0, red, blue)", kRadial,
       [](TCssGradient& g) { g.position = At(Px(0, true), Px(10, true)); }},
      {"radial-gradient(in lab circle at left, red, blue)", kRadial,
       [](TCssGradient& g) {
         // The method comes before the geometry here. A position of one word leaves the other axis
         // in the middle, so "at left" is 0% by 50%.
         g.interpolation = In(TColorSpace::lab);
         g.size.shape = TRadialShape::circle;
         g.position = At(Percent(0), Percent(50));
       }},
      {"radial-gradient(ellipse at center in hwb increasing hue, red, blue)", kRadial,
       [](TCssGradient& g) { g.interpolation = In(TColorSpace::hwb, THueMethod::increasing); }},
      {"conic-gradient(from 90deg, red, blue)", kConic, [](TCssGradient& g) { g.fromAngle = 90; }},
      {"conic-gradient(from 0 at 25% 30%, red, blue)", kConic,
       [](TCssGradient& g) { g.position = At(Percent(25), Percent(30)); }},
      {"conic-gradient(in oklab from 1turn, red, blue)", kConic,
       [](TCssGradient& g) {
         // One turn is kept as 360 and not wrapped to 0.
         g.interpolation = In(TColorSpace::oklab);
         g.fromAngle = 360;
       }},
      {"repeating-conic-gradient(red 0 10%, 0.5turn, blue 200grad)", kConic,
       [](TCssGradient& g) {
         // The first stop has two places, 0 and 10%. Around a conic gradient places are angles:
         // half a turn is 180 degrees, and so are 200 gradians of 0.9 degrees each, so the hint
         // and the blue stop share a place.
         g.repeating = true;
         g.stops = {Hinted(Stop(kRed, P{}, P::Percent(10)), P::Degrees(180)),
                    Stop(kBlue, P::Degrees(180))};
       }},
      {"background: linear-gradient(red, blue)", kLinear, [](TCssGradient&) {}},
      {"Background-Image : linear-gradient(red, blue) !important;", kLinear, [](TCssGradient&) {}},
      // A declaration gives its first gradient, past other layers and components.
      {"background: url(x.png) no-repeat, image(\"a.png\", linear-gradient(red, red)), "
       "radial-gradient(red, blue) center / cover, conic-gradient(red, blue), #fff;",
       kRadial, [](TCssGradient&) {}},
      {"background:linear-gradient(red,blue);color:red", kLinear, [](TCssGradient&) {}},
  };
  for (const TCase& c : cases) {
    TCssGradient expected = Gradient(c.kind);
    c.edit(expected);
    try {
      EXPECT_EQ(ReadCssGradient(c.text), expected) << c.text;
    } catch (const ECssSyntaxError& error) {
      // Reports the text and goes on; an exception left to escape would end the test at the first
      // refusal.
      ADD_FAILURE() << c.text << ": " << error.what();
    }
  }
}

// Texts that the grammar lets one write in several orders or units read to one model.
TEST(ReadCssGradient, ReadsEveryOrderTheSame) {
  // The texts of a pair are compared with each other, so this would not notice both being read
  // wrong in the same way; ReadsEveryArgument pins the values. Several pairs set a default against
  // its spelled-out form: "180deg" and no direction, "ellipse farthest-corner at center" and no
  // geometry, "shorter hue" and no hue words.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"linear-gradient(to left top, red, blue)", "linear-gradient(to top left, red, blue)"},
      {"linear-gradient(in oklch longer hue 30deg, red, blue)",
       "linear-gradient(30deg in oklch longer hue, red, blue)"},
      {"linear-gradient(in oklch shorter hue, red, blue)", "linear-gradient(in oklch, red, blue)"},
      {"linear-gradient(0.25turn, red, blue)", "linear-gradient(90deg, red, blue)"},
      {"linear-gradient(100grad, red, blue)", "linear-gradient(90deg, red, blue)"},
      {"linear-gradient(180deg, red, blue)", "linear-gradient(red, blue)"},
      {"radial-gradient(circle 10px, red, blue)", "radial-gradient(10px circle, red, blue)"},
      {"radial-gradient(farthest-side ellipse, red, blue)",
       "radial-gradient(ellipse farthest-side, red, blue)"},
      {"radial-gradient(circle at 10px 20px in srgb, red, blue)",
       "radial-gradient(in srgb circle at 10px 20px, red, blue)"},
      {"radial-gradient(ellipse farthest-corner at center, red, blue)",
       "radial-gradient(red, blue)"},
      {"radial-gradient(at right 0 top 10px, red, blue)",
       "radial-gradient(at top 10px right 0, red, blue)"},
      {"radial-gradient(at top left, red, blue)", "radial-gradient(at left top, red, blue)"},
      {"radial-gradient(at left, red, blue)", "radial-gradient(at 0% 50%, red, blue)"},
      {"conic-gradient(from 45deg at 10% 10% in lch, red, blue)",
       "conic-gradient(in lch from 45deg at 10% 10%, red, blue)"},
      {"conic-gradient(from 0deg at center, red, blue)", "conic-gradient(red, blue)"},
      {"conic-gradient(red 0deg, blue 1turn)", "conic-gradient(red 0, blue 360deg)"},
  };
  for (const auto& [a, b] : cases) {
    try {
      EXPECT_EQ(ReadCssGradient(a), ReadCssGradient(b)) << a << " | " << b;
    } catch (const ECssSyntaxError& error) {
      ADD_FAILURE() << a << " | " << b << ": " << error.what();
    }
  }
}

TEST(ReadCssGradient, RefusesBadTextsNamingColumnAndExpectation) {
  // The second text is the whole message. Columns start at 1: in "linear-gradient(45deg, red, )"
  // the name and its bracket take 16 characters and "45deg, red, " 12 more, so the closing bracket
  // is at 29. An error at the text's end gives the column after the last character. Converting a
  // literal to a view stops at a NUL, so the case that holds one states its length, 23.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"linear-gradient(45deg, red, )",
       "linear-gradient(45deg, red, ): a color stop expected at column 29"},
      {"", ": a gradient expected at column 1"},
      {"red", "red: a gradient or a background declaration expected at column 1"},
      {"#fff", "#fff: a gradient expected at column 1"},
      {"linear-gradient()",
       "linear-gradient(): an angle, \"to\", \"in\" or a color stop "
       "expected at column 17"},
      {"linear-gradient(foo, red)",
       "linear-gradient(foo, red): an angle, \"to\", \"in\" or a "
       "color stop expected at column 17"},
      {"linear-gradient(red, foo)",
       "linear-gradient(red, foo): a color stop expected at column 22"},
      {"linear-gradient(45, red)", "linear-gradient(45, red): an angle expected at column 17"},
      {"linear-gradient(10px, red)", "linear-gradient(10px, red): an angle expected at column 17"},
      {"linear-gradient(45deg red, blue)",
       "linear-gradient(45deg red, blue): \"in\" or \",\" expected at column 23"},
      {"linear-gradient(in srgb red, blue)",
       "linear-gradient(in srgb red, blue): an angle, \"to\" or \",\" expected at column 25"},
      {"linear-gradient(45deg in srgb 45deg, red)",
       "linear-gradient(45deg in srgb 45deg, red): \",\" expected at column 31"},
      {"linear-gradient(to, red)",
       "linear-gradient(to, red): a side or corner expected at column 19"},
      {"linear-gradient(to left right, red)",
       "linear-gradient(to left right, red): \"top\" or \"bottom\" expected at column 25"},
      {"linear-gradient(to top bottom, red)",
       "linear-gradient(to top bottom, red): \"left\" or \"right\" expected at column 24"},
      {"linear-gradient(in, red)", "linear-gradient(in, red): a color space expected at column 19"},
      {"linear-gradient(in rgb, red)",
       "linear-gradient(in rgb, red): a color space expected at column 20"},
      {"linear-gradient(in --mine, red)",
       "linear-gradient(in --mine, red): custom color spaces are not supported at column 20"},
      {"linear-gradient(in srgb longer hue, red)",
       "linear-gradient(in srgb longer hue, red): a hue interpolation method is for polar color "
       "spaces only at column 25"},
      {"linear-gradient(in oklch longer, red)",
       "linear-gradient(in oklch longer, red): \"hue\" expected at column 32"},
      {"linear-gradient(red blue)",
       "linear-gradient(red blue): a position, \",\" or \")\" expected at column 21"},
      {"linear-gradient(red 1% blue)",
       "linear-gradient(red 1% blue): a second position, \",\" or \")\" expected at column 24"},
      {"linear-gradient(red 1% 2% 3%)",
       "linear-gradient(red 1% 2% 3%): \",\" or \")\" expected at column 27"},
      {"linear-gradient(red, 50%)",
       "linear-gradient(red, 50%): a color stop after the transition hint expected at column 25"},
      {"linear-gradient(red, 10%, 20%, blue)",
       "linear-gradient(red, 10%, 20%, blue): a color stop expected at column 27"},
      {"linear-gradient(red, 50% blue)",
       "linear-gradient(red, 50% blue): \",\" expected at column 26"},
      {"linear-gradient(red 50, blue)",
       "linear-gradient(red 50, blue): a length or percentage expected at column 21"},
      {"linear-gradient(red 2em, blue)",
       "linear-gradient(red 2em, blue): the relative unit em is not supported at column 21"},
      {"linear-gradient(red 10VW, blue)",
       "linear-gradient(red 10VW, blue): the relative unit vw is not supported at column 21"},
      {"linear-gradient(red 10deg, blue)",
       "linear-gradient(red 10deg, blue): a length or percentage expected at column 21"},
      {"linear-gradient(red calc(10% + 5px), blue)",
       "linear-gradient(red calc(10% + 5px), blue): calc() is not supported at column 21"},
      {"linear-gradient(var(--a), red)",
       "linear-gradient(var(--a), red): var() is not supported at column 17"},
      {"linear-gradient(CALC(45deg), red)",
       "linear-gradient(CALC(45deg), red): calc() is not supported at column 17"},
      {"var(--g)", "var(--g): var() is not supported at column 1"},
      {"linear-gradient(red, rgb(1 2))",
       "linear-gradient(red, rgb(1 2)): a number or percentage expected at column 29"},
      {"linear-gradient(red, currentcolor)",
       "linear-gradient(red, currentcolor): currentcolor is not supported at column 22"},
      {"linear-gradient(red, blue",
       "linear-gradient(red, blue: a position, \",\" or \")\" "
       "expected at column 26"},
      {"linear-gradient(red, blue) x",
       "linear-gradient(red, blue) x: the end of the text expected at column 28"},
      {"linear-gradient(red 1e400%, blue)",
       "linear-gradient(red 1e400%, blue): a number within range expected at column 21"},
      {"radial-gradient(circle 10%, red)",
       "radial-gradient(circle 10%, red): a length expected (a circle's radius cannot be a "
       "percentage) at column 24"},
      {"radial-gradient(10%, red)",
       "radial-gradient(10%, red): a length expected (a circle's radius cannot be a percentage) "
       "at column 17"},
      {"radial-gradient(circle 10px 20px, red)",
       "radial-gradient(circle 10px 20px, red): one radius expected for a circle at column 29"},
      {"radial-gradient(ellipse 10px, red)",
       "radial-gradient(ellipse 10px, red): two radii expected for an ellipse at column 25"},
      {"radial-gradient(-5px, red)",
       "radial-gradient(-5px, red): a length or percentage of 0 or more expected at column 17"},
      {"radial-gradient(circle circle, red)",
       "radial-gradient(circle circle, red): a size, \"at\", \"in\" or \",\" expected at column "
       "24"},
      {"radial-gradient(circle in srgb at left, red)",
       "radial-gradient(circle in srgb at left, red): \",\" expected at column 32"},
      {"radial-gradient(at, red)", "radial-gradient(at, red): a position expected at column 19"},
      {"radial-gradient(at left 10px top, red)",
       "radial-gradient(at left 10px top, red): a position expected at column 20"},
      {"radial-gradient(at left right, red)",
       "radial-gradient(at left right, red): a position expected at column 20"},
      {"radial-gradient(at x-start, red)",
       "radial-gradient(at x-start, red): the logical keyword x-start is not supported at column "
       "20"},
      {"radial-gradient(at left 1em top 0, red)",
       "radial-gradient(at left 1em top 0, red): the relative unit em is not supported at column "
       "25"},
      {"conic-gradient(from, red)", "conic-gradient(from, red): an angle expected at column 20"},
      {"conic-gradient(at center from 10deg, red)",
       "conic-gradient(at center from 10deg, red): \"in\" or \",\" expected at column 26"},
      {"conic-gradient(red 10px, blue)",
       "conic-gradient(red 10px, blue): an angle or percentage expected at column 20"},
      {"conic-gradient(red 10, blue)",
       "conic-gradient(red 10, blue): an angle or percentage expected at column 20"},
      {"background-image linear-gradient(red)",
       "background-image linear-gradient(red): \":\" expected at column 18"},
      {"color: linear-gradient(red)",
       "color: linear-gradient(red): a gradient or a background declaration expected at column 1"},
      {"background: none", "background: none: a gradient expected at column 17"},
      {"background: red; background-image: linear-gradient(red)",
       "background: red; background-image: linear-gradient(red): a gradient expected at column 16"},
      {"background: var(--layer), linear-gradient(red)",
       "background: var(--layer), linear-gradient(red): var() is not supported at column 13"},
      // Columns count characters, not bytes, and the quoted text stays on one line.
      {"linear-gradient(\xC3\xA9t\xC3\xA9, red)",
       "linear-gradient(\xC3\xA9t\xC3\xA9, red): an angle, \"to\", \"in\" or a color stop "
       "expected at column 17"},
      {"linear-gradient(red,\n\tblue, )",
       "linear-gradient(red,  blue, ): a color stop expected at column 29"},
      {"linear-gradient(red, \xFF)",
       "linear-gradient(red, \xFF): a color stop expected at column 22"},
      {std::string_view("linear-gradient(red, \0)", 23),
       "linear-gradient(red,  ): a color stop expected at column 22"},
      {"linear-gradient(red, blue, rgb(1 2 3), rgb(4 5 6), rgb(7 8 9), rgb(10 11 12), 2em)",
       "linear-gradient(red, blue, rgb(1 2 3), rgb(4 5 6), rgb(7 8 9), rgb(10 11 12),...: the "
       "relative unit em is not supported at column 79"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ReadCssGradient(text);
      // Reached when nothing was thrown; without it a text that is wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << text << " was read";
    } catch (const ECssSyntaxError& error) {
      // The whole message is compared, so a change of wording shows up here, in the color reader's
      // problems as well.
      EXPECT_EQ(std::string_view(error.what()), message) << text;
    }
  }
}

// Reserves the full length first, so that texts of a million characters are built without repeated
// growing.
std::string Repeated(std::string_view part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

// Brackets nested a million deep must end in an ordinary error; a reader that called itself once
// per bracket could run out of stack here. The cases put them where a gradient, a first argument,
// a color and a background's layers are read, and the last one nests 65,536 gradient names of 16
// characters each.
TEST(ReadCssGradient, HoldsUnderHugeTexts) {
  const std::string nesting = Repeated("(", 1 << 20);
  for (const std::string& text :
       {nesting, "linear-gradient" + nesting, "linear-gradient(red, rgb" + nesting,
        "background: " + nesting, "linear-gradient(" + Repeated("linear-gradient(", 1 << 16)}) {
    try {
      ReadCssGradient(text);
      ADD_FAILURE() << "a nesting was read";
    } catch (const ECssSyntaxError& error) {
      // The texts run to about a million characters, so the message must quote them cut; 200
      // leaves room for the cut text, the problem and the column.
      EXPECT_LT(std::string_view(error.what()).size(), 200u);
    }
  }

  // Each of the 9999 repeats gives a red stop and a hint, and the closing blue makes 10000 stops.
  // The last red is at index 9998 and carries the last hint.
  const TCssGradient many =
      ReadCssGradient("linear-gradient(" + Repeated("red 1px, 2px, ", 9999) + "blue)");
  ASSERT_EQ(many.stops.size(), 10000u);
  EXPECT_EQ(many.stops[9998].hintAfter, TColorHint{TLinePosition::Px(2)});

  // After "0." the 400 nines round to exactly 1 as a double. As a whole number they come near
  // 1e400, past the largest double of about 1.8e308, so they are refused both as a length and as
  // an angle.
  const std::string digits = Repeated("9", 400);
  EXPECT_EQ(ReadCssGradient("linear-gradient(red 0." + digits + "%, blue)").stops[0].position,
            TLinePosition::Percent(1));
  EXPECT_THROW(ReadCssGradient("linear-gradient(red " + digits + "px, blue)"), ECssSyntaxError);
  EXPECT_THROW(ReadCssGradient("linear-gradient(" + digits + "deg, red)"), ECssSyntaxError);
}

}  // namespace

namespace {

// An easing sits in the same hint field as a position would, with the position part left at its
// default, which is how ReadHint stores it.
TColorStop Eased(TColorStop stop, TEasing easing) {
  stop.hintAfter = TColorHint{{}, easing};
  return stop;
}

// Each text is read twice: with the option it must give the stops listed, and without it it must
// be refused, since the reader then meets an easing where a color is due.
TEST(ReadCssGradient, ReadsEasingHintsOnlyWhenAsked) {
  const TGradientTextOptions eased{.easingHints = true};
  const TEasing easeIn{TEasingKind::easeIn};
  // "linear" is written as a default TEasing in this table, yet the hint is still present: the
  // stop differs from one without a hint.
  struct TCase {
    std::string_view text;
    std::vector<TColorStop> stops;
  } cases[] = {
      {"linear-gradient(red, ease-in, blue)", {Eased(Stop(kRed), easeIn), Stop(kBlue)}},
      {"linear-gradient(red, EASE-IN , blue)", {Eased(Stop(kRed), easeIn), Stop(kBlue)}},
      {"linear-gradient(red, linear, blue)", {Eased(Stop(kRed), TEasing{}), Stop(kBlue)}},
      {"linear-gradient(red 10%, steps(4), blue)",
       {Eased(Stop(kRed, TLinePosition::Percent(10)), TEasing::Steps(4)), Stop(kBlue)}},
      {"linear-gradient(red, steps(3, jump-none), blue, cubic-bezier(0.1, 0.2, 0.3, 0.4), white)",
       {Eased(Stop(kRed), TEasing::Steps(3, TStepPosition::jumpNone)),
        Eased(Stop(kBlue), TEasing::CubicBezier(0.1, 0.2, 0.3, 0.4)), Stop(kWhite)}},
      {"linear-gradient(red, 30%, blue, ease, white)",
       {Hinted(Stop(kRed), TLinePosition::Percent(30)),
        Eased(Stop(kBlue), TEasing{TEasingKind::ease}), Stop(kWhite)}},
  };
  for (const TCase& c : cases) {
    // Adds the text to a failure of either check, as the checks themselves do not print it.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadCssGradient(c.text, eased), Gradient(kLinear, c.stops));
    EXPECT_THROW(ReadCssGradient(c.text), ECssSyntaxError);  // CSS has no such hint
  }
}

TEST(ReadCssGradient, RefusesBadEasingHintsNamingColumn) {
  // The messages are std::string because EasingChoices() is joined in when the table is built, and
  // views of those temporaries would dangle. A bad argument is reported where the easing starts,
  // column 22 for "steps(0)". A text that breaks off is reported where the bracket was due:
  // "linear-gradient(red, steps(4" has 28 characters, so column 29. In the last case "ease" opens
  // the arguments, with no stop before it, and is not taken as a hint.
  const std::pair<std::string_view, std::string> cases[] = {
      {"linear-gradient(red, steps(0), blue)", "linear-gradient(red, steps(0), blue): an easing (" +
                                                   EasingChoices() + ") expected at column 22"},
      {"linear-gradient(red, cubic-bezier(2, 0, 1, 1), blue)",
       "linear-gradient(red, cubic-bezier(2, 0, 1, 1), blue): an easing (" + EasingChoices() +
           ") expected at column 22"},
      {"linear-gradient(red, ease-in)",
       "linear-gradient(red, ease-in): a color stop after the transition hint expected at column "
       "29"},
      {"linear-gradient(red, ease-in blue)",
       "linear-gradient(red, ease-in blue): \",\" expected at column 30"},
      {"linear-gradient(red, steps(4", "linear-gradient(red, steps(4: \")\" expected at column 29"},
      {"linear-gradient(ease, red, blue)",
       "linear-gradient(ease, red, blue): an angle, \"to\", \"in\" or a color stop expected at "
       "column 17"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ReadCssGradient(text, {.easingHints = true});
      ADD_FAILURE() << text << " was read";
    } catch (const ECssSyntaxError& error) {
      EXPECT_EQ(std::string_view(error.what()), message);
    }
  }
}

TEST(ReadCssGradient, ReadsTheGradientOfARule) {
  // One model serves for the whole list of good texts, which differ in what surrounds the same
  // gradient.
  const TCssGradient redBlue = Gradient(kLinear);
  // They put in the way selectors with a colon, a background without a gradient, a layer before
  // the gradient, a rule inside @media, a braced custom property and a nested rule. In "--x:
  // {a;b}" neither the inner ";" nor the inner "}" may end the search.
  const std::string_view good[] = {
      ".hero { background: linear-gradient(red, blue); }",
      "a:hover, #top > p{background-image:linear-gradient(red,blue)}",
      "div { color: red; background: #fff; background-image: url(a.png), linear-gradient(red, "
      "blue) }",
      "@media screen { .a { background: linear-gradient(red, blue) } }",
      ".a { color: rgb(0 0 0); --x: {a;b}; background: linear-gradient(red, blue) !important }",
      ".a { & > b { color: red } background: linear-gradient(red, blue) }",
  };
  for (std::string_view text : good) EXPECT_EQ(ReadCssGradient(text), redBlue) << text;

  // Without a gradient the error points at the "}" that closes the first rule, or past the end of
  // a text that breaks off: ".a {" has 4 characters, so column 5. Errors inside a gradient and for
  // var() keep their own messages. In the last case "background" is a selector and must not be
  // read as a property; the "}" at column 25 ends the search, so the second rule is not reached.
  const std::pair<std::string_view, std::string_view> bad[] = {
      {".a { color: red }",
       ".a { color: red }: a background declaration with a gradient expected at column 17"},
      {".a { background: red; }",
       ".a { background: red; }: a background declaration with a gradient expected at column 23"},
      {".a { background: linear-gradient(red, ) }",
       ".a { background: linear-gradient(red, ) }: a color stop expected at column 39"},
      {".a { background: var(--g), linear-gradient(red) }",
       ".a { background: var(--g), linear-gradient(red) }: var() is not supported at column 18"},
      {".a {", ".a {: a background declaration with a gradient expected at column 5"},
      {"background { color: red } .b { background: red }",
       "background { color: red } .b { background: red }: a background declaration with a "
       "gradient expected at column 25"},
  };
  for (const auto& [text, message] : bad) {
    try {
      ReadCssGradient(text);
      ADD_FAILURE() << text << " was read";
    } catch (const ECssSyntaxError& error) {
      EXPECT_EQ(std::string_view(error.what()), message);
    }
  }
}

}  // namespace
