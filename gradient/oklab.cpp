#include "gradient/oklab.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kLinearToLms[3][3] = {{0.4122214708, 0.5363325363, 0.0514459929},
                                       {0.2119034982, 0.6806995451, 0.1073969566},
                                       {0.0883024619, 0.2817188376, 0.6299787005}};
constexpr double kLmsToLab[3][3] = {{0.2104542553, 0.7936177850, -0.0040720468},
                                    {1.9779984951, -2.4285922050, 0.4505937099},
                                    {0.0259040371, 0.7827717662, -0.8086757660}};
constexpr double kLabToLms[3][3] = {{1, 0.3963377774, 0.2158037573},
                                    {1, -0.1055613458, -0.0638541728},
                                    {1, -0.0894841775, -1.2914855480}};
constexpr double kLmsToLinear[3][3] = {{4.0767416621, -3.3077115913, 0.2309699292},
                                       {-1.2684380046, 2.6097574011, -0.3413193965},
                                       {-0.0041960863, -0.7034186147, 1.7076147010}};

TColorTriple Apply(const double m[3][3], const TColorTriple& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// a^(5/12), that is a^(1 / 2.4), for a normal a > 0, several times as fast as std::pow and
// within 2e-9 of it (a millionth of a colour level): the colour of every line of a mixed part
// goes through it three times. With a = m * 2^e (m in [1, 2)) and e = 12q + r (r in 0..11),
// a^(5/12) = m^(5/12) * 2^(5r/12) * 2^(5q), m^(5/12) read between the entries of a table.
class TFiveTwelfthsPower {
 public:
  TFiveTwelfthsPower() {
    for (int i = 0; i <= kSteps; ++i) FMantissa[i] = std::pow(1.0 + double(i) / kSteps, 5.0 / 12);
    for (int r = 0; r < 12; ++r) FExponent[r] = std::pow(2.0, 5.0 * r / 12);
  }

  double operator()(double a) const {
    constexpr std::uint64_t kMantissaBits = (std::uint64_t{1} << 52) - 1;
    constexpr int kBias = 1023;
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int e = static_cast<int>(bits >> 52) - kBias;
    const double m = std::bit_cast<double>((bits & kMantissaBits) | (std::uint64_t{kBias} << 52));
    const double place = (m - 1) * kSteps;
    const int i = std::min(static_cast<int>(place), kSteps - 1);
    const double y = FMantissa[i] + (FMantissa[i + 1] - FMantissa[i]) * (place - i);
    const int r = ((e % 12) + 12) % 12;
    const int q = (e - r) / 12;
    const double twoToFiveQ = std::bit_cast<double>(std::uint64_t(kBias + 5 * q) << 52);
    return y * FExponent[r] * twoToFiveQ;
  }

 private:
  static constexpr int kSteps = 4096;  // 32 KiB
  double FMantissa[kSteps + 1];
  double FExponent[12];
};

const TFiveTwelfthsPower kFiveTwelfthsPower;

}  // namespace

double SrgbToLinear(double encoded) {
  const double a = std::fabs(encoded);
  return std::copysign(a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4), encoded);
}

double LinearToSrgb(double linear) {
  const double a = std::fabs(linear);
  return std::copysign(a <= 0.0031308 ? a * 12.92 : 1.055 * kFiveTwelfthsPower(a) - 0.055, linear);
}

TColorTriple LinearSrgbToOklab(const TColorTriple& linear) {
  TColorTriple lms = Apply(kLinearToLms, linear);
  for (double& c : lms) c = std::cbrt(c);
  return Apply(kLmsToLab, lms);
}

TColorTriple OklabToLinearSrgb(const TColorTriple& lab) {
  TColorTriple lms = Apply(kLabToLms, lab);
  for (double& c : lms) c = c * c * c;
  return Apply(kLmsToLinear, lms);
}
