// The bars that the vector outputs' judges draw with other programs, in groups of one page each
// so that no page grows past a few thousand pixels each way. Their names are kebab-case, as a
// design system names its groups, so that a file may be named after its bar.
#pragma once

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gradient/bar.h"
#include "gradient/stoplisttext.h"

namespace judgedbars {

struct TJudgedBar {
  std::string name;
  TBarSettings settings;
};

inline TBarSettings Bar(int width, int height, float split, int splitDirection, int orientation1,
                        int orientation2) {
  TBarSettings s;
  s.width = width;
  s.height = height;
  s.split = split;
  s.splitDirection = splitDirection;
  s.orientation1 = orientation1;
  s.orientation2 = orientation2;
  return s;
}

inline TBarSettings WithRandomColors(TBarSettings s, unsigned seed) {
  std::mt19937 random(seed);
  for (TColor* color : {&s.start1, &s.end1, &s.start2, &s.end2}) *color = random() & 0xFFFFFF;
  return s;
}

inline TBarSettings Mixed(TBarSettings s, TPartMix mix1, TPartMix mix2) {
  s.mix1 = mix1;
  s.mix2 = mix2;
  return s;
}

constexpr int h = bdHorizontal, v = bdVertical;

// One part or two, split both ways, colours running down and across, no direction, a part of
// one colour, an empty part.
inline std::vector<TJudgedBar> SplitBars() {
  TBarSettings oneColor = Bar(50, 40, 0.5f, h, h, v);
  oneColor.start2 = oneColor.end2 = 0x3366CC;
  return {
      {"default-bar", TBarSettings()},
      {"one-part", WithRandomColors(Bar(40, 300, 1.0f, h, h, h), 1)},
      {"stacked", WithRandomColors(Bar(30, 400, 0.4f, h, h, h), 2)},
      {"side-by-side", WithRandomColors(Bar(380, 5, 0.5f, v, v, v), 3)},
      {"stacked-colors-across", WithRandomColors(Bar(120, 40, 0.4f, h, v, v), 4)},
      {"side-by-side-colors-down", WithRandomColors(Bar(60, 90, 0.7f, v, h, h), 5)},
      {"stacked-mixed-orientations", WithRandomColors(Bar(200, 30, 0.5f, h, h, v), 6)},
      {"side-by-side-mixed-orientations", WithRandomColors(Bar(30, 200, 0.25f, v, v, h), 7)},
      {"no-direction", WithRandomColors(Bar(70, 50, 0.5f, -1, h, v), 8)},
      {"split-0", WithRandomColors(Bar(4, 300, 0.0f, h, h, h), 9)},
      {"split-1-across", WithRandomColors(Bar(300, 4, 1.0f, v, v, v), 10)},
      {"a-part-of-one-color", oneColor},
      {"black-to-white", Mixed(Bar(5, 510, 1.0f, h, h, h), {}, {})},
  };
}

// Parts one pixel long, and bars one pixel wide.
inline std::vector<TJudgedBar> OnePixelBars() {
  return {
      {"a-part-one-pixel-long", WithRandomColors(Bar(6, 100, 0.01f, h, h, h), 11)},
      {"a-part-one-pixel-wide", WithRandomColors(Bar(100, 6, 0.99f, v, v, v), 12)},
      {"one-pixel-part-across", WithRandomColors(Bar(100, 6, 0.01f, v, v, v), 13)},
      {"bar-one-pixel-wide", WithRandomColors(Bar(1, 200, 0.5f, h, h, h), 14)},
      {"bar-one-pixel-high", WithRandomColors(Bar(200, 1, 0.5f, v, v, v), 15)},
      {"one-pixel-bar", WithRandomColors(Bar(1, 1, 1.0f, h, h, h), 16)},
      {"two-pixels-split", WithRandomColors(Bar(1, 2, 0.5f, h, h, h), 17)},
  };
}

// Parts of 5000 pixels, the largest bar the page allows, running down.
inline std::vector<TJudgedBar> LongBarsDown() {
  return {
      {"a-part-of-5000", WithRandomColors(Bar(3, 5000, 1.0f, h, h, h), 18)},
      {"parts-of-2500", WithRandomColors(Bar(3, 5000, 0.5f, h, h, h), 19)},
      {"a-part-of-5000-in-oklch-longer",
       Mixed(WithRandomColors(Bar(2, 5000, 1.0f, h, h, h), 20),
             {TMixSpace::oklchLonger, TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6)}, {})},
  };
}

