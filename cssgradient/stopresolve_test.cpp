/*
 * Checks how a written list of colour stops becomes places on a gradient line, and how a place on
 * that line leads back to a colour. The tests build a list with TWritten, resolve it against a
 * line measure with ResolveStops, and compare the places, hints and exponents or ask ColorAt and
 * LocateOnLine what shows at a place. The repeating tests also take the resolved stops through
 * RepeatOf and WrapIntoPeriod, which bring a far place back among the stops before it is looked
 * up. The numeric ids in the red component stand in for colours, so a mix can be checked as plain
 * arithmetic.
 */
#include "cssgradient/stopresolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using P = TLinePosition;

// A stop list written as CSS writes it: a colour (its red component tells the stops apart) with
// zero, one or two places, or a hint alone.
struct TWritten {
  std::vector<TColorStop> stops;

  TWritten& Stop(double id) { return Add(id, std::nullopt, std::nullopt); }
  TWritten& Stop(double id, P at) { return Add(id, at, std::nullopt); }
  TWritten& Stop(double id, P at, P second) { return Add(id, at, second); }
  // A hint belongs to the stop written before it, so a Stop must come first: back() on an empty
  // list is undefined. A second hint after the same stop replaces the first.
  TWritten& Hint(P at) {
    stops.back().hintAfter = TColorHint{at};
    return *this;
  }
  // Returns the object the chain began on, so a chain begun on a temporary has to be used or
  // copied within the same full expression, as the tests do.
  TWritten& Add(double id, std::optional<P> at, std::optional<P> second) {
    TColorStop stop;
    stop.color.components = {id, 0, 0};
    stop.position = at;
    stop.secondPosition = second;
    stops.push_back(stop);
    return *this;
  }
};

// The first number is what 100% comes to, the second what one px or one degree comes to. So 20% is
// 40 on kLine200, and -180 degrees is -0.5 on kTurn.
const TLineMeasure kLine200{200, 1};     // a linear line 200px long
const TLineMeasure kTurn{1, 1.0 / 360};  // a conic gradient's circle

// The resolved places as text for failure messages. std::to_string keeps six decimals, so an error
// close to the 1e-12 tolerance does not show here.
std::string Places(const TResolvedStops& resolved) {
  std::string text;
  for (const TResolvedStop& stop : resolved.stops)
    text.append(text.empty() ? "" : " ").append(std::to_string(stop.position));
  return text;
}

// The colour's "id" a place shows: the mix of the two stops' red components.
double ColorAt(const TResolvedStops& resolved, double t) {
  // A weight of 0 shows the lower stop and 1 the upper: between ids 0 and 1, a weight of 0.25
  // gives 0.25.
  const TStopPlace place = LocateOnLine(resolved, t);
  const double a = resolved.stops[place.lower].color.components[0];
  const double b = resolved.stops[place.upper].color.components[0];
  return a + (b - a) * place.weight;
}

