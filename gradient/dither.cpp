#include "gradient/dither.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define HUELOOM_DITHER_AVX2 1
#endif

#include "gradient/cancelscope.h"
#include "gradient/exactbar.h"
#include "gradient/raster.h"

namespace {

// The position step of the R2 sequence, 1 / p for the plastic number p = 1.3247...
constexpr double kPositionShare = 0.7548776662466927;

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
// the smallest largest partial quotient (2 or 3 for most lengths), the nearest to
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

// x with value * x = 1 modulo `modulus`, for a value prime to it (extended Euclid).
int InverseModulo(int value, int modulus) {
  std::int64_t a = modulus, b = value % modulus, x0 = 0, x1 = 1;
  while (b != 0) {
    const std::int64_t q = a / b;
    a = std::exchange(b, a - q * b);
    x0 = std::exchange(x1, x0 - q * x1);
  }
  assert(a == 1 || modulus == 1);
  return Mod(x0, modulus);
}

// The line step b that keeps pixels near each other on different lines furthest apart in rank:
// for each offset (di, dk) with dk >= 1 within a small distance, the rank difference
// di * a + dk * b (modulo the length, the nearer way round) times the squared distance; the step
// whose smallest such product is largest. Pixels close together then rarely share low ranks, so
// a small count gives scattered dots, not streaks. The distance stays below sqrt(length / 2):
// one pixel in `length` has each rank, so a half disc much larger than `length` pixels always
// holds an offset of difference 0, which would leave no step better than another.
int SpreadLineStep(int length, int positionStep) {
  constexpr int kReach = 8;
  const int reachSquared = std::min(kReach * kReach, length / 2);
  int positionTerms[2 * kReach + 1];  // di * a modulo the length
  for (int di = -kReach; di <= kReach; ++di)
    positionTerms[di + kReach] = Mod(std::int64_t{di} * positionStep, length);
  int best = 0;
  std::int64_t bestMerit = -1;
  for (int step = 0; step < length; ++step) {
    std::int64_t merit = INT64_MAX;
    int lineTerm = 0;  // dk * b modulo the length
    for (int dk = 1; dk <= kReach && merit > bestMerit; ++dk) {
      lineTerm = lineTerm + step >= length ? lineTerm + step - length : lineTerm + step;
      for (int di = -kReach; di <= kReach; ++di) {
        const int squared = di * di + dk * dk;
        if (squared > reachSquared) continue;
        int difference = positionTerms[di + kReach] + lineTerm;
        if (difference >= length) difference -= length;
        merit = std::min(merit, std::int64_t{std::min(difference, length - difference)} * squared);
      }
    }
    if (merit > bestMerit) {
      bestMerit = merit;
      best = step;
    }
  }
  return best;
}

}  // namespace

TDitherPattern::TDitherPattern(int length)
    : FLength(length),
      FPositionStep(EvenStep(length, kPositionShare)),
      FLineStep(SpreadLineStep(length, FPositionStep)),
      FInverseStep(InverseModulo(FPositionStep, length)) {
  assert(length >= 1);
}

int TDitherPattern::ShiftOfLine(std::int64_t line) const {
  // (i + s) * a = i * a + line * b when s = line * b / a, modulo the length.
  const int lineTerm = Mod(std::int64_t{Mod(line, FLength)} * FLineStep, FLength);
  return Mod(std::int64_t{lineTerm} * FInverseStep, FLength);
}

int TDitherPattern::Rank(std::int64_t position, std::int64_t line) const {
  // Two products below length^2: no overflow in 64 bits.
  return Mod(std::int64_t{Mod(position, FLength)} * FPositionStep +
                 std::int64_t{Mod(line, FLength)} * FLineStep,
             FLength);
}

