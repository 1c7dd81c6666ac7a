#include "gradient/exactbar.h"

#include <algorithm>

#include "gradient/gamma.h"

namespace {

TPartLevels PartLevels(const TBarPart& part, TPixel start, TPixel end) {
  TPartLevels levels{part, {}, {start.r == end.r, start.g == end.g, start.b == end.b}};
  const TRect& r = part.rect;
  const TPartAxis axis = PartAxis(part);
  const TGradientScanner scanner(start, end, gtLinear, axis.from, axis.to, true);
  const TSimpleGradientWithGammaCorrection ramp(start, end);
  const int first = axis.across ? r.left : r.top;
  const int count = axis.across ? r.Width() : r.Height();
  levels.lines.reserve(count);
  for (int k = 0; k < count; ++k) {
    const TPointF at = axis.AtLine(first + k);
    levels.lines.push_back(ramp.LevelsAtPosition(scanner.PositionAtPoint(at.x, at.y)));
  }
  return levels;
}

// Writes `count` pixels of the wide samples `rgb`.
void FillWide(std::uint16_t* out, int count, const std::array<std::uint16_t, 3>& rgb) {
  for (int i = 0; i < count; ++i, out += 3) std::copy(rgb.begin(), rgb.end(), out);
}

std::array<std::uint16_t, 3> WideSamples(const TWidePixel& levels) {
  return {GammaCompress16(ChannelLevel(levels, 0)), GammaCompress16(ChannelLevel(levels, 1)),
          GammaCompress16(ChannelLevel(levels, 2))};
}

void WriteWidePart(TWideImage& image, const TPartLevels& levels) {
  const TRect& r = levels.part.rect;
  const std::size_t rowSamples = std::size_t(r.Width()) * 3;
  if (!levels.RunsAcross()) {
    for (int k = 0; k < r.Height(); ++k)
      FillWide(image.Row(r.top + k) + std::size_t(r.left) * 3, r.Width(),
               WideSamples(levels.lines[k]));
    return;
  }
  std::uint16_t* first = image.Row(r.top) + std::size_t(r.left) * 3;
  for (int k = 0; k < r.Width(); ++k)
    FillWide(first + std::size_t(k) * 3, 1, WideSamples(levels.lines[k]));
  for (int y = r.top + 1; y < r.bottom; ++y)
    std::copy_n(first, rowSamples, image.Row(y) + std::size_t(r.left) * 3);
}

}  // namespace

TPartAxis PartAxis(const TBarPart& part) {
  const TRect& r = part.rect;
  const bool across = part.orientation == bdVertical;
  const TPointF from{static_cast<float>(r.left), static_cast<float>(r.top)};
  const TPointF to = across ? TPointF{static_cast<float>(r.right), from.y}
                            : TPointF{from.x, static_cast<float>(r.bottom)};
  return {from, to, across};
}

std::vector<TPartLevels> BarLevels(const TBarSettings& s) {
  const std::array<TBarPart, 2> parts = BarParts(s);
  const TPixel starts[2] = {ColorToPixel(s.start1), ColorToPixel(s.start2)};
  const TPixel ends[2] = {ColorToPixel(s.end1), ColorToPixel(s.end2)};
  std::vector<TPartLevels> levels;
  for (int i = 0; i < 2; ++i)
    if (!parts[i].rect.IsEmpty()) levels.push_back(PartLevels(parts[i], starts[i], ends[i]));
  return levels;
}

TWideImage RenderWideBar(const TBarSettings& settings) {
  TWideImage image(settings.width, settings.height, false);
  for (const TPartLevels& levels : BarLevels(settings)) WriteWidePart(image, levels);
  return image;
}
