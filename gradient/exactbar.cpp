/*
 * Turns bar settings into the exact colours of each part's lines, and those into an image of
 * 16-bit samples. The layout comes first, empty parts are dropped, and the remaining ones get one
 * colour per row or column. Rendering then writes each part into its own rectangle of the shared
 * image, so the parts can be written in either order.
 */
#include "gradient/exactbar.h"

#include <algorithm>
#include <cmath>

#include "cssgradient/gamma.h"
#include "gradient/cancelscope.h"

namespace {

TExactPart ExactPart(const TBarPart& part, const TPartColors& colors) {
  const bool across = part.orientation == bdVertical;
  const int count = across ? part.rect.Width() : part.rect.Height();
  TExactPart exact{
      part, PartLineColors(colors.start, colors.end, colors.stops, colors.mix, count), {}};
  // A channel counts as constant only if its unrounded values are equal, so a ramp too slight to
  // change the byte is still not constant.
  for (int c = 0; c < kColorChannels; ++c)
    exact.constant[c] = std::all_of(
        exact.lines.begin(), exact.lines.end(),
        [&](const TLineColor& line) { return line.exact[c] == exact.lines.front().exact[c]; });
  return exact;
}

// Writes `count` pixels of the wide samples `rgb`.
void FillWide(std::uint16_t* out, int count, const std::array<std::uint16_t, 3>& rgb) {
  for (int i = 0; i < count; ++i, out += 3) std::copy(rgb.begin(), rgb.end(), out);
}

std::array<std::uint16_t, 3> WideSamples(const TLineColor& line) {
  return {WideSample(line.exact[0], line.bytes.r), WideSample(line.exact[1], line.bytes.g),
          WideSample(line.exact[2], line.bytes.b)};
}

void WriteWidePart(TWideImage& image, const TExactPart& levels) {
  const TRect& r = levels.part.rect;
  const std::size_t rowSamples = std::size_t(r.Width()) * 3;
  if (!levels.RunsAcross()) {
    for (int k = 0; k < r.Height(); ++k) {
      CheckCancelled();
      FillWide(image.Row(r.top + k) + std::size_t(r.left) * 3, r.Width(),
               WideSamples(levels.lines[k]));
    }
    return;
  }
  // With the colour running across, the rows of the part are identical, so the first is built
  // pixel by pixel and the others are copied from it.
  std::uint16_t* first = image.Row(r.top) + std::size_t(r.left) * 3;
  for (int k = 0; k < r.Width(); ++k)
    FillWide(first + std::size_t(k) * 3, 1, WideSamples(levels.lines[k]));
  for (int y = r.top + 1; y < r.bottom; ++y) {
    CheckCancelled();
    std::copy_n(first, rowSamples, image.Row(y) + std::size_t(r.left) * 3);
  }
}

}  // namespace

std::vector<TExactPart> ExactBarParts(const TBarSettings& s) {
  const std::array<TBarPart, 2> parts = BarParts(s);
  std::vector<TExactPart> exact;
  for (int i = 0; i < 2; ++i)
    if (!parts[i].rect.IsEmpty()) exact.push_back(ExactPart(parts[i], PartColors(s, i)));
  return exact;
}

// The clamp matters where the byte is not the rounded exact value: 0.374 with byte 1 scales to 96,
// which would round back to 0, so it is raised to 257 - 128 = 129.
std::uint16_t WideSample(double exact, std::uint8_t byte) {
  // The samples that round to the byte lie within 128 of byte * 257.
  const double sample = std::nearbyint(exact * 257);
  const double nearest = byte * 257.0;
  return static_cast<std::uint16_t>(
      std::clamp(sample, std::max(0.0, nearest - 128), std::min(65535.0, nearest + 128)));
}

TWideImage RenderWideBar(const TBarSettings& settings) {
  TWideImage image(settings.width, settings.height, false);
  for (const TExactPart& levels : ExactBarParts(settings)) WriteWidePart(image, levels);
  return image;
}
