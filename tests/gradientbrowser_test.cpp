// CSS gradients as Debian's chromium draws them, headless, against the renderer's image: random
// gradients of every kind in what every engine draws as CSS defines it (plain sRGB stops, no
// hints, no `in`) must be within one level of the image at every pixel; and, for each place where
// chromium departs from CSS, the smallest example is measured and its distance printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientrender.h"
#include "imagefile/exporttest_util.h"
#include "tests/browsershot.h"

namespace {

using browsershot::ChannelDistance;
using browsershot::Screenshot;
using exporttest::TTempFolder;

constexpr int kColumns = 8;

struct TCell {
  std::string text;
  int width;
  int height;
};

// The page: each gradient the background of its own box, in a grid of kColumns, over white.
std::string PageOf(const std::vector<TCell>& cells, int cellWidth, int cellHeight) {
  std::string page =
      "<!DOCTYPE html><html><head><style>html,body{margin:0;background:#fff}"
      "div{position:absolute}</style></head><body>";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int left = int(i % kColumns) * cellWidth, top = int(i / kColumns) * cellHeight;
    page += "<div style=\"left:" + std::to_string(left) + "px;top:" + std::to_string(top) +
            "px;width:" + std::to_string(cells[i].width) +
            "px;height:" + std::to_string(cells[i].height) +
            "px;background-image:" + cells[i].text + "\"></div>";
  }
  return page + "</body></html>";
}

// The renderer's pixel as the page shows it: composited over white, 0xAARRGGBB.
std::uint32_t OverWhite(const std::uint8_t* rgba) {
  const double alpha = rgba[3] / 255.0;
  std::uint32_t argb = 0xFF000000;
  for (int c = 0; c < 3; ++c) {
    const long level = std::lround(rgba[c] * alpha + 255 * (1 - alpha));
    argb |= std::uint32_t(level) << (16 - 8 * c);
  }
  return argb;
}

struct TDistance {
  int worst = 0;
  int wrong = 0;
  int withinLeeway = 0;
  std::string firstWrong;
};

// The renderer's image of a cell as the page shows it, 0xAARRGGBB.
std::vector<std::uint32_t> Rendered(const TCell& cell, TGamutMapping gamut) {
  const TGradientRenderer renderer(ReadCssGradient(cell.text), cell.width, cell.height, gamut);
  std::vector<std::uint8_t> pixels(std::size_t(cell.width) * cell.height * 4);
  renderer.RenderRgba8(pixels.data(), cell.width * 4, TChannelOrder::rgba);
  std::vector<std::uint32_t> argb(std::size_t(cell.width) * cell.height);
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = OverWhite(&pixels[i * 4]);
  return argb;
}

// The exact colours of a cell's gradient at any place, and each pixel's place.
struct TExact {
  TGradientGeometry geometry;
  TGradientRamp ramp;

  TExact(const TCell& cell, TGamutMapping gamut) {
    const TCssGradient gradient = ReadCssGradient(cell.text);
    geometry = GradientGeometry(gradient, cell.width, cell.height);
    ramp = MakeGradientRamp(gradient, geometry.measure, gamut);
  }
  double PlaceOf(int x, int y) const { return PlaceAt(geometry, x + 0.5, y + 0.5); }
  // The colour at `place` over white, 0xAARRGGBB.
  std::uint32_t ColorAt(double place) const {
    const TDrawnColor color = RampColorAt(ramp, place);
    std::uint8_t rgba[4];
    for (int c = 0; c < 4; ++c) rgba[c] = std::uint8_t(std::lround(color.rgba[c] * 255));
    return OverWhite(rgba);
  }
};

// Whether the pixel's colour is, within a level, the exact colour at a place within `hair` of
// its centre's (in px, or turns for a conic gradient): where the colour jumps (a hard stop, a
// repeating gradient's seam) or changes steeply, CSS's choice rests on exact arithmetic, which
// Skia's single precision (and, for a conic gradient, its approximation of atan2) does not keep.
bool WithinAHair(const TExact& exact, int x, int y, std::uint32_t seen, double hair) {
  const double place = exact.PlaceOf(x, y);
  constexpr int kSteps = 16;
  for (int i = -kSteps; i <= kSteps; ++i)
    if (ChannelDistance(seen, exact.ColorAt(place + hair * i / kSteps)) <= 1) return true;
  return false;
}