// Parts of 5000 pixels running across.
inline std::vector<TJudgedBar> LongBarsAcross() {
  return {
      {"a-part-of-5000-across", WithRandomColors(Bar(5000, 3, 1.0f, v, v, v), 21)},
      {"parts-of-2500-across",
       Mixed(WithRandomColors(Bar(5000, 3, 0.5f, v, v, v), 22), {TMixSpace::oklab, {}},
             {TMixSpace::srgb, {TEasingKind::easeInOut}})},
  };
}

// Parts mixed in each space with each kind of easing.
inline std::vector<TJudgedBar> MixedBars() {
  using S = TMixSpace;
  const TEasing easeInOut{TEasingKind::easeInOut},
      overshoot = TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6);
  return {
      {"oklch-longer-ease-in-out", Mixed(WithRandomColors(Bar(8, 600, 0.5f, h, h, h), 23),
                                         {S::oklchLonger, easeInOut}, {S::oklch, easeInOut})},
      {"steps-5", Mixed(WithRandomColors(Bar(6, 400, 0.6f, h, h, h), 24),
                        {S::gamma, TEasing::Steps(5)}, {S::oklab, TEasing::Steps(5)})},
      {"steps-across", Mixed(WithRandomColors(Bar(700, 6, 0.3f, v, v, v), 25),
                             {S::oklab, TEasing::Steps(3, TStepPosition::jumpBoth)},
                             {S::srgb, TEasing::Steps(7, TStepPosition::jumpNone)})},
      {"linear-light-and-curves",
       Mixed(WithRandomColors(Bar(300, 90, 0.4f, v, h, v), 26), {S::srgbLinear, overshoot},
             {S::srgb, {TEasingKind::ease}})},
      {"steps-60-no-direction",
       Mixed(WithRandomColors(Bar(40, 240, 0.5f, -1, h, v), 27), {S::oklch, TEasing::Steps(60)},
             {S::oklchLonger, {TEasingKind::easeIn}})},
      {"red-to-blue-in-oklab",
       [] {
         TBarSettings s = Mixed(Bar(4, 1000, 1.0f, h, h, h), {S::oklab, {}}, {});
         s.start1 = 0x0000FF;
         s.end1 = 0xFF0000;
         return s;
       }()},
  };
}

// A seeded random line of `count` stops as a designer writes one: colours in sRGB, some
// translucent and some in OKLCH, places rising with some shared (hard stops), and between stops
// nothing, a midpoint or an easing of any kind; without `hints`, opaque sRGB colours with
// nothing between them.
inline std::string RandomStopList(unsigned seed, int count, bool hints = true) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return int(random() % unsigned(n)); };
  static const char* const kEasings[] = {"linear",
                                         "ease",
                                         "ease-in",
                                         "ease-out",
                                         "ease-in-out",
                                         "cubic-bezier(0.3, 1.6, 0.7, -0.6)",
                                         "steps(3)",
                                         "steps(4, jump-none)",
                                         "steps(2, jump-both)",
                                         "steps(5, start)"};
  std::vector<int> places;
  // Curved stretches only 1 % long change by tens of levels a pixel, where a renderer sampling
  // a tiny bit off the pixel's centre strays by more than a level: places in steps of 5 %.
  const int grid = hints ? 5 : 1;
  for (int i = 0; i < count; ++i)
    places.push_back(i == 0 ? 0 : i + 1 == count ? 100 : grid * below(100 / grid + 1));
  std::sort(places.begin(), places.end());
  for (std::size_t i = 1; i + 1 < places.size(); ++i)
    if (below(5) == 0) places[i] = places[i - 1];  // a hard stop
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int kind = below(6);
    char color[64];
    if (i == 0 || i + 1 == count || kind < 3 || !hints)
      std::snprintf(color, sizeof color, "#%06X", unsigned(random() & 0xFFFFFF));
    else if (kind < 5)
      std::snprintf(color, sizeof color, "rgb(%d %d %d / %.2f)", below(256), below(256), below(256),
                    0.2 + below(80) / 100.0);
    else
      std::snprintf(color, sizeof color, "oklch(%.2f %.3f %d)", 0.3 + below(60) / 100.0,
                    below(30) / 100.0, below(360));
    if (i > 0) text += ", ";
    text += color + std::string(" ") + std::to_string(places[i]) + "%";
    if (!hints || i + 1 == count || places[i] == places[i + 1]) continue;
    const int hint = below(4);
    const int gap = places[i + 1] - places[i];
    if (hint == 1)  // a midpoint in the middle half: one by a stop is another hard change
      text += ", " + std::to_string(places[i] + (gap + 2) / 4 + below(gap / 2 + 1)) + "%";
    else if (hint == 2)
      text += std::string(", ") + kEasings[below(std::size(kEasings))];
  }
  return text;
}

