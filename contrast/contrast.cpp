#include "contrast/contrast.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "gradient/dither.h"
#include "gradient/exactbar.h"
#include "gradient/gradientfill.h"
#include "gradient/oklab.h"

namespace {

// ---- luminance ----

// The linear-light value of each colour byte.
const std::array<double, 256>& LinearTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = SrgbToLinear(i / 255.0);
    return t;
  }();
  return table;
}

struct TLinearRgb {
  double r, g, b;
};

TLinearRgb ColorToLinear(TColor color) {
  const auto& lin = LinearTable();
  return {lin[color & 0xFF], lin[(color >> 8) & 0xFF], lin[(color >> 16) & 0xFF]};
}

// Both ratios are formed the same way, so that the lowest over a sorted list of luminances lies
// next to the text's own luminance (the division is monotonic in each operand).
double LuminanceRatio(double a, double b) {
  const auto [dark, light] = std::minmax(a, b);
  return (light + 0.05) / (dark + 0.05);
}

// ---- the bar's lines ----

// The part's lines as runs of one colour. A mix may take a channel up and down again along the
// part (an OKLCH arc, steps), so every line is looked at.
std::vector<TLineRun> PartLines(const TBarPart& part, const TPartColors& colors) {
  const bool across = part.orientation == bdVertical;
  const int first = across ? part.rect.left : part.rect.top;
  const std::vector<TLineColor> lines =
      PartLineColors(colors.start, colors.end, colors.stops, colors.mix,
                     across ? part.rect.Width() : part.rect.Height());
  std::vector<TLineRun> runs;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TColor color = PixelToColor(lines[k].bytes);
    const int line = first + static_cast<int>(k);
    if (!runs.empty() && runs.back().color == color)
      runs.back().last = line;
    else
      runs.push_back({color, line, line});
  }
  return runs;
}

// The colour of rank `rank` on a dithered line: the lower bytes, plus one in each channel whose
// count is above the rank.
TColor DitheredColorAt(const TDitheredLine& line, int rank) {
  TPixel pixel = line.lower;
  pixel.r += rank < line.upperCounts[0];
  pixel.g += rank < line.upperCounts[1];
  pixel.b += rank < line.upperCounts[2];
  return PixelToColor(pixel);
}

// Every colour of every line of a dithered part, a run of one line for each. A line shows at
// most four colours: that of rank 0 and that of each channel's count, where its byte falls.
std::vector<TLineRun> DitheredPartLines(const std::vector<TDitheredLine>& lines,
                                        const TBarPart& part) {
  const bool across = part.orientation == bdVertical;
  const int firstLine = across ? part.rect.left : part.rect.top;
  const int length = across ? part.rect.Height() : part.rect.Width();
  std::vector<TLineRun> runs;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::vector<int> ranks{0};
    for (const int count : lines[k].upperCounts)
      if (count < length) ranks.push_back(count);
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    const int line = firstLine + static_cast<int>(k);
    for (const int rank : ranks) runs.push_back({DitheredColorAt(lines[k], rank), line, line});
  }
  return runs;
}

}  // namespace

// An empty part (a split of 0 or 1, or a share that rounds to nothing) has no lines.
TBarLineColors BarLineColors(const TBarSettings& bar, bool dithered) {
  assert(bar.width >= 1 && bar.height >= 1);
  TBarLineColors lines{BarParts(bar), {}};
  // The dithered lines of the parts that take pixels, in the order of the parts.
  const auto ditheredParts =
      dithered ? DitheredBarLines(bar) : std::vector<std::vector<TDitheredLine>>();
  std::size_t ditheredPart = 0;
  for (int i = 0; i < 2; ++i) {
    TBarPart& part = lines.parts[i];
    // The renderers run every orientation other than "Vertical" downwards.
    if (part.orientation != bdVertical) part.orientation = bdHorizontal;
    if (part.rect.IsEmpty()) continue;
    lines.runs[i] = dithered ? DitheredPartLines(ditheredParts[ditheredPart++], part)
                             : PartLines(part, PartColors(bar, i));
  }
  return lines;
}

const TBarLineColors& TBarLineColorsCache::Get(const TBarSettings& bar, bool dithered) {
  if (FBar != bar || FDithered != dithered) {
    FBar.reset();  // nothing cached while the colours are made, should that throw
    FColors = BarLineColors(bar, dithered);
    FBar = bar;
    FDithered = dithered;
  }
  return FColors;
}