namespace {

// A rank or a count of pixels: the bar's lines are at most 5000 pixels long (kBarSizeMax), so
// twice a length fits in 16 bits, and 16-bit lanes make the row loops twice as wide.
using TRank = std::int16_t;
static_assert(2 * kBarSizeMax <= INT16_MAX);

// The pixel words that add one to a channel, whatever the byte order of a word.
constexpr std::uint32_t kOneRed = std::bit_cast<std::uint32_t>(TPixel{0, 0, 1, 0});
constexpr std::uint32_t kOneGreen = std::bit_cast<std::uint32_t>(TPixel{0, 1, 0, 0});
constexpr std::uint32_t kOneBlue = std::bit_cast<std::uint32_t>(TPixel{1, 0, 0, 0});

// How the pixels of one line choose: each takes `lower`, plus one in every channel whose count
// is above the pixel's rank.
struct TLineShare {
  std::uint32_t lower;  // an opaque pixel as a word
  TRank red, green, blue;
};

// The pixel of rank `rank`.
inline std::uint32_t PixelAt(std::uint32_t lower, TRank rank, TRank red, TRank green, TRank blue) {
  return lower + kOneRed * std::uint32_t(rank < red) + kOneGreen * std::uint32_t(rank < green) +
         kOneBlue * std::uint32_t(rank < blue);
}

#ifdef __SSE2__
// Eight pixels at once: the lower bytes plus one in each channel whose count is above the
// pixel's rank, the counts and ranks in 16-bit lanes. A little-endian pixel word holds blue and
// green in its low half, red and alpha in its high half: the lower bytes come as those halves.
// A comparison gives -1 where it holds, so subtracting it adds one to a half's low byte, and
// subtracting it shifted by 8 adds one to the high byte; a channel with a count has a lower
// byte below 255, so nothing carries.
inline void WriteEightPixels(TPixel* out, __m128i ranks, __m128i red, __m128i green, __m128i blue,
                             __m128i lowerBlueGreen, __m128i lowerRedAlpha) {
  const __m128i blueGreen =
      _mm_sub_epi16(_mm_sub_epi16(lowerBlueGreen, _mm_cmpgt_epi16(blue, ranks)),
                    _mm_slli_epi16(_mm_cmpgt_epi16(green, ranks), 8));
  const __m128i redAlpha = _mm_sub_epi16(lowerRedAlpha, _mm_cmpgt_epi16(red, ranks));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(blueGreen, redAlpha));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(blueGreen, redAlpha));
}

// The low and the high half of a pixel word.
inline std::int16_t LowHalf(std::uint32_t word) { return static_cast<std::int16_t>(word); }
inline std::int16_t HighHalf(std::uint32_t word) { return static_cast<std::int16_t>(word >> 16); }

inline __m128i Load8(const TRank* ranks) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(ranks));
}
#endif

#ifdef HUELOOM_DITHER_AVX2
// The dithered bar is bound by the instructions a pixel takes, not by memory: where the
// processor has AVX2, sixteen pixels go at once, which halves them. The rows are the same bytes
// either way.
#define HUELOOM_AVX2 __attribute__((target("avx2")))

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

HUELOOM_AVX2 inline __m256i Load16(const TRank* ranks) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ranks));
}

// WriteEightPixels for sixteen. The 256-bit unpacks interleave within each 128-bit half, giving
// pixels 0-3 and 8-11 in one register and 4-7 and 12-15 in the other; the halves are put back
// in order before the stores.
HUELOOM_AVX2 inline void WriteSixteenPixels(TPixel* out, __m256i ranks, __m256i red, __m256i green,
                                            __m256i blue, __m256i lowerBlueGreen,
                                            __m256i lowerRedAlpha) {
  const __m256i blueGreen =
      _mm256_sub_epi16(_mm256_sub_epi16(lowerBlueGreen, _mm256_cmpgt_epi16(blue, ranks)),
                       _mm256_slli_epi16(_mm256_cmpgt_epi16(green, ranks), 8));
  const __m256i redAlpha = _mm256_sub_epi16(lowerRedAlpha, _mm256_cmpgt_epi16(red, ranks));
  const __m256i low = _mm256_unpacklo_epi16(blueGreen, redAlpha);
  const __m256i high = _mm256_unpackhi_epi16(blueGreen, redAlpha);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(low, high, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8),
                      _mm256_permute2x128_si256(low, high, 0x31));
}

