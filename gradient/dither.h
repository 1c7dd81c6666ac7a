// The dithered bar: every channel of every pixel the floor or the ceiling of its exact colour
// value, chosen so that the bar's local means follow the exact ramp instead of its bytes.
#pragma once

#include <cstdint>

#include "gradient/bar.h"
#include "gradient/types.h"

// Which pixels of a line take the upper of their two colour bytes. Each line ranks its pixels
// 0 to length - 1; a channel that wants c pixels of the line at its upper byte gives them to the
// pixels ranked below c, so each channel gets exactly its count, and a channel with a larger
// count takes the same pixels and more (a grey stays grey).
//
// The rank is a 2-D low-discrepancy threshold, frac(i * a1 + k * a2) for position i and line k
// with a1 and a2 the inverse plastic number and its square, scaled to the line's length: the
// pixels ranked below any c are spread evenly along the line and shift from line to line
// without forming visible stripes. Along a line the ranks repeat exactly every `length`
// positions, so a bar tiled side by side shows no seam.
class TDitherPattern {
 public:
  explicit TDitherPattern(int length);

  int Length() const { return FLength; }
  // The rank (0 to Length() - 1) of the pixel at `position` on line `line`. Any position is
  // allowed: the pattern repeats every Length() positions, and positions 0 to Length() - 1 of a
  // line take every rank once.
  int Rank(std::int64_t position, std::int64_t line) const;

 private:
  int FLength;
  int FPositionStep;  // prime to the length, so that a line's ranks are all different
  int FLineStep;
};

// RenderBar's image dithered. Each channel of each pixel is the floor or the ceiling of its
// exact value, GammaCompressExact of the level that RenderBar rounds; along each part's
// gradient, the mean of a line (a row of a part whose colour runs down, a column of one whose
// colour runs across) follows the exact values so that the mean of any 16 consecutive lines of
// a part is within 0.1 of theirs. Which pixels of a line take the ceiling follows
// TDitherPattern for the line's length. The first line of each part, one-colour parts and
// channels whose start and end bytes agree are RenderBar's. The same settings give the same
// image.
TRasterImage RenderDitheredBar(const TBarSettings& settings);
