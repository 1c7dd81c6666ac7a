// The bar's SVG drawn by two independent renderers, librsvg (rsvg-convert) and Chromium: every
// pixel within one level of the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeout/svgbar.h"
#include "tests/browsershot.h"
#include "tests/judgedbars.h"

namespace {

using browsershot::Quoted;
using browsershot::TTempFolder;
using judgedbars::TJudgedBar;

// Both judges read the file at this path, and the page's img tags rebuild the same name from the
// bar's name and kSvgExtension, so a change here must be made there too. Names must differ within
// one list, or two bars would share a file.
std::string SvgFile(const TTempFolder& folder, const TJudgedBar& bar) {
  return folder.File(bar.name + std::string(kSvgExtension));
}

void ExpectMatch(const browsershot::TBarMatch& match, const std::string& judge,
                 const std::string& name) {
  // A non-fatal check, so one bar that is off doesn't keep the bars after it from being compared.
  EXPECT_LE(match.worst, 1) << name << " drawn by " << judge << ": " << match.wrong
                            << " pixels off by more than one level, the worst by " << match.worst
                            << ";" << match.firstWrong;
}

// rsvg-convert draws the document at its own size, which must be the bar's.
void ExpectRsvgDrawsTheBar(const TTempFolder& folder, const TJudgedBar& bar,
                           const TRasterImage& image) {
  const std::string rsvg = browsershot::FindProgram("rsvg-convert");
  // A missing renderer fails the test rather than skipping it; the return leaves only this
  // function, so Chromium still judges the bars.
  if (rsvg.empty()) {
    ADD_FAILURE() << "rsvg-convert is missing: the SVG tests need Debian's package librsvg2-bin "
                     "(listed in packages.txt; make test installs it)";
    return;
  }
  // Every bar's run writes its errors to the same rsvg.err, which is read only when that run has
  // just failed.
  const std::string png = folder.File(bar.name + ".png"), errors = folder.File("rsvg.err");
  const std::string command = Quoted(rsvg) + " -o " + Quoted(png) + " " +
                              Quoted(SvgFile(folder, bar)) + " 2>" + Quoted(errors);
  // A failed ASSERT returns from this function alone: the caller goes on with the next bar.
  ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << exporttest::ReadText(errors);
  const auto drawn = codetest::DecodePng(exporttest::ReadFile(png));
  ASSERT_TRUE(drawn) << bar.name << ": rsvg-convert wrote no PNG";
  // No size is passed to rsvg-convert, so these two checks test the size the SVG itself states,
  // before pixels are compared from the corner 0, 0.
  ASSERT_EQ(drawn->width, image.Width()) << bar.name;
  ASSERT_EQ(drawn->height, image.Height()) << bar.name;
  ExpectMatch(browsershot::MatchBar(*drawn, 0, 0, image), "librsvg", bar.name);
}

// Every bar of the page as an <img> at its own size, on a page Chromium screenshots once.
void ExpectChromiumDrawsTheBars(const TTempFolder& folder, const std::vector<TJudgedBar>& bars,
                                const std::vector<TRasterImage>& images) {
  std::vector<judgedbars::TPlace> places;
  // places runs parallel to bars and images: index i means the same bar in all three.
  const auto [width, height] = judgedbars::LayOut(bars, places);
  std::string page =
      "<!DOCTYPE html><html><head><style>body { margin: 0; background: #fff; }\n"
      "img { position: absolute; }</style></head><body>\n";
  // The src is relative, so the page must lie in the folder of the SVG files. With no body margin,
  // a bar placed at left 10, top 20 is compared from pixel 10, 20 of the screenshot.
  for (std::size_t i = 0; i < bars.size(); ++i)
    page += "<img src=\"" + bars[i].name + std::string(kSvgExtension) +
            "\" style=\"left: " + std::to_string(places[i].left) +
            "px; top: " + std::to_string(places[i].top) + "px\">\n";
  const std::string file = folder.File("svg.html");
  exporttest::WriteFile(file, page + "</body></html>\n");
  const auto shot = browsershot::Screenshot(folder, file, width, height);
  if (!shot) return;
  for (std::size_t i = 0; i < bars.size(); ++i)
    ExpectMatch(browsershot::MatchBar(*shot, places[i].left, places[i].top, images[i]), "Chromium",
                bars[i].name);
}

// Each bar saved as SVG, drawn by librsvg alone and by Chromium on one page.
void ExpectJudgesDrawTheBars(const std::vector<TJudgedBar>& bars) {
  // The folder must outlive both judges, which read the SVG files from it.
  TTempFolder folder;
  std::vector<TRasterImage> images;
  for (const TJudgedBar& bar : bars) {
    images.push_back(RenderBar(bar.settings));
    SaveBarSvg(bar.settings, images.back(), SvgFile(folder, bar));
    ExpectRsvgDrawsTheBar(folder, bar, images.back());
  }
  // Run after the loop, since the one page shows every bar and needs all the files written.
  ExpectChromiumDrawsTheBars(folder, bars, images);
}

TEST(SvgJudge, SplitsAndOrientations) { ExpectJudgesDrawTheBars(judgedbars::SplitBars()); }
TEST(SvgJudge, PartsOfOnePixel) { ExpectJudgesDrawTheBars(judgedbars::OnePixelBars()); }
TEST(SvgJudge, PartsOf5000Down) { ExpectJudgesDrawTheBars(judgedbars::LongBarsDown()); }
TEST(SvgJudge, PartsOf5000Across) { ExpectJudgesDrawTheBars(judgedbars::LongBarsAcross()); }
TEST(SvgJudge, MixedParts) { ExpectJudgesDrawTheBars(judgedbars::MixedBars()); }
TEST(SvgJudge, PartsOfManyStops) { ExpectJudgesDrawTheBars(judgedbars::StopBars()); }

}  // namespace
