/*
 * Tests the stop list's text form in both directions, and the check for valid lines. Tables of
 * short lists pin down the fixed-up places, the hints, the canonical text and, for refused input,
 * the exact problem and column. A round trip over random lines then shows that written text reads
 * back to an equal line. The StopLineProblem cases build their lines directly, without the reader.
 */
#include "gradient/stoplisttext.h"

#include <gtest/gtest.h>

#include <random>

#include "cssgradient/csstokens.h"

namespace {

// Divides by 255.0 to get components from 0 to 1, equal to what the reader gives for the same
// #RRGGBB.
TCssColor Rgb(int r, int g, int b) {
  return {TColorSpace::srgb, {r / 255.0, g / 255.0, b / 255.0}};
}

// The places CSS's fix-up gives, on a line from 0 % to 100 %.
TEST(ReadStopList, FixesUpPlacesAsCssDoes) {
  const struct {
    const char* text;
    std::vector<double> places;
  } cases[] = {
      {"red, blue", {0, 100}},
      {"red, lime, blue", {0, 50, 100}},
      {"red, lime, gold, blue", {0, 100.0 / 3, 200.0 / 3, 100}},
      {"red 20%, blue", {20, 100}},
      {"red, blue 80%", {0, 80}},
      {"red 40%, lime 10%, blue", {40, 40, 100}},  // a place below one before it is raised to it
      {"red, lime 40%, gold, aqua, blue 70%", {0, 40, 50, 60, 70}},
      {"red 10% 30%, blue", {10, 30, 100}},  // two places: two stops of one colour
      {"red, lime 50% 50%, blue", {0, 50, 50, 100}},
      {"red 0, blue", {0, 100}},  // a zero needs no unit
  };
  for (const auto& c : cases) {
    std::vector<double> places;
    for (const TLineStop& stop : ReadStopList(c.text)) places.push_back(stop.position);
    // Compares doubles exactly. The thirds match because FixedPlaces multiplies before it divides:
    // 100 * 2 / 3 is the 200.0 / 3 of the table.
    EXPECT_EQ(places, c.places) << c.text;
  }
}

TEST(ReadStopList, ReadsColorsMidpointsAndEasings) {
  const TStopLine line = ReadStopList("#1E3C72, #2A5298 35%, 60%, oklch(70% 0.1 200 / 0.5)");
  // Asserted rather than expected, since the lines below index into the stops.
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[0].color, Rgb(0x1E, 0x3C, 0x72));
  // A hint is stored on the stop before it, so the 60% written between the second and third stops
  // is found at index 1.
  EXPECT_EQ(line[1].hintAfter, TStopHint::Midpoint(60));
  EXPECT_EQ(line[2].color.space, TColorSpace::oklch);
  EXPECT_EQ(line[2].color.alpha, 0.5);

  // The upper-case EASE-IN shows that easing names are read without regard to case.
  const TStopLine eased = ReadStopList("red, EASE-IN, blue 50%, steps(4, jump-none), gold");
  ASSERT_EQ(eased.size(), 3u);
  EXPECT_EQ(eased[0].hintAfter, TStopHint::Eased({TEasingKind::easeIn}));
  EXPECT_EQ(eased[1].hintAfter, TStopHint::Eased(TEasing::Steps(4, TStepPosition::jumpNone)));
  EXPECT_EQ(eased[2].hintAfter.kind, THintKind::none);
  // "linear" between two stops is an easing of its own: it overrides the part's easing.
  EXPECT_EQ(ReadStopList("red, linear, blue")[0].hintAfter, TStopHint::Eased({}));
  // A midpoint outside its stops is held within them, as CSS holds a hint.
  EXPECT_EQ(ReadStopList("red 20%, 10%, blue 50%")[0].hintAfter, TStopHint::Midpoint(20));
  // The midpoint 90 lies past blue at 50, so it is held at 50.
  EXPECT_EQ(ReadStopList("red 20%, 90%, blue 50%")[0].hintAfter, TStopHint::Midpoint(50));
}

