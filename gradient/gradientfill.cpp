/*
 * Computes gradient colours in two stages: a scanner turns a pixel's coordinates into a position
 * on a ramp, and the ramp turns that position into a colour, with or without gamma correction.
 * FillGradientRect builds the scanner, clips the rectangle and then starts each row it computes
 * with BeginRow before asking for a span. Gradients that are constant along rows or columns take
 * shorter paths that reuse a colour or a whole row.
 */
#include "gradient/gradientfill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cssgradient/gamma.h"
#include "gradient/raster.h"

namespace {

constexpr std::int32_t kRampEnd = kGammaRampEnd;

// Alpha is already linear, so it skips the gamma table and is only stretched to 16 bits: 255 * 257
// = 65535. Narrow's shift by 8 gives back the same byte.
TWidePixel Widen(TPixel c) {
  return {GammaExpand(c.r), GammaExpand(c.g), GammaExpand(c.b), c.a * 257u};
}

TPixel Narrow(TWidePixel w) {
  return TPixel{GammaCompress(static_cast<std::uint16_t>(w.b)),
                GammaCompress(static_cast<std::uint16_t>(w.g)),
                GammaCompress(static_cast<std::uint16_t>(w.r)),
                static_cast<std::uint8_t>(w.a >> 8)};
}

// The alpha-weighted mean of two colours; a fully transparent colour does not count.
template <typename Color, typename Wide>
Color AlphaWeightedMean(Color start, Color end) {
  // These two returns also keep the divisor s above zero. Otherwise each colour counts by its
  // alpha: channels 100 at alpha 255 and 200 at alpha 85 give (25500 + 17000 + 170) / 340 = 125,
  // with a resulting alpha of 170.
  if (start.a == 0) return end;
  if (end.a == 0) return start;
  const Wide s = Wide{start.a} + end.a;
  auto mean = [&](Wide cs, Wide ce) { return (cs * start.a + ce * end.a + s / 2) / s; };
  Color result;
  result.r = static_cast<decltype(result.r)>(mean(start.r, end.r));
  result.g = static_cast<decltype(result.g)>(mean(start.g, end.g));
  result.b = static_cast<decltype(result.b)>(mean(start.b, end.b));
  result.a = static_cast<decltype(result.a)>((s + 1) / 2);
  return result;
}

// Rounds a scaled distance to a ramp position, saturating at the ends of the 32-bit range.
std::int32_t ToPosition(float a) {
  // The test is negated because comparisons with NaN are false. Both range checks must come before
  // the cast, since converting an out-of-range float to an integer is undefined.
  if (!(a > -2147483648.0f)) return std::numeric_limits<std::int32_t>::min();  // NaN too
  if (a >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::nearbyint(a));  // halves to even
}

// Sums of products are formed in double precision and rounded once to single precision.
float Dot(float ax, float bx, float ay, float by) {
  // The product of two floats is exact in double, so nothing is lost before the addition.
  return static_cast<float>(double{ax} * bx + double{ay} * by);
}
float Cross(float ax, float bx, float ay, float by) {
  return static_cast<float>(double{ax} * bx - double{ay} * by);
}
float Hypot(float a, float b) {
  return static_cast<float>(std::sqrt(double{a} * a + double{b} * b));
}

}  // namespace

bool TTwoColorGradient::IsUniform() const {
  // Two fully transparent ends count as uniform even when their colour bytes differ.
  return (FStart.a == 0 && FEnd.a == 0) || FStart == FEnd;
}

TSimpleGradientWithGammaCorrection::TSimpleGradientWithGammaCorrection(TPixel c1, TPixel c2)
    : TTwoColorGradient(c1, c2), FWideStart(Widen(c1)), FWideEnd(Widen(c2)) {}

TPixel TSimpleGradientWithGammaCorrection::ColorAtPosition(std::int32_t position) const {
  // Positions outside the ramp take the nearest end colour. The ends are returned as stored,
  // without a round trip through the gamma tables.
  if (position < 0) return FStart;
  if (position >= kRampEnd) return FEnd;
  return Narrow(LevelsAtPosition(position));
}