TEST(ResolveStops, TheSpecsFixupExamples) {
  // The cases pin the order of the fix-up: places are raised before the gaps are filled. For 80px,
  // 0px, none, 100px the second stop first rises to 80, and the third then lands halfway to 100,
  // at 90; filling the gap from the written 0px would have put it at 50.
  struct Case {
    const char* text;
    TWritten written;
    TLineMeasure measure;
    // One entry for each resolved stop, on the scale of `measure`. A stop written with two places
    // takes two entries, so the pie chart's three stops give four.
    std::vector<double> places;
  } cases[] = {
      {"red, white 20%, blue",
       TWritten().Stop(0).Stop(1, P::Percent(20)).Stop(2),
       kLine200,
       {0, 40, 200}},
      {"red 40%, white, black, blue",
       TWritten().Stop(0, P::Percent(40)).Stop(1).Stop(2).Stop(3),
       kLine200,
       {80, 120, 160, 200}},
      {"red -50%, white, blue",
       TWritten().Stop(0, P::Percent(-50)).Stop(1).Stop(2),
       kLine200,
       {-100, 50, 200}},
      // white calc(-25px + 50%) on a 200px line
      {"red -50px, white, blue",
       TWritten().Stop(0, P::Px(-50)).Stop(1).Stop(2),
       kLine200,
       {-50, 75, 200}},
      {"red 20px, white 0px, blue 40px",
       TWritten().Stop(0, P::Px(20)).Stop(1, P::Px(0)).Stop(2, P::Px(40)),
       kLine200,
       {20, 20, 40}},
      {"red, white -50%, black 150%, blue",
       TWritten().Stop(0).Stop(1, P::Percent(-50)).Stop(2, P::Percent(150)).Stop(3),
       kLine200,
       {0, 0, 300, 300}},
      {"red 80px, white 0px, black, blue 100px",
       TWritten().Stop(0, P::Px(80)).Stop(1, P::Px(0)).Stop(2).Stop(3, P::Px(100)),
       kLine200,
       {80, 80, 90, 100}},
      // The pie chart: `yellowgreen 40%, gold 0deg 75%, #f06 0deg`, in turns.
      {"conic pie chart",
       TWritten()
           .Stop(0, P::Percent(40))
           .Stop(1, P::Degrees(0), P::Percent(75))
           .Stop(2, P::Degrees(0)),
       kTurn,
       {0.4, 0.4, 0.75, 0.75}},
      {"checkerboard: black 0deg 25%, white 0deg 50%",
       TWritten().Stop(0, P::Degrees(0), P::Percent(25)).Stop(1, P::Degrees(0), P::Percent(50)),
       kTurn,
       {0, 0.25, 0.25, 0.5}},
      {"conic white -180deg, black 540deg",
       TWritten().Stop(0, P::Degrees(-180)).Stop(1, P::Degrees(540)),
       kTurn,
       {-0.5, 1.5}},
      {"mixed: red calc(10px + 50%), blue",
       TWritten().Stop(0, {10, 50}).Stop(1),
       kLine200,
       {110, 200}},
      {"one stop: red", TWritten().Stop(0), kLine200, {0}},
      {"one stop, two places: red 10% 20%",
       TWritten().Stop(0, P::Percent(10), P::Percent(20)),
       kLine200,
       {20, 40}},
      {"a hint raises a later stop: red, 80%, blue 10%",
       TWritten().Stop(0).Hint(P::Percent(80)).Stop(1, P::Percent(10)),
       kLine200,
       {0, 160}},
      {"a run after a raised stop: red 50%, white 10%, black, blue",
       TWritten().Stop(0, P::Percent(50)).Stop(1, P::Percent(10)).Stop(2).Stop(3),
       kLine200,
       {100, 100, 150, 200}},
  };
  for (const Case& c : cases) {
    const TResolvedStops resolved = ResolveStops(c.written.stops, c.measure);
    // Stops the test on a wrong count, since the loop below indexes both lists by the expected
    // length.
    ASSERT_EQ(resolved.stops.size(), c.places.size()) << c.text << ": " << Places(resolved);
    ASSERT_EQ(resolved.positions.size(), c.places.size()) << c.text;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      EXPECT_NEAR(resolved.stops[i].position, c.places[i], 1e-12)
          << c.text << ": " << Places(resolved);
      // The separate list of positions must hold the very numbers of the stops, so this comparison
      // allows no tolerance.
      EXPECT_EQ(resolved.positions[i], resolved.stops[i].position) << c.text;
    }
  }
}

TEST(ResolveStops, TwoPlacesMakeTwoStopsOfOneColour) {
  const TResolvedStops r = ResolveStops(
      TWritten().Stop(7, P::Percent(10), P::Percent(20)).Hint(P::Percent(30)).Stop(9).stops,
      kLine200);
  ASSERT_EQ(r.stops.size(), 3u);
  EXPECT_EQ(r.stops[0].color, r.stops[1].color);
  EXPECT_FALSE(r.stops[0].hint);  // the hint follows the second place
  ASSERT_TRUE(r.stops[1].hint);
  EXPECT_DOUBLE_EQ(*r.stops[1].hint, 60);
  // The places are 20, 40 and 200 and the hint is at 60, which is 20 of the 160 between its
  // neighbours. H is thus 0.125 and the exponent log(0.5) / log(0.125), a third.
  EXPECT_DOUBLE_EQ(r.stops[1].hintExponent, std::log(0.5) / std::log(20.0 / 160));
}