// The pixels of a line with one share, sixteen at a time; returns how many it wrote.
HUELOOM_AVX2 int WriteShareRowAvx2(TPixel* out, const TRank* ranks, int length,
                                   const TLineShare& share) {
  const __m256i red = _mm256_set1_epi16(share.red), green = _mm256_set1_epi16(share.green),
                blue = _mm256_set1_epi16(share.blue);
  const __m256i lowerBlueGreen = _mm256_set1_epi16(LowHalf(share.lower)),
                lowerRedAlpha = _mm256_set1_epi16(HighHalf(share.lower));
  int i = 0;
  for (; i + 16 <= length; i += 16)
    WriteSixteenPixels(out + i, Load16(ranks + i), red, green, blue, lowerBlueGreen, lowerRedAlpha);
  return i;
}
#endif

// Chooses, line after line along a part, how many pixels of a line take the upper byte of one
// channel. It keeps the sum over the lines so far of (line mean - exact value) near 0: each
// line takes the count that brings the sum nearest to 0, within 1 / (2 * length) when the line
// can, so the sum stays within half a level (0.63 after a first line of level 1, see below)
// and the mean of any 16 consecutive lines within 1.13 / 16 = 0.071 of the exact mean.
class TChannelDiffuser {
 public:
  TChannelDiffuser(int lineLength, bool constant) : FLength(lineLength), FConstant(constant) {}

  // The lower byte of the line and the number of pixels that take the one above it.
  std::pair<std::uint8_t, TRank> Next(double exact, std::uint8_t byte) {
    const double lower = std::floor(exact);
    int count = 0;
    if (FFirst || FConstant) {
      // RenderBar's byte, the floor or the ceiling: the gamma table's entry for level 1 is 1, the
      // ceiling of 0.374, which leaves the sum at 0.63.
      assert(byte == lower || byte == std::ceil(exact));
      count = byte > lower ? FLength : 0;
    } else if (exact > lower) {
      const double wanted = (exact - lower - FError) * FLength;
      count = std::clamp(static_cast<int>(std::floor(wanted + 0.5)), 0, FLength);
    }
    FFirst = false;
    FError += lower + static_cast<double>(count) / FLength - exact;
    return {static_cast<std::uint8_t>(lower), static_cast<TRank>(count)};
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
  explicit TPartDiffuser(const TExactPart& levels)
      : FChannels{TChannelDiffuser(levels.LineLength(), levels.constant[0]),
                  TChannelDiffuser(levels.LineLength(), levels.constant[1]),
                  TChannelDiffuser(levels.LineLength(), levels.constant[2])} {}

  TLineShare Next(const TLineColor& line) {
    const auto [red, redCount] = FChannels[0].Next(line.exact[0], line.bytes.r);
    const auto [green, greenCount] = FChannels[1].Next(line.exact[1], line.bytes.g);
    const auto [blue, blueCount] = FChannels[2].Next(line.exact[2], line.bytes.b);
    return {std::bit_cast<std::uint32_t>(MakePixel(red, green, blue)), redCount, greenCount,
            blueCount};
  }

 private:
  std::array<TChannelDiffuser, kColorChannels> FChannels;
};

// Writes a part of the dithered bar a row at a time, the rows in order from the top.
class TPartDitherer {
 public:
  virtual ~TPartDitherer() = default;
  // Writes the part's pixels of row `y`.
  virtual void WriteRow(TRasterImage& image, int y) = 0;
};

// A part whose colour runs down: one line a row, the share the same along it. Line k ranks its
// pixels as line 0 does from position ShiftOfLine(k) on, so one run of the ranks of line 0,
// twice over, serves every row.
class TRowDitherer final : public TPartDitherer {
 public:
  explicit TRowDitherer(const TExactPart& levels)
      : FLevels(levels), FPattern(levels.LineLength()), FDiffuser(levels) {
    FRanks.resize(2 * std::size_t(FPattern.Length()));
    for (int i = 0; i < 2 * FPattern.Length(); ++i)
      FRanks[i] = static_cast<TRank>(FPattern.Rank(i, 0));
  }