namespace {

TPartContrast MeasurePart(double textLuminance, const TBarPart& part,
                          const std::vector<TLineRun>& runs) {
  TPartContrast result;
  result.orientation = part.orientation;
  result.shown = !runs.empty();
  result.lowest = std::numeric_limits<double>::infinity();
  for (const TLineRun& run : runs) {
    // Runs of different colours give the same ratio when their luminances are equal.
    const double ratio = LuminanceRatio(textLuminance, RelativeLuminance(run.color));
    if (ratio > result.lowest) continue;
    if (ratio < result.lowest) {
      result.lowest = ratio;
      result.lowestColor = run.color;
      result.where.clear();
    }
    if (!result.where.empty() && result.where.back().last + 1 == run.first)
      result.where.back().last = run.last;
    else
      result.where.push_back({run.first, run.last});
  }
  return result;
}

// ---- passing colours ----

// The distinct luminances of the bar, sorted, and the lowest ratio of a colour against them.
class TBarLuminances {
 public:
  explicit TBarLuminances(const TBarLineColors& lines) {
    for (const auto& runs : lines.runs)
      for (const TLineRun& run : runs) FValues.push_back(RelativeLuminance(run.color));
    std::sort(FValues.begin(), FValues.end());
    FValues.erase(std::unique(FValues.begin(), FValues.end()), FValues.end());
  }

  // The ratio falls as a bar luminance nears the text's, so the lowest is at a neighbour.
  double LowestRatio(TColor text) const {
    const double y = RelativeLuminance(text);
    const auto above = std::lower_bound(FValues.begin(), FValues.end(), y);
    double lowest = std::numeric_limits<double>::infinity();
    if (above != FValues.end()) lowest = LuminanceRatio(y, *above);
    if (above != FValues.begin()) lowest = std::min(lowest, LuminanceRatio(y, *(above - 1)));
    return lowest;
  }

 private:
  std::vector<double> FValues;
};

// Lightness is walked on this grid first, some thirty times finer than the lightness between
// two neighbouring 8-bit greys. Passing can only start where the colour changes; bisection then
// finds that change between the last failing and the first passing step.
constexpr double kLightnessStep = 1e-4;
constexpr int kRefineSteps = 40;
// Below this chroma a text colour counts as grey: the nearest 8-bit colours off grey lie near
// 1e-3.
constexpr double kGreyChroma = 1e-5;

class TLightnessSearch {
 public:
  TLightnessSearch(TColor text, const TBarLuminances& bar, double target)
      : FBar(bar), FTarget(target), FStart(ColorToOklch(text)) {
    // A grey's chroma comes back as a few 1e-8 from the rounding of the matrices; left in, it
    // would tint the greys on its path where their channels round apart.
    if (FStart.c < kGreyChroma) FStart.c = 0;
  }

  TColor ColorAt(double l) const { return OklchToColor({l, FStart.c, FStart.h}); }
  bool PassesAt(double l) const { return FBar.LowestRatio(ColorAt(l)) >= FTarget; }

  // Walks outwards from the text's lightness in both directions at once; the first side to pass
  // (both if on the same step) is narrowed down to where passing starts. Returns the lightness,
  // or a negative value when no lightness passes.
  double NearestPassing() const {
    for (int k = 1;; ++k) {
      // The points of the last step, which failed, and of this one, cut to 0 and 1.
      const double darkFailed = FStart.l - (k - 1) * kLightnessStep;
      const double lightFailed = FStart.l + (k - 1) * kLightnessStep;
      const bool darkOpen = darkFailed > 0, lightOpen = lightFailed < 1;
      if (!darkOpen && !lightOpen) return -1;
      const double dark = std::max(darkFailed - kLightnessStep, 0.0);
      const double light = std::min(lightFailed + kLightnessStep, 1.0);
      const bool darkPasses = darkOpen && PassesAt(dark);
      const bool lightPasses = lightOpen && PassesAt(light);
      if (!darkPasses && !lightPasses) continue;
      const double d = darkPasses ? Refine(darkFailed, dark) : -1;
      const double l = lightPasses ? Refine(lightFailed, light) : -1;
      if (!lightPasses) return d;
      if (!darkPasses) return l;
      return FStart.l - d <= l - FStart.l ? d : l;  // the darker on a tie
    }
  }

 private:
  // Bisects between a failing and a passing lightness; returns the passing end.
  double Refine(double failing, double passing) const {
    for (int i = 0; i < kRefineSteps; ++i) {
      const double mid = (failing + passing) / 2;
      (PassesAt(mid) ? passing : failing) = mid;
    }
    return passing;
  }

