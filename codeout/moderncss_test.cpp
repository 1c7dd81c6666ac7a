#include "codeout/moderncss.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "codeout/codetexts.h"
#include "gradient/stoplisttext.h"

namespace {

std::string Text(const TCodeContent& content) {
  return content.GetSelectedText(content.StartPosition(), content.EndPosition());
}

std::string ModernCss(const TBarSettings& settings) {
  TCodeContent content;
  BuildModernCssCode(settings, RenderBar(settings), content);
  return Text(content);
}

// The text after "name: " up to the end of its line.
std::string Property(const std::string& text, const std::string& name) {
  const std::size_t start = text.find("\r\n" + name + ": ");
  if (start == std::string::npos) return "(none)";
  const std::size_t value = start + name.size() + 4;
  return text.substr(value, text.find("\r\n", value) - value);
}

TEST(ModernCss, SmallBarWholeText) {
  TBarSettings settings;
  settings.width = 2;
  settings.height = 6;
  EXPECT_EQ(ModernCss(settings),
            "/* Modern CSS: the browser draws the bar, no image */\r\n"
            "\r\n"
            "background-color: #CACACA;\r\n"
            "background-image: linear-gradient(to bottom, #404040 0.5px, #5E5E5E 1.5px, "
            "#767676 2.5px), linear-gradient(to bottom, #5B5B5B 0.5px, #878787 1.5px, "
            "#ABABAB 2.5px);\r\n"
            "background-size: 2px 3px, 2px 3px;\r\n"
            "background-position: 0 0, 0 3px;\r\n"
            "background-repeat: repeat-x;");
}

// Repeated both ways, every layer is the whole bar; the stops of a part below the top are moved
// down by its first row, and hard stops make the layer transparent beyond its part.
TEST(ModernCss, BothWaysWholeText) {
  TBarSettings settings;
  settings.width = 2;
  settings.height = 6;
  settings.splitDirection = -1;
  EXPECT_EQ(ModernCss(settings),
            "/* Modern CSS: the browser draws the bar, no image */\r\n"
            "\r\n"
            "background-color: #CACACA;\r\n"
            "background-image: linear-gradient(to bottom, #404040 0.5px, #5E5E5E 1.5px, "
            "#767676 2.5px, #767676 3px, transparent 3px), linear-gradient(to bottom, "
            "transparent 3px, #5B5B5B 3px, #5B5B5B 3.5px, #878787 4.5px, #ABABAB 5.5px);\r\n"
            "background-size: 2px 6px, 2px 6px;\r\n"
            "background-position: 0 0, 0 0;\r\n"
            "background-repeat: repeat;");
}

// steps() gives bands of one colour (here 3, 2, 2 and 2 rows: row k is in band 4k div 9): each
// is drawn from edge to edge with hard stops, both on the part's own tile and moved down in the
// whole bar's.
TEST(ModernCss, StepsAreBandsWithHardStops) {
  TBarSettings settings;
  settings.width = 2;
  settings.height = 12;
  settings.split = 0.75f;
  settings.start1 = 0x000000;
  settings.end1 = 0xFFFFFF;
  settings.mix1 = {TMixSpace::srgb, TEasing::Steps(4)};
  settings.start2 = settings.end2 = 0x0000FF;
  settings.mix2 = {TMixSpace::oklch, TEasing::Steps(3, TStepPosition::jumpStart)};
  const std::string primary =
      "#000000 0, #000000 3px, #404040 3px, #404040 5px, #808080 5px, #808080 7px, "
      "#BFBFBF 7px, #BFBFBF 9px";
  EXPECT_EQ(Property(ModernCss(settings), "background-image"),
            "linear-gradient(to bottom, " + primary + "), linear-gradient(#FF0000, #FF0000);");
  settings.splitDirection = -1;
  EXPECT_EQ(Property(ModernCss(settings), "background-image"),
            "linear-gradient(to bottom, " + primary +
                ", transparent 9px), linear-gradient(to bottom, transparent 9px, #FF0000 9px, "
                "#FF0000 12px);");
}

// However much a part curves, a layer holds at most 128 stops (a browser draws more on a slower
// path), and a part that needs fewer keeps every pixel within one level.
TEST(ModernCss, AtMost128StopsALayer) {
  const TEasing easings[] = {TEasing{}, TEasing{TEasingKind::easeInOut},
                             TEasing::CubicBezier(0, 1.5, 1, -0.5), TEasing::Steps(60)};
  std::mt19937 random(11);
  for (int space = 0; space < kMixSpaceCount; ++space)
    for (const TEasing& easing : easings) {
      TBarSettings settings;
      settings.width = 2;
      settings.height = 10000;
      settings.splitDirection = -1;
      settings.start1 = random() & 0xFFFFFF;
      settings.end1 = random() & 0xFFFFFF;
      settings.mix1 = settings.mix2 = {static_cast<TMixSpace>(space), easing};
      const std::string images = Property(ModernCss(settings), "background-image");
      const std::regex layer("linear-gradient\\(([^)]*)\\)");
      for (auto it = std::sregex_iterator(images.begin(), images.end(), layer);
           it != std::sregex_iterator(); ++it) {
        const std::string stops = (*it)[1];
        EXPECT_LE(std::count(stops.begin(), stops.end(), ','), 128)
            << MixSpaceText(settings.mix1.space) << " " << EasingText(easing);
      }
    }
}

// A bar of one part whose stops are the stop list `line`.
TBarSettings OnePartOfStops(int width, int height, const char* line, TPartMix mix = {}) {
  TBarSettings settings;
  settings.width = width;
  settings.height = height;
  settings.split = 1;
  const TSplitLine split = SplitStopLine(ReadStopList(line));
  settings.start1 = split.start;
  settings.end1 = split.end;
  settings.stops1 = split.stops;
  settings.mix1 = mix;
  return settings;
}

// Two stops at one place change the colour at the pixel edge where the first pixel of the later
// colour begins, in the part's own tile and moved down in the whole bar's: a run of one colour is
// drawn from edge to edge, a smooth run at its pixels' centres held to the edge.
TEST(ModernCss, HardStopsInsideAPartStayHard) {
  struct TCase {
    const char* line;
    int direction;
    const char* image;
  } cases[] = {
      {"#000000, #000000 50%, #FFFFFF 50%, #FFFFFF", bdHorizontal,
       "linear-gradient(to bottom, #000000 0, #000000 4px, #FFFFFF 4px, #FFFFFF 8px);"},
      // A stop at p % lies at 8 p / 100 + 0.5 rows, where the first stop lies at row 0's centre:
      // 30 % is at 2.9, between the centres of rows 2 and 3.
      {"#000000, #000000 30%, #FFFFFF 30%, #FFFFFF", bdHorizontal,
       "linear-gradient(to bottom, #000000 0, #000000 3px, #FFFFFF 3px, #FFFFFF 8px);"},
      {"#000000, #FF0000 50%, #0000FF 50%, #000000", bdHorizontal,
       "linear-gradient(to bottom, #000000 0.5px, #BF0000 3.5px, #BF0000 4px, #0000FF 4px, "
       "#0000FF 4.5px, #000040 7.5px);"},
      {"#000000, #000000 50%, #FFFFFF 50%, #FFFFFF", -1,
       "linear-gradient(to bottom, #000000 0, #000000 4px, #FFFFFF 4px, #FFFFFF 8px);"},
  };
  for (const TCase& c : cases) {
    TBarSettings settings = OnePartOfStops(2, 8, c.line, {TMixSpace::srgb, {}});
    settings.splitDirection = c.direction;
    EXPECT_EQ(Property(ModernCss(settings), "background-image"), c.image) << c.line;
  }
}

// A part stepped by its easing but with segments of their own smooth easing has more runs of one
// colour than a layer has room for as bands: its layer still holds at most 128 stops, its
// hard stops and bands kept where they fit.
TEST(ModernCss, StepsOfAPartOfManyStopsKeepToALayer) {
  const TPartMix mixes[] = {{TMixSpace::srgb, TEasing::Steps(60)},
                            {TMixSpace::oklch, TEasing::Steps(5)}};
  for (const TPartMix& mix : mixes) {
    const TBarSettings settings = OnePartOfStops(
        2, 3000,
        "#102030, linear, #F0E0D0 12%, #204080 30%, linear, #80FF00 30%, #00FFFF 60%, ease, "
        "#FF00FF 75%, linear, #000000",
        mix);
    const std::string image = Property(ModernCss(settings), "background-image");
    EXPECT_LE(std::count(image.begin(), image.end(), ','), 127) << EasingText(mix.easing);
    // The hard stop at 30 % of 3000 rows.
    EXPECT_NE(image.find(" 900px, #80FF00 900px"), std::string::npos) << image;
  }
}

// Comments in style 0, property names in 1, colours in 2, the rest in 3.
TEST(ModernCss, StylesOfTheItems) {
  TCodeContent content;
  const TBarSettings settings;
  BuildModernCssCode(settings, RenderBar(settings), content);
  const std::regex color("#[0-9A-F]{6}");
  int seen[4] = {};
  for (const TCodeItem& item : content.Items()) {
    int expected = 3;
    if (item.Text.empty() || item.Text.starts_with("/*"))
      expected = 0;
    else if (item.Text.starts_with("background-"))
      expected = 1;
    else if (std::regex_match(item.Text, color))
      expected = 2;
    EXPECT_EQ(item.Info.StyleIndex, expected) << item.Text;
    EXPECT_EQ(item.Info.ContinuesLine, expected == 2 || expected == 3) << item.Text;
    ++seen[expected];
  }
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[1], 5);
  EXPECT_EQ(seen[2], 11);  // the background colour and ten stops
}

