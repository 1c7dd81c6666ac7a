#include "gradient/previewmode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gradient/raster.h"

namespace {

constexpr std::array<std::string_view, 3> kModeNames = {"actual-size", "fit-to-window",
                                                        "as-on-page"};

// The source pixels that one target pixel covers along one side, from `first` on, and the share
// of the target pixel each of them takes (the shares add up to 1).
struct TCoverage {
  int first = 0;
  std::vector<float> shares;
};

// Target pixel t covers the source interval [t * scale, (t + 1) * scale); a source pixel cut by
// an end of that interval counts with the part that lies inside.
std::vector<TCoverage> Coverage(int sourceLength, int targetLength) {
  const double scale = double(sourceLength) / targetLength;
  std::vector<TCoverage> result(targetLength);
  for (int t = 0; t < targetLength; ++t) {
    const double begin = t * scale;
    const double end = std::min((t + 1) * scale, double(sourceLength));
    TCoverage& c = result[t];
    c.first = static_cast<int>(begin);
    for (int s = c.first; s < end; ++s)
      c.shares.push_back(
          static_cast<float>((std::min(end, s + 1.0) - std::max(begin, double(s))) / scale));
  }
  return result;
}

// Premultiplied channels, summed in floats.
struct TSum {
  float b = 0, g = 0, r = 0, a = 0;
};

void AddPixel(TSum& sum, TPixel p, float share) {
  const float weight = share * p.a;
  sum.b += weight * p.b;
  sum.g += weight * p.g;
  sum.r += weight * p.r;
  sum.a += weight;
}

void AddSum(TSum& sum, const TSum& other, float share) {
  sum.b += share * other.b;
  sum.g += share * other.g;
  sum.r += share * other.r;
  sum.a += share * other.a;
}

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

TPixel Unpremultiply(const TSum& sum) {
  if (sum.a <= 0) return TPixel{};
  return MakePixel(ToByte(sum.r / sum.a), ToByte(sum.g / sum.a), ToByte(sum.b / sum.a),
                   ToByte(sum.a));
}

// One source row shrunk along x, kept premultiplied.
void ShrinkRow(const TPixel* source, const std::vector<TCoverage>& columns,
               std::vector<TSum>& row) {
  for (std::size_t x = 0; x < columns.size(); ++x) {
    row[x] = TSum{};
    for (std::size_t i = 0; i < columns[x].shares.size(); ++i)
      AddPixel(row[x], source[columns[x].first + i], columns[x].shares[i]);
  }
}

}  // namespace

std::string_view PreviewModeName(TPreviewMode mode) { return kModeNames.at(mode); }

std::optional<TPreviewMode> PreviewModeFromName(std::string_view name) {
  const auto found = std::find(kModeNames.begin(), kModeNames.end(), name);
  if (found == kModeNames.end()) return std::nullopt;
  return static_cast<TPreviewMode>(found - kModeNames.begin());
}

TImageSize FitSize(TImageSize bar, TImageSize area) {
  if (area.width <= 0 || area.height <= 0) return {};
  if (bar.width <= area.width && bar.height <= area.height) return bar;
  const double scale = std::min(double(area.width) / bar.width, double(area.height) / bar.height);
  const auto side = [&](int length, int room) {
    return std::clamp(static_cast<int>(std::floor(length * scale)), 1, room);
  };
  return {side(bar.width, area.width), side(bar.height, area.height)};
}

// Rows are shrunk one at a time and added into the target row they belong to, so the memory
// needed is one target row whatever the source's size; the work is about one visit per source
// pixel.
TRasterImage ShrinkImage(const TRasterImage& source, TImageSize size) {
  assert(size.width <= source.Width() && size.height <= source.Height());
  TRasterImage result(size.width, size.height);
  if (result.IsEmpty()) return result;
  const std::vector<TCoverage> columns = Coverage(source.Width(), size.width);
  const std::vector<TCoverage> rows = Coverage(source.Height(), size.height);
  std::vector<TSum> shrunk(size.width);
  std::vector<TSum> sum(size.width);
  for (int y = 0; y < size.height; ++y) {
    std::fill(sum.begin(), sum.end(), TSum{});
    for (std::size_t i = 0; i < rows[y].shares.size(); ++i) {
      ShrinkRow(source.Row(rows[y].first + static_cast<int>(i)), columns, shrunk);
      for (int x = 0; x < size.width; ++x) AddSum(sum[x], shrunk[x], rows[y].shares[i]);
    }
    TPixel* target = result.Row(y);
    for (int x = 0; x < size.width; ++x) target[x] = Unpremultiply(sum[x]);
  }
  return result;
}

void TileImage(TRasterImage& target, const TRasterImage& tile, TBarRepeat repeat) {
  if (tile.IsEmpty()) return;
  const int stepX = repeat == brRepeatX ? tile.Width() : target.Width();
  const int stepY = repeat == brRepeatY ? tile.Height() : target.Height();
  for (int y = 0; y < target.Height(); y += stepY)
    for (int x = 0; x < target.Width(); x += stepX) DrawImage(target, tile, x, y);
}

void PaintPreview(TRasterImage& preview, const TPreviewScene& scene,
                  const std::function<const TRasterImage&()>& rebuildBar) {
  switch (scene.mode) {
    case pmActualSize:
      PaintBarPreview(preview, scene.background, rebuildBar);
      return;
    case pmFitToWindow: {
      FillRect(preview, preview.ClipRect(), ColorToPixel(scene.background));
      const TRasterImage& bar = rebuildBar();
      const TImageSize size =
          FitSize({bar.Width(), bar.Height()},
                  {preview.Width() - kBarPreviewLeft, preview.Height() - kBarPreviewTop});
      if (size == TImageSize{bar.Width(), bar.Height()})
        DrawImage(preview, bar, kBarPreviewLeft, kBarPreviewTop);
      else
        DrawImage(preview, ShrinkImage(bar, size), kBarPreviewLeft, kBarPreviewTop);
      return;
    }
    case pmAsOnPage:
      FillRect(preview, preview.ClipRect(), ColorToPixel(scene.pageColor));
      TileImage(preview, rebuildBar(), scene.repeat);
      return;
  }
}