  const TBarLuminances& FBar;
  double FTarget;
  TOklch FStart;
};

// The grey whose lowest ratio over the bar is highest.
TColor BestGrey(const TBarLuminances& bar) {
  TColor best = 0;
  double bestRatio = 0;
  for (TColor v = 0; v < 256; ++v) {
    const TColor grey = v | v << 8 | v << 16;
    const double ratio = bar.LowestRatio(grey);
    if (ratio > bestRatio) bestRatio = ratio, best = grey;
  }
  return best;
}

// ---- OKLab ----

struct TOklab {
  double l, a, b;
};

TOklab LinearToOklab(TLinearRgb c) {
  const TColorTriple lab = LinearSrgbToOklab({c.r, c.g, c.b});
  return {lab[0], lab[1], lab[2]};
}

TLinearRgb OklabToLinear(TOklab c) {
  const TColorTriple rgb = OklabToLinearSrgb({c.l, c.a, c.b});
  return {rgb[0], rgb[1], rgb[2]};
}

// A hue as the a and b of OKLab at chroma 1.
struct THue {
  double a, b;
};

THue HueDirection(double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {std::cos(radians), std::sin(radians)};
}

// A grey is made without the matrices: their rounding leaves its channels a hair apart, which
// at a rounding edge of the bytes would tint it.
TLinearRgb OklchToLinear(double l, double c, THue hue) {
  if (c == 0) {
    const double grey = l * l * l;
    return {grey, grey, grey};
  }
  return OklabToLinear({l, c * hue.a, c * hue.b});
}

// Inside sRGB, allowing for the rounding of the matrices (white comes back as 1 +- 1e-10).
bool InGamut(TLinearRgb c) {
  constexpr double lo = -1e-7, hi = 1 + 1e-7;
  return c.r >= lo && c.r <= hi && c.g >= lo && c.g <= hi && c.b >= lo && c.b <= hi;
}

std::uint8_t ToByte(double linear) {
  const double v = LinearToSrgb(std::clamp(linear, 0.0, 1.0));
  return static_cast<std::uint8_t>(std::nearbyint(v * 255));
}

}  // namespace

double RelativeLuminance(TColor color) {
  const TLinearRgb c = ColorToLinear(color);
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

double ContrastRatio(TColor a, TColor b) {
  return LuminanceRatio(RelativeLuminance(a), RelativeLuminance(b));
}

TColor ReadableTextColor(TColor background) {
  constexpr TColor kBlack = 0x000000;
  constexpr TColor kWhite = 0xFFFFFF;
  return ContrastRatio(background, kBlack) >= ContrastRatio(background, kWhite) ? kBlack : kWhite;
}

TContrastVerdicts ContrastVerdicts(double ratio) {
  return {ratio >= kContrastAaNormal, ratio >= kContrastAaLarge, ratio >= kContrastAaaNormal,
          ratio >= kContrastAaaLarge};
}

TBarContrast MeasureBarContrast(TColor text, const TBarSettings& bar) {
  return MeasureBarContrast(text, BarLineColors(bar, false));
}

TBarContrast MeasureBarContrast(TColor text, const TBarLineColors& lines) {
  const double textLuminance = RelativeLuminance(text);
  TBarContrast result;
  result.text = text;
  result.lowest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 2; ++i) {
    result.parts[i] = MeasurePart(textLuminance, lines.parts[i], lines.runs[i]);
    if (result.parts[i].shown) result.lowest = std::min(result.lowest, result.parts[i].lowest);
  }
  return result;
}

TOklch ColorToOklch(TColor color) {
  const TOklab lab = LinearToOklab(ColorToLinear(color));
  double h = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
  if (h < 0) h += 360;
  return {lab.l, std::hypot(lab.a, lab.b), h};
}

TColor OklchToColor(TOklch lch) {
  if (lch.l <= 0) return 0x000000;
  if (lch.l >= 1) return 0xFFFFFF;
  const THue hue = HueDirection(lch.h);
  TLinearRgb rgb = OklchToLinear(lch.l, lch.c, hue);
  if (!InGamut(rgb)) {
    // Grey (chroma 0) is always inside, so the largest chroma that fits lies in [0, c). Thirty
    // halvings leave it far finer than an 8-bit step.
    double inside = 0, outside = lch.c;
    for (int i = 0; i < 30; ++i) {
      const double mid = (inside + outside) / 2;
      (InGamut(OklchToLinear(lch.l, mid, hue)) ? inside : outside) = mid;
    }
    rgb = OklchToLinear(lch.l, inside, hue);
  }
  return TColor{ToByte(rgb.r)} | TColor{ToByte(rgb.g)} << 8 | TColor{ToByte(rgb.b)} << 16;
}

TContrastProposal ProposePassingColor(TColor text, const TBarSettings& bar, double target) {
  return ProposePassingColor(text, BarLineColors(bar, false), target);
}