TEST(ModernCss, OneLayerPerPartWithItsPlaceAndRepeat) {
  struct TLayoutCase {
    const char* name;
    int width, height;
    float split;
    int splitDirection, orientation1, orientation2;
    std::string image, size, position, repeat;
  } cases[] = {
      {"parts stacked", 4, 10, 0.3f, bdHorizontal, bdHorizontal, bdVertical,
       "linear-gradient\\(to bottom, .*\\), linear-gradient\\(to right, .*", "4px 3px, 4px 7px",
       "0 0, 0 3px", "repeat-x;"},
      {"side by side", 10, 4, 0.3f, bdVertical, bdVertical, bdHorizontal,
       "linear-gradient\\(to right, .*\\), linear-gradient\\(to bottom, .*", "3px 4px, 7px 4px",
       "0 0, 3px 0", "repeat-y;"},
      // With no direction selected the parts are stacked and the bar repeats both ways: each
      // layer is the whole bar, a part whose colour runs down is kept to its rows, and a part
      // whose colour runs across lies under it.
      {"no direction, colors down then across", 10, 4, 0.5f, -1, bdHorizontal, bdVertical,
       "linear-gradient\\(to bottom, #404040 0.5px, .* 2px, transparent 2px\\), "
       "linear-gradient\\(to right, #5B5B5B 0.5px, .*\\)",
       "10px 4px, 10px 4px", "0 0, 0 0", "repeat;"},
      {"no direction, colors across then down", 10, 4, 0.5f, -1, bdVertical, bdHorizontal,
       "linear-gradient\\(to bottom, transparent 2px, #5B5B5B 2px, #5B5B5B 2.5px, .*\\), "
       "linear-gradient\\(to right, #404040 0.5px, .*\\)",
       "10px 4px, 10px 4px", "0 0, 0 0", "repeat;"},
      {"no direction, parts one column wide", 1, 10, 0.5f, -1, bdVertical, bdVertical,
       "linear-gradient\\(to bottom, #404040 0.5px, #404040 5px, transparent 5px\\), "
       "linear-gradient\\(to bottom, transparent 5px, #5B5B5B 5px, #5B5B5B 5.5px\\)",
       "1px 10px, 1px 10px", "0 0, 0 0", "repeat;"},
      {"no direction, one part", 10, 4, 1.0f, -1, bdVertical, bdVertical,
       "linear-gradient\\(to right, #404040 0.5px, .*\\)", "10px 4px", "0 0", "repeat;"},
      // Two parts whose colours run across cannot be kept to their rows by a linear gradient:
      // the bar then repeats across only.
      {"no direction, colors across", 10, 4, 0.5f, -1, bdVertical, bdVertical,
       "linear-gradient\\(to right, .*\\), linear-gradient\\(to right, .*\\)", "10px 2px, 10px 2px",
       "0 0, 0 2px", "repeat-x;"},
      {"split 0", 3, 8, 0.0f, bdHorizontal, bdHorizontal, bdHorizontal,
       "linear-gradient\\(to bottom, #5B5B5B 0.5px, .* 7.5px\\);", "3px 8px", "0 0", "repeat-x;"},
      {"split 1", 8, 3, 1.0f, bdVertical, bdVertical, bdVertical,
       "linear-gradient\\(to right, #404040 0.5px, .* 7.5px\\);", "8px 3px", "0 0", "repeat-y;"},
      {"a part one pixel long", 3, 10, 0.1f, bdHorizontal, bdHorizontal, bdHorizontal,
       "linear-gradient\\(#404040, #404040\\), linear-gradient\\(to bottom, #5B5B5B 0.5px, .*",
       "3px 1px, 3px 9px", "0 0, 0 1px", "repeat-x;"},
      {"a part running across a column", 1, 10, 0.5f, bdHorizontal, bdVertical, bdHorizontal,
       "linear-gradient\\(#404040, #404040\\), linear-gradient\\(to bottom, .*", "1px 5px, 1px 5px",
       "0 0, 0 5px", "repeat-x;"},
  };
  for (const TLayoutCase& c : cases) {
    TBarSettings settings;
    settings.width = c.width;
    settings.height = c.height;
    settings.split = c.split;
    settings.splitDirection = c.splitDirection;
    settings.orientation1 = c.orientation1;
    settings.orientation2 = c.orientation2;
    const std::string text = ModernCss(settings);
    const std::string image = Property(text, "background-image");
    EXPECT_TRUE(std::regex_match(image, std::regex(c.image + ";?"))) << c.name << ": " << image;
    EXPECT_EQ(Property(text, "background-size"), c.size + ";") << c.name;
    EXPECT_EQ(Property(text, "background-position"), c.position + ";") << c.name;
    EXPECT_EQ(Property(text, "background-repeat"), c.repeat) << c.name;
  }
}

