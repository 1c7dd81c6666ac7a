/*
 * Checks the two-pass float resampler against a direct two-dimensional evaluation in double
 * precision, then against properties that must hold whatever the rounding. Both sides of that
 * comparison call MitchellFilter, so its values and its sum over whole-pixel shifts are checked
 * separately against fixed numbers. The remaining tests cover flat colour, clear neighbours,
 * strong shrinking and an empty source.
 */
#include "button/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

TRasterImage Filled(int width, int height, TPixel color) {
  TRasterImage image(width, height);
  for (int y = 0; y < height; ++y) std::fill_n(image.Row(y), width, color);
  return image;
}

// The filter evaluated in two dimensions at every output pixel, in double precision, the way
// a textbook states it: weights k(dx / sx) k(dy / sy) over the taps inside the image,
// normalised, on colours premultiplied by alpha.
TPixel ReferencePixel(const TRasterImage& source, int width, int height, int i, int j) {
  const double sx = double(source.Width()) / width, sy = double(source.Height()) / height;
  // The filter widens only when shrinking: 23 to 7 columns gives sx of about 3.29 and a reach of
  // 6.6 source pixels each way, while 23 to 50 keeps wx at 1.
  const double wx = std::max(1.0, sx), wy = std::max(1.0, sy);
  const double cx = (i + 0.5) * sx - 0.5, cy = (j + 0.5) * sy - 0.5;
  double sum[4] = {}, total = 0;
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      const double k = MitchellFilter((x - cx) / wx) * MitchellFilter((y - cy) / wy);
      if (k == 0) continue;
      const TPixel p = source.Pixel(x, y);
      sum[0] += k * p.b * p.a / 255;
      sum[1] += k * p.g * p.a / 255;
      sum[2] += k * p.r * p.a / 255;
      sum[3] += k * p.a;
      // Dividing by this total makes up for taps beyond the edges. It equals the product of the
      // two per-axis sums, so it matches the resampler's normalising of each axis on its own.
      total += k;
    }
  }
  // The filter is negative between distances 1 and 2, so sums can overshoot 0 to 255 and need the
  // clamp.
  auto byte = [](double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  const double a = sum[3] / total;
  if (byte(a) == 0) return TPixel{};
  return TPixel{byte(sum[0] / total * 255 / a), byte(sum[1] / total * 255 / a),
                byte(sum[2] / total * 255 / a), byte(a)};
}

}  // namespace

TEST(MitchellFilter, Values) {
  struct Case {
    double x, value;
  } cases[] = {{0, 8.0 / 9},      {0.5, 0.5347222}, {1, 1.0 / 18}, {-1, 1.0 / 18},
               {1.5, -0.0347222}, {2, 0},           {2.5, 0},      {-3, 0}};
  for (const Case& c : cases) EXPECT_NEAR(MitchellFilter(c.x), c.value, 1e-6) << c.x;
  // The weights at whole-pixel shifts add up to one, at any phase.
  for (double phase : {0.0, 0.25, 0.5, 0.9}) {
    double sum = 0;
    for (int k = -3; k <= 3; ++k) sum += MitchellFilter(k + phase);
    EXPECT_NEAR(sum, 1, 1e-9) << phase;
  }
}

TEST(ResampleMitchell, MatchesTheTwoDimensionalFilter) {
  // A fixed seed gives the same picture on every run.
  std::mt19937 random(7);
  TRasterImage source(23, 17);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x) {
      const auto bits = random();
      // About a quarter of the pixels are fully clear; the others have a top nibble of 4 to 15,
      // hence an alpha of 240 to 251.
      source.Row(y)[x] = MakePixel(bits & 255, (bits >> 8) & 255, (bits >> 16) & 255,
                                   (bits >> 24) < 64 ? 0 : 255 - (bits >> 28));
    }
  // Same size, shrinking, growing, a single pixel, and two cases that grow along one axis while
  // shrinking along the other.
  struct Case {
    int width, height;
  } cases[] = {{23, 17}, {7, 5}, {50, 40}, {1, 1}, {46, 4}, {3, 30}};
  for (const Case& c : cases) {
    const TRasterImage result = ResampleMitchell(source, c.width, c.height);
    ASSERT_EQ(result.Width(), c.width);
    ASSERT_EQ(result.Height(), c.height);
    for (int j = 0; j < c.height; ++j)
      for (int i = 0; i < c.width; ++i) {
        const TPixel got = result.Pixel(i, j);
        const TPixel want = ReferencePixel(source, c.width, c.height, i, j);
        ASSERT_LE(std::abs(got.a - want.a), 1)
            << c.width << "x" << c.height << " " << i << "," << j;
        if (want.a > 8) {  // colours of nearly clear pixels are ill-conditioned
          ASSERT_LE(std::abs(got.r - want.r), 1)
              << c.width << "x" << c.height << " " << i << "," << j;
          ASSERT_LE(std::abs(got.g - want.g), 1)
              << c.width << "x" << c.height << " " << i << "," << j;
          ASSERT_LE(std::abs(got.b - want.b), 1)
              << c.width << "x" << c.height << " " << i << "," << j;
        }
      }
  }
}

TEST(ResampleMitchell, OneColorStaysExact) {
  const TPixel color = MakePixel(200, 17, 99, 255);
  for (auto [w, h] : {std::pair{10, 7}, {3, 3}, {128, 128}, {1, 1}}) {
    const TRasterImage result = ResampleMitchell(Filled(37, 23, color), w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(result.Pixel(x, y), color) << w << "x" << h;
  }
}

TEST(ResampleMitchell, ClearPixelsLendNoColor) {
  TRasterImage source = Filled(16, 16, MakePixel(255, 0, 0));
  // The clear right half hides pure green, which would show up in the result if colours were
  // filtered without premultiplying.
  for (int y = 0; y < 16; ++y) std::fill_n(source.Row(y) + 8, 8, MakePixel(0, 255, 0, 0));
  const TRasterImage result = ResampleMitchell(source, 40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const TPixel p = result.Pixel(x, y);
      ASSERT_EQ(p.g, 0) << x << "," << y;
      if (p.a == 0) {
        ASSERT_EQ(p, TPixel{});
      }
    }
  // Column 0 is centred at source -0.3 and column 39 at 15.3; with a reach of 2 each sees only its
  // own half.
  EXPECT_EQ(result.Pixel(0, 0), MakePixel(255, 0, 0));
  EXPECT_EQ(result.Pixel(39, 0).a, 0);
}

TEST(ResampleMitchell, ShrinkingAveragesFineDetail) {
  TRasterImage stripes(64, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 64; ++x)
      stripes.Row(y)[x] = x % 2 ? MakePixel(255, 255, 255) : MakePixel(0, 0, 0);
  const TRasterImage result = ResampleMitchell(stripes, 8, 2);
  // At a scale of 8 the filter reaches 16 pixels. Columns 2 to 5, centred at 19.5 to 43.5, keep
  // all their taps inside the 64, so black and white balance near 127.5.
  for (int x = 2; x < 6; ++x) EXPECT_NEAR(result.Pixel(x, 1).r, 128, 3) << x;
}

TEST(ResampleMitchell, EmptySourceGivesAClearImage) {
  const TRasterImage result = ResampleMitchell(TRasterImage(), 4, 3);
  ASSERT_EQ(result.Width(), 4);
  EXPECT_EQ(result.Pixel(3, 2), TPixel{});
}
