// The HTML page and the HTML code snippet as a browser shows them: Debian's chromium, headless,
// takes a screenshot that is compared pixel for pixel with the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "codeout/codetest_util.h"
#include "codeout/codetexts.h"
#include "codeout/codewriters.h"
#include "codeout/moderncss.h"
#include "imagefile/barimage.h"
#include "imagefile/exporttest_util.h"
#include "tests/browsershot.h"
#include "tests/judgedbars.h"

namespace {

using judgedbars::Bar;
using judgedbars::Mixed;
using judgedbars::WithRandomColors;

using browsershot::ChannelDistance;
using browsershot::RunChromium;
using browsershot::Screenshot;
using exporttest::TTempFolder;

// Compares the part of the screenshot at (left, top), width x height, with the bar as a page
// shows its background: the bar repeated along the split direction from the corner, the CSS's
// background colour beyond it.
void ExpectShotShowsTheBar(const codetest::TDecodedPng& shot, int left, int top, int width,
                           int height, const TBarSettings& settings, const TRasterImage& bar,
                           const std::string& name) {
  const bool repeatX = settings.splitDirection == bdHorizontal;
  const std::uint32_t background =
      0xFF000000 | PixelToArgb(ColorToPixel(CssBackgroundColor(settings)));
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool onBar = repeatX ? y < bar.Height() : x < bar.Width();
      const std::uint32_t expected =
          onBar ? PixelToArgb(bar.Pixel(x % bar.Width(), y % bar.Height())) : background;
      const std::uint32_t seen = shot.Pixel(left + x, top + y);
      if (seen != expected && ++wrong <= 5) {
        ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << std::hex << seen
                      << ", expected " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << name;
}

// The page for the bar, dithered when asked as "Make HTML" does with "Dither" on, shown in a
// window of the given size: the bar repeated along the direction, the page's background colour
// beyond it.
void ExpectPageShowsTheBar(const TBarSettings& settings, int width, int height,
                           bool dither = false) {
  TBarImages images(settings, {dither, false});
  const TRasterImage& rendered = images.Plain();
  const TRasterImage& bar = images.Shown();
  if (dither) {
    int dithered = 0;
    for (int y = 0; y < bar.Height(); ++y)
      for (int x = 0; x < bar.Width(); ++x)
        dithered += PixelToArgb(bar.Pixel(x, y)) != PixelToArgb(rendered.Pixel(x, y));
    EXPECT_GT(dithered, 0) << "the bar shows no dithering";
  }
  TTempFolder folder;
  const std::string page = folder.File("page.html");
  SaveHtmlPage(settings, bar, page);
  const auto shot = Screenshot(folder, page, width, height);
  if (!shot) return;
  ExpectShotShowsTheBar(*shot, 0, 0, width, height, settings, bar, "page");
}

TEST(Browser, PageOfTheDefaultBarRepeatsItAcross) {
  ExpectPageShowsTheBar(TBarSettings(), 320, 460);
}

TEST(Browser, PageOfASideBySideBarRepeatsItDown) {
  TBarSettings settings;  // a rotated default bar: the two parts side by side
  settings.width = 380;
  settings.height = 5;
  settings.splitDirection = settings.orientation1 = settings.orientation2 = bdVertical;
  ExpectPageShowsTheBar(settings, 460, 240);
}

// Every pixel as the dithered PNG has it: the browser neither smooths nor re-dithers the image.
TEST(Browser, PageOfADitheredBarShowsItsPixels) {
  TBarSettings stacked;  // subtle ramps, where the pattern decides most pixels
  stacked.width = 48;
  stacked.height = 400;
  stacked.split = 0.6f;
  stacked.start1 = 0x202020;
  stacked.end1 = 0x303030;
  stacked.start2 = 0x103050;
  stacked.end2 = 0x183858;
  ExpectPageShowsTheBar(stacked, 320, 460, true);
  TBarSettings sideBySide = stacked;
  sideBySide.width = 400;
  sideBySide.height = 48;
  sideBySide.splitDirection = sideBySide.orientation1 = sideBySide.orientation2 = bdVertical;
  ExpectPageShowsTheBar(sideBySide, 460, 240, true);
}

TEST(Browser, CodeSnippetShowsItsText) {
  TBarSettings settings;
  settings.split = 1;  // the long text, with its rule and double spaces
  const TRasterImage bar = RenderBar(settings);
  TCodeContent content;
  BuildCssCode(settings, bar, content);
  TTempFolder folder;
  const std::string snippet = folder.File("snippet.html");
  const TCodeStyles styles;
  ASSERT_TRUE(SaveAsHtml(content, &styles, kCodeLeftMargin, snippet, "CSS Code"));

  const std::string dom = RunChromium(folder, snippet, "--dump-dom", 800, 600);
  for (const char* text :
       {"<title>CSS Code</title>", "/* Embedded image method */", "background-repeat: repeat-x;",
        "data:image/png;base64,iVBORw0KGgo", "<hr noshade=\"\" size=\"1\">"})
    EXPECT_NE(dom.find(text), std::string::npos) << text << "\n" << dom.substr(0, 2000);

  const auto shot = Screenshot(folder, snippet, 800, 600);
  if (!shot) return;
  EXPECT_EQ(shot->Pixel(1, 1), 0xFFF2F2F2u) << "the body's background color";
  int dark = 0;
  for (std::uint32_t argb : shot->argb) {
    const int green = (argb >> 8) & 0xFF;
    if (green < 0x80) ++dark;
  }
  EXPECT_GT(dark, 500) << "no text drawn";
}

// The CSS code as a whole, pasted into the rule of an element over a red page: once as "Save as
// CSS" writes it, once as the window copies it. Every line outside the declarations is a comment,
// so the last background declaration, the embedded bar, is the one the browser draws.
void ExpectCssTextShowsTheBar(const TBarSettings& settings, const std::string& name) {
  const TRasterImage bar = RenderBar(settings);
  TCodeContent content;
  BuildCssCode(settings, bar, content);
  TTempFolder folder;
  ASSERT_NO_THROW(SaveCssFile(content, folder.File("style.css")));
  const std::string texts[] = {
      exporttest::ReadText(folder.File("style.css")),
      content.GetSelectedText(content.StartPosition(), content.EndPosition())};
  const bool repeatX = settings.splitDirection == bdHorizontal;
  const int width = repeatX ? bar.Width() * 3 : bar.Width() + 3;
  const int height = repeatX ? bar.Height() + 3 : bar.Height() * 3;
  std::string page = "<!DOCTYPE html><html><head><style>\nbody { margin: 0; background: red; }\n";
  for (int i = 0; i < 2; ++i) {
    page += "#css" + std::to_string(i) +
            " { position: absolute; left: " + std::to_string(i * (width + 1)) +
            "px; top: 0; width: " + std::to_string(width) +
            "px; height: " + std::to_string(height) + "px;\n" + texts[i] + "\n}\n";
  }
  page += "</style></head><body><div id=\"css0\"></div><div id=\"css1\"></div></body></html>\n";
  const std::string file = folder.File("css.html");
  exporttest::WriteFile(file, page);
  const auto shot = Screenshot(folder, file, 800, 460);
  if (!shot) return;
  ExpectShotShowsTheBar(*shot, 0, 0, width, height, settings, bar, name + ", saved");
  ExpectShotShowsTheBar(*shot, width + 1, 0, width, height, settings, bar, name + ", copied");
}

TEST(Browser, CssCodeShowsTheEmbeddedBar) {
  TBarSettings onePart;  // the primary gradient alone: the long text, older forms first
  onePart.split = 1;
  ExpectCssTextShowsTheBar(onePart, "one part");
  TBarSettings twoParts;  // side by side, repeated down
  twoParts.width = 380;
  twoParts.height = 5;
  twoParts.splitDirection = twoParts.orientation1 = twoParts.orientation2 = bdVertical;
  ExpectCssTextShowsTheBar(twoParts, "two parts");
}

// The older browsers' plain colour is the first background of the long text: the text up to it,
// pasted alone into a rule over a red page, gives the element that colour.
TEST(Browser, CssCodeKeepsThePlainColorForOlderBrowsers) {
  TBarSettings settings;
  settings.split = 1;
  TCodeContent content;
  BuildCssCode(settings, RenderBar(settings), content);
  TTempFolder folder;
  ASSERT_NO_THROW(SaveCssFile(content, folder.File("style.css")));
  const std::string text = exporttest::ReadText(folder.File("style.css"));
  const std::size_t colorLine = text.find("\r\nbackground:#8B8B8B;");
  ASSERT_NE(colorLine, std::string::npos);
  const std::string upToColor = text.substr(0, text.find("\r\n", colorLine + 2));
  const std::string file = folder.File("color.html");
  exporttest::WriteFile(file,
                        "<!DOCTYPE html><html><head><style>\nbody { margin: 0; background: red; }"
                        "\n#color { width: 100px; height: 100px;\n" +
                            upToColor +
                            "\n}\n</style></head><body><div id=\"color\"></div>"
                            "</body></html>\n");
  const auto shot = Screenshot(folder, file, 320, 240);
  if (!shot) return;
  for (int y : {0, 50, 99})
    for (int x : {0, 50, 99}) EXPECT_EQ(shot->Pixel(x, y), 0xFF8B8B8Bu) << x << ", " << y;
}

// The modern CSS, as "Save as CSS" writes it, on elements laid out on one page: each element is
// three tiles of its bar along each direction it repeats in, with a few pixels of the background
// colour beyond the bar in a direction it does not.
struct TModernCssCase {
  std::string name;
  TBarSettings settings;
  TBarRepeat repeat = BarRepeat(settings.splitDirection);
};

struct TPlacedBar {
  const TModernCssCase* bar;
  TRasterImage image;
  int left, top, width, height;
};

constexpr int kModernTiles = 3;
constexpr int kBackgroundMargin = 3;
constexpr int kPageWidth = 1200;

// Lays the bars out in rows across the page, a row as wide as the widest bar or kPageWidth;
// returns the page's width and height.
std::pair<int, int> LayOut(std::vector<TPlacedBar>& placed) {
  int x = 0, y = 0, rowHeight = 0, pageWidth = kPageWidth;
  for (TPlacedBar& p : placed) {
    const bool acrossX = p.bar->repeat != brRepeatY, downY = p.bar->repeat != brRepeatX;
    p.width = acrossX ? p.image.Width() * kModernTiles : p.image.Width() + kBackgroundMargin;
    p.height = downY ? p.image.Height() * kModernTiles : p.image.Height() + kBackgroundMargin;
    pageWidth = std::max(pageWidth, p.width);
    if (x > 0 && x + p.width > pageWidth) {
      x = 0;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    p.left = x;
    p.top = y;
    x += p.width + 1;
    rowHeight = std::max(rowHeight, p.height);
  }
  return {pageWidth, y + rowHeight};
}

std::string ModernCssPage(const TTempFolder& folder, const std::vector<TPlacedBar>& placed) {
  std::string page = "<!DOCTYPE html><html><head><style>\nbody { margin: 0; background: #fff; }\n";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TPlacedBar& p = placed[i];
    TCodeContent content;
    BuildModernCssCode(p.bar->settings, p.image, content);
    const std::string css = folder.File("bar" + std::to_string(i) + ".css");
    EXPECT_NO_THROW(SaveCssFile(content, css)) << p.bar->name;
    page += "#bar" + std::to_string(i) + " { position: absolute; left: " + std::to_string(p.left) +
            "px; top: " + std::to_string(p.top) + "px; width: " + std::to_string(p.width) +
            "px; height: " + std::to_string(p.height) + "px;\n" + exporttest::ReadText(css) +
            "\n}\n";
  }
  page += "</style></head><body>\n";
  for (std::size_t i = 0; i < placed.size(); ++i)
    page += "<div id=\"bar" + std::to_string(i) + "\"></div>\n";
  return page + "</body></html>\n";
}

void ExpectModernCssDrawsTheBars(const std::vector<TModernCssCase>& bars) {
  std::vector<TPlacedBar> placed;
  for (const TModernCssCase& bar : bars)
    placed.push_back({&bar, RenderBar(bar.settings), 0, 0, 0, 0});
  const auto [pageWidth, pageHeight] = LayOut(placed);
  TTempFolder folder;
  const std::string page = folder.File("modern.html");
  {
    std::ofstream out(page, std::ios::binary);
    out << ModernCssPage(folder, placed);
  }
  const auto shot = Screenshot(folder, page, pageWidth, pageHeight);
  if (!shot) return;
  for (const TPlacedBar& p : placed) {
    const TRasterImage& bar = p.image;
    const std::uint32_t background =
        0xFF000000 | PixelToArgb(ColorToPixel(CssBackgroundColor(p.bar->settings)));
    int wrong = 0, worst = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const bool onBar = (x < bar.Width() || p.bar->repeat != brRepeatY) &&
                           (y < bar.Height() || p.bar->repeat != brRepeatX);
        const std::uint32_t expected =
            onBar ? PixelToArgb(bar.Pixel(x % bar.Width(), y % bar.Height())) : background;
        const std::uint32_t seen = shot->Pixel(p.left + x, p.top + y);
        const int distance = ChannelDistance(seen, expected);
        worst = std::max(worst, distance);
        if (distance > 1 && ++wrong <= 3) {
          ADD_FAILURE() << p.bar->name << ": pixel (" << x << ", " << y << ") is " << std::hex
                        << seen << ", the bar's is " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << p.bar->name << ", worst channel off by " << worst;
  }
}

TEST(Browser, ModernCssDrawsEachBarWithinOneLevel) {
  const int h = bdHorizontal, v = bdVertical;
  const std::vector<TModernCssCase> bars = {
      {"default bar", TBarSettings()},
      {"side by side", Bar(380, 5, 0.5f, v, v, v)},
      {"stacked, colors across", Bar(120, 40, 0.4f, h, v, v)},
      {"side by side, colors down", Bar(60, 90, 0.7f, v, h, h)},
      {"stacked, mixed", Bar(200, 30, 0.5f, h, h, v)},
      {"side by side, mixed", Bar(30, 200, 0.25f, v, v, h)},
      {"no direction", Bar(70, 50, 0.5f, -1, h, v)},
      {"no direction, colors across then down", Bar(60, 40, 0.4f, -1, v, h)},
      {"no direction, colors down", WithRandomColors(Bar(30, 90, 0.3f, -1, h, h), 5)},
      {"no direction, one part", Bar(40, 30, 1.0f, -1, v, v)},
      {"no direction, colors across", Bar(50, 30, 0.5f, -1, v, v), brRepeatX},
      {"split 0", Bar(4, 300, 0.0f, h, h, h)},
      {"split 1", Bar(300, 4, 1.0f, v, v, v)},
      {"a part one pixel long", Bar(6, 100, 0.01f, h, h, h)},
      {"a part one pixel wide", Bar(100, 6, 0.99f, v, v, v)},
      {"black to white",
       [] {
         TBarSettings s = Bar(5, 510, 1.0f, h, h, h);
         s.start1 = 0x000000;
         s.end1 = 0xFFFFFF;
         return s;
       }()},
      {"parts of 1000", Bar(4, 2000, 0.5f, h, h, h)},
      {"parts of 1000 across", Bar(2000, 4, 0.5f, v, v, v)},
      {"a part of 5000", WithRandomColors(Bar(3, 5000, 1.0f, h, h, h), 1)},
      {"random colors stacked", WithRandomColors(Bar(8, 600, 0.37f, h, h, h), 2)},
      {"random colors side by side", WithRandomColors(Bar(700, 8, 0.61f, v, v, v), 3)},
      {"random colors mixed", WithRandomColors(Bar(150, 120, 0.5f, h, v, h), 4)},
  };
  ExpectModernCssDrawsTheBars(bars);
}

// Parts mixed in every space with every kind of easing: the CSS is plain sRGB stops, which every
// engine draws alike, and steps() are bands between hard stops.
TEST(Browser, ModernCssDrawsMixedBarsWithinOneLevel) {
  using S = TMixSpace;
  const int h = bdHorizontal, v = bdVertical;
  const TEasing easeInOut{TEasingKind::easeInOut},
      overshoot = TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6);
  const TEasing steps7 = TEasing::Steps(7, TStepPosition::jumpNone), steps60 = TEasing::Steps(60);
  const std::vector<TModernCssCase> bars = {
      {"oklab red to blue", Mixed(Bar(4, 1000, 1.0f, h, h, h), {S::oklab, {}}, {})},
      {"oklch, longer, across", Mixed(WithRandomColors(Bar(1500, 6, 0.5f, h, v, v), 6),
                                      {S::oklch, easeInOut}, {S::oklchLonger, {}})},
      {"srgb and linear light, curves",
       Mixed(WithRandomColors(Bar(300, 90, 0.4f, v, h, v), 7), {S::srgb, overshoot},
             {S::srgbLinear, {TEasingKind::ease}})},
      {"steps, stacked", Mixed(WithRandomColors(Bar(5, 700, 0.5f, h, h, h), 8), {S::gamma, steps7},
                               {S::oklch, steps60})},
      {"steps across, side by side", Mixed(WithRandomColors(Bar(900, 5, 0.3f, v, v, v), 9),
                                           {S::oklab, TEasing::Steps(3, TStepPosition::jumpBoth)},
                                           {S::gamma, {TEasingKind::easeIn}})},
      {"no direction, steps kept to rows",
       Mixed(WithRandomColors(Bar(40, 120, 0.5f, -1, h, v), 10),
             {S::oklchLonger, TEasing::Steps(5)}, {S::oklab, easeInOut})},
      {"a part of 5000 in oklch longer",
       Mixed(WithRandomColors(Bar(2, 5000, 1.0f, h, h, h), 11), {S::oklchLonger, overshoot}, {})},
  };
  ExpectModernCssDrawsTheBars(bars);
}

// Parts of many stops, random lines of every space and easing with midpoints, easing hints and
// hard stops: a hard stop inside a part stays hard, and every pixel within one level.
TEST(Browser, ModernCssDrawsPartsOfManyStopsWithinOneLevel) {
  std::vector<TModernCssCase> bars;
  for (const judgedbars::TJudgedBar& bar : judgedbars::StopBars())
    bars.push_back({bar.name, bar.settings});
  ExpectModernCssDrawsTheBars(bars);
}

// The worst channel distance between column 0 of a box drawn by the browser and the bar's rows.
int WorstAgainstBar(const codetest::TDecodedPng& shot, int left, const TRasterImage& bar) {
  int worst = 0;
  for (int y = 0; y < bar.Height(); ++y)
    worst = std::max(worst, ChannelDistance(shot.Pixel(left, y), PixelToArgb(bar.Pixel(0, y))));
  return worst;
}

// What the exact stops gain over the evenly spaced ones a fixed-count tool writes (11 for an
// OKLab gradient, 13 for an eased one), each stop the exact colour at its place: both drawn by
// the browser over 1000 rows and compared with the bar.
TEST(Browser, ExactStopsAgainstEvenlySpacedOnes) {
  struct TCase {
    const char* name;
    TPartMix mix;
    int evenStops;
  };
  const TCase cases[] = {{"OKLab", {TMixSpace::oklab, {}}, 11},
                         {"ease-in-out", {TMixSpace::srgb, {TEasingKind::easeInOut}}, 13}};
  for (const TCase& c : cases) {
    TBarSettings settings = Bar(1, 1000, 1.0f, bdHorizontal, bdHorizontal, bdHorizontal);
    settings.start1 = 0x0000FF;  // red
    settings.end1 = 0xFF0000;    // blue
    settings.mix1 = c.mix;
    const TRasterImage bar = RenderBar(settings);
    TCodeContent content;
    BuildModernCssCode(settings, bar, content);
    TTempFolder folder;
    const std::string css = folder.File("exact.css");
    ASSERT_NO_THROW(SaveCssFile(content, css));
    const std::string ours = exporttest::ReadText(css);
    std::string even = "linear-gradient(to bottom";
    for (int i = 0; i < c.evenStops; ++i) {
      const double place = double(i) / (c.evenStops - 1);
      const double u = c.mix.easing.kind == TEasingKind::linear
                           ? place
                           : EasedProgress(c.mix.easing, i, c.evenStops - 1);
      const auto rgb = MixInSpace(c.mix.space, settings.start1, settings.end1, u);
      char stop[48];
      std::snprintf(stop, sizeof stop, ", rgb(%.4f, %.4f, %.4f) %.4f%%", rgb[0] * 255, rgb[1] * 255,
                    rgb[2] * 255, place * 100);
      even += stop;
    }
    const std::string page = folder.File("stops.html");
    std::ofstream(page) << "<!DOCTYPE html><html><head><style>body { margin: 0; }\n"
                           "div { position: absolute; top: 0; width: 1px; height: 1000px; }\n"
                           "#ours { left: 0; "
                        << ours << "}\n#even { left: 2px; background: " << even
                        << "); }</style></head><body><div id=\"ours\"></div>"
                           "<div id=\"even\"></div></body></html>\n";
    const auto shot = Screenshot(folder, page, 4, 1000);
    if (!shot) return;
    const int oursWorst = WorstAgainstBar(*shot, 0, bar);
    const int evenWorst = WorstAgainstBar(*shot, 2, bar);
    const auto stops = std::count(ours.begin(), ours.end(), '#') - 1;  // less background-color
    std::printf(
        "%s, red to blue over 1000 rows: %ld exact stops, worst %d; %d even stops, worst "
        "%d\n",
        c.name, long(stops), oursWorst, c.evenStops, evenWorst);
    EXPECT_LE(oursWorst, 1) << c.name;
    EXPECT_GT(evenWorst, 1) << c.name;
  }
}

}  // namespace
