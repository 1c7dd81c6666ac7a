// The SVG, design tokens and HTML page of random CSS gradients judged by renderers of their own:
// librsvg (rsvg-convert) and Chromium draw the SVG, Terrazzo checks the tokens and turns them into
// CSS that Chromium draws, and Chromium draws the page; each pixel within a level of the exact
// image of the gradient, by the bound the plain form's browser test holds Chromium to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codeout/gradientpage.h"
#include "codeout/gradientsvg.h"
#include "codeout/gradienttokens.h"
#include "codeout/plainline.h"
#include "cssgradient/gradientgeometry.h"
#include "tests/browsershot.h"
#include "tests/plaingradient_judge.h"
#include "tests/terrazzo.h"

namespace {

using browsershot::Quoted;
using exporttest::TTempFolder;
using namespace plainjudge;

// Random linear and radial gradients (a conic one has no SVG), laid out as the plain form's
// browser test lays them out: each box twice, over black and over white.
std::vector<TPlaced> LinearAndRadial(unsigned seed, int& pageHeight) {
  TRandomGradients random(seed);
  std::vector<TPlaced> placed = LayOut(random, pageHeight);
  std::erase_if(placed, [](const TPlaced& p) { return p.gradient.kind == TGradientKind::conic; });
  return placed;
}

std::string Name(std::size_t i) { return "g" + std::to_string(i); }

void Print(const char* what, unsigned seed, const TMatch& match) {
  std::printf(
      "%s, seed %u: %ld of %ld pixels off by more than one level, %ld of them where the colour "
      "is steep, %ld beyond reach; worst %d, %d where not steep\n",
      what, seed, match.offByMore, match.pixels, match.steep, match.outOfReach, match.worst,
      match.worstGentle);
}

// Chromium's bound for the plain form (plaingradient_browser_test.cpp): its dither and its
// places along the line leave a pixel more than a level off only where the colour is steep, and
// then within a level of the colours around it, but for one pixel in ten thousand.
void ExpectWithinBound(const TMatch& match, const std::string& what) {
  EXPECT_LE(match.outOfReach, 0) << what << match.firstWrong;
  EXPECT_LE(match.offByMore - match.steep, match.pixels / 10000) << what;
}

// ---- SVG ----

// A repeating gradient whose period along its line is under a pixel: its pixels sample the
// colours far apart, so that where they are steep a hundredth of a pixel changes a pixel's colour
// from any of them to any other.
bool RepeatsWithinAPixel(const TPlaced& p) {
  if (!p.gradient.repeating) return false;
  const TCssGradient plain = PlainGradient(p.gradient, p.width, p.height).gradient;
  if (!plain.stops.front().position) return false;
  const auto line = PlainLineColors(plain, GradientGeometry(p.gradient, p.width, p.height).measure);
  return line.back().place - line.front().place < 1;
}

// rsvg-convert draws each document at its own size over black and over white. Where the colour
// is steep, librsvg places a pixel a little further along the line than Chromium does: a colour
// beyond the range of those around it in one pixel in ten thousand (measured, 9 of 759736 pixels
// of two seeds), and in hundreds of pixels of a gradient that repeats within a pixel, which is
// left out.
void ExpectRsvgDraws(const TTempFolder& folder, const std::vector<TPlaced>& placed, unsigned seed) {
  const std::string rsvg = browsershot::FindProgram("rsvg-convert");
  if (rsvg.empty()) {
    ADD_FAILURE() << "rsvg-convert is missing: the SVG tests need Debian's package librsvg2-bin "
                     "(listed in packages.txt; make test installs it)";
    return;
  }
  TMatch match;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TPlaced& p = placed[i];
    if (RepeatsWithinAPixel(p)) continue;
    for (const bool white : {false, true}) {
      const std::string png = folder.File(Name(i) + (white ? "w.png" : "b.png"));
      const std::string errors = folder.File("rsvg.err");
      const std::string command = Quoted(rsvg) + " -b " + (white ? "'#FFFFFF'" : "'#000000'") +
                                  " -o " + Quoted(png) + " " +
                                  Quoted(folder.File(Name(i) + ".svg")) + " 2>" + Quoted(errors);
      ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << exporttest::ReadText(errors);
      const auto drawn = codetest::DecodePng(exporttest::ReadFile(png));
      ASSERT_TRUE(drawn && drawn->width == p.width && drawn->height == p.height) << p.text;
      const TExactOver exact(p, white);
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
          MatchPixel(exact, x, y, drawn->Pixel(x, y), false, match, p.text);
    }
  }
  Print("librsvg", seed, match);
  const std::string what = "librsvg, seed " + std::to_string(seed);
  EXPECT_LE(match.outOfReach, match.pixels / 10000) << what << match.firstWrong;
  EXPECT_LE(match.offByMore - match.steep, match.pixels / 10000) << what;
}

