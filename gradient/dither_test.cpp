#include "gradient/dither.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "gradient/smoothtest_util.h"

namespace {

using smoothtest::Channel;
using smoothtest::TBarCase;
using smoothtest::TRefPart;

class DitheredBar : public testing::TestWithParam<TBarCase> {
 protected:
  const TBarSettings& Settings() const { return GetParam().settings; }
};

TEST_P(DitheredBar, EveryChannelIsTheFloorOrTheCeilingOfItsExactValue) {
  const TRasterImage bar = RenderDitheredBar(Settings());
  ASSERT_EQ(bar.Width(), Settings().width);
  ASSERT_EQ(bar.Height(), Settings().height);
  for (const TRefPart& part : smoothtest::RefParts(Settings()))
    for (int k = 0; k < part.Lines(); ++k)
      for (int c = 0; c < 3; ++c) {
        const double exact = part.Exact(k, c);
        for (int i = 0; i < part.LineLength(); ++i) {
          const int byte = Channel(bar.Pixel(part.X(k, i), part.Y(k, i)), c);
          ASSERT_TRUE(byte == std::floor(exact) || byte == std::ceil(exact))
              << "line " << k << " pixel " << i << " channel " << c << ": " << byte << " for "
              << exact;
          ASSERT_EQ(bar.Pixel(part.X(k, i), part.Y(k, i)).a, 255);
        }
      }
}

// Over the whole length of the lines, any 16 consecutive lines of a part average within 0.1 of
// the mean of their exact values.
TEST_P(DitheredBar, MeanOfAny16LinesIsWithinATenthOfTheExactMean) {
  constexpr int kWindow = 16;
  const TRasterImage bar = RenderDitheredBar(Settings());
  for (const TRefPart& part : smoothtest::RefParts(Settings()))
    for (int c = 0; c < 3; ++c) {
      if (part.Constant(c)) continue;  // kept as RenderBar gives it, see below
      // The error of each line's sum against its exact sum, then of each window.
      std::vector<double> lineError(part.Lines());
      for (int k = 0; k < part.Lines(); ++k) {
        double sum = 0;
        for (int i = 0; i < part.LineLength(); ++i)
          sum += Channel(bar.Pixel(part.X(k, i), part.Y(k, i)), c);
        lineError[k] = sum - part.Exact(k, c) * part.LineLength();
      }
      for (int first = 0; first + kWindow <= part.Lines(); ++first) {
        double error = 0;
        for (int k = first; k < first + kWindow; ++k) error += lineError[k];
        ASSERT_LE(std::fabs(error) / (kWindow * part.LineLength()), 0.1)
            << "lines " << first << " to " << first + kWindow - 1 << " channel " << c;
      }
    }
}

// The first line of each part, one-colour parts and channels whose start and end bytes agree.
TEST_P(DitheredBar, FirstLinesAndConstantChannelsAreRenderBars) {
  const TRasterImage dithered = RenderDitheredBar(Settings());
  const TRasterImage plain = RenderBar(Settings());
  for (const TRefPart& part : smoothtest::RefParts(Settings()))
    for (int k = 0; k < part.Lines(); ++k)
      for (int i = 0; i < part.LineLength(); ++i)
        for (int c = 0; c < 3; ++c) {
          if (k != 0 && !part.Constant(c)) continue;
          const int x = part.X(k, i), y = part.Y(k, i);
          ASSERT_EQ(Channel(dithered.Pixel(x, y), c), Channel(plain.Pixel(x, y), c))
              << "line " << k << " pixel " << i << " channel " << c;
        }
}

// Each line gives the upper byte of a channel to the pixels that TDitherPattern ranks lowest,
// so the bar takes on the pattern's repetition along its lines.
TEST_P(DitheredBar, UpperBytesGoToTheLowestRanksOfThePattern) {
  const TRasterImage bar = RenderDitheredBar(Settings());
  for (const TRefPart& part : smoothtest::RefParts(Settings())) {
    const TDitherPattern pattern(part.LineLength());
    for (int k = 0; k < part.Lines(); ++k)
      for (int c = 0; c < 3; ++c) {
        const double lower = std::floor(part.Exact(k, c));
        int lowestAtLower = part.LineLength(), highestAtUpper = -1;
        for (int i = 0; i < part.LineLength(); ++i) {
          const int rank = pattern.Rank(i, k);
          if (Channel(bar.Pixel(part.X(k, i), part.Y(k, i)), c) > lower)
            highestAtUpper = std::max(highestAtUpper, rank);
          else
            lowestAtLower = std::min(lowestAtLower, rank);
        }
        ASSERT_LT(highestAtUpper, lowestAtLower) << "line " << k << " channel " << c;
      }
  }
}

TEST_P(DitheredBar, SameSettingsGiveTheSameImage) {
  const TRasterImage first = RenderDitheredBar(Settings());
  const TRasterImage second = RenderDitheredBar(Settings());
  ASSERT_TRUE(std::equal(first.Bits(), first.Bits() + first.PixelCount(), second.Bits()));
}

INSTANTIATE_TEST_SUITE_P(Bars, DitheredBar, testing::ValuesIn(smoothtest::BarCases()),
                         [](const auto& testCase) { return testCase.param.name; });

// A subtle gradient is dithered at all: its 8-bit stripes, 62 rows high, would miss the exact
// mean by up to half a level.
TEST(RenderDitheredBar, SubtleGradientMixesTwoBytesInALine) {
  const TBarSettings settings{100, 1000, 1.0f, 0, 0, 0, 0x202020, 0x303030, 0, 0, {}, {}, {}, {}};
  const TRasterImage bar = RenderDitheredBar(settings);
  int mixedRows = 0;
  for (int y = 0; y < bar.Height(); ++y)
    mixedRows += !std::all_of(bar.Row(y), bar.Row(y) + bar.Width(),
                              [&](TPixel p) { return p == bar.Pixel(0, y); });
  EXPECT_GT(mixedRows, 900);
}

constexpr int kPatternLengths[] = {1, 2, 3, 5, 7, 22, 100, 190, 380, 640, 1080, 1920, 4999, 5000};

// Along a line, positions 0 to length - 1 take every rank once, and the pattern repeats every
// `length` positions beyond them both ways: a bar tiled side by side continues it across the
// seam.
TEST(DitherPattern, RepeatsAlongALineWithTheLinesLength) {
  for (const int length : kPatternLengths) {
    const TDitherPattern pattern(length);
    for (const std::int64_t line : {0, 1, 2, 3, 17, length - 1, length, 4999, 123456789}) {
      std::vector<int> seen(length);
      for (int i = 0; i < length; ++i) {
        const int rank = pattern.Rank(i, line);
        ASSERT_GE(rank, 0);
        ASSERT_LT(rank, length);
        ++seen[rank];
        for (const std::int64_t repeat : {-3, -1, 1, 2, 1000})
          ASSERT_EQ(pattern.Rank(i + repeat * length, line), rank)
              << "length " << length << " line " << line << " position " << i << " + " << repeat
              << " lengths";
      }
      ASSERT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }))
          << "length " << length << " line " << line;
      const int shift = pattern.ShiftOfLine(line);
      ASSERT_GE(shift, 0);
      ASSERT_LT(shift, length);
      for (int i = 0; i < length; ++i)
        ASSERT_EQ(pattern.Rank(i + shift, 0), pattern.Rank(i, line))
            << "length " << length << " line " << line << " shifted position " << i;
    }
  }
}

