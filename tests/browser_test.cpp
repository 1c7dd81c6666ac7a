// The HTML page and the HTML code snippet as a browser shows them: Debian's chromium, headless,
// takes a screenshot that is compared pixel for pixel with the bar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "codeout/codetest_util.h"
#include "codeout/codetexts.h"
#include "codeout/codewriters.h"
#include "gradient/exporttest_util.h"

namespace {

using exporttest::TTempFolder;

std::string FindChromium() {
  if (::access("/usr/bin/chromium", X_OK) == 0) return "/usr/bin/chromium";
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/chromium";
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs headless chromium on the file with `action` ("--screenshot=..." or "--dump-dom") and
// returns what it printed on standard output; fails the test when chromium is missing or fails.
std::string RunChromium(const TTempFolder& folder, const std::string& file,
                        const std::string& action, int width, int height) {
  const std::string chromium = FindChromium();
  if (chromium.empty()) {
    ADD_FAILURE() << "chromium is missing: the browser tests need Debian's package chromium "
                     "(listed in packages.txt; make test installs it)";
    return {};
  }
  const std::string output = folder.File("chromium.out");
  const std::string command =
      "timeout 120 " + Quoted(chromium) +
      " --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking"
      " --disable-component-update --disable-sync --hide-scrollbars"
      " --force-device-scale-factor=1 --user-data-dir=" +
      Quoted(folder.File("profile")) + " --window-size=" + std::to_string(width) + "," +
      std::to_string(height) + " " + action + " " + Quoted("file://" + file) + " >" +
      Quoted(output) + " 2>" + Quoted(folder.File("chromium.err"));
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << command << "\n" << exporttest::ReadText(folder.File("chromium.err"));
  return exporttest::ReadText(output);
}

std::optional<codetest::TDecodedPng> Screenshot(const TTempFolder& folder, const std::string& file,
                                                int width, int height) {
  const std::string shot = folder.File("screenshot.png");
  RunChromium(folder, file, "--screenshot=" + Quoted(shot), width, height);
  auto png = codetest::DecodePng(exporttest::ReadFile(shot));
  EXPECT_TRUE(png) << "no screenshot";
  if (png) {
    EXPECT_EQ(png->width, width);
    EXPECT_EQ(png->height, height);
  }
  if (png && (png->width != width || png->height != height)) return std::nullopt;
  return png;
}

// The page for the bar, shown in a window of the given size: the bar repeated along the
// direction, the page's background colour beyond it.
void ExpectPageShowsTheBar(const TBarSettings& settings, int width, int height) {
  const TRasterImage bar = RenderBar(settings);
  TTempFolder folder;
  const std::string page = folder.File("page.html");
  SaveHtmlPage(settings, bar, page);
  const auto shot = Screenshot(folder, page, width, height);
  if (!shot) return;
  const bool repeatX = settings.splitDirection == bdHorizontal;
  const std::uint32_t background = 0xFF000000 | PixelToArgb(ColorToPixel(settings.end2));
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool onBar = repeatX ? y < bar.Height() : x < bar.Width();
      const std::uint32_t expected = !onBar    ? background
                                     : repeatX ? PixelToArgb(bar.Pixel(x % bar.Width(), y))
                                               : PixelToArgb(bar.Pixel(x, y % bar.Height()));
      if (shot->Pixel(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << shot->Pixel(x, y)
                      << ", expected " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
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
  EXPECT_EQ(shot->Pixel(1, 1), 0xFFF2F2F2u) << "the body's background colour";
  int dark = 0;
  for (std::uint32_t argb : shot->argb) {
    const int green = (argb >> 8) & 0xFF;
    if (green < 0x80) ++dark;
  }
  EXPECT_GT(dark, 500) << "no text drawn";
}

}  // namespace
