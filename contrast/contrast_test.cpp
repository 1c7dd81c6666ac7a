#include "contrast/contrast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "gradient/dither.h"

namespace {

std::string Hex(TColor color) { return ColorToHex(color); }

// The bars the measure and the proposal are checked on, small enough to check pixel by pixel.
TBarSettings Bar(int width, int height, float split, int splitDirection, int orientation1,
                 int orientation2, TColor start1, TColor end1, TColor start2, TColor end2) {
  return {width,  height, split,  splitDirection, orientation1, orientation2,
          start1, end1,   start2, end2,           {},           {},
          {},     {}};
}

// The default bar: rows 0-189 from 404040 to 8B8B8B, rows 190-379 from 5B5B5B to CACACA.
const TBarSettings kDefaultBar;
// One gradient from black to white down 256 rows; its last two rows are FEFEFE.
const TBarSettings kBlackToWhite = Bar(3, 256, 1.0f, 0, 0, 0, 0x000000, 0xFFFFFF, 0, 0);
// Every colour between 000000 and 303030.
const TBarSettings kDarkBar = Bar(40, 60, 0.4f, 0, 0, 1, 0x000000, 0x303030, 0x101010, 0x303030);
// Black above, light grey below: only a narrow band of mid greys stands out from both.
const TBarSettings kBlackOverGrey =
    Bar(4, 20, 0.5f, 0, 0, 0, 0x000000, 0x000000, 0xEDEDED, 0xEDEDED);
// A dark blue bar under light text that reaches 4.50:1 over its rounded colours; dithered, its
// last rows mix in 2A5298, at 4.49:1.
const TBarSettings kBlueBar = Bar(800, 60, 1.0f, 0, 0, 0, 0x723C1E, 0x98522A, 0, 0);
constexpr TColor kLightBlueText = 0xDBC9B7;

// The image whose pixels are checked: the plain bar, or the dithered one.
TRasterImage Rendered(const TBarSettings& bar, bool dithered) {
  return dithered ? RenderDitheredBar(bar) : RenderBar(bar);
}

// ---- what every pixel of the rendered bar says ----

struct TPixelTruth {
  double lowest = std::numeric_limits<double>::infinity();
  double partLowest[2] = {std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::infinity()};
  std::set<int> lines[2];  // rows or columns holding a part's lowest
};

// The bar with its parts mixed so that channels rise and fall along them: OKLCH the longer way
// round along a curve that overshoots both ways, and bands of OKLCH steps.
TBarSettings WithWavingMixes(TBarSettings bar) {
  bar.mix1 = {TMixSpace::oklchLonger, TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6)};
  bar.mix2 = {TMixSpace::oklch, TEasing::Steps(5, TStepPosition::jumpBoth)};
  return bar;
}

TPixelTruth MeasureEveryPixel(TColor text, const TBarSettings& bar, bool dithered) {
  const TRasterImage image = Rendered(bar, dithered);
  const auto parts = BarParts(bar);
  TPixelTruth truth;
  for (int i = 0; i < 2; ++i) {
    const TRect& r = parts[i].rect;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const double ratio = ContrastRatio(text, PixelToColor(image.Pixel(x, y)));
        if (ratio < truth.partLowest[i]) truth.lines[i].clear(), truth.partLowest[i] = ratio;
        if (ratio == truth.partLowest[i]) truth.lines[i].insert(parts[i].orientation == 1 ? x : y);
      }
    truth.lowest = std::min(truth.lowest, truth.partLowest[i]);
  }
  return truth;
}

// Every colour the rendered bar shows, collected pixel by pixel, by its luminance.
class TBarPixels {
 public:
  explicit TBarPixels(const TBarSettings& bar, bool dithered = false) {
    const TRasterImage image = Rendered(bar, dithered);
    std::set<TColor> colors;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) colors.insert(PixelToColor(image.Pixel(x, y)));
    for (TColor color : colors) FLuminances.push_back(RelativeLuminance(color));
  }

  // The ratio formed as ContrastRatio forms it, so that the two can be compared exactly.
  double Lowest(TColor text) const {
    const double y = RelativeLuminance(text);
    double lowest = std::numeric_limits<double>::infinity();
    for (double l : FLuminances)
      lowest = std::min(lowest, (std::max(y, l) + 0.05) / (std::min(y, l) + 0.05));
    return lowest;
  }

 private:
  std::vector<double> FLuminances;
};

