// The Tailwind CSS 4 classes of CSS gradients judged by Tailwind's own compiler and Chromium: the
// classes of a table of gradients and of random ones (every kind, linear at any angle, radial,
// conic, repeating, every interpolation space and hue method, hints, alpha) are compiled in one
// Tailwind run, and each box Chromium draws with them is compared pixel for pixel with the exact
// image of the gradient, over black and over white.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "codeout/tailwindclasses.h"
#include "cssgradient/gradientgeometry.h"
#include "tests/browsershot.h"
#include "tests/plaingradient_judge.h"

namespace {

using browsershot::Quoted;
using exporttest::TTempFolder;
using namespace plainjudge;

// Where `make test` installs the Tailwind CLI (tests/js/package.json).
std::string TailwindProgram() {
  return std::string(HUELOOM_JS_DIR) + "/node_modules/.bin/tailwindcss";
}

// Gradients the utilities say, chosen to cover each of their forms.
const char* const kTable[] = {
    "linear-gradient(45deg, #1E3C72, #2A5298 35%, #FFFFFF 90%)",
    "linear-gradient(red, blue)",
    "linear-gradient(to top right, #FF8000, #0040C0)",
    "linear-gradient(to left, gold 10%, navy)",
    "linear-gradient(-60deg, rgb(20 200 120), rgb(240 30 90) 70%)",
    "linear-gradient(22.5deg, #000, #FFF)",
    "linear-gradient(22.5deg in srgb, oklch(0.7 0.1 200), blue)",
    "linear-gradient(in srgb, hsl(120 100% 25%), white)",
    "linear-gradient(90deg, red 20%, lime, blue)",
    "linear-gradient(90deg, red 80%, lime, blue 20%)",
    "linear-gradient(90deg, red 10px, lime, blue 60px)",
    "linear-gradient(90deg, red 10% 30%, blue)",
    "linear-gradient(90deg, teal -10%, coral 150%)",
    "radial-gradient(#E0F0FF, #1040A0)",
    "radial-gradient(circle closest-side at 10% 20%, red, blue 40px)",
    "radial-gradient(at 25% 75% in srgb, color(srgb 0.5 0.25 1), #FFD000)",
    "conic-gradient(red, blue)",
    "conic-gradient(from 90deg, red, lime 45deg, blue 90deg)",
    "conic-gradient(from -90deg, red 30deg, blue)",
    "conic-gradient(from 12.5deg at 25% 75%, red, blue)",
    "linear-gradient(90deg in oklab, red, blue)",
    "linear-gradient(to right, oklch(0.7 0.1 200), #2040A0)",
    "linear-gradient(30deg in lab, #808080, #C0A080)",
    "radial-gradient(in oklch, oklch(0.7 0.05 200), oklch(0.7 0.05 260))",
    "conic-gradient(in oklch longer hue, oklch(0.7 0.03 200), oklch(0.7 0.03 260))",
    "linear-gradient(90deg in hsl longer hue, red, blue)",
    "radial-gradient(circle in hsl decreasing hue, red, blue)",
    "linear-gradient(90deg, rgb(255 0 0 / 0.5), blue)",
    "linear-gradient(to bottom, transparent, #1E3C72)",
    "linear-gradient(to right in hsl increasing hue, rgb(6 56 104), rgb(128 248 240))",
    // The plain form's: Chromium pads beyond the stops round the hue circle.
    "linear-gradient(to right in hsl increasing hue, rgb(6 56 104) 43.2%, rgb(128 248 240) 60.2%)",
};

// Random gradients of what the utilities say, most of them: two or three sRGB colours (translucent
// now and then), no hint, a whole or fractional angle or a corner, places in % or px now and
// then, mixed in any space and hue method (the utilities take those whose mix stays in sRGB).
std::string SimpleGradient(TRandomGradients& random) {
  const auto number = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return std::string(text);
  };
  const auto color = [&] {
    return "rgb(" + std::to_string(random.Int(0, 255)) + " " + std::to_string(random.Int(0, 255)) +
           " " + std::to_string(random.Int(0, 255)) +
           (random.Int(0, 4) == 0 ? " / " + number(random.Real(0, 1)) : std::string()) + ")";
  };
  static const char* const kMethods[] = {"",
                                         "",
                                         " in srgb",
                                         " in oklab",
                                         " in lab",
                                         " in srgb-linear",
                                         " in xyz",
                                         " in hsl",
                                         " in oklch",
                                         " in oklch longer hue",
                                         " in hsl increasing hue"};
  const std::string method = kMethods[random.Int(0, 10)];
  static const char* const kCorners[] = {"to top", "to right", "to bottom left", "to top right"};
  const int kind = random.Int(0, 2);
  std::string text;
  if (kind == 0) {
    const int form = random.Int(0, 2);
    text = "linear-gradient(" +
           (form == 0   ? std::string(kCorners[random.Int(0, 3)])
            : form == 1 ? std::to_string(random.Int(-400, 400)) + "deg"
                        : number(random.Real(-360, 360)) + "deg") +
           method + ", ";
  } else if (kind == 1) {
    text = random.Int(0, 1) ? "radial-gradient(" + (method.empty() ? "" : method.substr(1) + ", ")
                            : "radial-gradient(circle at " + number(random.Real(0, 100)) + "% " +
                                  number(random.Real(0, 100)) + "%" + method + ", ";
  } else {
    text = "conic-gradient(from " + std::to_string(random.Int(-180, 360)) + "deg" +
           (random.Int(0, 1) ? "" : " at 30% 60%") + method + ", ";
  }
  const int count = random.Int(2, 3);
  for (int i = 0; i < count; ++i) {
    text += (i ? ", " : "") + color();
    if (random.Int(0, 1))
      text += " " + number(random.Real(0, 100)) + (kind == 0 && random.Int(0, 3) == 0 ? "px" : "%");
  }
  return text + ")";
}