TEST(ReadStopList, RefusesWhatIsNoStopListNamingTheColumn) {
  const struct {
    const char* text;
    std::string problem;
    // Counted from 1. When the list ends too early the column is one past the text: "red, 50%" has
    // 8 characters, so the missing stop is reported at 9, and an empty list at 1.
    int column;
  } cases[] = {
      {"", "a color stop expected", 1},
      {"red, , blue", "a color stop expected", 6},
      {"red, 50%", "a color stop after the hint expected", 9},
      {"red, 50%, 60%, blue", "a color stop expected", 11},
      {"red, ease-in, 60%, blue", "a color stop expected", 15},
      {"red blue", "a position, \",\" or the end expected", 5},
      {"red 10% 20% 30%, blue", "\",\" or the end expected", 13},
      {"red, blue 50px", "a position in % expected", 11},
      {"red, blue 101%", "a position from 0% to 100% expected", 11},
      {"red -1%, blue", "a position from 0% to 100% expected", 5},
      {"red, 120%, blue", "a midpoint from 0% to 100% expected", 6},
      {"red, steps(0), blue", "an easing (" + EasingChoices() + ") expected", 6},
      {"red, cubic-bezier(0.1, 0.2", "\")\" expected", 27},
      {"red", "2 to 64 color stops expected, not 1", 1},
      {"nonsense, blue", "a color stop expected", 1},
      {"rgb(1 2), blue", "a number or percentage expected", 8},
  };
  for (const auto& c : cases) {
    try {
      ReadStopList(c.text);
      // Reached only if the list was read without an error, which would otherwise let the row pass
      // unnoticed.
      ADD_FAILURE() << c.text << " was read";
    } catch (const ECssSyntaxError& error) {
      EXPECT_EQ(error.Problem(), c.problem) << c.text;
      EXPECT_EQ(error.Column(), c.column) << c.text;
    }
  }
}

TEST(ReadStopList, TakesSixtyFourStopsAtMost) {
  std::string text = "red";
  // Starts at 1 because "red" is already the first stop, which makes 64 in all; one more is
  // refused below.
  for (int i = 1; i < kLineStopsMax; ++i) text += ", blue";
  EXPECT_EQ(ReadStopList(text).size(), std::size_t(kLineStopsMax));
  EXPECT_THROW(ReadStopList(text + ", gold"), ECssSyntaxError);
  // Two places make two stops: 63 written stops may already be too many.
  EXPECT_THROW(ReadStopList(text + " 100% 100%"), ECssSyntaxError);
}

TEST(WriteStopList, WritesTheCanonicalText) {
  const struct {
    const char* read;
    const char* written;
  } cases[] = {
      {"#1e3c72, #2a5298 35%, 60%, white", "#1E3C72, #2A5298 35%, 60%, #FFFFFF"},
      {"red, ease-in, blue 50%, steps(4), gold",
       "#FF0000, ease-in, #0000FF 50%, steps(4), #FFD700"},
      {"red 10%, blue 90%", "#FF0000 10%, #0000FF 90%"},
      {"red, lime, blue", "#FF0000, #00FF00 50%, #0000FF"},
      {"transparent, oklch(0.7 0.1 200)", "#0000, oklch(0.7 0.1 200)"},
  };
  // Reading supplies the middle place in "red, lime, blue", and writing spells it out as 50%,
  // while the ends at 0 and 100 stay implied. Transparent isn't opaque, so it takes the CSS form
  // rather than six hex digits.
  for (const auto& c : cases) EXPECT_EQ(WriteStopList(ReadStopList(c.read)), c.written) << c.read;
}

