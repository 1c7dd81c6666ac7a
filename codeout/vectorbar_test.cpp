// The bar's SVG document and design tokens: their text for small bars, and what they keep.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "codeout/designtokens.h"
#include "codeout/svgbar.h"
#include "gradient/stoplisttext.h"

namespace {

// Six rows at the default split give two parts of three rows, few enough for the expected text to
// be written out in full. Settings not set here keep their defaults, so the expected colours below
// depend on those.
TBarSettings SmallBar() {
  TBarSettings s;
  s.width = 2;
  s.height = 6;
  return s;
}

TEST(BarSvgText, WholeDocumentOfASmallBar) {
  const TBarSettings s = SmallBar();
  // The whole text is compared, so attribute order, indentation and number format are fixed too.
  // Both parts have the offsets 0.5/3, 1.5/3 and 2.5/3, although the second starts at y 3, because
  // an offset is measured along the part's own gradient line.
  EXPECT_EQ(BarSvgText(s, RenderBar(s)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"2\" height=\"6\" "
            "viewBox=\"0 0 2 6\">\n"
            "  <defs>\n"
            "    <linearGradient id=\"primary\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
            "y1=\"0\" x2=\"0\" y2=\"3\">\n"
            "      <stop offset=\"0.16666666666666666\" stop-color=\"#404040\"/>\n"
            "      <stop offset=\"0.5\" stop-color=\"#5E5E5E\"/>\n"
            "      <stop offset=\"0.8333333333333334\" stop-color=\"#767676\"/>\n"
            "    </linearGradient>\n"
            "    <linearGradient id=\"secondary\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
            "y1=\"3\" x2=\"0\" y2=\"6\">\n"
            "      <stop offset=\"0.16666666666666666\" stop-color=\"#5B5B5B\"/>\n"
            "      <stop offset=\"0.5\" stop-color=\"#878787\"/>\n"
            "      <stop offset=\"0.8333333333333334\" stop-color=\"#ABABAB\"/>\n"
            "    </linearGradient>\n"
            "  </defs>\n"
            "  <rect x=\"0\" y=\"0\" width=\"2\" height=\"3\" fill=\"url(#primary)\"/>\n"
            "  <rect x=\"0\" y=\"3\" width=\"2\" height=\"3\" fill=\"url(#secondary)\"/>\n"
            "</svg>\n");
}

// Side by side, a part whose colour runs across has its gradient along x from its own left
// edge; a part of one colour is filled with it; steps() are bands between hard stops.
TEST(BarSvgText, PartsAcrossOneColorAndSteps) {
  TBarSettings s = SmallBar();
  s.width = 10;
  s.height = 4;
  s.splitDirection = bdVertical;
  s.split = 0.4f;
  s.orientation1 = bdHorizontal;
  s.start1 = s.end1 = 0x0000FF;
  s.orientation2 = bdVertical;
  s.start2 = 0x000000;
  s.end2 = 0xFFFFFF;
  s.mix2 = {TMixSpace::srgb, TEasing::Steps(2)};
  const std::string svg = BarSvgText(s, RenderBar(s));
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"4\" height=\"4\" fill=\"#FF0000\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<linearGradient id=\"secondary\" gradientUnits=\"userSpaceOnUse\" x1=\"4\" "
                     "y1=\"0\" x2=\"10\" y2=\"0\">\n"
                     "      <stop offset=\"0\" stop-color=\"#000000\"/>\n"
                     "      <stop offset=\"0.5\" stop-color=\"#000000\"/>\n"
                     "      <stop offset=\"0.5\" stop-color=\"#808080\"/>\n"
                     "      <stop offset=\"1\" stop-color=\"#808080\"/>\n"),
            std::string::npos)
      << svg;
  EXPECT_EQ(svg.find("id=\"primary\""), std::string::npos) << svg;
}

// A bar of one part whose stops are the stop list `line`.
TBarSettings OnePartOfStops(const char* line) {
  TBarSettings s = SmallBar();
  s.height = 8;
  s.split = 1;
  const TSplitLine split = SplitStopLine(ReadStopList(line));
  s.start1 = split.start;
  s.end1 = split.end;
  s.stops1 = split.stops;
  s.mix1 = {TMixSpace::srgb, {}};
  return s;
}

// A hard stop inside a part is two stops at one offset, the edge between the pixels it parts.
TEST(BarSvgText, HardStopInsideAPart) {
  const TBarSettings s = OnePartOfStops("#000000, #000000 50%, #FFFFFF 50%, #FFFFFF");
  const std::string svg = BarSvgText(s, RenderBar(s));
  EXPECT_NE(svg.find("y2=\"8\">\n"
                     "      <stop offset=\"0\" stop-color=\"#000000\"/>\n"
                     "      <stop offset=\"0.5\" stop-color=\"#000000\"/>\n"
                     "      <stop offset=\"0.5\" stop-color=\"#FFFFFF\"/>\n"
                     "      <stop offset=\"1\" stop-color=\"#FFFFFF\"/>\n"
                     "    </linearGradient>"),
            std::string::npos)
      << svg;
}