  void WriteRow(TRasterImage& image, int y) override {
    const TRect& r = FLevels.part.rect;
    const int k = y - r.top;
    const TLineShare share = FDiffuser.Next(FLevels.lines[k]);
    const TRank* ranks = FRanks.data() + FPattern.ShiftOfLine(k);
    TPixel* out = image.Row(y) + r.left;
    const int length = r.Width();
    int i = 0;
#ifdef HUELOOM_DITHER_AVX2
    if (HasAvx2()) i = WriteShareRowAvx2(out, ranks, length, share);
#endif
#ifdef __SSE2__
    const __m128i red = _mm_set1_epi16(share.red), green = _mm_set1_epi16(share.green),
                  blue = _mm_set1_epi16(share.blue);
    const __m128i lowerBlueGreen = _mm_set1_epi16(LowHalf(share.lower)),
                  lowerRedAlpha = _mm_set1_epi16(HighHalf(share.lower));
    for (; i + 8 <= length; i += 8)
      WriteEightPixels(out + i, Load8(ranks + i), red, green, blue, lowerBlueGreen, lowerRedAlpha);
#endif
    for (; i < length; ++i) {
      const std::uint32_t word = PixelAt(share.lower, ranks[i], share.red, share.green, share.blue);
      std::memcpy(out + i, &word, sizeof word);
    }
  }

 private:
  const TExactPart& FLevels;
  const TDitherPattern FPattern;
  TPartDiffuser FDiffuser;
  std::vector<TRank> FRanks;
};

// A part whose colour runs across: the shares of all columns first, then every pixel of a row
// with its own column's share. One array a field, so that the row loop is vectorised.
class TColumnDitherer final : public TPartDitherer {
 public:
  explicit TColumnDitherer(const TExactPart& levels)
      : FLevels(levels), FPattern(levels.LineLength()) {
    const int width = levels.part.rect.Width();
    TPartDiffuser diffuser(levels);
    for (int k = 0; k < width; ++k) {
      const TLineShare share = diffuser.Next(levels.lines[k]);
      FLower.push_back(share.lower);
      FRed.push_back(share.red);
      FGreen.push_back(share.green);
      FBlue.push_back(share.blue);
      FLineRanks.push_back(static_cast<TRank>(FPattern.Rank(0, k)));
    }
#ifdef __SSE2__
    std::transform(FLower.begin(), FLower.end(), std::back_inserter(FLowerBlueGreen), LowHalf);
    std::transform(FLower.begin(), FLower.end(), std::back_inserter(FLowerRedAlpha), HighHalf);
#endif
  }

  void WriteRow(TRasterImage& image, int y) override {
    const TRect& r = FLevels.part.rect;
    TPixel* out = image.Row(y) + r.left;
    const auto length = static_cast<TRank>(FPattern.Length());
    const auto offset = static_cast<TRank>(FPattern.Rank(y - r.top, 0));
    const int width = r.Width();
    int k = 0;
#ifdef HUELOOM_DITHER_AVX2
    if (HasAvx2()) k = WriteRowAvx2(out, width, offset, length);
#endif
#ifdef __SSE2__
    const __m128i offsets = _mm_set1_epi16(offset), lengths = _mm_set1_epi16(length),
                  lastRanks = _mm_set1_epi16(static_cast<TRank>(length - 1));
    for (; k + 8 <= width; k += 8) {
      __m128i ranks = _mm_add_epi16(Load8(&FLineRanks[k]), offsets);
      ranks = _mm_sub_epi16(ranks, _mm_and_si128(_mm_cmpgt_epi16(ranks, lastRanks), lengths));
      WriteEightPixels(out + k, ranks, Load8(&FRed[k]), Load8(&FGreen[k]), Load8(&FBlue[k]),
                       Load8(&FLowerBlueGreen[k]), Load8(&FLowerRedAlpha[k]));
    }
#endif
    for (; k < width; ++k) {
      auto rank = static_cast<TRank>(FLineRanks[k] + offset);  // below 2 * length
      rank = static_cast<TRank>(rank >= length ? rank - length : rank);
      const std::uint32_t word = PixelAt(FLower[k], rank, FRed[k], FGreen[k], FBlue[k]);
      std::memcpy(out + k, &word, sizeof word);
    }
  }

