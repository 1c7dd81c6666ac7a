// The judgement of the plain form of CSS gradients as a browser draws it: random gradients of
// every kind, laid out on one page in boxes of the size their plain forms were made for, over
// black and over white, and each pixel of the browser's screenshot compared with the exact image
// of the gradient itself.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "codeout/codetest_util.h"
#include "codeout/plaingradient.h"
#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientrender.h"

namespace plainjudge {

class TRandomGradients {
 public:
  explicit TRandomGradients(unsigned seed) : FRandom(seed) {}

  std::string Next() {
    const int kind = Int(0, 2);
    const bool repeating = Int(0, 3) == 0;
    std::string text =
        std::string(repeating ? "repeating-" : "") + (kind == 0   ? "linear-gradient("
                                                      : kind == 1 ? "radial-gradient("
                                                                  : "conic-gradient(");
    std::string prelude = kind == 0 ? Direction() : kind == 1 ? Radial() : Conic();
    const std::string method = Method();
    if (!method.empty()) prelude.append(prelude.empty() ? "" : " ").append(method);
    if (!prelude.empty()) text.append(prelude).append(", ");
    return text.append(Stops(kind, repeating)).append(")");
  }

  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }
  double Real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(FRandom);
  }

 private:
  std::string Number(double value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  }

  std::string Direction() {
    static const char* kSides[] = {"to top", "to right", "to bottom left", "to top right", ""};
    if (Int(0, 2) == 0) return kSides[Int(0, 4)];
    return Number(Real(-360, 720)) + "deg";
  }

  std::string Position() {
    return "at " + Number(Real(-20, 120), 1) + "% " + Number(Real(-20, 120), 1) + "%";
  }

  std::string Radial() {
    static const char* kExtents[] = {"closest-side", "closest-corner", "farthest-side",
                                     "farthest-corner"};
    const bool circle = Int(0, 1) == 0;
    std::string size;
    if (Int(0, 3) == 0) {
      size = circle ? Number(Real(5, 150), 1) + "px"
                    : Number(Real(5, 120), 1) + "% " + Number(Real(5, 150), 1) + "px";
    } else {
      size = std::string(circle ? "circle " : "ellipse ") + kExtents[Int(0, 3)];
    }
    return size + " " + Position();
  }

  std::string Conic() { return "from " + Number(Real(-180, 360), 1) + "deg " + Position(); }

  std::string Method() {
    static const char* kSpaces[] = {"srgb",         "srgb-linear", "display-p3", "a98-rgb",
                                    "prophoto-rgb", "rec2020",     "xyz",        "xyz-d50",
                                    "xyz-d65",      "lab",         "oklab",      "lch",
                                    "oklch",        "hsl",         "hwb"};
    static const char* kHues[] = {"", " shorter hue", " longer hue", " increasing hue",
                                  " decreasing hue"};
    const int space = Int(-2, 14);
    if (space < 0) return "";
    const bool polar = space >= 11;
    return std::string("in ") + kSpaces[space] + (polar ? kHues[Int(0, 4)] : "");
  }

  std::string Color() {
    const std::string alpha = Int(0, 3) == 0 ? " / " + Number(Real(0, 1), 2) : std::string();
    switch (Int(0, 5)) {
      case 0:
        return "rgb(" + Number(Int(0, 255), 0) + " " + Number(Int(0, 255), 0) + " " +
               Number(Int(0, 255), 0) + alpha + ")";
      case 1:
        return "oklch(" + Number(Real(0.1, 0.95)) + " " + Number(Real(0, 0.35)) + " " +
               Number(Real(0, 360), 1) + alpha + ")";
      case 2:
        return "color(display-p3 " + Number(Real(0, 1)) + " " + Number(Real(0, 1)) + " " +
               Number(Real(0, 1)) + alpha + ")";
      case 3:
        return "lab(" + Number(Real(5, 95), 1) + " " + Number(Real(-100, 100), 1) + " " +
               Number(Real(-100, 100), 1) + alpha + ")";
      case 4:
        return "hsl(" + Number(Real(0, 360), 1) + " " + Number(Real(0, 100), 1) + "% " +
               Number(Real(0, 100), 1) + "%" + alpha + ")";
      default:
        return Int(0, 1) ? "white" : "transparent";
    }
  }

  // Stops with places in % (px along a linear or radial line now and then), a hint between some;
  // a repeating gradient's stops end well before 100%, so that it repeats in the box.
  std::string Stops(int kind, bool repeating) {
    const int count = Int(2, 6);
    const double end = repeating ? Real(8, 60) : 100;
    const bool pixels = kind != 2 && Int(0, 3) == 0;
    const double scale = pixels ? 1.5 : 1;  // px of a box about 150 px wide
    std::vector<double> places;
    for (int i = 0; i < count; ++i) places.push_back(Real(0, end));
    std::sort(places.begin(), places.end());
    if (Int(0, 5) == 0 && count > 2) places[1] = places[2];  // a hard stop
    std::string text;
    const std::string unit = pixels ? "px" : "%";
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += ", ";
      text += Color();
      if (repeating || Int(0, 2) > 0)
        text.append(" ").append(Number(places[i] * scale, 1)).append(unit);
      if (i + 1 < count && Int(0, 3) == 0 && places[i + 1] > places[i])
        text.append(", ").append(Number(Real(places[i], places[i + 1]) * scale, 1)).append(unit);
    }
    return text;
  }

  std::mt19937 FRandom;
};

