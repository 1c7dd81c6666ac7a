#include "gradient/dither.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "gradient/exactbar.h"
#include "gradient/gamma.h"
#include "gradient/raster.h"

namespace {

// The steps of the R2 sequence: 1 / p and 1 / p^2 for the plastic number p = 1.3247...
constexpr double kPositionShare = 0.7548776662466927;
constexpr double kLineShare = 0.5698402909980532;

int Mod(std::int64_t value, int modulus) {
  const std::int64_t rest = value % modulus;
  return static_cast<int>(rest < 0 ? rest + modulus : rest);
}

// The largest partial quotient of the continued fraction of step / length, or 0 when the two
// share a factor. For step / length = [0; q1, q2, ...], the positions i whose i * step modulo
// the length falls below any count lie at gaps of at most three sizes (the three-gap theorem),
// and the smaller the quotients, the closer those sizes are to each other.
int LargestPartialQuotient(int step, int length) {
  int largest = 0;
  for (int a = length, b = step; b != 0;) {
    largest = std::max(largest, a / b);
    a = std::exchange(b, a % b);
  }
  return std::gcd(step, length) == 1 ? largest : 0;
}

// The step that spreads every count most evenly along a line: the one prime to the length with
// the smallest largest partial quotient (2 or 3 for the bar's lengths), the nearest to
// share * length among those.
int EvenStep(int length, double share) {
  const double target = share * length;
  int best = 1;
  int bestQuotient = INT_MAX;
  for (int step = 1; step <= length; ++step) {
    const int quotient = LargestPartialQuotient(step, length);
    if (quotient == 0 || quotient > bestQuotient) continue;
    if (quotient < bestQuotient || std::fabs(step - target) < std::fabs(best - target)) {
      best = step;
      bestQuotient = quotient;
    }
  }
  return best;
}

}  // namespace

TDitherPattern::TDitherPattern(int length)
    : FLength(length),
      FPositionStep(EvenStep(length, kPositionShare)),
      FLineStep(Mod(std::lround(kLineShare * length), length)) {
  assert(length >= 1);
}

int TDitherPattern::Rank(std::int64_t position, std::int64_t line) const {
  // Below 5000 * 5000 + 5000 * 5000: no overflow.
  return Mod(std::int64_t{Mod(position, FLength)} * FPositionStep +
                 std::int64_t{Mod(line, FLength)} * FLineStep,
             FLength);
}

namespace {

// The pixel words that add one to a channel, whatever the byte order of a word.
constexpr std::uint32_t kOneRed = std::bit_cast<std::uint32_t>(TPixel{0, 0, 1, 0});
constexpr std::uint32_t kOneGreen = std::bit_cast<std::uint32_t>(TPixel{0, 1, 0, 0});
constexpr std::uint32_t kOneBlue = std::bit_cast<std::uint32_t>(TPixel{1, 0, 0, 0});

// How the pixels of one line choose: each takes `lower`, plus one in every channel whose count
// is above the pixel's rank.
struct TLineShare {
  std::uint32_t lower;  // an opaque pixel as a word
  int red, green, blue;

  std::uint32_t PixelAt(int rank) const {
    return lower + kOneRed * std::uint32_t(rank < red) + kOneGreen * std::uint32_t(rank < green) +
           kOneBlue * std::uint32_t(rank < blue);
  }
};

// Chooses, line after line along a part, how many pixels of a line take the upper byte of one
// channel. It keeps the sum over the lines so far of (line mean - exact value) near 0: each
// line takes the count that brings the sum nearest to 0, within 1 / (2 * length) when the line
// can, so the sum stays within half a level (0.63 after a first line of level 1, see below)
// and the mean of any 16 consecutive lines within 1.13 / 16 = 0.071 of the exact mean.
class TChannelDiffuser {
 public:
  TChannelDiffuser(int lineLength, bool constant) : FLength(lineLength), FConstant(constant) {}