// The settings with each part's stops from a line of the stop list's text.
inline TBarSettings WithStops(TBarSettings s, const std::string& primary,
                              const std::string& secondary) {
  const TSplitLine one = SplitStopLine(ReadStopList(primary));
  const TSplitLine two = SplitStopLine(ReadStopList(secondary));
  s.start1 = one.start;
  s.end1 = one.end;
  s.stops1 = one.stops;
  s.start2 = two.start;
  s.end2 = two.end;
  s.stops2 = two.stops;
  return s;
}

// Parts of many stops, random lines (seeded) in every mix space and with every kind of part
// easing, which the segments without a hint of their own take: midpoints, easings, hard stops,
// translucent stops. A part of the 64 stops a part may have keeps to straight segments: curved
// ones would take more than the 124 stops a layer has room for.
inline std::vector<TJudgedBar> StopBars() {
  using S = TMixSpace;
  const auto line = [](unsigned seed, int count) {
    return RandomStopList(seed, count, count < 64);
  };
  const TEasing easeInOut{TEasingKind::easeInOut},
      overshoot = TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6);
  const auto bar = [&](TBarSettings s, unsigned seed, int count1, int count2, TPartMix mix1,
                       TPartMix mix2) {
    return Mixed(WithStops(s, line(seed, count1), line(seed + 1000, count2)), mix1, mix2);
  };
  return {
      {"stops-gamma-and-srgb",
       bar(Bar(6, 600, 0.5f, h, h, h), 31, 5, 8, {}, {S::srgb, {TEasingKind::ease}})},
      {"stops-linear-light-and-oklab",
       bar(Bar(6, 500, 0.4f, h, h, h), 32, 12, 4, {S::srgbLinear, overshoot}, {S::oklab, {}})},
      {"stops-oklch-across", bar(Bar(900, 6, 0.5f, v, v, v), 33, 9, 6, {S::oklch, easeInOut},
                                 {S::oklchLonger, {TEasingKind::easeIn}})},
      {"stops-stepped-parts",
       bar(Bar(6, 640, 0.5f, h, h, h), 34, 6, 7, {S::gamma, TEasing::Steps(6)},
           {S::oklab, TEasing::Steps(4, TStepPosition::jumpBoth)})},
      {"stops-no-direction", bar(Bar(40, 480, 0.5f, -1, h, v), 35, 7, 5,
                                 {S::oklchLonger, TEasing::Steps(5)}, {S::srgb, easeInOut})},
      {"stops-mixed-orientations",
       bar(Bar(300, 60, 0.5f, h, v, h), 36, 10, 3, {S::oklab, {TEasingKind::easeOut}}, {})},
      {"stops-64-each", bar(Bar(3, 2400, 0.5f, h, h, h), 37, 64, 64, {S::srgb, {}}, {S::srgb, {}})},
  };
}

// Where each bar of a page goes: left to right in rows of up to 1200 pixels (or the widest bar),
// a pixel apart; returns the page's width and height.
struct TPlace {
  int left, top;
};

inline std::pair<int, int> LayOut(const std::vector<TJudgedBar>& bars,
                                  std::vector<TPlace>& places) {
  int pageWidth = 1200;
  for (const TJudgedBar& bar : bars) pageWidth = std::max(pageWidth, bar.settings.width);
  int x = 0, y = 0, rowHeight = 0;
  places.clear();
  for (const TJudgedBar& bar : bars) {
    if (x > 0 && x + bar.settings.width > pageWidth) {
      x = 0;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += bar.settings.width + 1;
    rowHeight = std::max(rowHeight, bar.settings.height);
  }
  return {pageWidth, y + rowHeight};
}

}  // namespace judgedbars
