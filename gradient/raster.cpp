#include "gradient/raster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

TPixel BlendPixel(TPixel dest, TPixel source) {
  if (source.a == 255) return source;
  if (source.a == 0) return dest;
  // Result alpha and colour of "source over dest" with straight (non-premultiplied) colours.
  const unsigned sa = source.a;
  const unsigned da = dest.a * (255 - sa) / 255;
  const unsigned ra = sa + da;
  auto channel = [&](unsigned s, unsigned d) {
    return static_cast<std::uint8_t>((s * sa + d * da + ra / 2) / ra);
  };
  return TPixel{channel(source.b, dest.b), channel(source.g, dest.g), channel(source.r, dest.r),
                static_cast<std::uint8_t>(ra)};
}

void WriteSpan(TPixel* dest, int count, TPixel color, TDrawMode mode) {
  if (mode == dmSet || color.a == 255) {
    // Copying the colour as one 32-bit word lets the compiler use wide stores.
    const auto word = std::bit_cast<std::uint32_t>(color);
    for (int i = 0; i < count; ++i) std::memcpy(dest + i, &word, sizeof word);
    return;
  }
  for (int i = 0; i < count; ++i) dest[i] = BlendPixel(dest[i], color);
}

TRect NormalizeAndClip(TRect rect, TRect clip) {
  if (rect.right < rect.left) std::swap(rect.left, rect.right);
  if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
  TRect cut{std::max(rect.left, clip.left), std::max(rect.top, clip.top),
            std::min(rect.right, clip.right), std::min(rect.bottom, clip.bottom)};
  return cut.IsEmpty() ? TRect{} : cut;
}

void FillRect(TRasterImage& image, TRect rect, TPixel color, TDrawMode mode) {
  const TRect cut = NormalizeAndClip(rect, image.ClipRect());
  for (int y = cut.top; y < cut.bottom; ++y)
    WriteSpan(image.Row(y) + cut.left, cut.Width(), color, mode);
}

namespace {

// Below this mean length, filling run by run costs more than copying the pixels.
constexpr int kMinMeanRunLength = 16;

}  // namespace

TRowPattern::TRowPattern(const TPixel* pixels, int count) : FPixels(pixels), FCount(count) {
  const std::size_t maxRuns = std::size_t(count / kMinMeanRunLength);
  for (int x = 0; x < count;) {
    int end = x + 1;
    while (end < count && pixels[end] == pixels[x]) ++end;
    if (FRuns.size() == maxRuns) {
      FRuns.clear();
      return;
    }
    FRuns.push_back({pixels[x], end - x});
    x = end;
  }
}

void TRowPattern::WriteTo(TPixel* dest) const {
  if (FRuns.empty()) {
    std::memcpy(dest, FPixels, std::size_t(FCount) * sizeof(TPixel));
    return;
  }
  // Four pixels a store. A store may pass the end of its run by up to three pixels, which the
  // runs after it write again; only near the row's end, where nothing may be passed, is a run
  // written pixel by pixel.
  const TPixel* const rowEnd = dest + FCount;
  for (const TRun& run : FRuns) {
    TPixel* const runEnd = dest + run.length;
    if (rowEnd - runEnd >= 3) {
      const TPixel four[4] = {run.color, run.color, run.color, run.color};
      for (; dest < runEnd; dest += 4) std::memcpy(dest, four, sizeof four);
    } else {
      WriteSpan(dest, run.length, run.color, dmSet);
    }
    dest = runEnd;
  }
}

void RepeatFirstRow(TRasterImage& image, TRect rect) {
  const TRowPattern first(image.Row(rect.top) + rect.left, rect.Width());
  for (int row = rect.top + 1; row < rect.bottom; ++row) first.WriteTo(image.Row(row) + rect.left);
}

void DrawImage(TRasterImage& target, const TRasterImage& source, int x, int y) {
  const TRect cut =
      NormalizeAndClip({x, y, x + source.Width(), y + source.Height()}, target.ClipRect());
  for (int row = cut.top; row < cut.bottom; ++row) {
    const TPixel* from = source.Row(row - y) + (cut.left - x);
    TPixel* to = target.Row(row) + cut.left;
    for (int i = 0; i < cut.Width(); ++i) to[i] = BlendPixel(to[i], from[i]);
  }
}
