#include "codeout/plaingradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "codeout/colorstops.h"
#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientrender.h"
#include "cssgradient/gradientwriter.h"

namespace {

// A 16-bit image's pixel in 8-bit levels as a page shows it over black (red, green and blue
// times alpha, then alpha) and over white (red, green and blue).
using TLevels = std::array<double, 7>;

std::vector<std::uint16_t> Render16(const TCssGradient& gradient, int width, int height) {
  std::vector<std::uint16_t> pixels(std::size_t(width) * height * 4);
  TGradientRenderer(gradient, width, height)
      .RenderRgba16(pixels.data(), width * 4, TChannelOrder::rgba);
  return pixels;
}

TLevels Premultiplied(const std::uint16_t* p) {
  const double a = p[3] / 65535.0;
  TLevels levels{};
  for (int k = 0; k < 3; ++k) {
    levels[k] = p[k] / 65535.0 * a * 255;
    levels[4 + k] = levels[k] + (1 - a) * 255;
  }
  levels[3] = a * 255;
  return levels;
}

struct TComparison {
  double worst = 0;    // levels over black or white, before rounding
  int worstLevel = 0;  // after rounding each image to 8 bits
  int offByMore = 0;   // pixels whose rounded levels differ by more than one
};

// The plain form's image against the gradient's own, over every pixel.
TComparison ComparePlainForm(const TCssGradient& gradient, const TCssGradient& plain, int width,
                             int height) {
  const std::vector<std::uint16_t> exact = Render16(gradient, width, height);
  const std::vector<std::uint16_t> drawn = Render16(plain, width, height);
  TComparison c;
  for (std::size_t i = 0; i < exact.size(); i += 4) {
    const TLevels e = Premultiplied(&exact[i]), d = Premultiplied(&drawn[i]);
    int level = 0;
    for (int k = 0; k < 7; ++k) {
      c.worst = std::max(c.worst, std::abs(e[k] - d[k]));
      level = std::max(level, int(std::abs(std::lround(e[k]) - std::lround(d[k]))));
    }
    c.worstLevel = std::max(c.worstLevel, level);
    c.offByMore += level > 1;
  }
  return c;
}

struct TPlainCase {
  const char* text;
  int width = 300;
  int height = 200;
};

// Every kind, space, hue method, hint, alpha, repeat and colours beyond sRGB.
const TPlainCase kCases[] = {
    {"linear-gradient(to right, red, blue)"},
    {"linear-gradient(37deg in oklch, #1E3C72, #FF8800 40%, lime)"},
    {"linear-gradient(to top left in oklch longer hue, red, blue)", 420, 90},
    {"linear-gradient(200deg in hsl increasing hue, red, blue 70%, red)"},
    {"linear-gradient(91deg in hwb decreasing hue, #0F0, #F0F)"},
    {"linear-gradient(to bottom in lab, black, 10%, white)"},
    {"linear-gradient(to right in lch, white, blue)"},
    {"linear-gradient(to right in srgb-linear, red 0 30%, blue 30% 60%, yellow)"},
    {"linear-gradient(to right in xyz, red, 95%, blue)"},
    {"linear-gradient(12deg in display-p3, color(display-p3 0 1 0), color(display-p3 1 0 0))"},
    {"linear-gradient(to right in srgb, color(display-p3 0 1 0), color(display-p3 1 0 0))"},
    {"linear-gradient(to right in rec2020, color(rec2020 0 1 0), 30%, color(rec2020 1 0 1))"},
    {"linear-gradient(to right in a98-rgb, color(a98-rgb 0 1 0), blue)", 500, 20},
    {"linear-gradient(to right in prophoto-rgb, color(prophoto-rgb 1 0 0), white)", 500, 20},
    {"linear-gradient(to right in xyz-d50, oklch(0.9 0.3 140), oklch(0.3 0.3 300))"},
    {"linear-gradient(135deg, rgb(255 0 0 / 0.2), rgb(0 0 255 / 0.9) 60%, transparent)"},
    {"linear-gradient(to right in oklab, transparent, #00F)"},
    {"linear-gradient(to right in oklch, oklch(0.7 0.2 none / 0.5), oklch(0.5 0.2 250))"},
    {"radial-gradient(in oklch, red, blue, lime)"},
    {"radial-gradient(circle closest-side at 30% 70% in oklab, white, 20%, black)"},
    {"radial-gradient(ellipse farthest-side at left 10px top 20px, #123 10%, #FEA 80%)"},
    {"radial-gradient(circle closest-corner in lch longer hue, red, blue)", 200, 300},
    {"radial-gradient(40px 90px at 60% 30% in srgb-linear, yellow, purple)"},
    {"radial-gradient(0 50px, red, blue)", 100, 100},
    {"conic-gradient(in oklch, red, blue, red)"},
    {"conic-gradient(from 45deg at 20% 80% in hsl longer hue, red, red)"},
    {"conic-gradient(from -30deg in oklab, red 0 25%, lime 25% 50%, blue 50% 75%, white 75%)"},
    {"conic-gradient(at 150% 50%, rgb(0 0 0 / 0), white 10%, 30%, black)"},
    {"repeating-linear-gradient(to right in oklab, red 10px, blue 50px)"},
    {"repeating-linear-gradient(30deg in oklch longer hue, red, blue 33px)"},
    {"repeating-radial-gradient(circle in lab, white 5px, 12px, black 20px, white 40px)"},
    {"repeating-conic-gradient(from 10deg in oklch, red 0, lime 30deg, red 60deg)"},
    {"repeating-linear-gradient(to right, red 40px, blue 40px)"},
    {"linear-gradient(75deg in oklab, red 25%, 25%, blue 75%, 75%, lime)"},
    // Eight stops in OKLCH with two hints, in the size hueloom-render draws by default.
    {"linear-gradient(30deg in oklch, #1F3D73, #295299 12%, #6B40B5 25%, 30%, #D94D8C 40%, "
     "#FA8C4D 55%, #F2D966 70%, 80%, #66CC99 85%, #F2F7FF)",
     1200, 630},
    {"radial-gradient(in oklch, #1F3D73, #295299 12%, #6B40B5 25%, 30%, #D94D8C 40%, #FA8C4D 55%, "
     "#F2D966 70%, 80%, #66CC99 85%, #F2F7FF)",
     1200, 630},
    {"conic-gradient(in oklch, #1F3D73, #295299 12%, #6B40B5 25%, 30%, #D94D8C 40%, #FA8C4D 55%, "
     "#F2D966 70%, 80%, #66CC99 85%, #F2F7FF)",
     1200, 630},
};

void PrintTo(const TPlainCase& c, std::ostream* out) {
  *out << c.text << " in " << c.width << " x " << c.height;
}

class PlainGradientCases : public testing::TestWithParam<TPlainCase> {};

TEST_P(PlainGradientCases, EveryPixelWithinOneLevelOfTheExactImage) {
  const TPlainCase c = GetParam();
  const TCssGradient gradient = ReadCssGradient(c.text);
  const TPlainGradient plain = PlainGradient(gradient, c.width, c.height);
  const TCssGradient& p = plain.gradient;
  // The same geometry, plain stops.
  EXPECT_EQ(p.kind, gradient.kind);
  EXPECT_EQ(p.repeating, gradient.repeating);
  EXPECT_EQ(p.direction, gradient.direction);
  EXPECT_EQ(p.size, gradient.size);
  EXPECT_EQ(p.position, gradient.position);
  EXPECT_EQ(p.fromAngle, gradient.fromAngle);
  EXPECT_EQ(p.interpolation, TInterpolationMethod{});
  EXPECT_GE(p.stops.size(), 2u);
  EXPECT_LE(p.stops.size(), 128u);
  for (const TColorStop& stop : p.stops) {
    EXPECT_EQ(stop.color.space, TColorSpace::srgb);
    for (const double component : stop.color.components)
      EXPECT_EQ(std::round(component * 255), component * 255);
    EXPECT_FALSE(stop.hintAfter);
    EXPECT_FALSE(stop.secondPosition);
  }
  // Its text is plain too, and reads back to it.
  const std::string css = PlainGradientCss(gradient, c.width, c.height);
  const std::string declaration = "\r\n\r\nbackground-image: ";
  const std::size_t value = css.find(declaration);
  ASSERT_NE(value, std::string::npos);
  ASSERT_EQ(css.back(), ';');
  const std::string text =
      css.substr(value + declaration.size(), css.size() - 1 - value - declaration.size());
  EXPECT_EQ(text.find(" in "), std::string::npos) << text;
  EXPECT_EQ(text.find("color("), std::string::npos) << text;
  EXPECT_EQ(ReadCssGradient(text), p) << text;
  const TComparison cmp = ComparePlainForm(gradient, p, c.width, c.height);
  // Within half a level of the exact colour before rounding (the stops' own rounding), so that
  // both round to one of the two levels around it.
  EXPECT_LE(cmp.worst, 0.52) << WriteCssGradient(p);
  EXPECT_EQ(cmp.offByMore, 0) << WriteCssGradient(p);
  EXPECT_LE(cmp.worstLevel, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PlainGradientCases, testing::ValuesIn(kCases));

// Hueloom's own mixes, which CSS has no text for: the gamma ramp, and easings between two stops
// (a steps() easing's bands become hard stops).
TEST(PlainGradient, HueloomsOwnMixesBecomePlainStops) {
  const struct {
    const char* text;
    bool gamma;
    std::optional<TEasing> easing;  // between the first two stops
  } cases[] = {
      {"linear-gradient(to right, #1E3C72, #F0A)", true, {}},
      {"linear-gradient(to bottom, #1E3C72, #F0A 70%, white)", true, TEasing{TEasingKind::easeIn}},
      {"linear-gradient(to right in oklch, #1E3C72, #F0A)", false,
       TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6)},
      {"radial-gradient(in oklab, navy, gold)", false, TEasing::Steps(5, TStepPosition::jumpNone)},
      {"conic-gradient(red, blue, red)", true, TEasing::Steps(3)},
  };
  for (const auto& c : cases) {
    TCssGradient gradient = ReadCssGradient(c.text);
    if (c.gamma) gradient.interpolation.kind = TInterpolationKind::hueloomGamma;
    if (c.easing) gradient.stops[0].hintAfter = TColorHint{{}, c.easing};
    const TPlainGradient plain = PlainGradient(gradient, 300, 120);
    EXPECT_EQ(plain.gradient.interpolation, TInterpolationMethod{}) << c.text;
    const TComparison cmp = ComparePlainForm(gradient, plain.gradient, 300, 120);
    EXPECT_LE(cmp.worst, 0.52) << c.text << ": " << WriteCssGradient(plain.gradient);
    EXPECT_EQ(cmp.offByMore, 0) << c.text;
  }
}

std::string StopsText(const TCssGradient& gradient) {
  TCssGradient stopsOnly;
  stopsOnly.stops = gradient.stops;
  return WriteCssGradient(stopsOnly);
}

// A gradient that is plain already keeps its own stops, or stops within a pixel of them: the
// first and last at the box's first and last pixel centres, the colours there.
TEST(PlainGradient, PlainStopsStayTheirOwn) {
  const TCssGradient gradient = ReadCssGradient("linear-gradient(to right, #F00, #00F 40%, #FF0)");
  const TPlainGradient plain = PlainGradient(gradient, 500, 10);
  const auto& stops = plain.gradient.stops;
  ASSERT_EQ(stops.size(), 3u) << WriteCssGradient(plain.gradient);
  const double places[] = {0.1, 40, 99.9};
  const std::array<double, 3> colors[] = {{254, 0, 1}, {0, 0, 255}, {255, 255, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(stops[i].position->percent, places[i], 0.2) << i;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(stops[i].color.components[k] * 255, colors[i][k], 1);
  }
  EXPECT_FALSE(plain.clippedToSrgb);
}

// A hard stop stays two stops at one place; a repeating gradient keeps its period.
TEST(PlainGradient, HardStopsAndPeriodsStay) {
  const TPlainGradient hard =
      PlainGradient(ReadCssGradient("linear-gradient(to right, red 50%, blue 50%)"), 400, 10);
  EXPECT_EQ(StopsText(hard.gradient),
            "linear-gradient(#F00 0.125%, #F00 50%, #00F 50%, #00F 99.875%)");
  const TPlainGradient repeating = PlainGradient(
      ReadCssGradient("repeating-linear-gradient(to right, red 10%, blue 50%)"), 400, 10);
  EXPECT_EQ(StopsText(repeating.gradient), "linear-gradient(#F00 10%, #00F 50%)");
}

// A hint at a stop is a jump there, kept as a hard stop however close to the stop it falls.
TEST(PlainGradient, HintsAtTheirStopsAreHardStops) {
  const TPlainGradient plain = PlainGradient(
      ReadCssGradient("linear-gradient(to right in oklab, red 25%, 25%, blue 75%, 75%, lime)"), 400,
      10);
  const auto& stops = plain.gradient.stops;
  ASSERT_EQ(stops.size(), 6u) << WriteCssGradient(plain.gradient);
  EXPECT_NEAR(stops[1].position->percent, 25, 1e-6);
  EXPECT_NEAR(stops[2].position->percent, 25, 1e-6);
  EXPECT_NEAR(stops[3].position->percent, 75, 1e-6);
  EXPECT_NEAR(stops[4].position->percent, 75, 1e-6);
}

// One colour everywhere: a single stop, a repeating gradient of no period, a radial gradient of
// no height.
TEST(PlainGradient, OneColorIsTwoStopsOfIt) {
  for (const char* text : {"linear-gradient(red)", "repeating-linear-gradient(red 20px, blue 20px)",
                           "radial-gradient(50px 0 at 10px 10px, red, blue)"}) {
    const TPlainGradient plain = PlainGradient(ReadCssGradient(text), 60, 40);
    ASSERT_EQ(plain.gradient.stops.size(), 2u) << text;
    EXPECT_EQ(plain.gradient.stops[0], plain.gradient.stops[1]) << text;
    const TComparison cmp = ComparePlainForm(ReadCssGradient(text), plain.gradient, 60, 40);
    EXPECT_EQ(cmp.offByMore, 0) << text;
  }
}

// Colours beyond sRGB are clipped, and the plain form says so; a mix in a wide space that
// stays within sRGB is not.
TEST(PlainGradient, SaysWhenAColorWasClipped) {
  struct TCase {
    const char* text;
    bool clipped;
  };
  for (const TCase& c : std::initializer_list<TCase>{
           {"linear-gradient(in srgb, color(display-p3 0 1 0), red)", true},
           {"linear-gradient(in oklch, #00F, #0F0)", true},
           {"linear-gradient(in srgb-linear, #00F, #0F0)", false},
           {"linear-gradient(red, blue)", false},
           {"linear-gradient(color(display-p3 0 1 0))", true},
       })
    EXPECT_EQ(PlainGradient(ReadCssGradient(c.text), 100, 100).clippedToSrgb, c.clipped) << c.text;
}

// However many stops the gradient has, the plain form takes at most 128, each as far from the
// exact colours as it must.
TEST(PlainGradient, AtMost128Stops) {
  std::string text = "linear-gradient(to right in oklch longer hue";
  for (int i = 0; i < 300; ++i) text += i % 2 ? ", #123456" : ", #FEDCBA";
  const TCssGradient gradient = ReadCssGradient(text + ")");
  const TPlainGradient plain = PlainGradient(gradient, 3000, 4);
  EXPECT_LE(plain.gradient.stops.size(), 128u);
  EXPECT_GE(plain.gradient.stops.size(), 2u);
}

// The box sizes the renderer draws, and no others.
TEST(PlainGradient, BoxesOfTheRenderersSizes) {
  const TCssGradient gradient = ReadCssGradient("radial-gradient(red, blue)");
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{5000, 1}, std::pair{1, 5000}})
    EXPECT_NO_THROW(PlainGradient(gradient, width, height)) << width << " x " << height;
  for (const auto& [width, height] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-1, 10},
                                      std::pair{5001, 10}, std::pair{10, 5001}})
    EXPECT_THROW(PlainGradient(gradient, width, height), std::invalid_argument)
        << width << " x " << height;
}

// The file: what it is, then the declaration, as the modern CSS of the bar is laid out.
TEST(PlainGradientCss, CommentThenTheDeclaration) {
  EXPECT_EQ(PlainGradientCss(ReadCssGradient("linear-gradient(to right, #F00, #0000FF)"), 500, 10),
            "/* The plain form of the gradient for a 500 x 10 box: 2 stops of sRGB colours, drawn "
            "alike by Chromium, Firefox and WebKit */\r\n"
            "\r\n"
            "background-image: linear-gradient(to right, #FF0000 0.1%, #0000FF 99.9%);");
  EXPECT_EQ(PlainGradientCss(ReadCssGradient("radial-gradient(at 0 0, "
                                             "color(display-p3 0 1 0 / 0.25))"),
                             10, 10),
            "/* The plain form of the gradient for a 10 x 10 box: 2 stops of sRGB colours, drawn "
            "alike by Chromium, Firefox and WebKit */\r\n"
            "/* A colour outside sRGB was clipped into it, each channel, as the engines clip it "
            "*/\r\n"
            "\r\n"
            "background-image: radial-gradient(at left top, rgb(0 255 0 / 0.25), "
            "rgb(0 255 0 / 0.25));");
}

}  // namespace
