// The bar's design tokens judged by Terrazzo, a design-token tool of its own: `tz check` finds
// the files clean, `tz build` with its CSS plug-in turns each part's token into a custom
// property, and Chromium drawing linear-gradient(var(...)) over the part's box shows the bar
// within one level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "codeout/designtokens.h"
#include "tests/browsershot.h"
#include "tests/judgedbars.h"
#include "tests/terrazzo.h"

namespace {

using browsershot::Quoted;
using browsershot::TTempFolder;
using judgedbars::TJudgedBar;

const char* const kPartNames[2] = {"primary", "secondary"};

std::string TokensFile(const TTempFolder& folder, const TJudgedBar& bar) {
  return folder.File(bar.name + std::string(kDesignTokensExtension));
}

void WriteTerrazzoConfig(const TTempFolder& folder, const std::vector<TJudgedBar>& bars) {
  std::vector<std::string> files;
  for (const TJudgedBar& bar : bars)
    files.push_back(bar.name + std::string(kDesignTokensExtension));
  terrazzo::WriteConfig(folder, files);
}

// The hex form of each stop names the colour its components give, as a reader of either takes
// the other.
void ExpectHexAgreesWithComponents(const TTempFolder& folder, const TJudgedBar& bar) {
  const auto document = nlohmann::json::parse(exporttest::ReadText(TokensFile(folder, bar)));
  ASSERT_TRUE(document.contains(bar.name)) << bar.name << ": the group is not named after the file";
  for (const auto& [part, token] : document[bar.name].items()) {
    for (const auto& stop : token["$value"]) {
      const auto& color = stop["color"];
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x",
                    int(std::lround(color["components"][0].get<double>() * 255)),
                    int(std::lround(color["components"][1].get<double>() * 255)),
                    int(std::lround(color["components"][2].get<double>() * 255)));
      EXPECT_EQ(color["hex"].get<std::string>(), hex) << bar.name << "." << part;
    }
  }
}

// The custom property plugin-css names for the group's token: "--GROUP-primary".
std::string Property(const TJudgedBar& bar, int part) {
  return "--" + bar.name + "-" + kPartNames[part];
}

// Each part with pixels as a box at its place in the bar, filled with its token's gradient along
// the part's axis; a part without pixels must have no token.
std::string PartBoxes(const TJudgedBar& bar, judgedbars::TPlace place, const std::string& css) {
  std::string boxes;
  const auto parts = BarParts(bar.settings);
  for (int i = 0; i < 2; ++i) {
    const TRect& r = parts[i].rect;
    const bool declared = css.find(Property(bar, i) + ":") != std::string::npos;
    EXPECT_EQ(declared, !r.IsEmpty())
        << bar.name << ": " << Property(bar, i) << (declared ? " for an empty part" : " missing");
    if (r.IsEmpty() || !declared) continue;
    const char* axis = parts[i].orientation == bdVertical ? "to right" : "to bottom";
    boxes += "<div style=\"left: " + std::to_string(place.left + r.left) +
             "px; top: " + std::to_string(place.top + r.top) +
             "px; width: " + std::to_string(r.Width()) +
             "px; height: " + std::to_string(r.Height()) + "px; background: linear-gradient(" +
             axis + ", var(" + Property(bar, i) + "))\"></div>\n";
  }
  return boxes;
}

void ExpectTerrazzoDrawsTheBars(const std::vector<TJudgedBar>& bars) {
  if (::access(terrazzo::Program().c_str(), X_OK) != 0) {
    FAIL() << terrazzo::Program() << " is missing: the design tokens tests need Terrazzo "
           << "(tests/js/package.json; make test installs it with `make js-judges`)";
  }
  TTempFolder folder;
  std::vector<TRasterImage> images;
  std::string files;
  for (const TJudgedBar& bar : bars) {
    images.push_back(RenderBar(bar.settings));
    SaveDesignTokens(bar.settings, images.back(), TokensFile(folder, bar));
    ExpectHexAgreesWithComponents(folder, bar);
    files += " " + Quoted(TokensFile(folder, bar));
  }
  WriteTerrazzoConfig(folder, bars);
  std::string output;
  ASSERT_EQ(terrazzo::Run(folder, "check" + files, output), 0) << output;
  EXPECT_EQ(output.find("warn"), std::string::npos) << "tz check warns:\n" << output;
  ASSERT_EQ(terrazzo::Run(folder, "build", output), 0) << output;
  const std::string css = exporttest::ReadText(folder.File("css/tokens.css"));

  std::vector<judgedbars::TPlace> places;
  const auto [width, height] = judgedbars::LayOut(bars, places);
  std::string page =
      "<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"css/tokens.css\"><style>"
      "body { margin: 0; background: #fff; }\ndiv { position: absolute; }</style></head><body>\n";
  for (std::size_t i = 0; i < bars.size(); ++i) page += PartBoxes(bars[i], places[i], css);
  const std::string file = folder.File("tokens.html");
  exporttest::WriteFile(file, page + "</body></html>\n");
  const auto shot = browsershot::Screenshot(folder, file, width, height);
  if (!shot) return;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const auto match = browsershot::MatchBar(*shot, places[i].left, places[i].top, images[i]);
    EXPECT_LE(match.worst, 1) << bars[i].name << ": " << match.wrong
                              << " pixels off by more than one level, the worst by " << match.worst
                              << ";" << match.firstWrong << "\n"
                              << css;
  }
}

TEST(TokensJudge, SplitsAndOrientations) { ExpectTerrazzoDrawsTheBars(judgedbars::SplitBars()); }
TEST(TokensJudge, PartsOfOnePixel) { ExpectTerrazzoDrawsTheBars(judgedbars::OnePixelBars()); }
TEST(TokensJudge, PartsOf5000Down) { ExpectTerrazzoDrawsTheBars(judgedbars::LongBarsDown()); }
TEST(TokensJudge, PartsOf5000Across) { ExpectTerrazzoDrawsTheBars(judgedbars::LongBarsAcross()); }
TEST(TokensJudge, MixedParts) { ExpectTerrazzoDrawsTheBars(judgedbars::MixedBars()); }
TEST(TokensJudge, PartsOfManyStops) { ExpectTerrazzoDrawsTheBars(judgedbars::StopBars()); }

}  // namespace