// A pixel touching a conic gradient's centre holds every angle of it, and a pixel whose centre is
// the gradient's has none (CSS gives it none): Chromium draws it in any of the gradient's colours
// (measured: a box of 103 x 43 px, its centre pixel's, of a hard stop 3 levels high).
bool TouchesConicCenter(const TPlaced& p, int x, int y) {
  if (p.gradient.kind != TGradientKind::conic) return false;
  const TPoint center = GradientCenter(p.gradient.position, p.width, p.height);
  return std::abs(x + 0.5 - center.x) < 1 && std::abs(y + 0.5 - center.y) < 1;
}

std::string Box(const TPlaced& p, bool white, const std::string& classes) {
  return "<div class=\"" + classes +
         "\" style=\"position:absolute;left:" + std::to_string(p.left + white * (p.width + 1)) +
         "px;top:" + std::to_string(p.top) + "px;width:" + std::to_string(p.width) +
         "px;height:" + std::to_string(p.height) +
         "px;background-color:" + (white ? "#FFF" : "#000") + "\"></div>\n";
}

// One seed's gradients: their classes compiled in one Tailwind run and drawn by chromium.
void ExpectCompiledClassesWithinOneLevel(unsigned seed) {
  TRandomGradients random(seed);
  std::vector<std::string> texts(std::begin(kTable), std::end(kTable));
  for (int i = 0; i < 40; ++i) texts.push_back(SimpleGradient(random));
  for (int i = 0; i < 40; ++i) texts.push_back(random.Next());
  int pageHeight = 0;
  std::size_t next = 0;
  const std::vector<TPlaced> placed = LayOutTexts(
      int(texts.size()), [&] { return texts[next++]; }, random, pageHeight);

  TTempFolder folder;
  std::string body;
  int utilities = 0;
  for (const TPlaced& p : placed) {
    const std::string classes = TailwindClasses(p.gradient, p.width, p.height);
    utilities += !classes.starts_with("bg-[");
    body += Box(p, false, classes) + Box(p, true, classes);
  }
  // The table and many of the simple gradients are the utilities' own.
  EXPECT_GE(utilities, int(std::size(kTable)) + 10) << "seed " << seed;
  exporttest::WriteFile(folder.File("page.html"),
                        "<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"tw.css\">"
                        "</head><body style=\"margin:0;background:#808080\">\n" +
                            body + "</body></html>\n");
  exporttest::WriteFile(folder.File("in.css"),
                        "@import \"tailwindcss\";\n@source \"./page.html\";\n");
  // The compiler finds "tailwindcss" in the folder's node_modules, the installed one.
  std::filesystem::create_directory_symlink(std::string(HUELOOM_JS_DIR) + "/node_modules",
                                            folder.File("node_modules"));
  const std::string command = "cd " + Quoted(folder.File("")) + " && " + Quoted(TailwindProgram()) +
                              " -i in.css -o tw.css >" + Quoted(folder.File("tw.log")) + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << exporttest::ReadText(folder.File("tw.log"));

  const auto shot =
      browsershot::Screenshot(folder, folder.File("page.html"), kPageWidth, pageHeight);
  ASSERT_TRUE(shot);
  TMatch match;
  for (const TPlaced& p : placed)
    Match(*shot, p, match, [&](int x, int y) { return !TouchesConicCenter(p, x, y); });
  std::printf(
      "seed %u, %d of %zu by the utilities: %ld of %ld pixels off by more than one level, %ld of "
      "them where steep; worst %d\n",
      seed, utilities, placed.size(), match.offByMore, match.pixels, match.steep, match.worst);
  // Chromium's own bounds (plaingradient_browser_test): its dither and its places where the
  // colour is steep.
  EXPECT_EQ(match.outOfReach, 0) << "seed " << seed << match.firstWrong;
  EXPECT_LE(match.offByMore - match.steep, match.pixels / 10000) << "seed " << seed;
  EXPECT_LE(match.conicOutOfRange, match.pixels / 10000) << "seed " << seed;
}

TEST(TailwindBrowser, CompiledClassesDrawTheGradientsWithinOneLevel) {
  if (::access(TailwindProgram().c_str(), X_OK) != 0) {
    FAIL() << TailwindProgram() << " is missing: this test needs the Tailwind CLI "
           << "(tests/js/package.json; make test installs it with `make js-judges`)";
  }
  for (const unsigned seed : {1u, 4u}) ExpectCompiledClassesWithinOneLevel(seed);
}

}  // namespace
