/*
 * Converts a colour between spaces along one route: a polar space is first turned into its
 * rectangular base, two differing bases meet in XYZ, tagged with the white it is relative to, and
 * the result is made polar again if the target is. The gamut functions sit on ConvertColor;
 * MapToGamut searches in oklch with InGamut, ClipToGamut and DeltaEOk as its tests. Apart from
 * that route, LinearSrgbToOklab, OklabToLinearSrgb and LinearToSrgb serve sRGB and OKLab directly,
 * with matrices and a power table of their own. The table is the only state built at start-up, and
 * it is constant afterwards.
 */
#include "cssgradient/colorspaces.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using TMatrix = double[3][3];

// Ottosson's matrices, for the bar's own OKLab path.
constexpr TMatrix kLinearToLms = {{0.4122214708, 0.5363325363, 0.0514459929},
                                  {0.2119034982, 0.6806995451, 0.1073969566},
                                  {0.0883024619, 0.2817188376, 0.6299787005}};
constexpr TMatrix kLmsToLab = {{0.2104542553, 0.7936177850, -0.0040720468},
                               {1.9779984951, -2.4285922050, 0.4505937099},
                               {0.0259040371, 0.7827717662, -0.8086757660}};
constexpr TMatrix kLabToLms = {{1, 0.3963377774, 0.2158037573},
                               {1, -0.1055613458, -0.0638541728},
                               {1, -0.0894841775, -1.2914855480}};
constexpr TMatrix kLmsToLinear = {{4.0767416621, -3.3077115913, 0.2309699292},
                                  {-1.2684380046, 2.6097574011, -0.3413193965},
                                  {-0.0041960863, -0.7034186147, 1.7076147010}};

TColorTriple Apply(const TMatrix& m, const TColorTriple& v) {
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
    // One entry more than there are steps: the last, for m = 2, is the upper neighbour of the last
    // interval.
    for (int i = 0; i <= kSteps; ++i) FMantissa[i] = std::pow(1.0 + double(i) / kSteps, 5.0 / 12);
    for (int r = 0; r < 12; ++r) FExponent[r] = std::pow(2.0, 5.0 * r / 12);
  }

  // With a = 0.5, e is -1 and m is 1, so y is 1, r is 11 and q is -1: the result is 2^(55/12) *
  // 2^-5 = 2^(-5/12), about 0.749.
  double operator()(double a) const {
    constexpr std::uint64_t kMantissaBits = (std::uint64_t{1} << 52) - 1;
    constexpr int kBias = 1023;
    const auto bits = std::bit_cast<std::uint64_t>(a);
    // Needs a positive a: the shift leaves the sign bit above the exponent, and a set one would be
    // read as part of it.
    const int e = static_cast<int>(bits >> 52) - kBias;
    const double m = std::bit_cast<double>((bits & kMantissaBits) | (std::uint64_t{kBias} << 52));
    const double place = (m - 1) * kSteps;
    const int i = std::min(static_cast<int>(place), kSteps - 1);
    const double y = FMantissa[i] + (FMantissa[i + 1] - FMantissa[i]) * (place - i);
    // % keeps the sign of e, so -1 % 12 is -1; adding 12 makes it 11, and the second % brings
    // positive values back below 12.
    const int r = ((e % 12) + 12) % 12;
    const int q = (e - r) / 12;
    // For a normal a, q runs from -86 to 85, so the exponent field stays between 593 and 1448 and
    // cannot spill into the sign.
    const double twoToFiveQ = std::bit_cast<double>(std::uint64_t(kBias + 5 * q) << 52);
    return y * FExponent[r] * twoToFiveQ;
  }

 private:
  static constexpr int kSteps = 4096;  // 32 KiB
  double FMantissa[kSteps + 1];
  double FExponent[12];
};

// Filled during static initialisation, so LinearToSrgb must not be called from another file's
// static initialiser, which may run first.
const TFiveTwelfthsPower kFiveTwelfthsPower;

}  // namespace

double SrgbToLinear(double encoded) {
  const double a = std::fabs(encoded);
  // The sign is taken off and put back, so -0.5 gives -0.214 as 0.5 gives 0.214; std::pow of a
  // negative base would give NaN here.
  return std::copysign(a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4), encoded);
}