// With every part of one colour there is nothing to define, and no empty <defs>.
TEST(BarSvgText, OneColorPartsAreFilledWithoutDefinitions) {
  TBarSettings s = SmallBar();
  s.start1 = s.end1 = 0x0000FF;
  s.start2 = s.end2 = 0x00FF00;
  EXPECT_EQ(BarSvgText(s, RenderBar(s)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"2\" height=\"6\" "
            "viewBox=\"0 0 2 6\">\n"
            "  <rect x=\"0\" y=\"0\" width=\"2\" height=\"3\" fill=\"#FF0000\"/>\n"
            "  <rect x=\"0\" y=\"3\" width=\"2\" height=\"3\" fill=\"#00FF00\"/>\n"
            "</svg>\n");
}

TEST(DesignTokensGroupName, FileNameLessItsExtension) {
  // ".tokens.json" comes off as one extension. A dot left in the name, "$", "{" and "}" each
  // become "-", since token names may not hold them freely, and a name with nothing left falls
  // back to "bar".
  const std::pair<const char*, const char*> cases[] = {
      {"/home/me/header.tokens.json", "header"},
      {"header.tokens.json", "header"},
      {"/tmp/bar.json", "bar"},
      {"/tmp/blue.header.tokens.json", "blue-header"},
      {"/tmp/.tokens.json", "bar"},
      {"/tmp/$x{y}.tokens.json", "-x-y-"},
      {"noextension", "noextension"},
  };
  for (const auto& [file, group] : cases) EXPECT_EQ(DesignTokensGroupName(file), group) << file;
}

// A file name is any bytes; the group's name keeps its valid UTF-8 characters and has U+FFFD
// for each maximal subpart of an ill-formed sequence, the Encoding Standard's UTF-8 decoding.
TEST(DesignTokensGroupName, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      {"\xFF.tokens.json", r},
      {"/tmp/caf\xC3\xA9.tokens.json", "caf\xC3\xA9"},
      {"\xF0\x9F\x98\x80 \xE2\x82\xAC.tokens.json", "\xF0\x9F\x98\x80 \xE2\x82\xAC"},
      // Unicode's own example of maximal subparts (Table 3-8): a, 3 x FFFD, b, FFFD, c, 2 x
      // FFFD, d.
      {"a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d.json",
       "a" + r + r + r + "b" + r + "c" + r + r + "d"},
      {"\xC0\xAF\xE0\x80\xBF\xED\xA0\x80\xF4\x90\x80\x80.json",
       r + r + r + r + r + r + r + r + r + r + r + r},
      {"x\xE2\x82.tokens.json", "x" + r},  // cut short at the end
  };
  for (const auto& [file, group] : cases) EXPECT_EQ(DesignTokensGroupName(file), group) << file;
}

// Parsing makes text that is not valid JSON fail the test by an exception, and frees the
// expectations from spacing and key order.
nlohmann::json Tokens(const TBarSettings& s, const std::string& group = "bar") {
  return nlohmann::json::parse(DesignTokensText(s, RenderBar(s), group));
}

// A group name given that is not UTF-8 is made so; the library's own error never escapes.
TEST(DesignTokensText, GroupNameThatIsNotUtf8) {
  const nlohmann::json tokens = Tokens(SmallBar(), "a\xFF");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_TRUE(tokens.contains("a\xEF\xBF\xBD"));
}

TEST(DesignTokensText, GradientTokensOfEachPart) {
  TBarSettings s;
  s.width = 800;
  s.height = 60;
  // Written with blue first: 0x723C1E has the bytes 1E, 3C, 72 from the lowest up, which is the
  // #1E3C72 expected below.
  s.start1 = 0x723C1E;
  s.end1 = 0x98522A;
  s.mix2 = {TMixSpace::oklch, {TEasingKind::easeIn}};
  const nlohmann::json tokens = Tokens(s, "header");
  ASSERT_EQ(tokens.size(), 1u);
  const nlohmann::json& primary = tokens["header"]["primary"];
  EXPECT_EQ(primary["$type"], "gradient");
  EXPECT_EQ(primary["$description"],
            "Primary gradient of an 800 \u00D7 60 bar, #1E3C72 to #2A5298");
  const nlohmann::json& first = primary["$value"][0];
  EXPECT_EQ(first.size(), 2u);  // colour and position, nothing else
  EXPECT_EQ(first["color"]["colorSpace"], "srgb");
  EXPECT_EQ(first["color"]["hex"], "#1e3c72");
  EXPECT_EQ(first["color"]["alpha"], 1);
  EXPECT_DOUBLE_EQ(first["color"]["components"][0].get<double>(), 0x1E / 255.0);
  EXPECT_DOUBLE_EQ(first["position"].get<double>(), 0.5 / 30);  // the first row's centre
  // The last of the 30 rows has its centre at 29.5, so the stops end short of 1.
  EXPECT_DOUBLE_EQ(primary["$value"].back()["position"].get<double>(), 29.5 / 30);
  // The secondary part is used here because its box has an offset, y 30, and because mix2 was set
  // above, so the space and easing must come from the part's own mix.
  const nlohmann::json& place = tokens["header"]["secondary"]["$extensions"]["org.hueloom"];
  EXPECT_EQ(place["box"], nlohmann::json({{"x", 0}, {"y", 30}, {"width", 800}, {"height", 30}}));
  EXPECT_EQ(place["split"], 0.5);
  EXPECT_EQ(place["direction"], "horizontal");
  EXPECT_EQ(place["space"], "oklch");
  EXPECT_EQ(place["easing"], "ease-in");
}