TWidePixel TSimpleGradientWithGammaCorrection::LevelsAtPosition(std::int32_t position) const {
  if (position < 0) return FWideStart;
  if (position >= kRampEnd) return FWideEnd;
  auto level = [&](std::uint32_t s, std::uint32_t e) { return GammaRampLevel(s, e, position); };
  return {level(FWideStart.r, FWideEnd.r), level(FWideStart.g, FWideEnd.g),
          level(FWideStart.b, FWideEnd.b), level(FWideStart.a, FWideEnd.a)};
}

TPixel TSimpleGradientWithGammaCorrection::MeanColor() const {
  // Alpha levels reach 65535, so the weighted sums need 64 bits.
  return Narrow(AlphaWeightedMean<TWidePixel, std::uint64_t>(FWideStart, FWideEnd));
}

TPixel TSimpleGradientWithoutGammaCorrection::ColorAtPosition(std::int32_t position) const {
  if (position < 0) return FStart;
  if (position >= kRampEnd) return FEnd;
  // The weights add up to 1024, so the shift by 10 divides by their sum. Adding 511 rather than
  // 512 sends halves down: midway from 0 to 255, (255 * 512 + 511) >> 10 is 127.
  const unsigned w2 = static_cast<unsigned>(position) >> 6;  // 0..1023
  const unsigned w1 = 1024 - w2;
  auto mix = [&](unsigned s, unsigned e) {
    return static_cast<std::uint8_t>((s * w1 + e * w2 + 511) >> 10);
  };
  return TPixel{mix(FStart.b, FEnd.b), mix(FStart.g, FEnd.g), mix(FStart.r, FEnd.r),
                mix(FStart.a, FEnd.a)};
}

TPixel TSimpleGradientWithoutGammaCorrection::MeanColor() const {
  return AlphaWeightedMean<TPixel, unsigned>(FStart, FEnd);
}

TGradientScanner::TGradientScanner(TPixel c1, TPixel c2, TGradientType type, TPointF o1, TPointF o2,
                                   bool gammaCorrection)
    : FType(type), FO1(o1), FO2(o2) {
  // A fade to or from transparency keeps the hue of the visible colour.
  if (c1.a == 0)
    c1 = TPixel{c2.b, c2.g, c2.r, 0};
  else if (c2.a == 0)
    c2 = TPixel{c1.b, c1.g, c1.r, 0};
  // The ramp is built after the colour replacement above, so fading from transparent white to
  // opaque red passes through transparent reds and never shows white.
  if (gammaCorrection)
    FRamp = std::make_unique<TSimpleGradientWithGammaCorrection>(c1, c2);
  else
    FRamp = std::make_unique<TSimpleGradientWithoutGammaCorrection>(c1, c2);

  const TPointF v{o2.x - o1.x, o2.y - o1.y};
  FLength = Hypot(v.x, v.y);
  if (FLength != 0) {
    FDirection = {v.x / FLength, v.y / FLength};
    FScale = 65536.0f / FLength;
  }
  // With both points in the same column, the distance along the axis depends on y alone. Radial
  // and diamond gradients also measure across the axis, so only a uniform ramp makes their rows
  // constant.
  FRowConstant = ((type == gtLinear || type == gtReflected) && o1.x == o2.x) || FRamp->IsUniform();
  FMeanColor = FRamp->MeanColor();
}

bool TGradientScanner::IsColumnConstant() const {
  return FLength == 0 || FRamp->IsUniform() ||
         ((FType == gtLinear || FType == gtReflected) && FO1.y == FO2.y);
}