// Each document as an <img> at its place, over a black and a white box, on one page.
void ExpectChromiumDrawsSvg(const TTempFolder& folder, const std::vector<TPlaced>& placed,
                            int pageHeight, unsigned seed) {
  std::string page =
      "<!DOCTYPE html><html><head><style>body { margin: 0; background: #808080; }\n"
      "img, div { position: absolute; }</style></head><body>\n";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TPlaced& p = placed[i];
    for (const int white : {0, 1}) {
      const std::string place = "left: " + std::to_string(p.left + white * (p.width + 1)) +
                                "px; top: " + std::to_string(p.top) + "px;";
      page += "<div style=\"" + place + " width: " + std::to_string(p.width) +
              "px; height: " + std::to_string(p.height) +
              "px; background: " + (white ? "#FFF" : "#000") + "\"></div><img src=\"" + Name(i) +
              ".svg\" style=\"" + place + "\">\n";
    }
  }
  const std::string file = folder.File("svg.html");
  exporttest::WriteFile(file, page + "</body></html>\n");
  const auto shot = browsershot::Screenshot(folder, file, kPageWidth, pageHeight);
  if (!shot) return;
  TMatch match;
  for (const TPlaced& p : placed) plainjudge::Match(*shot, p, match);
  Print("Chromium's SVG", seed, match);
  ExpectWithinBound(match, "Chromium's SVG, seed " + std::to_string(seed));
}

TEST(GradientFilesJudge, RsvgAndChromiumDrawTheSvgWithinOneLevel) {
  for (const unsigned seed : {11u, 12u}) {
    int pageHeight = 0;
    const std::vector<TPlaced> placed = LinearAndRadial(seed, pageHeight);
    TTempFolder folder;
    for (std::size_t i = 0; i < placed.size(); ++i)
      SaveGradientSvg(placed[i].gradient, placed[i].width, placed[i].height,
                      folder.File(Name(i) + ".svg"));
    ExpectRsvgDraws(folder, placed, seed);
    ExpectChromiumDrawsSvg(folder, placed, pageHeight, seed);
  }
}

// ---- design tokens ----

// The plain form's text up to its first colour: the function and its geometry, to which the
// token's custom property adds the stops.
std::string GradientPrelude(const TPlaced& p) {
  const std::string text = PlainGradientText(PlainGradient(p.gradient, p.width, p.height).gradient);
  return text.substr(0, std::min(text.find('#'), text.find("rgb(")));
}

// The places the token's stops reach: its line from start to end (a radial gradient's ending
// shape), beyond which the format's positions cannot go.
bool WithinTokenLine(const TPlaced& p, int x, int y) {
  if (p.gradient.kind != TGradientKind::radial) return true;
  const TGradientGeometry geometry = GradientGeometry(p.gradient, p.width, p.height);
  return PlaceAt(geometry, x + 0.5, y + 0.5) <= geometry.measure.hundredPercent;
}