double LinearToSrgb(double linear) {
  const double a = std::fabs(linear);
  // The straight part near 0 also keeps zero and subnormal values, which the table's bit
  // arithmetic cannot read, away from it.
  return std::copysign(a <= 0.0031308 ? a * 12.92 : 1.055 * kFiveTwelfthsPower(a) - 0.055, linear);
}

// The same curve through std::pow; XyzToBase uses it, so ConvertColor's results do not carry the
// table's error.
double LinearToSrgbExact(double linear) {
  const double a = std::fabs(linear);
  return std::copysign(a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055, linear);
}

TColorTriple LinearSrgbToOklab(const TColorTriple& linear) {
  TColorTriple lms = Apply(kLinearToLms, linear);
  for (double& c : lms) c = std::cbrt(c);
  return Apply(kLmsToLab, lms);
}

// Undoes LinearSrgbToOklab step by step in reverse, without clamping: a lab colour outside sRGB
// gives components below 0 or above 1.
TColorTriple OklabToLinearSrgb(const TColorTriple& lab) {
  TColorTriple lms = Apply(kLabToLms, lab);
  for (double& c : lms) c = c * c * c;
  return Apply(kLmsToLinear, lms);
}

namespace {

// CSS Color 4's sample code for conversions: each RGB space to XYZ in its own white, its inverse,
// Bradford's adaptation between D65 and D50, and OKLab's matrices recomputed for CSS's D65.
constexpr TMatrix kSrgbToXyz = {{506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
                                {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
                                {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270}};
constexpr TMatrix kXyzToSrgb = {{12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
                                {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
                                {705.0 / 12673, -2585.0 / 12673, 705.0 / 667}};
constexpr TMatrix kP3ToXyz = {{608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
                              {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
                              {0, 32229.0 / 714400, 5220557.0 / 5000800}};
constexpr TMatrix kXyzToP3 = {{446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
                              {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
                              {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415}};
constexpr TMatrix kA98ToXyz = {{573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
                               {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
                               {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835}};
// The green row equals kXyzToSrgb's because the two spaces share their white and their red and
// blue primaries, which together fix that row.
constexpr TMatrix kXyzToA98 = {{1829569.0 / 896150, -506331.0 / 896150, -308931.0 / 896150},
                               {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
                               {16779.0 / 1248040, -147721.0 / 1248040, 1266979.0 / 1248040}};
constexpr TMatrix kRec2020ToXyz = {
    {63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
    {26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157},
    {0, 19567812.0 / 697040785, 295819943.0 / 278816314}};
constexpr TMatrix kXyzToRec2020 = {
    {30757411.0 / 17917100, -6372589.0 / 17917100, -4539589.0 / 17917100},
    {-19765991.0 / 29648200, 47925759.0 / 29648200, 467509.0 / 29648200},
    {792561.0 / 44930125, -1921689.0 / 44930125, 42328811.0 / 44930125}};
// ProPhoto's white is D50, so its matrices lead to XYZ-D50.
constexpr TMatrix kProphotoToXyzD50 = {
    {0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
    {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
    {0, 0, 0.82510460251046020}};
constexpr TMatrix kXyzD50ToProphoto = {
    {1.34578688164715830, -0.25557208737979464, -0.05110186497554526},
    {-0.54463070512490190, 1.50824774284514680, 0.02052744743642139},
    {0, 0, 1.21196754563894520}};
constexpr TMatrix kD65ToD50 = {{1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
                               {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
                               {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371}};
constexpr TMatrix kD50ToD65 = {{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
                               {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
                               {0.012314014864481998, -0.020507649298898964, 1.330365926242124}};
constexpr TMatrix kXyzToOklabLms = {{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                                    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                                    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}};
// Differs from kLmsToLab from the eighth decimal of its first entry on, so a conversion and its
// inverse must both use the same set of matrices to return to the starting colour.
constexpr TMatrix kOklabLmsToOklab = {
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}};
constexpr TMatrix kOklabToOklabLms = {{1, 0.3963377773761749, 0.2158037573099136},
                                      {1, -0.1055613458156586, -0.0638541728258133},
                                      {1, -0.0894841775298119, -1.2914855480194092}};
constexpr TMatrix kOklabLmsToXyz = {{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                                    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
                                    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}};

// D50's white, from its 4-figure chromaticities, for CIE Lab.
constexpr TColorTriple kD50White = {0.3457 / 0.3585, 1, (1 - 0.3457 - 0.3585) / 0.3585};

// A transfer curve applied to each component, odd-symmetrically for negative values.
template <typename TCurve>
TColorTriple EachComponent(const TColorTriple& v, TCurve curve) {
  return {std::copysign(curve(std::fabs(v[0])), v[0]), std::copysign(curve(std::fabs(v[1])), v[1]),
          std::copysign(curve(std::fabs(v[2])), v[2])};
}

double A98ToLinear(double a) { return std::pow(a, 563.0 / 256); }
double LinearToA98(double a) { return std::pow(a, 256.0 / 563); }
// Both parts meet at 1/32: divided by 16 it is 1/512, and (2^-5)^1.8 is 2^-9, the same.
// LinearToProphoto switches at that 1/512.
double ProphotoToLinear(double a) { return a <= 16.0 / 512 ? a / 16 : std::pow(a, 1.8); }
double LinearToProphoto(double a) { return a >= 1.0 / 512 ? std::pow(a, 1 / 1.8) : 16 * a; }
// rec2020 is display-referred: BT.1886's gamma 2.4 with no black lift, not BT.2020's camera curve.
double Rec2020ToLinear(double a) { return std::pow(a, 2.4); }
double LinearToRec2020(double a) { return std::pow(a, 1 / 2.4); }

TColorTriple Cube(TColorTriple v) {
  for (double& c : v) c = c * c * c;
  return v;
}
TColorTriple CubeRoot(TColorTriple v) {
  for (double& c : v) c = std::cbrt(c);
  return v;
}

// Each component is taken relative to D50's white, so white itself gives f = {1, 1, 1}, that is a
// lightness of 100 with a and b at 0.
TColorTriple XyzD50ToLab(const TColorTriple& xyz) {
  constexpr double kEpsilon = 216.0 / 24389;
  constexpr double kKappa = 24389.0 / 27;
  TColorTriple f;
  for (int i = 0; i < 3; ++i) {
    const double v = xyz[i] / kD50White[i];
    // At the threshold the branches agree: the cube root of 216/24389 is 6/29, and so is (8 + 16)
    // / 116. The straight one also takes 0 and negative values.
    f[i] = v > kEpsilon ? std::cbrt(v) : (kKappa * v + 16) / 116;
  }
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

TColorTriple LabToXyzD50(const TColorTriple& lab) {
  constexpr double kEpsilon = 216.0 / 24389;
  constexpr double kKappa = 24389.0 / 27;
  const double f1 = (lab[0] + 16) / 116;
  const double f0 = lab[1] / 500 + f1;
  const double f2 = f1 - lab[2] / 200;
  const double x = f0 * f0 * f0 > kEpsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kKappa;
  // kKappa * kEpsilon is 8, the lightness at the threshold, so the branch for y can be chosen from
  // lightness directly.
  const double y = lab[0] > kKappa * kEpsilon ? f1 * f1 * f1 : lab[0] / kKappa;
  const double z = f2 * f2 * f2 > kEpsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kKappa;
  return {x * kD50White[0], y * kD50White[1], z * kD50White[2]};
}

constexpr double kDegree = std::numbers::pi / 180;

// Chroma at or below this leaves the hue powerless, when lab or oklab becomes polar (the sample
// code's thresholds: floating point never gives an exact 0 for a grey).
constexpr double kLabAchromatic = 0.0015;
// Far below lab's threshold because the scale is smaller: a chroma of 100% is 0.4 in oklch but 150
// in lch.
constexpr double kOklabAchromatic = 0.000004;

struct TPolar {
  TColorTriple components;
  bool hueMissing = false;
};

TPolar RectangularToPolar(const TColorTriple& lab, double achromatic) {
  const double chroma = std::hypot(lab[1], lab[2]);
  double hue = std::atan2(lab[2], lab[1]) / kDegree;
  // std::atan2 gives -180 to 180 degrees: {50, 0, -10} has -90, which becomes 270.
  if (hue < 0) hue += 360;
  if (chroma <= achromatic) return {{lab[0], chroma, 0}, true};
  return {{lab[0], chroma, hue}, false};
}

TColorTriple PolarToRectangular(const TColorTriple& lch) {
  return {lch[0], lch[1] * std::cos(lch[2] * kDegree), lch[1] * std::sin(lch[2] * kDegree)};
}

double NormalHue(double hue) {
  // std::fmod keeps the sign of hue, so -90 stays -90 and needs the 360 added; 720 gives 0.
  hue = std::fmod(hue, 360);
  return hue < 0 ? hue + 360 : hue;
}

TColorTriple HslToSrgb(const TColorTriple& hsl) {
  const double hue = NormalHue(hsl[0]);
  const double saturation = hsl[1] / 100;
  const double lightness = hsl[2] / 100;
  // For hsl(120 50% 25%), hue / 30 is 4 and a is 0.125: red has k = 4 and gets 0.125, green has k
  // = 0 and gets 0.375, blue has k = 8 and gets 0.125.
  const auto f = [&](double n) {
    const double k = std::fmod(n + hue / 30, 12);
    const double a = saturation * std::min(lightness, 1 - lightness);
    return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  return {f(0), f(8), f(4)};
}

// CSS Color 4's rgbToHsl: a very out-of-gamut colour can give a negative saturation, turned
// into a positive one with the opposite hue.
TPolar SrgbToHsl(const TColorTriple& rgb) {
  const double max = std::max({rgb[0], rgb[1], rgb[2]});
  const double min = std::min({rgb[0], rgb[1], rgb[2]});
  const double lightness = (min + max) / 2;
  const double d = max - min;
  if (d == 0) return {{0, 0, lightness * 100}, true};
  // Channels outside 0..1 can give a lightness of exactly 0 or 1 without being grey, as {-0.1, 0,
  // 0.1} does, and the division would then be by 0.
  double saturation =
      lightness == 0 || lightness == 1 ? 0 : (max - lightness) / std::min(lightness, 1 - lightness);
  // Adding 6 keeps the hue from being negative when blue exceeds green: {1, 0, 0.5} gives 5.5,
  // then 330.
  double hue = max == rgb[0]   ? (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0)
               : max == rgb[1] ? (rgb[2] - rgb[0]) / d + 2
                               : (rgb[0] - rgb[1]) / d + 4;
  hue *= 60;
  // {2, 1, 1} has lightness 1.5 and saturation 0.5 / -0.5 = -1, so its hue of 0 becomes 180 with
  // saturation 100, which HslToSrgb turns back into {2, 1, 1}.
  if (saturation < 0) {
    hue += 180;
    saturation = -saturation;
  }
  if (hue >= 360) hue -= 360;
  if (saturation == 0) return {{0, 0, lightness * 100}, true};
  return {{hue, saturation * 100, lightness * 100}, false};
}

TColorTriple HwbToSrgb(const TColorTriple& hwb) {
  const double white = hwb[1] / 100;
  const double black = hwb[2] / 100;
  // White and black that fill the whole leave no room for the hue: 60% and 60% give a grey of 0.6
  // / 1.2 = 0.5.
  if (white + black >= 1) {
    const double gray = white / (white + black);
    return {gray, gray, gray};
  }
  TColorTriple rgb = HslToSrgb({hwb[0], 100, 50});
  // Squeezes the pure hue between white and 1 - black: hwb(180 20% 30%) turns {0, 1, 1} into {0.2,
  // 0.7, 0.7}.
  for (double& c : rgb) c = c * (1 - white - black) + white;
  return rgb;
}

TPolar SrgbToHwb(const TColorTriple& rgb) {
  constexpr double kEpsilon = 1.0 / 100000;
  const TPolar hsl = SrgbToHsl(rgb);
  const double white = std::min({rgb[0], rgb[1], rgb[2]});
  const double black = 1 - std::max({rgb[0], rgb[1], rgb[2]});
  // white + black is 1 less the spread of the channels, so a spread of up to 0.00001 counts as
  // grey despite rounding.
  const bool powerless = hsl.hueMissing || white + black >= 1 - kEpsilon;
  return {{powerless ? 0 : hsl.components[0], white * 100, black * 100}, powerless};
}

// The rectangular space a polar one is written over; every other space is its own base.
TColorSpace BaseSpace(TColorSpace space) {
  // A new polar space needs a case here, in PolarToBase and in BaseToPolar: the defaults would
  // pass its numbers on unchanged.
  switch (space) {
    case TColorSpace::hsl:
    case TColorSpace::hwb:
      return TColorSpace::srgb;
    case TColorSpace::lch:
      return TColorSpace::lab;
    case TColorSpace::oklch:
      return TColorSpace::oklab;
    default:
      return space;
  }
}

TColorTriple PolarToBase(TColorSpace space, const TColorTriple& v) {
  switch (space) {
    case TColorSpace::hsl:
      return HslToSrgb(v);
    case TColorSpace::hwb:
      return HwbToSrgb(v);
    case TColorSpace::lch:
    case TColorSpace::oklch:
      return PolarToRectangular(v);
    default:
      return v;
  }
}

TPolar BaseToPolar(TColorSpace space, const TColorTriple& v) {
  switch (space) {
    case TColorSpace::hsl:
      return SrgbToHsl(v);
    case TColorSpace::hwb:
      return SrgbToHwb(v);
    case TColorSpace::lch:
      return RectangularToPolar(v, kLabAchromatic);
    case TColorSpace::oklch:
      return RectangularToPolar(v, kOklabAchromatic);
    default:
      return {v, false};
  }
}

// XYZ, with the white it is relative to.
struct TXyz {
  TColorTriple xyz;
  bool d50 = false;
};

// Expects a base space: xyzD65 takes the default, and a polar space would too, its numbers passing
// for XYZ.
TXyz BaseToXyz(TColorSpace space, const TColorTriple& v) {
  switch (space) {
    case TColorSpace::srgb:
      return {Apply(kSrgbToXyz, EachComponent(v, SrgbToLinear))};
    case TColorSpace::srgbLinear:
      return {Apply(kSrgbToXyz, v)};
    case TColorSpace::displayP3:
      return {Apply(kP3ToXyz, EachComponent(v, SrgbToLinear))};
    case TColorSpace::a98Rgb:
      return {Apply(kA98ToXyz, EachComponent(v, A98ToLinear))};
    case TColorSpace::prophotoRgb:
      return {Apply(kProphotoToXyzD50, EachComponent(v, ProphotoToLinear)), true};
    case TColorSpace::rec2020:
      return {Apply(kRec2020ToXyz, EachComponent(v, Rec2020ToLinear))};
    case TColorSpace::xyzD50:
      return {v, true};
    case TColorSpace::lab:
      return {LabToXyzD50(v), true};
    case TColorSpace::oklab:
      return {Apply(kOklabLmsToXyz, Cube(Apply(kOklabToOklabLms, v)))};
    default:
      return {v};
  }
}

// Has to name the same spaces that BaseToXyz marks with true, or XyzToBase would adapt wrongly in
// one direction.
bool HasD50White(TColorSpace base) {
  return base == TColorSpace::prophotoRgb || base == TColorSpace::xyzD50 ||
         base == TColorSpace::lab;
}

TColorTriple XyzToBase(TColorSpace space, const TXyz& from) {
  TColorTriple xyz = from.xyz;
  // Adapts only when the whites differ, so lab to prophotoRgb, both relative to D50, goes through
  // neither matrix.
  if (from.d50 != HasD50White(space)) xyz = Apply(from.d50 ? kD50ToD65 : kD65ToD50, xyz);
  switch (space) {
    case TColorSpace::srgb:
      return EachComponent(Apply(kXyzToSrgb, xyz), LinearToSrgbExact);
    case TColorSpace::srgbLinear:
      return Apply(kXyzToSrgb, xyz);
    case TColorSpace::displayP3:
      return EachComponent(Apply(kXyzToP3, xyz), LinearToSrgbExact);
    case TColorSpace::a98Rgb:
      return EachComponent(Apply(kXyzToA98, xyz), LinearToA98);
    case TColorSpace::prophotoRgb:
      return EachComponent(Apply(kXyzD50ToProphoto, xyz), LinearToProphoto);
    case TColorSpace::rec2020:
      return EachComponent(Apply(kXyzToRec2020, xyz), LinearToRec2020);
    case TColorSpace::lab:
      return XyzD50ToLab(xyz);
    case TColorSpace::oklab:
      return Apply(kOklabLmsToOklab, CubeRoot(Apply(kXyzToOklabLms, xyz)));
    default:
      return xyz;
  }
}

TColorTriple ResolvedComponents(const TCssColor& color) {
  TColorTriple v = color.components;
  for (int i = 0; i < 3; ++i)
    if (color.IsMissing(i)) v[i] = 0;
  return v;
}

// The colour with its missing components and alpha as 0, as it is drawn.
TCssColor Drawn(TCssColor color) {
  // Has to come before missing is cleared, since its bits tell which components to zero.
  color.components = ResolvedComponents(color);
  if (color.IsAlphaMissing()) color.alpha = 0;
  color.missing = 0;
  return color;
}

}  // namespace

TCssColor ConvertColor(const TCssColor& color, TColorSpace to) {
  // Returned as it is, missing bits and legacy flag included, so callers that need plain numbers
  // still resolve it.
  if (color.space == to) return color;
  const TColorSpace fromBase = BaseSpace(color.space);
  const TColorSpace toBase = BaseSpace(to);
  TColorTriple v = PolarToBase(color.space, ResolvedComponents(color));
  // Spaces over one base skip XYZ: hsl(120 50% 25%) goes to hwb through sRGB's {0.125, 0.375,
  // 0.125} and gives {120, 12.5, 62.5}.
  if (fromBase != toBase) v = XyzToBase(toBase, BaseToXyz(fromBase, v));
  const TPolar result = BaseToPolar(to, v);
  // Only a missing alpha stays missing: a missing component was taken as 0 above, and its effect
  // may be spread over all three new ones. The legacy flag is not passed on.
  TCssColor converted{to, result.components, color.alpha,
                      static_cast<std::uint8_t>(color.missing & kAlphaMissing)};
  if (result.hueMissing) converted.missing |= 1 << HueComponent(to);
  return converted;
}

bool InGamut(const TCssColor& color, TColorSpace rgbSpace) {
  assert(IsRgbSpace(rgbSpace));
  const TCssColor there = ConvertColor(color, rgbSpace);
  const TColorTriple v = ResolvedComponents(there);
  return std::ranges::all_of(v, [](double c) { return c >= 0 && c <= 1; });
}

TCssColor ClipToGamut(const TCssColor& color, TColorSpace rgbSpace) {
  assert(IsRgbSpace(rgbSpace));
  TCssColor clipped = Drawn(ConvertColor(color, rgbSpace));
  for (double& c : clipped.components) c = std::clamp(c, 0.0, 1.0);
  return clipped;
}

// The straight-line distance in OKLab, where lightness runs from 0 to 1; alpha plays no part.
double DeltaEOk(const TCssColor& a, const TCssColor& b) {
  const TColorTriple p = ResolvedComponents(ConvertColor(a, TColorSpace::oklab));
  const TColorTriple q = ResolvedComponents(ConvertColor(b, TColorSpace::oklab));
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                   (p[2] - q[2]) * (p[2] - q[2]));
}

// CSS Color 4, "Binary search gamut mapping with local MINDE": chroma is halved towards the
// largest one whose clipped colour lies within a just-noticeable difference of it; white and
// black stand for any lightness beyond them.
TCssColor MapToGamut(const TCssColor& color, TColorSpace rgbSpace) {
  assert(IsRgbSpace(rgbSpace));
  constexpr double kJnd = 0.02;
  constexpr double kEpsilon = 0.0001;
  // Lightness and hue stay fixed from here on; the search changes chroma alone.
  TCssColor current = ConvertColor(color, TColorSpace::oklch);
  current.components = ResolvedComponents(current);
  current.missing &= kAlphaMissing;
  const auto solid = [&](double value) {
    return Drawn(TCssColor{rgbSpace, {value, value, value}, color.alpha, current.missing});
  };
  if (current.components[0] >= 1) return solid(1);
  if (current.components[0] <= 0) return solid(0);
  // Tests and converts the colour given rather than its oklch form, so one already inside does not
  // take on the rounding of a second conversion.
  if (InGamut(color, rgbSpace)) return Drawn(ConvertColor(color, rgbSpace));
  TCssColor clipped = ClipToGamut(current, rgbSpace);
  if (DeltaEOk(clipped, current) < kJnd) return clipped;
  double min = 0;
  double max = current.components[1];
  // True while min is a chroma known to lie inside the gamut. Once min is one whose clipped colour
  // was merely close, higher chromas are taken as outside and InGamut is not asked again.
  bool minInGamut = true;
  // Each round halves the range: from a chroma of 0.4 it is under 0.0001 after 12 rounds.
  while (max - min > kEpsilon) {
    const double chroma = (min + max) / 2;
    current.components[1] = chroma;
    if (minInGamut && InGamut(current, rgbSpace)) {
      min = chroma;
      continue;
    }
    clipped = ClipToGamut(current, rgbSpace);
    const double e = DeltaEOk(clipped, current);
    if (e < kJnd) {
      // A difference between 0.0199 and 0.02 is near enough to the limit to stop early.
      if (kJnd - e < kEpsilon) return clipped;
      minInGamut = false;
      min = chroma;
    } else {
      max = chroma;
    }
  }
  return clipped;
}
