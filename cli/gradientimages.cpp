#include "cli/gradientimages.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "contrast/contrast.h"
#include "cssgradient/gradientrender.h"
#include "gradient/dither.h"

TGradientImages::TGradientImages(const TCssGradient& gradient, int width, int height, bool dither)
    : FGradient(gradient), FWidth(width), FHeight(height), FDither(dither) {}

const TRasterImage& TGradientImages::Shown() {
  if (FShown) return *FShown;
  if (FDither) return FShown.emplace(DitherWideImage(Wide()));
  TRasterImage image = TRasterImage::ForOverwrite(FWidth, FHeight);
  const TGradientRenderer renderer(FGradient, FWidth, FHeight);
  renderer.RenderRgba8(reinterpret_cast<std::uint8_t*>(image.Row(0)), std::ptrdiff_t{4} * FWidth,
                       TChannelOrder::bgra);
  return FShown.emplace(std::move(image));
}

const TWideImage& TGradientImages::Wide() {
  if (FWide) return *FWide;
  // With alpha always: the PNG writer leaves it out when every pixel is opaque.
  TWideImage image(FWidth, FHeight, true);
  const TGradientRenderer renderer(FGradient, FWidth, FHeight);
  renderer.RenderRgba16(image.Row(0), std::ptrdiff_t{4} * FWidth, TChannelOrder::rgba);
  return FWide.emplace(std::move(image));
}

namespace {

// A 16-bit sample as its 8-bit floor, and whether the pixel of `rank` takes the byte above:
// sample / 257 is the exact 8-bit value, and `length` pixels of that rank and below share it.
std::uint8_t DitheredByte(std::uint16_t sample, int rank, int length) {
  const int lower = sample / 257;
  const int remainder = sample % 257;
  // The number of a line's pixels at the upper byte, remainder / 257 of them rounded.
  const long long upperCount = (2LL * remainder * length + 257) / (2 * 257);
  return static_cast<std::uint8_t>(lower + (rank < upperCount ? 1 : 0));
}

}  // namespace

TRasterImage DitherWideImage(const TWideImage& image) {
  const int width = image.Width();
  TRasterImage result = TRasterImage::ForOverwrite(width, image.Height());
  const TDitherPattern pattern(width);
  // Row 0's ranks, which every row takes up shifted.
  std::vector<int> ranks(static_cast<std::size_t>(width) * 2);
  for (int i = 0; i < width * 2; ++i) ranks[i] = pattern.Rank(i, 0);
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint16_t* samples = image.Row(y);
    const int* rowRanks = ranks.data() + pattern.ShiftOfLine(y);
    TPixel* out = result.Row(y);
    for (int x = 0; x < width; ++x, samples += 4) {
      const int rank = rowRanks[x];
      out[x] =
          MakePixel(DitheredByte(samples[0], rank, width), DitheredByte(samples[1], rank, width),
                    DitheredByte(samples[2], rank, width), DitheredByte(samples[3], rank, width));
    }
  }
  return result;
}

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

// "pixel 12, 0": the first pixel whose colour is one of `lowest`.
std::string FirstPixelOf(const std::unordered_set<TColor>& lowest, const TRasterImage& image) {
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (lowest.contains(OverWhite(image.Row(y)[x])))
        return "pixel " + std::to_string(x) + ", " + std::to_string(y);
  return "no pixel";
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
  result.report = "text color " + ColorToHex(text) + ": lowest " +
                  FormatContrastRatio(result.lowest) + " (" + FirstPixelOf(lowestColors, image) +
                  ")\n  " + FormatVerdicts(ContrastVerdicts(result.lowest)) + "\n  " +
                  FormatProposal(proposal, target) + "\n";
  return result;
}