// How far chromium's drawing of the cell (at its place in the shot) is from the renderer's.
// A pixel off by more than `allowed` but within `hair` (0: none) is counted apart, not as wrong.
TDistance Compare(const codetest::TDecodedPng& shot, int left, int top, const TCell& cell,
                  TGamutMapping gamut, int allowed, double hair = 0) {
  const std::vector<std::uint32_t> image = Rendered(cell, gamut);
  const TExact exact(cell, gamut);
  TDistance distance;
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      const std::uint32_t expected = image[std::size_t(y) * cell.width + x];
      const std::uint32_t seen = shot.Pixel(left + x, top + y);
      const int d = ChannelDistance(seen, expected);
      if (d > allowed && hair > 0 && WithinAHair(exact, x, y, seen, hair)) {
        ++distance.withinLeeway;
        continue;
      }
      distance.worst = std::max(distance.worst, d);
      if (d > allowed && ++distance.wrong <= 3) {
        char text[96];
        std::snprintf(text, sizeof text, " (%d, %d) is %08x, the renderer's %08x;", x, y, seen,
                      expected);
        distance.firstWrong += text;
      }
    }
  }
  return distance;
}

// Random gradients of every kind in plain sRGB stops, with alpha when asked: any angle and its
// units, every side and corner, every radial shape, extent, explicit size and position form, conic
// starting angles and centres, the repeating forms, stops with none, one or two positions in % and
// px (deg), hard stops where positions cross.
class TRandomGradients {
 public:
  TRandomGradients(unsigned seed, bool withAlpha) : FRandom(seed), FWithAlpha(withAlpha) {}

  std::string Next() {
    const int kind = Int(0, 2);
    const bool repeating = Int(0, 3) == 0;
    std::string prelude = kind == 0 ? Linear() : kind == 1 ? Radial() : Conic();
    std::string text = std::string(repeating ? "repeating-" : "") +
                       (kind == 0   ? "linear"
                        : kind == 1 ? "radial"
                                    : "conic") +
                       "-gradient(";
    if (!prelude.empty()) text += prelude + ", ";
    return text + Stops(kind == 2, repeating) + ")";
  }

 private:
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }
  double Real(double low, double high) {
    return std::round(std::uniform_real_distribution<double>(low, high)(FRandom) * 100) / 100;
  }
  static std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
  std::string Pick(std::initializer_list<const char*> choices) {
    return *(choices.begin() + Int(0, int(choices.size()) - 1));
  }

  std::string Angle() {
    switch (Int(0, 3)) {
      case 0:
        return Number(Real(-720, 720)) + "deg";
      case 1:
        return Number(Real(-2, 2)) + "turn";
      case 2:
        return Number(Real(-7, 7)) + "rad";
      default:
        return Number(Real(-400, 400)) + "grad";
    }
  }
  std::string Linear() {
    switch (Int(0, 3)) {
      case 0:
        return "";
      case 1:
        return "to " + Pick({"top", "right", "bottom", "left"});
      case 2:
        return "to " + Pick({"top", "bottom"}) + " " + Pick({"left", "right"});
      default:
        return Angle();
    }
  }
  std::string Length() {
    return Int(0, 1) ? Number(Real(2, 150)) + "px" : Number(Real(5, 120)) + "%";
  }
  std::string Position() {
    switch (Int(0, 3)) {
      case 0:
        return "at " + Pick({"left", "center", "right"}) + " " + Pick({"top", "center", "bottom"});
      case 1:
        return "at " + Number(Real(-20, 120)) + "% " + Number(Real(-20, 120)) + "%";
      case 2:
        return "at " + Number(Real(-10, 130)) + "px " + Length();
      default:
        return "at " + Pick({"left", "right"}) + " " + Length() + " " + Pick({"top", "bottom"}) +
               " " + Length();
    }
  }
  std::string Radial() {
    std::string shape;
    switch (Int(0, 3)) {
      case 0:
        shape = Pick({"", "circle", "ellipse"});
        break;
      case 1:
        shape = Pick({"circle ", "ellipse ", ""}) +
                Pick({"closest-side", "closest-corner", "farthest-side", "farthest-corner"});
        // Inside the box, so that no closest side or corner is at no distance (an ending shape
        // of no size, where chromium departs from CSS).
        return shape + " at " + Number(Real(5, 95)) + "% " + Number(Real(5, 95)) + "%";
      case 2:
        shape = "circle " + Number(Real(5, 120)) + "px";
        break;
      default:
        shape = Length() + " " + Length();
    }
    if (Int(0, 2) == 0) return shape;
    return shape.empty() ? Position() : shape + " " + Position();
  }
  std::string Conic() {
    std::string prelude = Int(0, 1) ? "from " + Angle() : "";
    if (Int(0, 2) == 0) return prelude;
    return prelude.empty() ? Position() : prelude + " " + Position();
  }

  // A colour in hex, or (when asked) one in four with alpha.
  std::string Color() {
    char text[40];
    if (FWithAlpha && Int(0, 3) == 0)
      std::snprintf(text, sizeof text, "rgb(%d %d %d / %g)", Int(0, 255), Int(0, 255), Int(0, 255),
                    Real(0, 1));
    else
      std::snprintf(text, sizeof text, "#%06X", Int(0, 0xFFFFFF));
    return text;
  }
  // Repeating gradients get increasing stops in one unit a few pixels (degrees) apart, so that
  // their bands are wider than a pixel and their period is never zero (where chromium departs
  // from CSS: see the departures below); the others any positions, crossing ones made hard stops
  // by CSS.
  std::string Stops(bool conic, bool repeating) {
    const int count = Int(2, 5);
    const std::string unit = conic ? "deg" : "px";
    std::string stops;
    double place = Real(-10, 30);
    const std::string repeatUnit = Int(0, 1) ? unit : "%";
    for (int i = 0; i < count; ++i) {
      std::string stop = Color();
      if (repeating) {
        stop += " " + Number(place) + repeatUnit;
        place += Real(conic ? 15 : 8, 40);
      } else if (Int(0, 9) < 6) {
        stop += " " + (Int(0, 1) ? Number(Real(-20, 120)) + "%" : Number(Real(-20, 150)) + unit);
        if (Int(0, 5) == 0) stop += " " + Number(Real(0, 120)) + "%";
      }
      stops += (i ? ", " : "") + stop;
    }
    return stops;
  }

  std::mt19937 FRandom;
  bool FWithAlpha;
};