std::set<int> Lines(const std::vector<TLineSpan>& spans) {
  std::set<int> lines;
  for (const TLineSpan& span : spans)
    for (int line = span.first; line <= span.last; ++line) lines.insert(line);
  return lines;
}

}  // namespace

// ---- the measure ----

TEST(ContrastRatio, PublishedValues) {
  struct Case {
    TColor text, background;
    double published;  // as the guidelines' examples round it
    bool passesAa;
  } const cases[] = {
      {0x000000, 0xFFFFFF, 21.0, true}, {0x777777, 0xFFFFFF, 4.48, false},
      {0x767676, 0xFFFFFF, 4.54, true}, {0xFFFFFF, 0xFFFFFF, 1.0, false},
      {0x000000, 0x000000, 1.0, false},
  };
  for (const Case& c : cases) {
    const std::string row = Hex(c.text) + " on " + Hex(c.background);
    const double ratio = ContrastRatio(c.text, c.background);
    EXPECT_NEAR(ratio, c.published, 0.005) << row;
    EXPECT_EQ(ContrastVerdicts(ratio).aaNormal, c.passesAa) << row;
    EXPECT_EQ(ContrastRatio(c.background, c.text), ratio) << row << ", the other way round";
  }
}

TEST(RelativeLuminance, ChannelsWeightsAndCurve) {
  const std::pair<TColor, double> cases[] = {
      {0x000000, 0.0},       {0xFFFFFF, 1.0},
      {0x0000FF, 0.2126},  // red is the low byte
      {0x00FF00, 0.7152},    {0xFF0000, 0.0722},
      {0x0A0A0A, 0.0030353},  // 10/255 lies below 0.04045: the linear segment
      {0x0B0B0B, 0.0033465},  // 11/255 lies above: the power curve
      {0x808080, 0.2158605},
  };
  for (auto [color, luminance] : cases)
    EXPECT_NEAR(RelativeLuminance(color), luminance, 5e-8) << Hex(color);
}

TEST(ReadableTextColor, PicksBlackOrWhiteByContrast) {
  struct TCase {
    const char* name;
    TColor background, expected;
  };
  const TCase cases[] = {
      {"black swatch", 0x000000, 0xFFFFFF},
      {"white swatch", 0xFFFFFF, 0x000000},
      {"the default primary start 0x404040", 0x404040, 0xFFFFFF},
      {"the default secondary end 0xCACACA", 0xCACACA, 0x000000},
      {"pure blue is dark", 0xFF0000, 0xFFFFFF},
      {"pure green is light", 0x00FF00, 0x000000},
      {"pure red: black reads better", 0x0000FF, 0x000000},
      // Luminance 0.179 is the crossing point: 0x757575 (0.178) below it, 0x767676 above.
      {"just below the crossing", 0x757575, 0xFFFFFF},
      {"just above the crossing", 0x767676, 0x000000},
  };
  for (const TCase& c : cases) EXPECT_EQ(ReadableTextColor(c.background), c.expected) << c.name;
}

TEST(ContrastVerdicts, EachTargetFromItsExactValueUp) {
  const std::pair<double, TContrastVerdicts> cases[] = {
      {1.0, {false, false, false, false}}, {std::nextafter(3.0, 0.0), {false, false, false, false}},
      {3.0, {false, true, false, false}},  {std::nextafter(4.5, 0.0), {false, true, false, false}},
      {4.5, {true, true, false, true}},    {std::nextafter(7.0, 0.0), {true, true, false, true}},
      {7.0, {true, true, true, true}},     {21.0, {true, true, true, true}},
  };
  for (auto [ratio, verdicts] : cases)
    EXPECT_EQ(ContrastVerdicts(ratio), verdicts) << std::hexfloat << ratio;
}