TEST(ResolveStops, ManyStopsWithoutPlacesSpreadEvenly) {
  TWritten written;
  for (int i = 0; i < 1001; ++i) written.Stop(i);
  const TResolvedStops r = ResolveStops(written.stops, {1000, 1});
  ASSERT_EQ(r.stops.size(), 1001u);
  for (int i = 0; i <= 1000; ++i) EXPECT_NEAR(r.stops[i].position, i, 1e-9) << i;
  // A fixed seed repeats the same places on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(0, 1000);
  for (int i = 0; i < 200; ++i) {
    const double t = place(random);
    EXPECT_NEAR(ColorAt(r, t), t, 1e-9) << t;  // stop i's id is i, at place i
  }
}

// ---- hints ----

TEST(ResolveStops, HintsAtOrOutsideTheirStops) {
  // The exponent is log(0.5) / log(H), H being the hint's share of the way between its two stops.
  // It goes to 0 as H nears 0 and to infinity as H nears 1, which are the values expected for
  // hints held at a stop. In the last case the hint at 160 raises blue from 20 to 160, which puts
  // green halfway, at 80, and the hint is pulled back to it.
  struct Case {
    const char* text;
    TWritten written;
    double hint, exponent;
  } cases[] = {
      // CSS Images' `red, 25%, white`: a hint a quarter of the way, exponent log(.5) / log(.25).
      {"red, 25%, white", TWritten().Stop(0).Hint(P::Percent(25)).Stop(1), 50, 0.5},
      {"red, 50%, white", TWritten().Stop(0).Hint(P::Percent(50)).Stop(1), 100, 1},
      {"red, 0%, white: at the first stop", TWritten().Stop(0).Hint(P::Percent(0)).Stop(1), 0, 0},
      {"red, 100%, white: at the second", TWritten().Stop(0).Hint(P::Percent(100)).Stop(1), 200,
       INFINITY},
      {"red 50%, 20%, white: raised to its stop",
       TWritten().Stop(0, P::Percent(50)).Hint(P::Percent(20)).Stop(1), 100, 0},
      // The fix-up puts green at 40%, before its own hint: the hint is held at green.
      {"red 0%, 80%, green, blue 10%",
       TWritten().Stop(0, P::Percent(0)).Hint(P::Percent(80)).Stop(1).Stop(2, P::Percent(10)), 80,
       INFINITY},
  };
  for (const Case& c : cases) {
    const TResolvedStops r = ResolveStops(c.written.stops, kLine200);
    ASSERT_TRUE(r.stops[0].hint) << c.text;
    EXPECT_DOUBLE_EQ(*r.stops[0].hint, c.hint) << c.text << ": " << Places(r);
    // EXPECT_DOUBLE_EQ accepts two infinities of the same sign as equal, which the hints at a
    // second stop rely on.
    EXPECT_DOUBLE_EQ(r.stops[0].hintExponent, c.exponent) << c.text;
  }
}

TEST(HintedWeight, CssCurveThroughTheHalfwayColour) {
  struct Case {
    // The weight is P raised to the hint's exponent. H 0.25 has exponent 0.5, so P 0.5 gives the
    // square root of 0.5; for H 0.1, P 0.01 is H squared and gives 0.5 squared, 0.25. The case {0,
    // 0, 0} is no plain power, as std::pow(0, 0) is 1: the first stop must keep its own colour
    // even with the hint on it.
    double h, p, weight;
  } cases[] = {
      {0.25, 0.25, 0.5}, {0.25, 0.5, 0.70710678118654757},
      {0.25, 1, 1},      {0.25, 0, 0},
      {0.5, 0.3, 0.3},   {0.75, 0.75, 0.5},
      {0.1, 0.01, 0.25}, {0, 0, 0},
      {0, 1e-9, 1},      {0, 0.5, 1},  // hint on the first stop
      {1, 0.999999, 0},  {1, 0.5, 0},
      {1, 1, 1},  // hint on the second
  };
  for (const Case& c : cases)
    EXPECT_NEAR(HintedWeight(c.p, HintExponent(c.h)), c.weight, 1e-12)
        << "H " << c.h << " P " << c.p;
  std::mt19937 random(3);
  // Keeps H off 0 and 1, where the weight at the hint is 0 or 1 rather than one half.
  std::uniform_real_distribution<double> unit(1e-6, 1 - 1e-6);
  for (int i = 0; i < 1000; ++i) {
    const double h = unit(random);
    EXPECT_NEAR(HintedWeight(h, HintExponent(h)), 0.5, 1e-12) << h;
  }
}

