// The plain form of random CSS gradients as Chromium, Firefox and WebKit draw it: every kind
// (linear at any angle, radial of every shape and extent, conic, repeating), every interpolation
// space and hue method, hints, alpha and colours beyond sRGB, each in a box of the size its plain
// form was made for, over black and over white, compared pixel for pixel with the exact image of
// the gradient itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cssgradient/gradientgeometry.h"
#include "tests/browsershot.h"
#include "tests/engineshot.h"
#include "tests/plaingradient_judge.h"

namespace {

using exporttest::TTempFolder;
using namespace plainjudge;

using TShoot = std::function<std::optional<codetest::TDecodedPng>(
    const TTempFolder& folder, const std::string& page, int width, int height)>;

// The gradients an engine draws its own way are matched apart from the others.
enum TFamily { kOpaque, kTranslucent, kRepeating, kRepeatingEllipse, kFamilies };
const char* const kFamilyNames[kFamilies] = {"opaque", "translucent", "repeating",
                                             "repeating ellipse"};

// A repeating radial gradient whose ending shape is an ellipse, any other repeating gradient; or
// translucent when the plain form's stops are not all opaque.
TFamily FamilyOf(const TPlaced& p) {
  if (p.gradient.kind == TGradientKind::radial && p.gradient.repeating &&
      p.gradient.size.shape == TRadialShape::ellipse)
    return kRepeatingEllipse;
  if (p.gradient.repeating) return kRepeating;
  for (const TColorStop& stop : PlainGradient(p.gradient, p.width, p.height).gradient.stops)
    if (stop.color.alpha < 1) return kTranslucent;
  return kOpaque;
}

using TMatches = std::array<TMatch, kFamilies>;
using TJudged = std::function<bool(const TPlaced& p, int x, int y)>;

// WebKit repeats an elliptical repeating radial gradient only as far out as the box's farthest
// corner is from the centre in px, taken as a multiple of the horizontal radius: where the
// ellipse is flatter than the box's diagonal, the rings stop short of the corners and WebKit
// paints them one flat colour (any CSS shows it, plain or not). The pixels within that reach,
// measured against the larger radius so as to stay inside it.
bool WithinWebKitRepeatReach(const TPlaced& p, int x, int y) {
  if (!p.gradient.repeating || p.gradient.kind != TGradientKind::radial ||
      p.gradient.size.shape != TRadialShape::ellipse)
    return true;
  const TPoint center = GradientCenter(p.gradient.position, p.width, p.height);
  const TEndingShape shape = EndingShape(p.gradient.size, center, p.width, p.height);
  double farthest = 0;
  for (const double cornerX : {0.0, double(p.width)})
    for (const double cornerY : {0.0, double(p.height)})
      farthest = std::max(farthest, std::hypot(cornerX - center.x, cornerY - center.y));
  const double place =
      std::hypot((x + 0.5 - center.x) / shape.radiusX, (y + 0.5 - center.y) / shape.radiusY);
  return place <= farthest / std::max(shape.radiusX, shape.radiusY);
}

void Print(const char* engine, unsigned seed, const char* family, const TMatch& match) {
  if (match.pixels == 0) return;
  std::printf(
      "%s, seed %u, %s: %ld of %ld pixels off by more than one level (%.4f%%), %ld of them where "
      "the colour is steep, %ld of those in conic gradients beyond the colours around, %ld beyond "
      "reach; worst %d, %d where not steep\n",
      engine, seed, family, match.offByMore, match.pixels, 100.0 * match.offByMore / match.pixels,
      match.steep, match.conicOutOfRange, match.outOfReach, match.worst, match.worstGentle);
}

// The page of one seed's gradients drawn by the engine and matched pixel for pixel, all together
// and by family; nullopt when the engine gave no shot (the failure is already reported).
std::optional<std::pair<TMatch, TMatches>> DrawAndMatch(const char* engine, unsigned seed,
                                                        const TShoot& shoot,
                                                        const TJudged& judged = {}) {
  TRandomGradients random(seed);
  int pageHeight = 0;
  const std::vector<TPlaced> placed = LayOut(random, pageHeight);
  TTempFolder folder;
  const std::string page = folder.File("plain.html");
  std::ofstream(page, std::ios::binary) << Page(placed);
  const auto shot = shoot(folder, page, kPageWidth, pageHeight);
  if (!shot) return std::nullopt;
  TMatch all;
  TMatches byFamily;
  for (const TPlaced& p : placed) {
    Match(*shot, p, all);
    Match(*shot, p, byFamily[FamilyOf(p)],
          [&](int x, int y) { return !judged || judged(p, x, y); });
  }
  Print(engine, seed, "all", all);
  for (int family = 0; family < kFamilies; ++family)
    Print(engine, seed, kFamilyNames[family], byFamily[family]);
  return std::pair(all, byFamily);
}

// Chromium dithers gradients (by less than half a level, each pixel its own way), which a stop's
// own rounding to whole bytes (up to half a level) can take to a pixel two levels off the exact
// colour: at most one pixel in ten thousand; and it places a pixel along the line a little off
// where the colour is steep. Its conic gradients stray the most: by a few pixels' worth of
// angle at a hard stop or where many stops crowd, a colour beyond those of the pixels around, in
// about one pixel in ten thousand. `beyondReach` is how many pixels may stray further.
void ExpectWithinChromiumBound(const TMatch& match, const std::string& what, long beyondReach = 0) {
  EXPECT_LE(match.outOfReach, beyondReach) << what << match.firstWrong;
  EXPECT_LE(match.offByMore - match.steep, match.pixels / 10000) << what;
  EXPECT_LE(match.conicOutOfRange, match.pixels / 10000) << what;
}

std::string SeedAndFamily(unsigned seed, int family) {
  return "seed " + std::to_string(seed) + ", " + kFamilyNames[family];
}

TEST(PlainGradientBrowser, ChromiumDrawsRandomGradientsWithinOneLevel) {
  for (const unsigned seed : {1u, 2u}) {
    const auto match = DrawAndMatch("chromium", seed, browsershot::Screenshot);
    if (!match) return;
    ExpectWithinChromiumBound(match->first, "seed " + std::to_string(seed));
  }
}

// Firefox draws no dither: an opaque gradient that does not repeat is held to chromium's bound.
// Two of its own ways take the others further:
// - It mixes stops straight, not premultiplied: where alpha changes between two stops it puts
//   stops of its own between them, a tenth of alpha apart, and mixes straight between those, up
//   to 10 levels off where the colour is gentle (the plain form of linear-gradient(to right,
//   blue, rgb(0 128 0 / 0.3)) in a 160 x 50 box is 4 levels off over white). Measured: 1.5% and
//   2.7% of the translucent gradients' pixels off by more than a level.
// - Its repeating gradients stray at their edges, where the colour is steep, by up to the whole
//   jump there, which chromium and WebKit draw within their bounds. Measured: 2.2% and 7.4% of
//   the repeating gradients' pixels off by more than a level (5.2% and 1.8% of the elliptical
//   radial ones), more than three quarters of them where the colour is steep, and at most 7
//   levels off where it is gentle.
TEST(PlainGradientBrowser, FirefoxDrawsRandomGradientsWithinOneLevel) {
  for (const unsigned seed : {1u, 2u}) {
    const auto match = DrawAndMatch("firefox", seed, engineshot::FirefoxScreenshot);
    if (!match) return;
    const TMatches& byFamily = match->second;
    ExpectWithinChromiumBound(byFamily[kOpaque], SeedAndFamily(seed, kOpaque));
    EXPECT_LE(byFamily[kTranslucent].worstGentle, 12) << SeedAndFamily(seed, kTranslucent);
    EXPECT_LE(byFamily[kTranslucent].offByMore, byFamily[kTranslucent].pixels * 4 / 100)
        << SeedAndFamily(seed, kTranslucent);
    for (const int family : {kRepeating, kRepeatingEllipse}) {
      EXPECT_LE(byFamily[family].worstGentle, 8) << SeedAndFamily(seed, family);
      EXPECT_LE(byFamily[family].offByMore, byFamily[family].pixels / 10)
          << SeedAndFamily(seed, family);
    }
  }
}

// WebKit draws no dither and holds to chromium's bound, but for two departures of its own. Far out
// from a repeating radial gradient's centre it places a hard stop's edge a little further off, a
// colour two levels beyond those around: allowed in one pixel in twenty thousand (measured, 3 of
// 120138). And an elliptical repeating radial gradient is judged only within the reach that
// WebKit repeats it to (WithinWebKitRepeatReach): beyond it, 7% to 9% of such a gradient's
// pixels, WebKit paints a flat colour.
TEST(PlainGradientBrowser, WebKitDrawsRandomGradientsWithinOneLevel) {
  const TShoot shoot = [](const TTempFolder& folder, const std::string& page, int width,
                          int height) {
    return engineshot::WebKitScreenshot(folder, HUELOOM_WEBKITSHOT, page, width, height);
  };
  for (const unsigned seed : {1u, 2u}) {
    const auto match = DrawAndMatch("webkit", seed, shoot, WithinWebKitRepeatReach);
    if (!match) return;
    for (int family = 0; family < kFamilies; ++family) {
      const TMatch& m = match->second[family];
      ExpectWithinChromiumBound(m, SeedAndFamily(seed, family),
                                family == kRepeating ? m.pixels / 20000 : 0);
    }
  }
}

}  // namespace