// Each part keeps its own orientation, and the split is the decimal the page shows, not its
// float (0.35f is 0.3499999940395355).
TEST(DesignTokensText, EachPartsPlaceInTheBar) {
  TBarSettings s = SmallBar();
  s.split = 0.35f;
  s.orientation1 = bdHorizontal;
  s.orientation2 = bdVertical;
  const nlohmann::json group = Tokens(s)["bar"];
  const nlohmann::json& primary = group["primary"]["$extensions"]["org.hueloom"];
  const nlohmann::json& secondary = group["secondary"]["$extensions"]["org.hueloom"];
  EXPECT_EQ(primary["split"].get<double>(), 0.35);
  EXPECT_EQ(primary["orientation"], "horizontal");
  EXPECT_EQ(secondary["orientation"], "vertical");
}

// The article as the width is spoken: "an eleven", "an eighteen", but "a hundred and eighty".
TEST(DesignTokensText, DescriptionsArticle) {
  const std::pair<int, const char*> cases[] = {
      {11, "Primary gradient of an 11 \u00D7 6 bar, #404040 to #8B8B8B"},
      {18, "Primary gradient of an 18 \u00D7 6 bar, #404040 to #8B8B8B"},
      {180, "Primary gradient of a 180 \u00D7 6 bar, #404040 to #8B8B8B"},
  };
  for (const auto& [width, description] : cases) {
    TBarSettings s = SmallBar();
    s.width = width;
    EXPECT_EQ(Tokens(s)["bar"]["primary"]["$description"], description) << width;
  }
}

// A part of more stops than its two ends keeps its line beside the settings: each stop's colour
// as written, in its own space with its alpha, its place and the hint after it; its description
// counts the stops between its ends. A part of two colours at its ends has no line there.
TEST(DesignTokensText, APartsOwnStops) {
  TBarSettings s = OnePartOfStops(
      "#1E3C72, rgb(255 0 0 / 0.5) 35%, 60%, oklch(0.7 0.1 none) 80%, ease-in, #FFFFFF");
  s.split = 0.5f;
  const nlohmann::json group = Tokens(s)["bar"];
  EXPECT_EQ(group["primary"]["$description"],
            "Primary gradient of a 2 \u00D7 8 bar, #1E3C72 to #FFFFFF through 2 more stops");
  EXPECT_EQ(group["primary"]["$extensions"]["org.hueloom"]["stops"], nlohmann::json::parse(R"([
      {"color": {"colorSpace": "srgb", "components": [0.11764705882352941, 0.23529411764705882,
                 0.4470588235294118], "alpha": 1.0, "hex": "#1e3c72"}, "position": 0.0},
      {"color": {"colorSpace": "srgb", "components": [1.0, 0.0, 0.0], "alpha": 0.5,
                 "hex": "#ff0000"}, "position": 0.35, "midpoint": 0.6},
      {"color": {"colorSpace": "oklch", "components": [0.7, 0.1, "none"], "alpha": 1.0},
       "position": 0.8, "easing": "ease-in"},
      {"color": {"colorSpace": "srgb", "components": [1.0, 1.0, 1.0], "alpha": 1.0,
                 "hex": "#ffffff"}, "position": 1.0}])"));
  EXPECT_EQ(group["secondary"]["$description"],
            "Secondary gradient of a 2 \u00D7 8 bar, #5B5B5B to #CACACA");
  EXPECT_FALSE(group["secondary"]["$extensions"]["org.hueloom"].contains("stops"));
}

// A part with no pixels has no token; a part of one colour has two stops of that colour.
TEST(DesignTokensText, EmptyAndOneColorParts) {
  TBarSettings s = SmallBar();
  s.split = 1;
  s.start1 = s.end1 = 0x00FF00;
  const nlohmann::json group = Tokens(s)["bar"];
  EXPECT_FALSE(group.contains("secondary"));
  const nlohmann::json& stops = group["primary"]["$value"];
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0]["color"]["hex"], "#00ff00");
  EXPECT_EQ(stops[1]["color"]["hex"], "#00ff00");
  EXPECT_DOUBLE_EQ(stops[0]["position"].get<double>(), 0.5 / 6);
  EXPECT_DOUBLE_EQ(stops[1]["position"].get<double>(), 5.5 / 6);
  EXPECT_EQ(Tokens(SmallBar(), "x")["x"]["primary"]["$description"],
            "Primary gradient of a 2 \u00D7 6 bar, #404040 to #8B8B8B");
}

}  // namespace