// A hint on a stop makes a hard edge, so the colours are compared exactly: no blend may show on
// either side. With the hint at 0%, only the first stop's own place and what lies before it keep
// the first colour; with it at 100%, the first colour lasts until just before 200.
TEST(LocateOnLine, HintAtTheFirstStopSwitchesJustAfterIt) {
  const TResolvedStops r =
      ResolveStops(TWritten().Stop(0).Hint(P::Percent(0)).Stop(1).stops, kLine200);
  EXPECT_EQ(ColorAt(r, -1), 0);
  EXPECT_EQ(ColorAt(r, 0), 0);
  EXPECT_EQ(ColorAt(r, 0.001), 1);
  const TResolvedStops late =
      ResolveStops(TWritten().Stop(0).Hint(P::Percent(100)).Stop(1).stops, kLine200);
  EXPECT_EQ(ColorAt(late, 199.999), 0);
  EXPECT_EQ(ColorAt(late, 200), 1);
}

// ---- the lookup ----

TEST(LocateOnLine, BeforeBetweenAndAfterTheStops) {
  // red 0 50%, blue 50% 100%: a hard stop at 50%.
  const TResolvedStops r = ResolveStops(TWritten()
                                            .Stop(0, P::Percent(0), P::Percent(50))
                                            .Stop(1, P::Percent(50), P::Percent(100))
                                            .stops,
                                        {100, 1});
  // A place shared by two stops shows the later one, hence 1 at exactly 50. The infinite places
  // demand a finite weight from LocateOnLine, because in ColorAt zero times infinity would be NaN
  // even between equal colours.
  struct Case {
    double t, color;
  } cases[] = {{-5, 0},  {0, 0},     {49.999, 0},    {50, 1},      {50.001, 1},
               {100, 1}, {1e300, 1}, {-INFINITY, 0}, {INFINITY, 1}};
  for (const Case& c : cases) EXPECT_EQ(ColorAt(r, c.t), c.color) << c.t;
  // Three stops at one place: the colour before is the first's, from the place on the last's.
  const TResolvedStops three = ResolveStops(
      TWritten().Stop(0, P::Percent(50)).Stop(1, P::Percent(50)).Stop(2, P::Percent(50)).stops,
      {100, 1});
  EXPECT_EQ(ColorAt(three, 49.99), 0);
  EXPECT_EQ(ColorAt(three, 50), 2);
  EXPECT_EQ(ColorAt(three, 80), 2);
  // With a single stop there is no second colour to mix with, so its own must show before, on and
  // after its place.
  const TResolvedStops one = ResolveStops(TWritten().Stop(4).stops, {100, 1});
  for (double t : {-1.0, 0.0, 1.0}) EXPECT_EQ(ColorAt(one, t), 4) << t;
}

