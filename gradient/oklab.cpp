#include "gradient/oklab.h"

#include <cmath>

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

}  // namespace

double SrgbToLinear(double encoded) {
  const double a = std::fabs(encoded);
  return std::copysign(a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4), encoded);
}

double LinearToSrgb(double linear) {
  const double a = std::fabs(linear);
  return std::copysign(a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055, linear);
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
