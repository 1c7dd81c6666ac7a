// Headless chromium for the tests that judge what a browser draws, and the comparison of a drawn
// image with the bar.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "codeout/codetest_util.h"
#include "gradient/types.h"
#include "imagefile/exporttest_util.h"

namespace browsershot {

using exporttest::TTempFolder;

inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The program's full path when it is /usr/bin's or on PATH; empty when it is missing.
inline std::string FindProgram(const std::string& name) {
  if (::access(("/usr/bin/" + name).c_str(), X_OK) == 0) return "/usr/bin/" + name;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// Runs headless chromium on the file with `action` ("--screenshot=..." or "--dump-dom") and
// returns what it printed on standard output; fails the test when chromium is missing or fails.
inline std::string RunChromium(const TTempFolder& folder, const std::string& file,
                               const std::string& action, int width, int height) {
  const std::string chromium = FindProgram("chromium");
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

// Checks that the shot exists and has the window's size; nullopt (and a failure) otherwise.
inline std::optional<codetest::TDecodedPng> ReadShot(const std::string& shot, int width,
                                                     int height) {
  auto png = codetest::DecodePng(exporttest::ReadFile(shot));
  EXPECT_TRUE(png) << "no screenshot";
  if (png) {
    EXPECT_EQ(png->width, width);
    EXPECT_EQ(png->height, height);
  }
  if (png && (png->width != width || png->height != height)) return std::nullopt;
  return png;
}

// Chromium's screenshot of the file in a window of the given size; nullopt (and a failure) when
// there is none of that size.
inline std::optional<codetest::TDecodedPng> Screenshot(const TTempFolder& folder,
                                                       const std::string& file, int width,
                                                       int height) {
  const std::string shot = folder.File("screenshot.png");
  RunChromium(folder, file, "--screenshot=" + Quoted(shot), width, height);
  return ReadShot(shot, width, height);
}

// The largest difference of one channel between two 0xAARRGGBB pixels.
inline int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16, 24})
    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return worst;
}

// How far a drawing strays from the bar: the worst channel distance, the number of pixels off by
// more than `allowed`, and the first few of them.
struct TBarMatch {
  int worst = 0;
  int wrong = 0;
  std::string firstWrong;
};

// Compares the region of `image` at (left, top), the size of `area` (a rectangle of the bar),
// with that rectangle of the bar.
inline TBarMatch MatchBar(const codetest::TDecodedPng& image, int left, int top,
                          const TRasterImage& bar, TRect area, int allowed = 1) {
  TBarMatch match;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const std::uint32_t seen = image.Pixel(left + x - area.left, top + y - area.top);
      const std::uint32_t expected = PixelToArgb(bar.Pixel(x, y));
      const int distance = ChannelDistance(seen, expected);
      match.worst = std::max(match.worst, distance);
      if (distance > allowed && ++match.wrong <= 3) {
        std::ostringstream pixel;
        pixel << std::hex << " (" << std::dec << x << ", " << y << ") is " << std::hex << seen
              << ", the bar's " << expected << ";";
        match.firstWrong += pixel.str();
      }
    }
  }
  return match;
}

inline TBarMatch MatchBar(const codetest::TDecodedPng& image, int left, int top,
                          const TRasterImage& bar) {
  return MatchBar(image, left, top, bar, TRect{0, 0, bar.Width(), bar.Height()});
}

}  // namespace browsershot