// CSS Images' colours of its examples: `radial-gradient(red -50px, yellow 100px)` is #f50 at the
// centre (green a third of the way); `conic-gradient(white -50%, black 150%)` runs from 75% to
// 25% lightness over the turn.
TEST(LocateOnLine, TheSpecsColoursBeforeTheFirstPaintedPlace) {
  const TResolvedStops radial =
      ResolveStops(TWritten().Stop(0, P::Px(-50)).Stop(1, P::Px(100)).stops, {80, 1});
  // Place 0 is 50 of the 150 from -50 to 100, a third of the way, and a third of 255 is 85, or
  // 0x55.
  EXPECT_NEAR(LocateOnLine(radial, 0).weight * 255, 0x55, 1e-9);
  const TResolvedStops conic =
      ResolveStops(TWritten().Stop(0, P::Percent(-50)).Stop(1, P::Percent(150)).stops, kTurn);
  // The stops lie at -0.5 and 1.5, two turns apart, so place 0 is a quarter of the way along and
  // place 1 three quarters.
  EXPECT_NEAR(LocateOnLine(conic, 0).weight, 0.25, 1e-12);
  EXPECT_NEAR(LocateOnLine(conic, 1).weight, 0.75, 1e-12);
  const TResolvedStops hinted =
      ResolveStops(TWritten().Stop(0).Hint(P::Percent(25)).Stop(1).stops, kLine200);
  EXPECT_NEAR(LocateOnLine(hinted, 50).weight, 0.5, 1e-12);  // rgb(100%, 50%, 50%) at 25%
}

// ---- repeating ----

TEST(WrapIntoPeriod, RepeatsEveryLastMinusFirst) {
  // repeating-linear-gradient(red 10px, blue 50px): ..., red -30px, blue 10px, red 10px, ...
  const TResolvedStops r =
      ResolveStops(TWritten().Stop(0, P::Px(10)).Stop(1, P::Px(50)).stops, kLine200);
  const TRepeat repeat = RepeatOf(r);
  EXPECT_FALSE(repeat.averageColor);
  EXPECT_EQ(repeat.period, 40);
  struct Case {
    // Wrapped places run from 10 up to but not including 50. For -31, two periods of 40 are added
    // to give 49, and 50 itself goes back to 10.
    double t, wrapped;
  } cases[] = {{10, 10},  {30, 30},  {49.5, 49.5}, {50, 10},       {60, 20},
               {-30, 10}, {-31, 49}, {0, 40},      {1e6 + 10, 10}, {-1e6 + 10, 10}};
  for (const Case& c : cases) EXPECT_NEAR(WrapIntoPeriod(repeat, c.t), c.wrapped, 1e-9) << c.t;
  // At the seam the next period's first colour shows, as for any stops sharing a place.
  EXPECT_EQ(ColorAt(r, WrapIntoPeriod(repeat, 50)), 0);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> anywhere(-1e5, 1e5);
  for (int i = 0; i < 1000; ++i) {
    const double t = anywhere(random), w = WrapIntoPeriod(repeat, t);
    // The upper bound is strict because 50 is the last stop's place: a result rounded up to it
    // would show blue where the next period's red belongs.
    ASSERT_TRUE(w >= 10 && w < 50) << t << " -> " << w;
    // std::remainder gives the distance to the nearest multiple of 40, so zero means that the
    // place moved by whole periods.
    EXPECT_NEAR(std::remainder(w - t, 40), 0, 1e-9) << t;
  }
}

TEST(WrapIntoPeriod, NoPeriodMeansTheAverageColour) {
  // CSS Images' `repeating-linear-gradient(red 0px, white 0px, blue 0px)`, and one stop alone.
  for (const TWritten& written :
       {TWritten().Stop(0, P::Px(0)).Stop(1, P::Px(0)).Stop(2, P::Px(0)), TWritten().Stop(0),
        TWritten().Stop(0, P::Percent(30)).Stop(1, P::Percent(10))}) {
    // In the third list the 10% is raised to 30%, so first and last coincide there too and the
    // period is zero.
    const TRepeat repeat = RepeatOf(ResolveStops(written.stops, kLine200));
    EXPECT_TRUE(repeat.averageColor);
    // Callers may wrap without looking at averageColor first: a division by a zero period must not
    // leak out as infinity or NaN.
    EXPECT_TRUE(std::isfinite(WrapIntoPeriod(repeat, 123)));
  }
  // The distance of 2e308 overflows a double to infinity, and such a period must count as none.
  EXPECT_TRUE(RepeatOf(ResolveStops(TWritten().Stop(0, P::Px(-1e308)).Stop(1, P::Px(1e308)).stops,
                                    kLine200))
                  .averageColor);
}

}  // namespace