// How far from a pixel's centre's place chromium's may be: a fiftieth of a pixel; a fiftieth of
// a degree for a conic gradient (whose places are turns).
constexpr double kHair = 0.02, kConicHair = 0.02 / 360;

// Draws `count` random gradients in chromium and expects each pixel within `allowed` levels of
// the renderer's (beside the pixels a hair from their places), printing the worst distance.
void ExpectChromiumDrawsRandomGradients(unsigned seed, bool withAlpha, int count, int allowed) {
  constexpr int kWidth = 112, kHeight = 84;
  TRandomGradients random(seed, withAlpha);
  std::vector<TCell> cells;
  for (int i = 0; i < count; ++i) cells.push_back({random.Next(), kWidth, kHeight});
  const TTempFolder folder;
  const std::string page = folder.File("gradients.html");
  std::ofstream(page) << PageOf(cells, kWidth, kHeight);
  const auto shot =
      Screenshot(folder, page, kColumns * kWidth, (count + kColumns - 1) / kColumns * kHeight);
  ASSERT_TRUE(shot);
  int worst = 0, withinAHair = 0;
  for (int i = 0; i < count; ++i) {
    const bool conic = cells[i].text.find("conic") != std::string::npos;
    const TDistance d = Compare(*shot, (i % kColumns) * kWidth, (i / kColumns) * kHeight, cells[i],
                                TGamutMapping::clip, allowed, conic ? kConicHair : kHair);
    worst = std::max(worst, d.worst);
    withinAHair += d.withinLeeway;
    EXPECT_EQ(d.wrong, 0) << cells[i].text << ":" << d.firstWrong;
    // Pixels a hair from an edge are a line's worth at most, a hundredth of the box.
    EXPECT_LE(d.withinLeeway, kWidth * kHeight / 100) << cells[i].text;
  }
  std::printf(
      "%d gradients: the worst pixel %d levels from the renderer's beside %d pixels "
      "within a hair of their places\n",
      count, worst, withinAHair);
}

TEST(ChromiumGradients, PlainSrgbGradientsOfEveryKindAreWithinALevel) {
  ExpectChromiumDrawsRandomGradients(36, false, 400, 1);
}

// Chromium mixes premultiplied in sRGB as CSS does, but composites the gradient over the page in
// 8-bit premultiplied steps, each rounded: within two levels of the renderer's pixel composited.
TEST(ChromiumGradients, PlainSrgbGradientsWithAlphaAreWithinTwoLevelsOverWhite) {
  ExpectChromiumDrawsRandomGradients(37, true, 160, 2);
}

