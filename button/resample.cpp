#include "button/resample.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace {

constexpr double kFilterRadius = 2;

// The taps of each output pixel along one axis: a run of source indices and their weights,
// normalised to sum to 1 after the taps beyond the image's edge are dropped.
struct TAxisWeights {
  std::vector<int> first;   // first source index of each output pixel
  std::vector<int> count;   // number of taps of each output pixel
  std::vector<float> taps;  // `stride` weights per output pixel
  int stride = 0;
};

TAxisWeights ComputeWeights(int sourceSize, int targetSize) {
  const double scale = double(sourceSize) / targetSize;
  const double widen = std::max(1.0, scale);
  const double support = kFilterRadius * widen;
  TAxisWeights w;
  w.stride = static_cast<int>(std::ceil(2 * support)) + 2;
  w.first.resize(targetSize);
  w.count.resize(targetSize);
  w.taps.assign(std::size_t(targetSize) * w.stride, 0.0f);
  for (int i = 0; i < targetSize; ++i) {
    // Pixel centres line up: output centre i + 0.5 maps to source position (i + 0.5) * scale.
    const double centre = (i + 0.5) * scale - 0.5;
    const int lo = std::max(0, static_cast<int>(std::ceil(centre - support)));
    const int hi = std::min(sourceSize - 1, static_cast<int>(std::floor(centre + support)));
    float* taps = &w.taps[std::size_t(i) * w.stride];
    double sum = 0;
    for (int j = lo; j <= hi; ++j) sum += MitchellFilter((j - centre) / widen);
    int n = 0;
    for (int j = lo; j <= hi && n < w.stride; ++j, ++n)
      taps[n] = sum != 0 ? static_cast<float>(MitchellFilter((j - centre) / widen) / sum) : 0.f;
    if (sum == 0 || n == 0) {  // no tap reaches: take the nearest pixel
      w.first[i] = std::clamp(static_cast<int>(std::lround(centre)), 0, sourceSize - 1);
      w.count[i] = 1;
      taps[0] = 1;
      continue;
    }
    w.first[i] = lo;
    w.count[i] = n;
  }
  return w;
}

struct TFloatPixel {
  float b, g, r, a;  // premultiplied by alpha
};

TFloatPixel Premultiplied(TPixel p) {
  const float a = p.a;
  const float k = a / 255.0f;
  return {p.b * k, p.g * k, p.r * k, a};
}

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

TPixel Unpremultiplied(const TFloatPixel& p) {
  const std::uint8_t a = ToByte(p.a);
  if (a == 0) return TPixel{};
  const float k = 255.0f / std::max(p.a, 1.0f);
  return TPixel{ToByte(p.b * k), ToByte(p.g * k), ToByte(p.r * k), a};
}

}  // namespace

double MitchellFilter(double x) {
  constexpr double B = 1.0 / 3, C = 1.0 / 3;
  x = std::fabs(x);
  if (x < 1)
    return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6;
  if (x < 2)
    return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x +
            (8 * B + 24 * C)) /
           6;
  return 0;
}

TRasterImage ResampleMitchell(const TRasterImage& source, int width, int height) {
  assert(width >= 1 && height >= 1);
  if (source.IsEmpty()) return TRasterImage(width, height);
  const int sourceWidth = source.Width(), sourceHeight = source.Height();
  const TAxisWeights across = ComputeWeights(sourceWidth, width);
  const TAxisWeights down = ComputeWeights(sourceHeight, height);

  // Pass 1: every source row filtered to the output width.
  std::vector<TFloatPixel> rows(std::size_t(width) * sourceHeight);
  std::vector<TFloatPixel> line(sourceWidth);
  for (int y = 0; y < sourceHeight; ++y) {
    const TPixel* in = source.Row(y);
    for (int x = 0; x < sourceWidth; ++x) line[x] = Premultiplied(in[x]);
    TFloatPixel* out = &rows[std::size_t(y) * width];
    for (int x = 0; x < width; ++x) {
      const float* taps = &across.taps[std::size_t(x) * across.stride];
      const TFloatPixel* from = &line[across.first[x]];
      TFloatPixel sum{0, 0, 0, 0};
      for (int k = 0; k < across.count[x]; ++k) {
        sum.b += taps[k] * from[k].b;
        sum.g += taps[k] * from[k].g;
        sum.r += taps[k] * from[k].r;
        sum.a += taps[k] * from[k].a;
      }
      out[x] = sum;
    }
  }

  // Pass 2: the filtered rows combined down each column, a whole row at a time.
  TRasterImage result = TRasterImage::ForOverwrite(width, height);
  std::vector<TFloatPixel> sum(width);
  for (int y = 0; y < height; ++y) {
    std::fill(sum.begin(), sum.end(), TFloatPixel{0, 0, 0, 0});
    const float* taps = &down.taps[std::size_t(y) * down.stride];
    for (int k = 0; k < down.count[y]; ++k) {
      const TFloatPixel* from = &rows[std::size_t(down.first[y] + k) * width];
      const float weight = taps[k];
      for (int x = 0; x < width; ++x) {
        sum[x].b += weight * from[x].b;
        sum[x].g += weight * from[x].g;
        sum[x].r += weight * from[x].r;
        sum[x].a += weight * from[x].a;
      }
    }
    TPixel* out = result.Row(y);
    for (int x = 0; x < width; ++x) out[x] = Unpremultiplied(sum[x]);
  }
  return result;
}