// For every count c, the pixels ranked below c are spread along the line, the seam between
// two tiles included: no cyclic gap between them exceeds 2.5 times the mean gap length / c.
TEST(DitherPattern, SpreadsEveryCountEvenlyAlongTheLine) {
  for (const int length : kPatternLengths) {
    const TDitherPattern pattern(length);
    for (const int line : {0, 1, 7}) {
      std::vector<int> positionOfRank(length);
      for (int i = 0; i < length; ++i) positionOfRank[pattern.Rank(i, line)] = i;
      // The positions ranked below c and the gaps between them, taken round the line's end.
      std::set<int> positions;
      std::multiset<int> gaps;
      for (int c = 1; c <= length; ++c) {
        const int added = positionOfRank[c - 1];
        if (positions.empty()) {
          gaps.insert(length);
        } else {
          const auto next = positions.upper_bound(added);
          const int after = next == positions.end() ? *positions.begin() + length : *next;
          const int before =
              next == positions.begin() ? *positions.rbegin() - length : *std::prev(next);
          gaps.erase(gaps.find(after - before));
          gaps.insert({added - before, after - added});
        }
        positions.insert(added);
        ASSERT_LE(*gaps.rbegin(), 2.5 * length / c)
            << "length " << length << " line " << line << " count " << c;
      }
    }
  }
}

// Pixels near each other on neighbouring lines (within a knight's move) differ much in rank, so
// that a count lands on scattered pixels: with close ranks, a small count would draw streaks
// across the lines.
TEST(DitherPattern, NearbyPixelsOfNeighbouringLinesDifferInRank) {
  for (const int length : kPatternLengths) {
    if (length < 100) continue;  // too few ranks to keep every neighbour apart
    const TDitherPattern pattern(length);
    for (int line = 0; line < 4; ++line)
      for (int dk = 1; dk <= 2; ++dk)
        for (int di = -2; di <= 2; ++di) {
          if (di * di + dk * dk > 5) continue;
          for (int i = 0; i < length; i += 7) {
            const int difference =
                std::abs(pattern.Rank(i + di, line + dk) - pattern.Rank(i, line));
            ASSERT_GE(std::min(difference, length - difference), length / 32)
                << "length " << length << " at " << i << "," << line << " offset " << di << ","
                << dk;
          }
        }
  }
}

}  // namespace