struct TPlaced {
  std::string text;
  TCssGradient gradient;
  int left = 0, top = 0, width = 0, height = 0;
};

constexpr int kPageWidth = 1400;
constexpr int kGradients = 48;

// `count` gradients, the texts `nextText()` gives, each twice, side by side, over black and over
// white, in a box of a random size.
inline std::vector<TPlaced> LayOutTexts(int count, const std::function<std::string()>& nextText,
                                        TRandomGradients& random, int& pageHeight) {
  std::vector<TPlaced> placed;
  int x = 0, y = 0, rowHeight = 0;
  for (int i = 0; i < count; ++i) {
    TPlaced p;
    p.text = nextText();
    p.gradient = ReadCssGradient(p.text);
    p.width = random.Int(20, 160);
    p.height = random.Int(20, 120);
    if (x + 2 * p.width + 2 > kPageWidth) {
      x = 0;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    p.left = x;
    p.top = y;
    x += 2 * p.width + 2;
    rowHeight = std::max(rowHeight, p.height);
    placed.push_back(p);
  }
  pageHeight = y + rowHeight;
  return placed;
}

// kGradients random gradients laid out so.
inline std::vector<TPlaced> LayOut(TRandomGradients& random, int& pageHeight) {
  return LayOutTexts(
      kGradients, [&random] { return random.Next(); }, random, pageHeight);
}

inline std::string Page(const std::vector<TPlaced>& placed) {
  std::string page =
      "<!DOCTYPE html><html><head><style>\nbody { margin: 0; background: #808080; }\n"
      "div { position: absolute; }\n";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TPlaced& p = placed[i];
    const std::string css = PlainGradientCss(p.gradient, p.width, p.height);
    for (int white = 0; white < 2; ++white) {
      page += "#g" + std::to_string(i) + (white ? "w" : "b") +
              " { left: " + std::to_string(p.left + white * (p.width + 1)) +
              "px; top: " + std::to_string(p.top) + "px; width: " + std::to_string(p.width) +
              "px; height: " + std::to_string(p.height) +
              "px; background-color: " + (white ? "#FFF" : "#000") + ";\n" + css + "\n}\n";
    }
  }
  page += "</style></head><body>\n";
  for (std::size_t i = 0; i < placed.size(); ++i)
    page += "<div id=\"g" + std::to_string(i) + "b\"></div><div id=\"g" + std::to_string(i) +
            "w\"></div>\n";
  return page + "</body></html>\n";
}