// The measure works from the lines' colours; rendering the bar and checking every pixel must
// give the same lowest ratios, and the same rows or columns holding them.
TEST(MeasureBarContrast, AgreesWithEveryPixelOfTheRenderedBar) {
  const std::pair<const char*, TBarSettings> bars[] = {
      {"default", kDefaultBar},
      {"black to white", kBlackToWhite},
      {"dark", kDarkBar},
      {"black over grey", kBlackOverGrey},
      {"vertical split, mixed", Bar(40, 30, 0.3f, 1, 0, 1, 0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF)},
      {"horizontal split, columns", Bar(50, 8, 0.62f, 0, 1, 1, 0xFFFFFF, 0x000000, 0x3366CC, 0)},
      {"secondary alone", Bar(9, 30, 0.0f, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF)},
      {"primary alone, across", Bar(30, 2, 1.0f, 1, 1, 0, 0xFF00FF, 0x00FF00, 0xFFFFFF, 0)},
      {"one row: part 1 rounds to nothing", Bar(4, 1, 0.5f, 0, 0, 0, 0, 0, 0x123456, 0xFFFFFF)},
      {"no selection runs down", Bar(6, 25, 0.5f, 0, -1, -1, 0x000000, 0xFFFFFF, 0x0000FF, 0)},
      {"both parts alike", Bar(3, 40, 0.5f, 0, 0, 0, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF)},
      {"mixes, rows", WithWavingMixes(Bar(4, 300, 0.6f, 0, 0, 0, 0x3050E0, 0x20C040, 0xFF, 0))},
      {"mixes, columns", WithWavingMixes(Bar(300, 3, 0.4f, 1, 1, 1, 0x80FF, 0xFF00FF, 0xFF, 0))},
  };
  const TColor texts[] = {0xFFFFFF, 0x000000, 0x777777, 0x3366CC, 0x00A5FF};
  for (const auto& [name, bar] : bars)
    for (TColor text : texts) {
      const std::string row = std::string(name) + ", text " + Hex(text);
      const TBarContrast measured = MeasureBarContrast(text, bar);
      const TPixelTruth truth = MeasureEveryPixel(text, bar, false);
      const TRasterImage image = RenderBar(bar);
      EXPECT_EQ(measured.text, text) << row;
      EXPECT_EQ(measured.lowest, truth.lowest) << row;
      for (int i = 0; i < 2; ++i) {
        const TPartContrast& part = measured.parts[i];
        ASSERT_EQ(part.shown, !truth.lines[i].empty()) << row << ", part " << i;
        if (!part.shown) continue;
        EXPECT_EQ(part.lowest, truth.partLowest[i]) << row << ", part " << i;
        EXPECT_EQ(Lines(part.where), truth.lines[i]) << row << ", part " << i;
        for (std::size_t s = 1; s < part.where.size(); ++s)
          EXPECT_GT(part.where[s].first, part.where[s - 1].last + 1) << row << ": spans merged";
        const int first = part.where.front().first;
        const TPixel at = part.orientation == 1 ? image.Pixel(first, BarParts(bar)[i].rect.top)
                                                : image.Pixel(BarParts(bar)[i].rect.left, first);
        EXPECT_EQ(Hex(part.lowestColor), Hex(PixelToColor(at))) << row << ", part " << i;
        EXPECT_EQ(measured.HoldsLowest(i), part.lowest == truth.lowest) << row;
      }
    }
}

// Every colour each row or column shows, read pixel by pixel from the image.
TEST(BarLineColors, EachLineHoldsTheColorsOfItsPixels) {
  const std::pair<const char*, TBarSettings> bars[] = {
      {"default", kDefaultBar},
      {"blue", kBlueBar},
      {"dark, rows and columns", kDarkBar},
      {"strong colors, vertical split",
       Bar(37, 29, 0.3f, 1, 0, 1, 0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF)},
      {"strong colors, columns", Bar(64, 12, 0.62f, 0, 1, 1, 0xFFFFFF, 0x000000, 0x3366CC, 0)},
      {"lines one pixel long", Bar(1, 40, 0.5f, 1, 1, 0, 0x102030, 0x405060, 0x203040, 0xA0B0C0)},
      {"columns one pixel long", Bar(70, 1, 1.0f, 0, 1, 0, 0x000000, 0x8090A0, 0, 0)},
      {"no selection runs down", Bar(6, 25, 0.5f, 0, -1, -1, 0x000000, 0xFFFFFF, 0x0000FF, 0)},
      {"mixes", WithWavingMixes(Bar(90, 120, 0.5f, 0, 1, 0, 0x3050E0, 0x20C040, 0xFF, 0xFFFF))},
  };
  for (const auto& [name, bar] : bars)
    for (const bool dithered : {false, true}) {
      const TBarLineColors colors = BarLineColors(bar, dithered);
      const TRasterImage image = Rendered(bar, dithered);
      for (int i = 0; i < 2; ++i) {
        const TRect& r = colors.parts[i].rect;
        const bool across = colors.parts[i].orientation == bdVertical;
        std::map<int, std::set<TColor>> measured, truth;
        for (const TLineRun& run : colors.runs[i])
          for (int line = run.first; line <= run.last; ++line) measured[line].insert(run.color);
        for (int y = r.top; y < r.bottom; ++y)
          for (int x = r.left; x < r.right; ++x)
            truth[across ? x : y].insert(PixelToColor(image.Pixel(x, y)));
        EXPECT_EQ(measured, truth) << name << (dithered ? ", dithered" : "") << ", part " << i;
      }
    }
}

