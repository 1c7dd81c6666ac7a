#include "gradient/previewmode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gradient/raster.h"

namespace {

constexpr std::array<std::string_view, 3> kModeNames = {"actual-size", "fit-to-window",
                                                        "as-on-page"};

// The source pixels that one target pixel covers along one side, from `first` on, and how much
// of each lies inside it: 1 for a whole pixel, less for one cut by an end.
struct TCoverage {
  int first = 0;
  std::vector<float> parts;
};

// Target pixel t covers the source interval [t * scale, (t + 1) * scale), scale being the
// source length over the target length.
std::vector<TCoverage> Coverage(int sourceLength, int targetLength) {
  const double scale = double(sourceLength) / targetLength;
  std::vector<TCoverage> result(targetLength);
  for (int t = 0; t < targetLength; ++t) {
    const double begin = t * scale;
    const double end = std::min((t + 1) * scale, double(sourceLength));
    TCoverage& c = result[t];
    c.first = static_cast<int>(begin);
    for (int s = c.first; s < end; ++s)
      c.parts.push_back(static_cast<float>(std::min(end, s + 1.0) - std::max(begin, double(s))));
  }
  return result;
}

// Premultiplied channels: colour times alpha, and alpha.
struct TSum {
  float b = 0, g = 0, r = 0, a = 0;
};

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The average pixel of a premultiplied sum over `area` source pixels.
TPixel Unpremultiply(const TSum& sum, float area) {
  if (sum.a <= 0) return TPixel{};
  return MakePixel(ToByte(sum.r / sum.a), ToByte(sum.g / sum.a), ToByte(sum.b / sum.a),
                   ToByte(sum.a / area));
}

// Adds the part `part` (1 for a row wholly inside the target row) of a source row to the sums of
// its columns, premultiplied. The plain loop over the row is one the compiler vectorises.
void AddRow(const TPixel* source, int width, float part, TSum* sums) {
  for (int x = 0; x < width; ++x) {
    const float a = part * source[x].a;
    sums[x].b += a * source[x].b;
    sums[x].g += a * source[x].g;
    sums[x].r += a * source[x].r;
    sums[x].a += a;
  }
}

// One target pixel from the column sums that `columns` covers.
TSum SumColumns(const TSum* sums, const TCoverage& columns) {
  TSum total;
  for (std::size_t i = 0; i < columns.parts.size(); ++i) {
    const std::size_t x = columns.first + i;
    const float part = columns.parts[i];
    total.b += part * sums[x].b;
    total.g += part * sums[x].g;
    total.r += part * sums[x].r;
    total.a += part * sums[x].a;
  }
  return total;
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

TImageSize FitToPreviewSize(TImageSize bar, TImageSize preview) {
  return FitSize(bar, {preview.width - kBarPreviewLeft, preview.height - kBarPreviewTop});
}

// Each target row first sums the source rows it covers, column by column, then shrinks that one
// row along x: the memory needed is one source row whatever the source's size, and the work is
// about one visit per source pixel.
TRasterImage ShrinkImage(const TRasterImage& source, TImageSize size) {
  assert(size.width <= source.Width() && size.height <= source.Height());
  TRasterImage result(size.width, size.height);
  if (result.IsEmpty()) return result;
  const std::vector<TCoverage> columns = Coverage(source.Width(), size.width);
  const std::vector<TCoverage> rows = Coverage(source.Height(), size.height);
  const float area = float(double(source.Width()) / size.width * source.Height() / size.height);
  std::vector<TSum> sums(source.Width());
  for (int y = 0; y < size.height; ++y) {
    std::fill(sums.begin(), sums.end(), TSum{});
    for (std::size_t i = 0; i < rows[y].parts.size(); ++i)
      AddRow(source.Row(rows[y].first + static_cast<int>(i)), source.Width(), rows[y].parts[i],
             sums.data());
    TPixel* target = result.Row(y);
    for (int x = 0; x < size.width; ++x)
      target[x] = Unpremultiply(SumColumns(sums.data(), columns[x]), area);
  }
  return result;
}

void TileImage(TRasterImage& target, const TRasterImage& tile, TBarRepeat repeat) {
  if (tile.IsEmpty()) return;
  const int stepX = repeat == brRepeatY ? target.Width() : tile.Width();
  const int stepY = repeat == brRepeatX ? target.Height() : tile.Height();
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
          FitToPreviewSize({bar.Width(), bar.Height()}, {preview.Width(), preview.Height()});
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