struct TMatch {
  long pixels = 0;
  long offByMore = 0;  // pixels off by more than one level
  long steep = 0;      // of those, where the exact colour changes by kSteep levels a pixel or more
  long conicOutOfRange = 0;  // steep pixels of conic gradients beyond the range around them
  long outOfReach = 0;       // pixels beyond what the bounds below allow
  int worst = 0;
  int worstGentle = 0;  // the worst where the colour is not steep
  std::string firstWrong;
};

// Where the exact colour changes by this many levels from a pixel to its neighbour, a place
// along the line that Chromium finds a thirty-second of a pixel off (a conic gradient's angle,
// a hard stop's edge) is already half a level: there its pixel is held within a level of the
// range of exact colours of the pixel and its eight neighbours.
constexpr int kSteep = 16;

// The exact image's levels over black or white (16-bit, so that its own rounding stays out).
class TExactOver {
 public:
  TExactOver(const TPlaced& p, bool white) : FWidth(p.width), FHeight(p.height), FWhite(white) {
    FPixels.resize(std::size_t(p.width) * p.height * 4);
    TGradientRenderer(p.gradient, p.width, p.height)
        .RenderRgba16(FPixels.data(), p.width * 4, TChannelOrder::rgba);
  }

  double Level(int x, int y, int channel) const {
    x = std::clamp(x, 0, FWidth - 1);
    y = std::clamp(y, 0, FHeight - 1);
    const std::uint16_t* e = &FPixels[(std::size_t(y) * FWidth + x) * 4];
    const double alpha = e[3] / 65535.0;
    return e[channel] / 65535.0 * alpha * 255 + (FWhite ? 255 : 0) * (1 - alpha);
  }

 private:
  int FWidth, FHeight;
  bool FWhite;
  std::vector<std::uint16_t> FPixels;
};

// Within one level of the exact colour; where that is steep, within a level of the range around.
inline void MatchPixel(const TExactOver& exact, int x, int y, std::uint32_t seen, bool conic,
                       TMatch& match, const std::string& name) {
  int distance = 0, spread = 0, beyondRange = 0;
  for (int k = 0; k < 3; ++k) {
    const int level = int((seen >> (16 - 8 * k)) & 0xFF);
    const double here = exact.Level(x, y, k);
    distance = std::max(distance, std::abs(level - int(std::lround(here))));
    double low = here, high = here;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        low = std::min(low, exact.Level(x + dx, y + dy, k));
        high = std::max(high, exact.Level(x + dx, y + dy, k));
      }
    }
    spread = std::max(spread, int(high - low));
    beyondRange = std::max(beyondRange,
                           std::max(int(std::lround(low)) - level, level - int(std::lround(high))));
  }
  ++match.pixels;
  match.worst = std::max(match.worst, distance);
  if (distance <= 1) return;
  ++match.offByMore;
  const bool steep = spread >= kSteep;
  if (!steep) match.worstGentle = std::max(match.worstGentle, distance);
  match.steep += steep;
  if ((steep ? beyondRange : distance) <= (steep ? 1 : 2)) return;
  if (steep && conic) {
    ++match.conicOutOfRange;
    return;
  }
  if (++match.outOfReach <= 5)
    match.firstWrong += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + ") off by " +
                        std::to_string(distance) + ": " + name;
}

// Every pixel of the gradient's two boxes, or those that `judged(x, y)` picks.
inline void Match(const codetest::TDecodedPng& shot, const TPlaced& p, TMatch& match,
                  const std::function<bool(int x, int y)>& judged = {}) {
  for (int white = 0; white < 2; ++white) {
    const TExactOver exact(p, white);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (!judged || judged(x, y))
          MatchPixel(exact, x, y, shot.Pixel(p.left + white * (p.width + 1) + x, p.top + y),
                     p.gradient.kind == TGradientKind::conic, match, p.text);
  }
}

}  // namespace plainjudge