// Each request is answered with the colours of the bar and the dithering asked for, whatever
// was asked before.
TEST(TBarLineColorsCache, FollowsTheBarAndTheDithering) {
  TBarSettings lighter = kBlueBar;
  lighter.end1 = 0x98602A;
  const std::pair<TBarSettings, bool> requests[] = {
      {kBlueBar, false}, {kBlueBar, true},  {kBlueBar, true},
      {lighter, true},   {kBlueBar, false}, {kDarkBar, false},
  };
  TBarLineColorsCache cache;
  for (std::size_t i = 0; i < std::size(requests); ++i) {
    const auto& [bar, dithered] = requests[i];
    EXPECT_EQ(cache.Get(bar, dithered).runs, BarLineColors(bar, dithered).runs) << "request " << i;
  }
}

// Along a line of the dithered bar each channel takes the byte below or above the exact value:
// the measure must agree with every pixel of that bar, lines of several colours included.
TEST(MeasureBarContrast, AgreesWithEveryPixelOfTheDitheredBar) {
  const std::pair<const char*, TBarSettings> bars[] = {
      {"blue", kBlueBar},
      {"default", kDefaultBar},
      {"dark, rows and columns", kDarkBar},
      {"vertical split, mixed", Bar(40, 30, 0.3f, 1, 0, 1, 0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF)},
      {"horizontal split, columns", Bar(50, 8, 0.62f, 0, 1, 1, 0xFFFFFF, 0x000000, 0x3366CC, 0)},
      {"one color", Bar(6, 5, 0.5f, 0, 0, 0, 0x123456, 0x123456, 0x123456, 0x123456)},
      {"mixes", WithWavingMixes(Bar(20, 200, 0.5f, 0, 0, 1, 0x3050E0, 0x20C040, 0xFF, 0xFFFF))},
  };
  const TColor texts[] = {0xFFFFFF, 0x000000, 0x777777, kLightBlueText, 0x00A5FF};
  for (const auto& [name, bar] : bars) {
    const TBarLineColors colors = BarLineColors(bar, true);
    const TRasterImage image = RenderDitheredBar(bar);
    for (TColor text : texts) {
      const std::string row = std::string(name) + ", text " + Hex(text);
      const TBarContrast measured = MeasureBarContrast(text, colors);
      const TPixelTruth truth = MeasureEveryPixel(text, bar, true);
      EXPECT_EQ(measured.lowest, truth.lowest) << row;
      for (int i = 0; i < 2; ++i) {
        const TPartContrast& part = measured.parts[i];
        ASSERT_EQ(part.shown, !truth.lines[i].empty()) << row << ", part " << i;
        if (!part.shown) continue;
        EXPECT_EQ(part.lowest, truth.partLowest[i]) << row << ", part " << i;
        EXPECT_EQ(Lines(part.where), truth.lines[i]) << row << ", part " << i;
        for (std::size_t s = 1; s < part.where.size(); ++s)
          EXPECT_GT(part.where[s].first, part.where[s - 1].last + 1) << row << ": spans merged";
        // The colour named lies on the first line named and gives the part's lowest.
        EXPECT_EQ(ContrastRatio(text, part.lowestColor), part.lowest) << row << ", part " << i;
        const TRect& r = colors.parts[i].rect;
        const int first = part.where.front().first;
        bool onFirstLine = false;
        for (int k = 0; k < (part.orientation == bdVertical ? r.Height() : r.Width()); ++k) {
          const TPixel at = part.orientation == bdVertical ? image.Pixel(first, r.top + k)
                                                           : image.Pixel(r.left + k, first);
          onFirstLine = onFirstLine || PixelToColor(at) == part.lowestColor;
        }
        EXPECT_TRUE(onFirstLine) << row << ", part " << i << ": " << Hex(part.lowestColor);
      }
    }
  }
}

// Light text that passes over the blue bar's rounded colours fails over its dithered pixels.
TEST(MeasureBarContrast, DitheredPixelsBelowTheRoundedColors) {
  const TBarContrast plain = MeasureBarContrast(kLightBlueText, BarLineColors(kBlueBar, false));
  const TBarContrast dithered = MeasureBarContrast(kLightBlueText, BarLineColors(kBlueBar, true));
  EXPECT_EQ(ContrastReportLine(plain),
            "Lowest contrast 4.50:1 (primary part, row 59) - AA normal: pass, AA large: pass, "
            "AAA normal: fail, AAA large: pass");
  EXPECT_EQ(Hex(dithered.parts[0].lowestColor), "2A5298");
  EXPECT_EQ(FormatContrastRatio(dithered.lowest), "4.49:1");
  EXPECT_FALSE(ContrastVerdicts(dithered.lowest).aaNormal);
}