// Random lines of every kind of stop and hint read back as they were written.
TEST(WriteStopList, ReadsBackEveryLine) {
  // A fixed seed repeats the same sequence, so a failing line comes up again on the next run.
  std::mt19937 random(37);
  const auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random);
  };
  for (int round = 0; round < 500; ++round) {
    const int count = std::uniform_int_distribution<int>(2, 12)(random);
    TStopLine line;
    // Starts anywhere up to 30, so that a first stop with a written place is covered too.
    double place = uniform(0, 30);
    for (int i = 0; i < count; ++i) {
      TLineStop stop;
      // Every third stop is oklch with an alpha, written as a CSS colour; the others are whole
      // bytes and use the #RRGGBB form.
      stop.color = i % 3 == 2 ? TCssColor{TColorSpace::oklch,
                                          {uniform(0, 1), uniform(0, 0.4), uniform(0, 360)},
                                          uniform(0, 1)}
                              : Rgb(int(uniform(0, 255)), int(uniform(0, 255)), 40);
      stop.position = place;
      line.push_back(stop);
      // In every fifth round the step is 0 and the stops share one place. Elsewhere 12 stops could
      // run past 100, so the place is capped there and several may gather at the end.
      place = std::min(100.0, place + (round % 5 == 0 ? 0 : uniform(0, 15)));
    }
    for (int i = 0; i + 1 < count; ++i) {
      const int kind = std::uniform_int_distribution<int>(0, 2)(random);
      if (kind == 1)
        line[i].hintAfter = TStopHint::Midpoint(
            line[i].position + (line[i + 1].position - line[i].position) * uniform(0, 1));
      if (kind == 2)
        line[i].hintAfter = TStopHint::Eased(TEasing::CubicBezier(0.2, 1.5, 0.8, -0.4));
    }
    // Reading gives back only valid lines, so the generated one has to be valid first. The
    // message, and with it the dereference, is evaluated only when there is a problem.
    ASSERT_FALSE(StopLineProblem(line)) << *StopLineProblem(line);
    const std::string text = WriteStopList(line);
    // Equality is exact, so places, midpoints and colour components must be written with enough
    // digits to restore the same doubles.
    ASSERT_EQ(ReadStopList(text), line) << text;
  }
}

TEST(StopLineProblem, NamesWhatIsWrong) {
  // Builds the line by hand, because ReadStopList would raise a place that lies too low and throw
  // on a wrong count, and the faulty lines needed here would never arise.
  const auto line = [](std::vector<double> places) {
    TStopLine stops;
    for (double place : places) stops.push_back({Rgb(1, 2, 3), place, {}});
    return stops;
  };
  EXPECT_FALSE(StopLineProblem(line({0, 50, 50, 100})));
  EXPECT_EQ(StopLineProblem(line({0})), "a part has 2 to 64 stops, not 1");
  EXPECT_EQ(StopLineProblem(line(std::vector<double>(65, 1))), "a part has 2 to 64 stops, not 65");
  // Messages number stops from 1: the place 50 at index 2 is stop 3, below the 60 of stop 2.
  EXPECT_EQ(StopLineProblem(line({0, 60, 50})), "stop 3 lies before stop 2");
  EXPECT_EQ(StopLineProblem(line({0, 101})), "stop 2 lies outside 0% to 100%");
  TStopLine hinted = line({10, 20, 30});
  // Stops 2 and 3 lie at 20 and 30, so a midpoint of 35 is past the second of them.
  hinted[1].hintAfter = TStopHint::Midpoint(35);
  EXPECT_EQ(StopLineProblem(hinted), "the midpoint after stop 2 lies outside its two stops");
  // Clears the earlier problem, leaving the hint on the last stop as the only one.
  hinted[1].hintAfter = {};
  // An empty easing is linear, yet it still counts as a hint, unlike an empty TStopHint.
  hinted[2].hintAfter = TStopHint::Eased({});
  EXPECT_EQ(StopLineProblem(hinted), "the last stop has a hint after it");
}

}  // namespace