TEST(ModernCss, OneColorPartAndBackgroundColor) {
  TBarSettings settings;
  settings.start2 = settings.end2 = 0xEEFFC0;  // #C0FFEE
  settings.split = 0;
  EXPECT_EQ(Property(ModernCss(settings), "background-image"),
            "linear-gradient(#C0FFEE, #C0FFEE);");
  EXPECT_EQ(Property(ModernCss(settings), "background-color"), "#C0FFEE;");
  settings.split = 1;  // the primary part alone: its end colour is the page's
  EXPECT_EQ(Property(ModernCss(settings), "background-color"), "#8B8B8B;");
}

// Without a bar of the settings' size (the preview's failed), the bar is rendered for the code.
TEST(ModernCss, BarOfAnotherSizeIsRenderedAgain) {
  TBarSettings settings;
  settings.height = 40;
  for (const TRasterImage& stale : {TRasterImage(), RenderBar(TBarSettings())}) {
    TCodeContent content;
    BuildModernCssCode(settings, stale, content);
    EXPECT_EQ(Text(content), ModernCss(settings));
  }
}

// The modern code is shorter than the embedded image for every bar whose gradients are at least
// 50 pixels long, random colours included. (Two random parts of 25 pixels side by side are not:
// the image of their five equal rows compresses to fewer characters.)
TEST(ModernCss, ShorterThanTheEmbeddedImage) {
  std::mt19937 random(11);
  const auto color = [&] { return TColor(random() & 0xFFFFFF); };
  for (int length : {50, 51, 190, 1000, 2500, 5000}) {
    for (int direction : {bdHorizontal, bdVertical}) {
      for (int trial = 0; trial < 5; ++trial) {
        // The default colours in one part, then random ones in one part and in two, each part
        // `length` pixels long.
        const int parts = trial < 3 ? 1 : 2;
        if (length * parts > kBarSizeMax) continue;
        TBarSettings settings;
        settings.width = direction == bdVertical ? length * parts : 5;
        settings.height = direction == bdVertical ? 5 : length * parts;
        settings.splitDirection = settings.orientation1 = settings.orientation2 = direction;
        settings.split = parts == 1 ? 1.0f : 0.5f;
        if (trial > 0) {
          settings.start1 = color();
          settings.end1 = color();
          settings.start2 = color();
          settings.end2 = color();
        }
        const TRasterImage bar = RenderBar(settings);
        TCodeContent modern, embedded;
        BuildModernCssCode(settings, bar, modern);
        BuildCssCode(settings, bar, embedded);
        EXPECT_LT(Text(modern).size(), Text(embedded).size())
            << length << " pixels, direction " << direction << ", trial " << trial;
      }
    }
  }
}

}  // namespace