TEST(MeasureBarContrast, ReportsWhereTheContrastIsLowestOnAGivenBar) {
  struct Case {
    const char* name;
    TBarSettings bar;
    TColor text;
    const char* line;
  } const cases[] = {
      {"white text at the white end", kBlackToWhite, 0xFFFFFF,
       "Lowest contrast 1.00:1 (primary part, rows 254-255) - AA normal: fail, AA large: fail, "
       "AAA normal: fail, AAA large: fail"},
      {"white text on the default bar: its lightest row", kDefaultBar, 0xFFFFFF,
       "Lowest contrast 1.63:1 (secondary part, row 379) - AA normal: fail, AA large: fail, "
       "AAA normal: fail, AAA large: fail"},
      {"black text on the default bar: its darkest row", kDefaultBar, 0x000000,
       "Lowest contrast 2.02:1 (primary part, row 0) - AA normal: fail, AA large: fail, "
       "AAA normal: fail, AAA large: fail"},
      {"white on the dark bar: the lightest rows of both parts", kDarkBar, 0xFFFFFF,
       "Lowest contrast 13.38:1 (primary part, row 23; secondary part, columns 38-39) - "
       "AA normal: pass, AA large: pass, AAA normal: pass, AAA large: pass"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContrastReportLine(MeasureBarContrast(c.text, c.bar)), c.line) << c.name;
}

// ---- OKLCH ----

TEST(Oklch, KnownColorsAndRoundTrip) {
  const TOklch red = ColorToOklch(0x0000FF);  // oklch(62.8% 0.2577 29.23)
  EXPECT_NEAR(red.l, 0.62796, 1e-4);
  EXPECT_NEAR(red.c, 0.25768, 1e-4);
  EXPECT_NEAR(red.h, 29.2339, 1e-2);
  EXPECT_NEAR(ColorToOklch(0xFF0000).h, 264.052, 1e-2);  // blue: oklch(45.2% 0.313 264.05)
  EXPECT_NEAR(ColorToOklch(0xFFFFFF).l, 1.0, 1e-6);
  EXPECT_NEAR(ColorToOklch(0xFFFFFF).c, 0.0, 1e-6);
  // Every colour inside sRGB comes back as itself.
  for (TColor r = 0; r < 256; r += 15)
    for (TColor g = 0; g < 256; g += 15)
      for (TColor b = 0; b < 256; b += 15) {
        const TColor color = r | g << 8 | b << 16;
        ASSERT_EQ(Hex(OklchToColor(ColorToOklch(color))), Hex(color));
      }
}

TEST(Oklch, ChromaReducedToFitSrgb) {
  struct Case {
    TOklch wanted;
    TColor expected;
  } const cases[] = {
      {{-0.1, 0.2, 30}, 0x000000}, {{0.0, 0.2, 30}, 0x000000}, {{1.0, 0.2, 30}, 0xFFFFFF},
      {{1.2, 0.0, 0}, 0xFFFFFF},   {{0.5, 0.0, 0}, 0x636363},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(OklchToColor(c.wanted)), Hex(c.expected));
  // Too much chroma for sRGB: lightness and hue stay, the chroma shrinks to the most that fits.
  const TOklch wanted{0.9, 0.3, 29.23};
  const TOklch got = ColorToOklch(OklchToColor(wanted));
  EXPECT_NEAR(got.l, wanted.l, 0.005);
  EXPECT_NEAR(got.h, wanted.h, 1.0);
  EXPECT_LT(got.c, 0.1);
  EXPECT_GT(got.c, 0.05);
  // A little more chroma at the same lightness and hue no longer fits.
  const TColor over = OklchToColor({wanted.l, got.c + 0.01, wanted.h});
  EXPECT_NEAR(ColorToOklch(over).c, got.c, 0.005) << Hex(over);
}

// ---- the proposal ----

namespace {

// The text's hue walked through lightness outwards from its own, in steps finer than the search
// takes: the first lightness, either way, whose colour passes; -1 when none does.
constexpr double kWalkStep = 3e-5;

TColor PathColor(const TOklch& start, double l) {
  return OklchToColor({l, start.c < 1e-5 ? 0 : start.c, start.h});
}

double FirstPassingDistance(const TOklch& start, const TBarPixels& bar, double target) {
  for (int k = 1;; ++k) {
    const double darker = start.l - k * kWalkStep, lighter = start.l + k * kWalkStep;
    if (darker < -kWalkStep && lighter > 1 + kWalkStep) return -1;
    for (double l : {darker, lighter})
      if (l >= -kWalkStep && l <= 1 + kWalkStep && bar.Lowest(PathColor(start, l)) >= target)
        return k * kWalkStep;
  }
}

}  // namespace

namespace {

// The proposal passes over every pixel and lies on the text's hue where the walk first passes.
void ExpectNearestPassing(const std::string& name, const TBarSettings& bar, TColor text,
                          double target, bool dithered = false) {
  const TContrastProposal proposal =
      dithered ? ProposePassingColor(text, BarLineColors(bar, true), target)
               : ProposePassingColor(text, bar, target);
  const std::string row = name + ", text " + Hex(text) + ": proposal " + Hex(proposal.color);
  const TBarPixels pixels(bar, dithered);
  ASSERT_TRUE(proposal.found) << row;
  EXPECT_EQ(proposal.lowest, pixels.Lowest(proposal.color)) << row;
  EXPECT_GE(proposal.lowest, target) << row;

  const TOklch start = ColorToOklch(text);
  ASSERT_LT(pixels.Lowest(text), target) << row << ": the text passes";
  const double distance = FirstPassingDistance(start, pixels, target);
  ASSERT_GT(distance, 0) << row;
  // Passing starts between the walk's last two steps, on one side or the other.
  bool onPath = false;
  for (double d = distance - kWalkStep; d <= distance + 1e-12; d += kWalkStep / 256)
    for (double sign : {-1.0, 1.0})
      onPath = onPath || PathColor(start, start.l + sign * d) == proposal.color;
  EXPECT_TRUE(onPath) << row << ", passing starts at distance " << distance;
  // Same hue: 8-bit rounding moves the hue of a strong colour by a degree at most.
  const TOklch got = ColorToOklch(proposal.color);
  if (start.c > 0.05 && got.c > 0.05) {
    EXPECT_NEAR(got.h, start.h, 2.0) << row;
  }
}

}  // namespace

TEST(ProposePassingColor, ReachesTheTargetAtTheNearestLightness) {
  struct Case {
    const char* name;
    TBarSettings bar;
    TColor text;
    double target;
  } const cases[] = {
      {"grey on the dark bar", kDarkBar, 0x777777, kContrastAaNormal},
      {"red on the dark bar", kDarkBar, 0x0000FF, kContrastAaNormal},
      {"orange on the dark bar, AAA", kDarkBar, 0x3366CC, kContrastAaaNormal},
      {"blue on a light bar", Bar(10, 50, 0.5f, 1, 0, 1, 0xC0C0C0, 0xFFFFFF, 0xE0FFFF, 0xFFE0E0),
       0xFF4040, kContrastAaNormal},
      {"white between black and white: only mid greys pass", kBlackOverGrey, 0xFFFFFF,
       kContrastAaLarge},
      {"teal over a colored bar",
       Bar(30, 12, 0.5f, 1, 1, 0, 0x203040, 0x402000, 0xB0F0F0, 0xFFFFFF), 0xA1966A,
       kContrastAaLarge},
      {"a narrow band the hue still hits", kBlackOverGrey, 0x6A96A1, 4.2},
      // Darker and lighter greys start passing 0.19603 and 0.19607 away: the darker is nearer.
      {"passing almost as near either way", Bar(2, 2, 1.0f, 0, 0, 0, 0xADADAD, 0xADADAD, 0, 0),
       0xB2B2B2, 2.0},
  };
  for (const Case& c : cases) ExpectNearestPassing(c.name, c.bar, c.text, c.target);
}

// Strong colours change a channel every few thousandths of lightness, so the colour at which
// passing starts often differs from the colour a step further.
TEST(ProposePassingColor, EveryHueAtTheNearestLightness) {
  const TBarSettings light = Bar(10, 50, 0.5f, 1, 0, 1, 0xC0C0C0, 0xFFFFFF, 0xE0FFFF, 0xFFE0E0);
  for (TColor text : {0x2040E0u, 0x20A0E0u, 0x20E0E0u, 0x20E080u, 0x40E020u, 0xA0E020u, 0xE0C020u,
                      0xE06020u, 0xE02060u, 0xE020C0u, 0x8020E0u, 0x4080A0u}) {
    ExpectNearestPassing("dark bar", kDarkBar, (text >> 1) & 0x7F7F7F, kContrastAaaNormal);
    ExpectNearestPassing("light bar", light, text, kContrastAaNormal);
  }
}

// Over the dithered bar the proposal has to clear the pixels a byte off the rounded colours.
TEST(ProposePassingColor, ReachesTheTargetOverTheDitheredBar) {
  ExpectNearestPassing("blue bar", kBlueBar, kLightBlueText, kContrastAaNormal, true);
  ExpectNearestPassing("dark bar", kDarkBar, 0x3366CC, kContrastAaaNormal, true);
  ExpectNearestPassing("default bar, large text", kDefaultBar, 0x20E080, 2.0, true);
}

namespace {

bool IsGrey(TColor color) {
  return (color & 0xFF) == ((color >> 8) & 0xFF) && (color & 0xFF) == ((color >> 16) & 0xFF);
}

TColor Grey(TColor v) { return v | v << 8 | v << 16; }

}  // namespace

// The search stops where a channel's byte changes; for a grey all three must change together.
TEST(ProposePassingColor, GreyTextGetsTheNearestPassingGrey) {
  struct Case {
    const char* name;
    TBarSettings bar;
    bool dithered;
  } const cases[] = {
      {"blue bar", kBlueBar, false},
      {"blue bar, dithered", kBlueBar, true},
      {"two dark ramps", Bar(20, 300, 0.5f, 0, 0, 0, 0x101010, 0x606060, 0x101010, 0x606060),
       false},
      {"dark bar", kDarkBar, false},
      {"light bar", Bar(10, 50, 0.5f, 1, 0, 1, 0xC0C0C0, 0xFFFFFF, 0xE0FFFF, 0xFFE0E0), true},
  };
  for (const Case& c : cases) {
    const TBarLineColors colors = BarLineColors(c.bar, c.dithered);
    const TBarPixels pixels(c.bar, c.dithered);
    for (TColor v = 0; v < 256; v += 17) {
      const std::string row = std::string(c.name) + ", text " + Hex(Grey(v));
      const TContrastProposal proposal = ProposePassingColor(Grey(v), colors, kContrastAaNormal);
      ASSERT_TRUE(proposal.found) << row;
      ASSERT_TRUE(IsGrey(proposal.color)) << row << ": proposal " << Hex(proposal.color);
      // No grey between the text and the proposal passes.
      const TColor to = proposal.color & 0xFF;
      for (TColor w = std::min(v, to) + 1; w < std::max(v, to); ++w)
        EXPECT_LT(pixels.Lowest(Grey(w)), kContrastAaNormal) << row << ": " << Hex(Grey(w));
      EXPECT_GE(pixels.Lowest(proposal.color), kContrastAaNormal) << row;
    }
  }
}

TEST(ProposePassingColor, TextThatPassesIsKept) {
  const TContrastProposal proposal = ProposePassingColor(0xFFFFFF, kDarkBar, kContrastAaNormal);
  EXPECT_TRUE(proposal.found);
  EXPECT_EQ(Hex(proposal.color), "FFFFFF");
  EXPECT_EQ(proposal.lowest, MeasureBarContrast(0xFFFFFF, kDarkBar).lowest);
}

// When the hue's path steps over the narrow band of passing luminances, a grey in it is taken.
TEST(ProposePassingColor, GreyWhenTheHueMissesANarrowBand) {
  // 707070 is the only 8-bit grey that stands this far out from both black and EDEDED.
  const double target = MeasureBarContrast(0x707070, kBlackOverGrey).lowest;
  EXPECT_EQ(FirstPassingDistance(ColorToOklch(0x0F3A17), TBarPixels(kBlackOverGrey), target), -1);
  const TContrastProposal proposal = ProposePassingColor(0x0F3A17, kBlackOverGrey, target);
  EXPECT_TRUE(proposal.found);
  EXPECT_EQ(Hex(proposal.color), "707070");
}

TEST(ProposePassingColor, NonePassesAndTheBestGreyIsNamed) {
  struct Case {
    const char* name;
    TBarSettings bar;
    TColor text;
    double target;
    const char* text_;
  } const cases[] = {
      {"black to white", kBlackToWhite, 0xFFFFFF, kContrastAaNormal,
       "passing color for 4.5:1: none; the best is 050505 (1.02:1)"},
      {"default bar, white", kDefaultBar, 0xFFFFFF, kContrastAaNormal,
       "passing color for 4.5:1: none; the best is 000000 (2.02:1)"},
      {"default bar, red, large text", kDefaultBar, 0x0000FF, kContrastAaLarge,
       "passing color for 3:1: none; the best is 000000 (2.02:1)"},
      {"black over grey, above what any grey reaches", kBlackOverGrey, 0x777777, 4.3,
       "passing color for 4.3:1: none; the best is 707070 (4.22:1)"},
      {"dark bar, beyond what white reaches", kDarkBar, 0x777777, 21.0,
       "passing color for 21:1: none; the best is FFFFFF (13.38:1)"},
  };
  for (const Case& c : cases) {
    const TContrastProposal proposal = ProposePassingColor(c.text, c.bar, c.target);
    EXPECT_FALSE(proposal.found) << c.name;
    EXPECT_EQ(FormatProposal(proposal, c.target), c.text_) << c.name;
    const TBarPixels pixels(c.bar);
    EXPECT_EQ(FirstPassingDistance(ColorToOklch(c.text), pixels, c.target), -1) << c.name;
    // No grey comes closer than the one named.
    EXPECT_EQ(proposal.lowest, pixels.Lowest(proposal.color)) << c.name;
    for (TColor v = 0; v < 256; ++v)
      ASSERT_LE(pixels.Lowest(v | v << 8 | v << 16), proposal.lowest) << c.name << ", grey " << v;
  }
}

// ---- text ----

TEST(FormatContrastRatio, TwoDecimalsRoundedDown) {
  const std::pair<double, const char*> cases[] = {
      {4.499, "4.49:1"},
      {std::nextafter(4.5, 0.0), "4.49:1"},
      {4.5, "4.50:1"},
      {4.478089, "4.47:1"},
      {2.9999, "2.99:1"},
      {1.0, "1.00:1"},
      {21.0, "21.00:1"},
      {13.199, "13.19:1"},
      {1.15, "1.15:1"},                       // the double nearest 1.15 shows as itself
      {std::nextafter(1.34, 0.0), "1.33:1"},  // times 100 rounds up to 134
  };
  for (auto [ratio, text] : cases) EXPECT_EQ(FormatContrastRatio(ratio), text) << ratio;
}

TEST(FormatLineSpans, RowsColumnsAndLongLists) {
  struct Case {
    int orientation;
    std::vector<TLineSpan> spans;
    const char* text;
  } const cases[] = {
      {bdHorizontal, {{5, 5}}, "row 5"},
      {bdHorizontal, {{378, 379}}, "rows 378-379"},
      {bdVertical, {{0, 3}, {9, 12}}, "columns 0-3, 9-12"},
      {bdVertical, {{7, 7}}, "column 7"},
      {bdHorizontal,
       {{1, 1}, {3, 3}, {5, 6}, {8, 8}, {10, 10}, {12, 14}},
       "rows 1, 3, 5-6, 8 and 2 more"},
  };
  for (const Case& c : cases) {
    TPartContrast part;
    part.shown = true;
    part.orientation = c.orientation;
    part.where = c.spans;
    EXPECT_EQ(FormatLineSpans(part), c.text);
  }
}

TEST(FormatContrastReport, TheCommandLineBlock) {
  const TBarContrast contrast = MeasureBarContrast(0x777777, kDarkBar);
  EXPECT_EQ(
      FormatContrastReport(contrast, ProposePassingColor(0x777777, kDarkBar, kContrastAaNormal),
                           kContrastAaNormal),
      "text color 777777: lowest 2.98:1 (primary part, row 23; secondary part, "
      "columns 38-39)\n"
      "  AA normal: fail, AA large: fail, AAA normal: fail, AAA large: fail\n"
      "  primary part: 2.98:1 (row 23)\n"
      "  secondary part: 2.98:1 (columns 38-39)\n"
      "  passing color for 4.5:1: 969696 (4.52:1)\n");
  const TBarSettings primaryOnly = Bar(3, 10, 1.0f, 0, 0, 0, 0x000000, 0x000000, 0, 0);
  EXPECT_EQ(FormatContrastReport(MeasureBarContrast(0xFFFFFF, primaryOnly),
                                 ProposePassingColor(0xFFFFFF, primaryOnly, 7.0), 7.0),
            "text color FFFFFF: lowest 21.00:1 (primary part, rows 0-9)\n"
            "  AA normal: pass, AA large: pass, AAA normal: pass, AAA large: pass\n"
            "  primary part: 21.00:1 (rows 0-9)\n"
            "  secondary part: no pixels\n"
            "  passing color for 7:1: FFFFFF (21.00:1)\n");
}
