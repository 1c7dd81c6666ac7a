#include "contrast/imagecontrast.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "contrast/contrast.h"

namespace {

// A pixel as it shows over white, as a colour: red in the low byte.
TColor OverWhite(TPixel p) {
  auto channel = [&](int c) { return (c * p.a + 255 * (255 - p.a) + 127) / 255; };
  return TColor(channel(p.r) | channel(p.g) << 8 | channel(p.b) << 16);
}

// Each colour once, found through a bit for every 24-bit colour (2 MB) rather than a sort of
// every pixel: an image of the largest size holds 25 million.
std::vector<TColor> DistinctColors(const TRasterImage& image) {
  std::vector<std::uint64_t> seen((1 << 24) / 64);
  std::vector<TColor> colors;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const TColor color = OverWhite(image.Row(y)[x]);
      std::uint64_t& word = seen[color / 64];
      const std::uint64_t bit = std::uint64_t{1} << (color % 64);
      if (word & bit) continue;
      word |= bit;
      colors.push_back(color);
    }
  return colors;
}

// The first pixel, row by row, whose colour is one of `lowest`; none in an empty image.
std::optional<std::pair<int, int>> FirstPixelOf(const std::unordered_set<TColor>& lowest,
                                                const TRasterImage& image) {
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (lowest.contains(OverWhite(image.Row(y)[x]))) return std::pair(x, y);
  return std::nullopt;
}

}  // namespace

TImageContrast MeasureImageContrast(TColor text, const TRasterImage& image, double target) {
  const std::vector<TColor> colors = DistinctColors(image);
  TImageContrast result;
  result.lowest = 21;
  std::unordered_set<TColor> lowestColors;
  for (const TColor color : colors) {
    const double ratio = ContrastRatio(text, color);
    if (ratio < result.lowest) lowestColors.clear();
    if (ratio <= result.lowest) lowestColors.insert(color);
    result.lowest = std::min(result.lowest, ratio);
  }
  // The proposal looks only at the colours an image holds; each is a run of its own.
  TBarLineColors lines;
  for (const TColor color : colors) lines.runs[0].push_back({color, 0, 0});
  const TContrastProposal proposal = ProposePassingColor(text, lines, target);
  result.proposal = proposal;
  const auto first = FirstPixelOf(lowestColors, image);
  if (first) std::tie(result.lowestX, result.lowestY) = *first;
  const std::string place =
      first ? "pixel " + std::to_string(first->first) + ", " + std::to_string(first->second)
            : std::string("no pixel");
  result.report = "text color " + ColorToHex(text) + ": lowest " +
                  FormatContrastRatio(result.lowest) + " (" + place + ")\n  " +
                  FormatVerdicts(ContrastVerdicts(result.lowest)) + "\n  " +
                  FormatProposal(proposal, target) + "\n";
  return result;
}
