#include "codeout/plainline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::array<double, 4> kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kMauve{2 / 3.0, 0, 1 / 3.0, 1};

using TLine = std::vector<TPlainLineStop>;

std::string Describe(const TLine& line) {
  std::string text;
  for (const TPlainLineStop& s : line) {
    text.append("(").append(std::to_string(s.place)).append(":");
    for (const double channel : s.rgba) text.append(" ").append(std::to_string(channel));
    text.append(") ");
  }
  return text;
}

void ExpectLine(const TLine& seen, const TLine& expected, const std::string& name) {
  ASSERT_EQ(seen.size(), expected.size()) << name << ": " << Describe(seen);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NEAR(seen[i].place, expected[i].place, 1e-12) << name << ", stop " << i;
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(seen[i].rgba[k], expected[i].rgba[k], 1e-12) << name << ", stop " << i;
  }
}

TEST(PeriodFromZero, MovesThePeriodByWholePeriodsAndWrapsAtItsLength) {
  const struct {
    const char* name;
    TLine line;
    TLine expected;
  } cases[] = {
      {"already from 0", {{0, kRed}, {4, kBlue}}, {{0, kRed}, {4, kBlue}}},
      // Period 15 from 10: the wrap at 15 is a third of the way from red to blue.
      {"from 10 to 25",
       {{10, kRed}, {25, kBlue}},
       {{0, kMauve}, {10, kBlue}, {10, kRed}, {15, kMauve}}},
      // Period 10 from -5: moved to 5 .. 15, the wrap at 10 halfway.
      {"from -5 to 5",
       {{-5, kRed}, {5, kBlue}},
       {{0, {0.5, 0, 0.5, 1}}, {5, kBlue}, {5, kRed}, {10, {0.5, 0, 0.5, 1}}}},
      // A hard stop at the wrap: blue leaves it, red arrives there.
      {"a hard stop at the wrap",
       {{5, kRed}, {10, kRed}, {10, kBlue}, {15, kBlue}},
       {{0, kBlue}, {5, kBlue}, {5, kRed}, {10, kRed}}},
  };
  for (const auto& c : cases) ExpectLine(PeriodFromZero(c.line), c.expected, c.name);
}

TEST(CutLine, KeepsTheStopsWithinAndTheColoursWhereTheLineCrossesTheEnds) {
  const struct {
    const char* name;
    TLine line;
    TLine expected;
  } cases[] = {
      {"within", {{0.25, kRed}, {0.75, kBlue}}, {{0.25, kRed}, {0.75, kBlue}}},
      {"beyond both ends",
       {{-0.5, kRed}, {0.5, kBlue}, {2.5, kRed}},
       {{0, {0.5, 0, 0.5, 1}}, {0.5, kBlue}, {1, {0.25, 0, 0.75, 1}}}},
      // A hard stop at an end keeps both its colours, the one beyond last.
      {"a hard stop at the end",
       {{0, kRed}, {1, kRed}, {1, kBlue}, {2, kBlue}},
       {{0, kRed}, {1, kRed}, {1, kBlue}}},
      {"wholly beyond the end", {{1.5, kRed}, {2, kBlue}}, {{0, kRed}, {1, kRed}}},
  };
  for (const auto& c : cases) ExpectLine(CutLine(c.line, 0, 1), c.expected, c.name);
}

TEST(MixPremultiplied, WeighsEachColourByItsAlpha) {
  // Halfway from opaque red to transparent blue: red at half alpha, no blue in it.
  const TPlainLineStop mixed = MixPremultiplied({0, kRed}, {2, {0, 0, 1, 0}}, 0.5);
  ExpectLine({mixed}, {{1, {1, 0, 0, 0.5}}}, "red to transparent blue");
  // Both transparent: the plain colour between.
  ExpectLine({MixPremultiplied({0, {1, 0, 0, 0}}, {1, {0, 0, 1, 0}}, 0.5)},
             {{0.5, {0.5, 0, 0.5, 0}}}, "transparent to transparent");
}

// The two ways of mixing part by at most a quarter of a level between neighbours, and every added
// stop lies on the premultiplied line.
TEST(MixedAlikeEitherWay, AddsStopsOnThePremultipliedLineWhereAlphaChanges) {
  const TLine line{{0, kRed}, {10, {0, 0, 1, 0.5}}};
  const TLine mixed = MixedAlikeEitherWay(line);
  EXPECT_GT(mixed.size(), 8u) << Describe(mixed);
  for (std::size_t i = 1; i < mixed.size(); ++i) {
    const TPlainLineStop& a = mixed[i - 1];
    const TPlainLineStop& b = mixed[i];
    for (int k = 0; k < 3; ++k)
      EXPECT_LE(std::abs((b.rgba[3] - a.rgba[3]) * (a.rgba[k] - b.rgba[k])) * 255 / 4, 0.25) << i;
    const TPlainLineStop onLine = MixPremultiplied(line[0], line[1], b.place / 10);
    ExpectLine({b}, {onLine}, "stop " + std::to_string(i));
  }
  // Alike in alpha, nothing is added.
  ExpectLine(MixedAlikeEitherWay({{0, kRed}, {1, kBlue}}), {{0, kRed}, {1, kBlue}}, "opaque");
}

TEST(MixedAlikeEitherWay, GivesATransparentStopItsNeighboursColours) {
  const std::array<double, 4> clearRed{1, 0, 0, 0}, clearBlue{0, 0, 1, 0};
  ExpectLine(MixedAlikeEitherWay({{0, {0, 0, 0, 0}}, {1, kBlue}}), {{0, clearBlue}, {1, kBlue}},
             "transparent first");
  ExpectLine(MixedAlikeEitherWay({{0, kRed}, {1, {0, 0, 0, 0}}, {2, kBlue}}),
             {{0, kRed}, {1, clearRed}, {1, clearBlue}, {2, kBlue}}, "transparent between");
}

}  // namespace
