// The dithered bar: every channel of every pixel the floor or the ceiling of its exact colour
// value, chosen so that the bar's local means follow the exact ramp instead of its bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gradient/bar.h"
#include "gradient/types.h"
#include "gradient/wideimage.h"

// Which pixels of a line take the upper of their two colour bytes. Each line ranks its pixels
// 0 to length - 1; a channel that wants c pixels of the line at its upper byte gives them to the
// pixels ranked below c, so each channel gets exactly its count, and a channel with a larger
// count takes the same pixels and more (a grey stays grey).
//
// The rank is a 2-D threshold, (i * a + k * b) modulo the length for position i and line k,
// after the R2 low-discrepancy sequence. The step a lies near the length over the plastic
// number; it is prime to the length, so a line's ranks are all different, and chosen for small
// partial quotients of a / length, so that for every count the pixels ranked below it are
// spread evenly along the line. The line step b makes pixels near each other on neighbouring
// lines differ much in rank, so that small counts give scattered dots, not streaks. Along a
// line the ranks repeat exactly every `length` positions: a bar tiled side by side shows no
// seam.
class TDitherPattern {
 public:
  explicit TDitherPattern(int length);

  int Length() const { return FLength; }
  // The rank (0 to Length() - 1) of the pixel at `position` on line `line`. Any position is
  // allowed: the pattern repeats every Length() positions, and positions 0 to Length() - 1 of a
  // line take every rank once.
  int Rank(std::int64_t position, std::int64_t line) const;
  // Where line `line` takes up line 0 (0 to Length() - 1): Rank(i, line) is
  // Rank(i + ShiftOfLine(line), 0) for every position i.
  int ShiftOfLine(std::int64_t line) const;

 private:
  int FLength;
  int FPositionStep;  // a
  int FLineStep;      // b
  int FInverseStep;   // a * FInverseStep is 1 modulo the length
};

// RenderBar's image dithered. Each channel of each pixel is the floor or the ceiling of its
// exact value, the unrounded colour of its line that RenderBar rounds; along each part's
// gradient, the mean of a line (a row of a part whose colour runs down, a column of one whose
// colour runs across) follows the exact values so that the mean of any 16 consecutive lines of
// a part is within 0.1 of theirs. Which pixels of a line take the ceiling follows
// TDitherPattern for the line's length. The first line of each part, one-colour parts and
// channels of one value all along a part are RenderBar's. The same settings give the same
// image. The sizes must lie within the page's limits (at most kBarSizeMax).
TRasterImage RenderDitheredBar(const TBarSettings& settings);

// How a line of a dithered part shares its bytes: every pixel has the lower bytes, and in each
// channel (red, green, blue) the pixels that TDitherPattern ranks below the channel's count have
// the byte above.
struct TDitheredLine {
  TPixel lower;
  std::array<int, 3> upperCounts;
};
// The lines of each part of ExactBarParts(settings), in that order, as RenderDitheredBar writes
// them: what a line looks like, without drawing the bar.
std::vector<std::vector<TDitheredLine>> DitheredBarLines(const TBarSettings& settings);

// The bar's dither over any image of exact values: each 8-bit channel (alpha too) is the
// floor or the ceiling of its 16-bit sample's value; the ceiling goes to the pixels that
// TDitherPattern, with the image's width as its length, ranks below the rounded share of the
// ceiling times that length. A row of one colour thus takes the ceiling in exactly as many pixels
// as the bar's dither gives its line, spread as evenly; neighbouring rows are ranked apart, so
// that small shares give scattered dots.
TRasterImage DitherWideImage(const TWideImage& image);