// Projects the point on the unit direction and scales the distance so that the length of o1 to o2
// becomes 65536. For a linear gradient from (0, 0) to (10, 0), x = 5 gives 5 * 6553.6 = 32768, the
// middle. Reflected drops the sign, diamond takes the larger of the distances along and across,
// and radial the straight distance from o1.
std::int32_t TGradientScanner::PositionAtPoint(float x, float y) const {
  const float px = x - FO1.x;
  const float py = y - FO1.y;
  const float d = Dot(px, FDirection.x, py, FDirection.y);  // along the gradient
  float a = d;
  switch (FType) {
    case gtLinear:
      break;
    case gtReflected:
      a = std::fabs(d);
      break;
    case gtDiamond:
      a = std::max(std::fabs(d), std::fabs(Cross(px, FDirection.y, py, FDirection.x)));
      break;
    case gtRadial:
      a = Hypot(d, Cross(px, FDirection.y, py, FDirection.x));
      break;
  }
  return ToPosition(a * FScale);
}

TPixel TGradientScanner::ColorAtPoint(float x, float y) const {
  // With coinciding points the scale is 0 and each finite point would land on position 0, the
  // start colour, so the mean is returned before any position is computed.
  if (FLength == 0) return FMeanColor;
  return FRamp->ColorAtPosition(PositionAtPoint(x, y));
}

// Must run before NextColor or FillSpan on each row: a row-constant scanner computes its colour
// here, and those methods would otherwise repeat the colour of an earlier row.
void TGradientScanner::BeginRow(int x, int y) {
  FCursorX = x;
  FCursorY = y;
  if (FRowConstant) FRowColor = ColorAtPoint(static_cast<float>(x), static_cast<float>(y));
}

TPixel TGradientScanner::NextColor() {
  if (FRowConstant) return FRowColor;
  return ColorAtPoint(static_cast<float>(FCursorX++), static_cast<float>(FCursorY));
}

// A row-constant span is written in one call; otherwise the base class asks NextColor for each
// pixel.
void TGradientScanner::FillSpan(TPixel* dest, int count, TDrawMode mode) {
  if (FRowConstant)
    WriteSpan(dest, count, FRowColor, mode);
  else
    TCustomScanner::FillSpan(dest, count, mode);
}

namespace {

// Rows of a gradient whose colour depends on the column alone are copies of the first one.
void FillByCopyingFirstRow(TRasterImage& image, TRect rect, TGradientScanner& scanner) {
  scanner.BeginRow(rect.left, rect.top);
  scanner.FillSpan(image.Row(rect.top) + rect.left, rect.Width(), dmSet);
  RepeatFirstRow(image, rect);
}

}  // namespace

void FillGradientRect(TRasterImage& image, int x, int y, int x2, int y2, TPixel c1, TPixel c2,
                      TGradientType type, TPointF o1, TPointF o2, TDrawMode mode,
                      bool gammaCorrection) {
  // Nothing visible would come from a ramp here, so no scanner is built and the fill uses
  // transparent black in the given mode.
  if (c1.a == 0 && c2.a == 0) {
    FillRect(image, {x, y, x2, y2}, TPixel{0, 0, 0, 0}, mode);
    return;
  }
  TGradientScanner scanner(c1, c2, type, o1, o2, gammaCorrection);
  // Clipping changes only which pixels are visited. The scanner still receives image coordinates,
  // so the gradient does not shift when part of the rectangle lies outside the image.
  const TRect rect = NormalizeAndClip({x, y, x2, y2}, image.ClipRect());
  if (rect.IsEmpty()) return;
  // Copying rows is limited to dmSet because other modes may depend on the pixels already in each
  // row. Row-constant gradients stay with the loop below, where each row is a single-colour span.
  if (mode == dmSet && !scanner.IsRowConstant() && scanner.IsColumnConstant()) {
    FillByCopyingFirstRow(image, rect, scanner);
    return;
  }
  for (int row = rect.top; row < rect.bottom; ++row) {
    scanner.BeginRow(rect.left, row);
    scanner.FillSpan(image.Row(row) + rect.left, rect.Width(), mode);
  }
}
