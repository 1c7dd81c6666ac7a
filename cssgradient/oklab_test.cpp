/*
 * Holds the sRGB transfer functions to a std::pow reference and to each other, and the OKLab
 * conversions to known values and their own inverse.
 */
#include "cssgradient/colorspaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// sRGB's formula, with std::pow, for values from 0 to 1 and, odd-symmetrically, beyond.
double ReferenceToSrgb(double linear) {
  const double a = std::fabs(linear);
  const double v = a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
  return std::copysign(v, linear);
}

TEST(LinearToSrgb, FollowsTheFormulaInEveryOctave) {
  // The fixed seed repeats the same samples each run, so a failure can be reproduced.
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> mantissa(1, 2);
  for (int octave = -9; octave <= 3; ++octave)
    for (int i = 0; i < 2000; ++i) {
      // Scales a mantissa from [1, 2) by 2^octave: octave -9 starts near 0.00195 and so straddles
      // the switch at 0.0031308, while octave 3 ends below 16.
      const double a = std::ldexp(mantissa(random), octave);
      for (const double v : {a, -a})
        ASSERT_NEAR(LinearToSrgb(v), ReferenceToSrgb(v), 2e-9 * std::max(1.0, std::fabs(v)))
            << std::hexfloat << v;
    }
  // Both sides of the switch from line to power, and of 1, which random samples may miss.
  const double edges[] = {0, 0.0031308, 0.0031309, 0.5, 1, 1.5, std::nextafter(1.0, 0.0)};
  for (const double v : edges) EXPECT_NEAR(LinearToSrgb(v), ReferenceToSrgb(v), 2e-9) << v;
}

TEST(SrgbToLinear, InvertsLinearToSrgb) {
  for (int i = -300; i <= 300; ++i) {
    // Covers -1.5 to 1.5 in steps of 0.005, so out-of-gamut values must survive too.
    const double encoded = i / 200.0;
    EXPECT_NEAR(LinearToSrgb(SrgbToLinear(encoded)), encoded, 4e-9) << encoded;
  }
}

// White is L 1 with no a or b; the published OKLab of sRGB red and blue.
TEST(Oklab, KnownColorsAndRoundTrip) {
  const std::pair<TColorTriple, TColorTriple> cases[] = {
      {{1, 1, 1}, {1, 0, 0}},
      {{1, 0, 0}, {0.627955, 0.224863, 0.125846}},
      {{0, 0, 1}, {0.452014, -0.032457, -0.311528}},
  };
  for (const auto& [linear, lab] : cases) {
    const TColorTriple found = LinearSrgbToOklab(linear);
    const TColorTriple back = OklabToLinearSrgb(found);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(found[c], lab[c], 1e-5) << c;
      EXPECT_NEAR(back[c], linear[c], 1e-6) << c;  // the matrices have ten digits
    }
  }
}

}  // namespace