// Where chromium departs from CSS: the smallest example of each departure, drawn by chromium and
// measured against the renderer's exact image (CSS's own gamut mapping). Informative: it prints
// the table, and fails only when its control (plain sRGB stops) is off, which would make the
// measure meaningless.
TEST(ChromiumGradients, DeparturesFromCssAreMeasured) {
  struct TDeparture {
    const char* what;
    const char* text;
  };
  const TDeparture departures[] = {
      {"control: plain sRGB stops", "linear-gradient(to right, red, blue)"},
      {"a transition hint", "linear-gradient(to right, black, 10%, white)"},
      {"a powerless hue", "linear-gradient(to right in oklch, white, blue)"},
      {"hues exactly 180 degrees apart (hsl)",
       "linear-gradient(to right in hsl, hsl(0 100% 50%), hsl(180 100% 50%))"},
      {"hues exactly 180 degrees apart (oklch)",
       "linear-gradient(to right in oklch, oklch(0.7 0.1 0), oklch(0.7 0.1 180))"},
      {"a colour outside sRGB",
       "linear-gradient(color(display-p3 0 1 0), color(display-p3 0 1 0))"},
      {"colours outside sRGB mixed in srgb",
       "linear-gradient(to right in srgb, color(display-p3 0 1 0), color(display-p3 1 0 0))"},
      {"in oklab", "linear-gradient(to right in oklab, red, blue)"},
      {"in oklch", "linear-gradient(to right in oklch, red, blue)"},
      {"in lab", "linear-gradient(to right in lab, red, blue)"},
      {"in lch", "linear-gradient(to right in lch, red, blue)"},
      {"in srgb-linear", "linear-gradient(to right in srgb-linear, red, blue)"},
      {"in display-p3", "linear-gradient(to right in display-p3, red, blue)"},
      {"in xyz", "linear-gradient(to right in xyz, red, blue)"},
      {"in hsl", "linear-gradient(to right in hsl, red, blue)"},
      {"in hwb", "linear-gradient(to right in hwb, red, blue)"},
      {"in oklch longer hue", "linear-gradient(to right in oklch longer hue, red, blue)"},
      {"repeating, in oklab", "repeating-linear-gradient(to right in oklab, red 10px, blue 50px)"},
      {"alpha, premultiplied in srgb", "linear-gradient(to right, rgb(255 0 0 / 0), blue)"},
      {"alpha, transparent to a colour", "linear-gradient(to right, transparent, red)"},
      {"alpha, premultiplied in oklab",
       "linear-gradient(to right in oklab, rgb(255 0 0 / 0.1), blue)"},
      {"a repeating gradient of no period",
       "repeating-linear-gradient(to right, red 20px, blue 20px)"},
      {"a radial ending shape of no size",
       "radial-gradient(closest-side at right bottom, red, blue 20px, lime)"},
  };
  constexpr int kWidth = 256, kHeight = 16;
  std::vector<TCell> cells;
  for (const TDeparture& d : departures) cells.push_back({d.text, kWidth, kHeight});
  const TTempFolder folder;
  const std::string page = folder.File("departures.html");
  std::ofstream(page) << PageOf(cells, kWidth, kHeight);
  const int rows = int(cells.size() + kColumns - 1) / kColumns;
  const auto shot = Screenshot(folder, page, kColumns * kWidth, rows * kHeight);
  ASSERT_TRUE(shot);
  // The last column: chromium's distance from the same image clipped per channel, as it clips.
  std::printf("%-40s %6s %8s %8s  %s\n", "departure", "max", "off > 1", "clipped", "example");
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int left = int(i % kColumns) * kWidth, top = int(i / kColumns) * kHeight;
    const TDistance d = Compare(*shot, left, top, cells[i], TGamutMapping::cssMap, 1);
    const TDistance clipped = Compare(*shot, left, top, cells[i], TGamutMapping::clip, 1);
    std::printf("%-40s %6d %7.1f%% %8d  %s\n", departures[i].what, d.worst,
                100.0 * d.wrong / (kWidth * kHeight), clipped.worst, departures[i].text);
    if (i == 0) {
      EXPECT_EQ(d.wrong, 0) << d.firstWrong;
    }
  }
}

}  // namespace