TEST(GradientFilesJudge, TerrazzoTurnsTheTokensIntoCssDrawnWithinOneLevel) {
  if (::access(terrazzo::Program().c_str(), X_OK) != 0)
    FAIL() << terrazzo::Program() << " is missing: the design tokens tests need Terrazzo "
           << "(tests/js/package.json; make test installs it with `make js-judges`)";
  int pageHeight = 0;
  TRandomGradients random(21);
  const std::vector<TPlaced> placed = LayOut(random, pageHeight);
  TTempFolder folder;
  std::string files;
  std::vector<std::string> list;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const std::string file = Name(i) + ".tokens.json";
    SaveGradientTokens(placed[i].gradient, placed[i].width, placed[i].height, folder.File(file));
    files += " " + Quoted(folder.File(file));
    list.push_back(file);
  }
  terrazzo::WriteConfig(folder, list);
  std::string output;
  ASSERT_EQ(terrazzo::Run(folder, "check" + files, output), 0) << output;
  EXPECT_EQ(output.find("warn"), std::string::npos) << "tz check warns:\n" << output;
  ASSERT_EQ(terrazzo::Run(folder, "build", output), 0) << output;

  std::string page =
      "<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"css/tokens.css\"><style>"
      "body { margin: 0; background: #808080; }\ndiv { position: absolute; }</style></head>"
      "<body>\n";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TPlaced& p = placed[i];
    for (const int white : {0, 1})
      page += "<div style=\"left: " + std::to_string(p.left + white * (p.width + 1)) +
              "px; top: " + std::to_string(p.top) + "px; width: " + std::to_string(p.width) +
              "px; height: " + std::to_string(p.height) +
              "px; background-color: " + (white ? "#FFF" : "#000") +
              "; background-image: " + GradientPrelude(p) + "var(--" + Name(i) + "-" +
              kGradientTokenName + "))\"></div>\n";
  }
  const std::string file = folder.File("tokens.html");
  exporttest::WriteFile(file, page + "</body></html>\n");
  const auto shot = browsershot::Screenshot(folder, file, kPageWidth, pageHeight);
  if (!shot) return;
  TMatch match;
  for (const TPlaced& p : placed)
    plainjudge::Match(*shot, p, match, [&](int x, int y) { return WithinTokenLine(p, x, y); });
  Print("Terrazzo's CSS", 21, match);
  ExpectWithinBound(match, "Terrazzo's CSS");
}

// ---- the page ----

// Each page in a frame of its box's size, over white as the page draws it.
TEST(GradientFilesJudge, ChromiumDrawsThePageWithinOneLevel) {
  int pageHeight = 0;
  TRandomGradients random(31);
  const std::vector<TPlaced> placed = LayOut(random, pageHeight);
  TTempFolder folder;
  std::string page =
      "<!DOCTYPE html><html><head><style>body { margin: 0; background: #808080; }\n"
      "iframe { position: absolute; border: 0; }</style></head><body>\n";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TPlaced& p = placed[i];
    SaveGradientPage(p.gradient, p.width, p.height, folder.File(Name(i) + ".html"));
    page += "<iframe src=\"" + Name(i) +
            ".html\" scrolling=\"no\" style=\"left: " + std::to_string(p.left) +
            "px; top: " + std::to_string(p.top) + "px; width: " + std::to_string(p.width) +
            "px; height: " + std::to_string(p.height) + "px\"></iframe>\n";
  }
  const std::string file = folder.File("pages.html");
  exporttest::WriteFile(file, page + "</body></html>\n");
  const auto shot = browsershot::Screenshot(folder, file, kPageWidth, pageHeight);
  if (!shot) return;
  TMatch match;
  for (const TPlaced& p : placed) {
    const TExactOver exact(p, true);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        MatchPixel(exact, x, y, shot->Pixel(p.left + x, p.top + y),
                   p.gradient.kind == TGradientKind::conic, match, p.text);
  }
  Print("Chromium's page", 31, match);
  ExpectWithinBound(match, "Chromium's page");
  EXPECT_LE(match.conicOutOfRange, match.pixels / 10000);
}

}  // namespace