 private:
#ifdef HUELOOM_DITHER_AVX2
  // The row's first pixels, sixteen at a time; returns how many it wrote.
  HUELOOM_AVX2 int WriteRowAvx2(TPixel* out, int width, TRank offset, TRank length) const {
    const __m256i offsets = _mm256_set1_epi16(offset), lengths = _mm256_set1_epi16(length),
                  lastRanks = _mm256_set1_epi16(static_cast<TRank>(length - 1));
    int k = 0;
    for (; k + 16 <= width; k += 16) {
      __m256i ranks = _mm256_add_epi16(Load16(&FLineRanks[k]), offsets);
      ranks =
          _mm256_sub_epi16(ranks, _mm256_and_si256(_mm256_cmpgt_epi16(ranks, lastRanks), lengths));
      WriteSixteenPixels(out + k, ranks, Load16(&FRed[k]), Load16(&FGreen[k]), Load16(&FBlue[k]),
                         Load16(&FLowerBlueGreen[k]), Load16(&FLowerRedAlpha[k]));
    }
    return k;
  }
#endif

  const TExactPart& FLevels;
  const TDitherPattern FPattern;
  std::vector<std::uint32_t> FLower;
  std::vector<TRank> FRed, FGreen, FBlue, FLineRanks;
  std::vector<std::int16_t> FLowerBlueGreen, FLowerRedAlpha;  // FLower's halves
};

}  // namespace

std::vector<std::vector<TDitheredLine>> DitheredBarLines(const TBarSettings& settings) {
  std::vector<std::vector<TDitheredLine>> parts;
  for (const TExactPart& levels : ExactBarParts(settings)) {
    TPartDiffuser diffuser(levels);
    std::vector<TDitheredLine>& lines = parts.emplace_back();
    for (const TLineColor& level : levels.lines) {
      const TLineShare share = diffuser.Next(level);
      lines.push_back({std::bit_cast<TPixel>(share.lower), {share.red, share.green, share.blue}});
    }
  }
  return parts;
}

TRasterImage RenderDitheredBar(const TBarSettings& settings) {
  assert(settings.width <= kBarSizeMax && settings.height <= kBarSizeMax);
  const std::vector<TExactPart> parts = ExactBarParts(settings);
  std::vector<std::unique_ptr<TPartDitherer>> ditherers;
  for (const TExactPart& levels : parts) {
    if (levels.RunsAcross())
      ditherers.push_back(std::make_unique<TColumnDitherer>(levels));
    else
      ditherers.push_back(std::make_unique<TRowDitherer>(levels));
  }
  // The parts cover every pixel. They are written in one sweep down the image, row by row.
  TRasterImage image = TRasterImage::ForOverwrite(settings.width, settings.height);
  for (int y = 0; y < settings.height; ++y) {
    CheckCancelled();
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (y >= parts[i].part.rect.top && y < parts[i].part.rect.bottom)
        ditherers[i]->WriteRow(image, y);
  }
  return image;
}

namespace {

// A 16-bit sample as its 8-bit floor, and whether the pixel of `rank` takes the byte above:
// sample / 257 is the exact 8-bit value, and `length` pixels of that rank and below share it.
std::uint8_t DitheredByte(std::uint16_t sample, int rank, int length) {
  const int lower = sample / 257;
  const int remainder = sample % 257;
  // The number of a line's pixels at the upper byte, remainder / 257 of them rounded.
  const long long upperCount = (2LL * remainder * length + 257) / (2 * 257);
  return static_cast<std::uint8_t>(lower + (rank < upperCount ? 1 : 0));
}

}  // namespace

TRasterImage DitherWideImage(const TWideImage& image) {
  const int width = image.Width();
  TRasterImage result = TRasterImage::ForOverwrite(width, image.Height());
  const TDitherPattern pattern(width);
  // Row 0's ranks, which every row takes up shifted.
  std::vector<int> ranks(static_cast<std::size_t>(width) * 2);
  for (int i = 0; i < width * 2; ++i) ranks[i] = pattern.Rank(i, 0);
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint16_t* samples = image.Row(y);
    const int* rowRanks = ranks.data() + pattern.ShiftOfLine(y);
    TPixel* out = result.Row(y);
    for (int x = 0; x < width; ++x, samples += 4) {
      const int rank = rowRanks[x];
      out[x] =
          MakePixel(DitheredByte(samples[0], rank, width), DitheredByte(samples[1], rank, width),
                    DitheredByte(samples[2], rank, width), DitheredByte(samples[3], rank, width));
    }
  }
  return result;
}