TContrastProposal ProposePassingColor(TColor text, const TBarLineColors& colors, double target) {
  const TBarLuminances luminances(colors);
  auto proposal = [&](bool found, TColor color) {
    return TContrastProposal{found, color, luminances.LowestRatio(color)};
  };
  if (luminances.LowestRatio(text) >= target) return proposal(true, text);
  const TLightnessSearch search(text, luminances, target);
  const double l = search.NearestPassing();
  if (l >= 0) return proposal(true, search.ColorAt(l));
  // The hue's path through lightness can step over a narrow gap between the bar's colours that
  // a grey still hits.
  const TColor grey = BestGrey(luminances);
  return proposal(luminances.LowestRatio(grey) >= target, grey);
}

// ---- text ----

std::string FormatContrastRatio(double ratio) {
  // The largest number of hundredths not above the ratio; the checks undo the rounding of the
  // product, so that 4.5 minus a hair shows 4.49.
  auto hundredths = static_cast<long>(std::floor(ratio * 100));
  while (hundredths / 100.0 > ratio) --hundredths;
  while ((hundredths + 1) / 100.0 <= ratio) ++hundredths;
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld:1", hundredths / 100, hundredths % 100);
  return text;
}

std::string FormatVerdicts(const TContrastVerdicts& v) {
  auto verdict = [](bool pass) { return pass ? "pass" : "fail"; };
  return std::string("AA normal: ") + verdict(v.aaNormal) + ", AA large: " + verdict(v.aaLarge) +
         ", AAA normal: " + verdict(v.aaaNormal) + ", AAA large: " + verdict(v.aaaLarge);
}

std::string FormatLineSpans(const TPartContrast& part) {
  constexpr std::size_t kShown = 4;
  if (part.where.empty()) return "";
  const bool many = part.where.size() > 1 || part.where.front().first != part.where.front().last;
  std::string text = part.orientation == bdVertical ? "column" : "row";
  text += many ? "s " : " ";
  for (std::size_t i = 0; i < part.where.size() && i < kShown; ++i) {
    const TLineSpan& span = part.where[i];
    if (i > 0) text += ", ";
    text += std::to_string(span.first);
    if (span.last == span.first) continue;
    text += '-';
    text += std::to_string(span.last);
  }
  if (part.where.size() > kShown) {
    // One format string rather than appended pieces, whose short literals the compiler turns
    // into instruction operands that spell checkers of the package then read as broken words.
    char rest[48];
    std::snprintf(rest, sizeof rest, " and %zu more", part.where.size() - kShown);
    text += rest;
  }
  return text;
}

namespace {

const char* const kPartNames[2] = {"primary part", "secondary part"};

}  // namespace

std::string FormatLowestPlace(const TBarContrast& contrast) {
  std::string text;
  for (int i = 0; i < 2; ++i) {
    if (!contrast.HoldsLowest(i)) continue;
    if (!text.empty()) text += "; ";
    text += std::string(kPartNames[i]) + ", " + FormatLineSpans(contrast.parts[i]);
  }
  return text;
}

std::string ContrastReportLine(const TBarContrast& contrast) {
  return "Lowest contrast " + FormatContrastRatio(contrast.lowest) + " (" +
         FormatLowestPlace(contrast) + ") - " + FormatVerdicts(ContrastVerdicts(contrast.lowest));
}

namespace {

// "4.5:1", "3:1": a target as the guidelines write it.
std::string FormatTarget(double target) {
  char text[32];
  std::snprintf(text, sizeof text, "%g:1", target);
  return text;
}

}  // namespace

std::string FormatProposal(const TContrastProposal& proposal, double target) {
  std::string text = "passing color for " + FormatTarget(target) + ": ";
  if (!proposal.found) text += "none; the best is ";
  return text + ColorToHex(proposal.color) + " (" + FormatContrastRatio(proposal.lowest) + ")";
}

std::string FormatContrastReport(const TBarContrast& contrast, const TContrastProposal& proposal,
                                 double target) {
  std::string text = "text color " + ColorToHex(contrast.text) + ": lowest " +
                     FormatContrastRatio(contrast.lowest) + " (" + FormatLowestPlace(contrast) +
                     ")\n  " + FormatVerdicts(ContrastVerdicts(contrast.lowest)) + "\n";
  for (int i = 0; i < 2; ++i) {
    const TPartContrast& part = contrast.parts[i];
    text += std::string("  ") + kPartNames[i] + ": ";
    text += part.shown ? FormatContrastRatio(part.lowest) + " (" + FormatLineSpans(part) + ")"
                       : "no pixels";
    text += "\n";
  }
  return text + "  " + FormatProposal(proposal, target) + "\n";
}
