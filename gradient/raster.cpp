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

void DrawImage(TRasterImage& target, const TRasterImage& source, int x, int y) {
  const TRect cut =
      NormalizeAndClip({x, y, x + source.Width(), y + source.Height()}, target.ClipRect());
  for (int row = cut.top; row < cut.bottom; ++row) {
    const TPixel* from = source.Row(row - y) + (cut.left - x);
    TPixel* to = target.Row(row) + cut.left;
    for (int i = 0; i < cut.Width(); ++i) to[i] = BlendPixel(to[i], from[i]);
  }
}