  // The lower byte of the line and the number of pixels that take the one above it.
  std::pair<std::uint8_t, int> Next(std::uint16_t level) {
    const double exact = GammaCompressExact(level);
    const double lower = std::floor(exact);
    int count = 0;
    if (FFirst || FConstant) {
      // RenderBar's byte, the floor or the ceiling: the table's entry for level 1 is 1, the
      // ceiling of 0.374, which leaves the sum at 0.63.
      const std::uint8_t byte = GammaCompress(level);
      assert(byte == lower || byte == std::ceil(exact));
      count = byte > lower ? FLength : 0;
    } else if (exact > lower) {
      const double wanted = (exact - lower - FError) * FLength;
      count = std::clamp(static_cast<int>(std::floor(wanted + 0.5)), 0, FLength);
    }
    FFirst = false;
    FError += lower + static_cast<double>(count) / FLength - exact;
    return {static_cast<std::uint8_t>(lower), count};
  }

 private:
  int FLength;
  bool FConstant;
  bool FFirst = true;
  double FError = 0;
};

// The three channels of a part.
class TPartDiffuser {
 public:
  explicit TPartDiffuser(const TPartLevels& levels)
      : FChannels{TChannelDiffuser(levels.LineLength(), levels.constant[0]),
                  TChannelDiffuser(levels.LineLength(), levels.constant[1]),
                  TChannelDiffuser(levels.LineLength(), levels.constant[2])} {}

  TLineShare Next(const TWidePixel& levels) {
    const auto [red, redCount] = FChannels[0].Next(ChannelLevel(levels, 0));
    const auto [green, greenCount] = FChannels[1].Next(ChannelLevel(levels, 1));
    const auto [blue, blueCount] = FChannels[2].Next(ChannelLevel(levels, 2));
    return {std::bit_cast<std::uint32_t>(MakePixel(red, green, blue)), redCount, greenCount,
            blueCount};
  }

 private:
  std::array<TChannelDiffuser, kColorChannels> FChannels;
};

// The ranks of positions 0 to length - 1 on line 0; line k adds Rank(0, k), modulo the length,
// as the rank is linear in the position and the line.
std::vector<int> PositionRanks(const TDitherPattern& pattern) {
  std::vector<int> ranks(pattern.Length());
  for (int i = 0; i < pattern.Length(); ++i) ranks[i] = pattern.Rank(i, 0);
  return ranks;
}

// Rows of a part whose colour runs down: one line a row, the share the same along it.
void DitherRows(TRasterImage& image, const TPartLevels& levels) {
  const TRect& r = levels.part.rect;
  const int length = r.Width();
  const TDitherPattern pattern(length);
  const std::vector<int> ranks = PositionRanks(pattern);
  TPartDiffuser diffuser(levels);
  for (int k = 0; k < r.Height(); ++k) {
    const TLineShare share = diffuser.Next(levels.lines[k]);
    TPixel* out = image.Row(r.top + k) + r.left;
    const int offset = pattern.Rank(0, k);
    for (int i = 0; i < length; ++i) {
      int rank = ranks[i] + offset;
      rank -= rank >= length ? length : 0;
      const std::uint32_t word = share.PixelAt(rank);
      std::memcpy(out + i, &word, sizeof word);
    }
  }
}

// Columns of a part whose colour runs across: the shares of all columns first, then the part
// row by row.
void DitherColumns(TRasterImage& image, const TPartLevels& levels) {
  const TRect& r = levels.part.rect;
  const int length = r.Height();
  const TDitherPattern pattern(length);
  TPartDiffuser diffuser(levels);
  std::vector<TLineShare> shares;
  std::vector<int> lineRanks;
  shares.reserve(r.Width());
  lineRanks.reserve(r.Width());
  for (int k = 0; k < r.Width(); ++k) {
    shares.push_back(diffuser.Next(levels.lines[k]));
    lineRanks.push_back(pattern.Rank(0, k));
  }
  for (int i = 0; i < length; ++i) {
    TPixel* out = image.Row(r.top + i) + r.left;
    const int offset = pattern.Rank(i, 0);
    for (int k = 0; k < r.Width(); ++k) {
      int rank = lineRanks[k] + offset;
      rank -= rank >= length ? length : 0;
      const std::uint32_t word = shares[k].PixelAt(rank);
      std::memcpy(out + k, &word, sizeof word);
    }
  }
}

}  // namespace

TRasterImage RenderDitheredBar(const TBarSettings& settings) {
  // The parts cover every pixel.
  TRasterImage image = TRasterImage::ForOverwrite(settings.width, settings.height);
  for (const TPartLevels& levels : BarLevels(settings)) {
    if (levels.RunsAcross())
      DitherColumns(image, levels);
    else
      DitherRows(image, levels);
  }
  return image;
}
