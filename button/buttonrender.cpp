#include "button/buttonrender.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gradient/raster.h"

namespace {

constexpr double kArcTolerance = 0.001;  // largest gap between an arc and its chords, in pixels

bool HasTexture(const TButtonSettings& settings) {
  return settings.texture != nullptr && !settings.texture->IsEmpty();
}

// x mod n, never negative.
int Wrap(int x, int n) {
  const int r = x % n;
  return r < 0 ? r + n : r;
}

std::uint8_t ScaleAlpha(std::uint8_t alpha, std::uint8_t coverage) {
  return static_cast<std::uint8_t>((alpha * coverage + 127) / 255);
}

// A quarter circle around (cx, cy) from angle `from` (radians, y pointing down), ending at
// the exact tangent point `end` so that the straight edges that follow stay exact.
void AddQuarterArc(TPolygon& path, double cx, double cy, double r, double from, TPathPoint end) {
  const double step = std::acos(std::max(-1.0, 1 - kArcTolerance / r));
  const int segments = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / 2 / step)), 1, 512);
  for (int i = 1; i < segments; ++i) {
    const double angle = from + std::numbers::pi / 2 * i / segments;
    path.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  path.push_back(end);
}

TCoverageMask MaskOf(int width, int height, const TPolygon& path) {
  TCoverageMask mask(width, height);
  mask.AddPolygon(path);
  mask.Resolve();
  return mask;
}

}  // namespace

TPolygon RoundRectPath(double x, double y, double w, double h, double r) {
  if (r <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  if (w <= 0 || h <= 0) return {};
  if (2 * r > w) r = w / 2;
  if (2 * r > h) r = h / 2;
  const double right = x + w, bottom = y + h;
  constexpr double pi = std::numbers::pi;
  TPolygon path{{x + r, y}, {right - r, y}};
  AddQuarterArc(path, right - r, y + r, r, -pi / 2, {right, y + r});
  path.push_back({right, bottom - r});
  AddQuarterArc(path, right - r, bottom - r, r, 0, {right - r, bottom});
  path.push_back({x + r, bottom});
  AddQuarterArc(path, x + r, bottom - r, r, pi / 2, {x, bottom - r});
  path.push_back({x, y + r});
  AddQuarterArc(path, x + r, y + r, r, pi, {x + r, y});
  path.pop_back();  // back at the start point
  return path;
}

namespace {

// Blends the source pixel of every covered pixel over it, its alpha scaled by the coverage.
// `sourceRow(y)` gives the row's source; `sourceRow(y)(x)`, the pixel's.
template <typename SourceRow>
void FillCoverageFrom(TRasterImage& image, const TCoverageMask& mask, SourceRow sourceRow) {
  for (int y = 0; y < image.Height(); ++y) {
    TPixel* row = image.Row(y);
    const std::uint8_t* coverage = mask.Row(y);
    const auto sourceAt = sourceRow(y);
    for (int x = 0; x < image.Width(); ++x) {
      if (coverage[x] == 0) continue;
      TPixel s = sourceAt(x);
      s.a = ScaleAlpha(s.a, coverage[x]);
      row[x] = BlendPixel(row[x], s);
    }
  }
}

}  // namespace

void FillCoverage(TRasterImage& image, const TCoverageMask& mask, TPixel source) {
  FillCoverageFrom(image, mask, [source](int) { return [source](int) { return source; }; });
}

void FillCoverage(TRasterImage& image, const TCoverageMask& mask, const TRasterImage& texture) {
  FillCoverageFrom(image, mask, [&texture](int y) {
    const TPixel* textureRow = texture.Row(Wrap(y, texture.Height()));
    return [textureRow, &texture](int x) { return textureRow[Wrap(x, texture.Width())]; };
  });
}

void EraseCoverage(TRasterImage& image, const TCoverageMask& mask) {
  for (int y = 0; y < image.Height(); ++y) {
    TPixel* row = image.Row(y);
    const std::uint8_t* coverage = mask.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      row[x].a = ScaleAlpha(row[x].a, static_cast<std::uint8_t>(255 - coverage[x]));
      // A fully transparent pixel keeps no colour, so an erased rectangle on whole pixels
      // matches the rectangle renderer's (0, 0, 0, 0).
      if (row[x].a == 0) row[x] = TPixel{};
    }
  }
}

TRasterImage DrawRoundButton(const TButtonSettings& s) {
  TRasterImage image(s.width, s.height);
  FillCoverage(image, MaskOf(s.width, s.height, RoundRectPath(0, 0, s.width, s.height, s.radius)),
               ColorToPixel(s.frameColor));
  const TPolygon interior = RoundRectPath(s.border, s.border, s.width - 2.0 * s.border,
                                          s.height - 2.0 * s.border, s.radius);
  switch (s.fillMode) {
    case bfSolid:
      FillCoverage(image, MaskOf(s.width, s.height, interior), ColorToPixel(s.fillColor));
      break;
    case bfNone:
      EraseCoverage(image, MaskOf(s.width, s.height, interior));
      break;
    case bfTexture:
      // Before any picture was loaded there is nothing to draw: the interior keeps the frame
      // colour.
      if (HasTexture(s)) FillCoverage(image, MaskOf(s.width, s.height, interior), *s.texture);
      break;
    default:
      break;
  }
  return image;
}

TRasterImage DrawRectButton(const TButtonSettings& s) {
  TRasterImage image(s.width, s.height);
  FillRect(image, image.ClipRect(), ColorToPixel(s.frameColor));
  const TRect interior = NormalizeAndClip(
      {s.border, s.border, s.width - s.border, s.height - s.border}, image.ClipRect());
  switch (s.fillMode) {
    case bfSolid:
      FillRect(image, interior, ColorToPixel(s.fillColor));
      break;
    case bfNone:
      FillRect(image, interior, TPixel{});
      break;
    case bfTexture:
      // As in the rounded renderer, no texture leaves the frame colour inside.
      if (!HasTexture(s)) break;
      for (int y = interior.top; y < interior.bottom; ++y) {
        const TPixel* textureRow = s.texture->Row(Wrap(y, s.texture->Height()));
        for (int x = interior.left; x < interior.right; ++x)
          image.Row(y)[x] = textureRow[Wrap(x, s.texture->Width())];
      }
      break;
    default:
      break;
  }
  return image;
}

TRasterImage RenderButton(const TButtonSettings& settings) {
  return settings.round ? DrawRoundButton(settings) : DrawRectButton(settings);
}
