/*
 * Checks how easings are written as texts and how their curves and steps are evaluated. Each
 * accepted text goes through ParseEasing and EasingText and back again. EasedProgress is pinned
 * first, by worked-out curve values and step tables; the later tests then use it as the reference
 * for EasedShare and for TLineEaser. A mistake in EasedProgress can therefore surface in those
 * tests too, so the fixed values are the place to look first. Curves worked out by hand are
 * compared within a tolerance, while two functions meant to give the same double are compared
 * exactly.
 */
#include "cssgradient/easing.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

// ---- texts ----

TEST(EasingText, ReadsTheCssFormsAndWritesThemPlainly) {
  // Each pair is a text and the form it is written back in. jump-end is the default and is
  // dropped, but `end` is kept, since it is an enumerator of its own. A leading plus goes, bare
  // fractions gain their zero, and -0 is written as 0.
  const std::pair<const char*, const char*> cases[] = {
      {"linear", "linear"},
      {"ease", "ease"},
      {"ease-in", "ease-in"},
      {"ease-out", "ease-out"},
      {"ease-in-out", "ease-in-out"},
      {" ease-in ", "ease-in"},
      {"cubic-bezier(0.42, 0, 1, 1)", "cubic-bezier(0.42, 0, 1, 1)"},
      {"cubic-bezier(.1,-2,.9,3.5)", "cubic-bezier(0.1, -2, 0.9, 3.5)"},
      {"cubic-bezier( 0 , 1.5 , 1 , -0.5 )", "cubic-bezier(0, 1.5, 1, -0.5)"},
      {"cubic-bezier(+0.5, 0, 1, 1)", "cubic-bezier(0.5, 0, 1, 1)"},
      {"cubic-bezier(-0, -0, 1, -0)", "cubic-bezier(0, 0, 1, 0)"},
      {"\tease-in\t", "ease-in"},
      {"steps(4)", "steps(4)"},
      {"steps(4, jump-end)", "steps(4)"},
      {"steps(1,jump-start)", "steps(1, jump-start)"},
      {"steps(2, jump-none)", "steps(2, jump-none)"},
      {"steps(60, jump-both)", "steps(60, jump-both)"},
      {"steps(3, start)", "steps(3, start)"},
      {"steps(3, end)", "steps(3, end)"},
      {"Ease-In-Out", "ease-in-out"},
      {"Cubic-Bezier(0, 0, 1, 1)", "cubic-bezier(0, 0, 1, 1)"},
      {"STEPS(2, JUMP-NONE)", "steps(2, jump-none)"},
  };
  for (const auto& [text, written] : cases) {
    const std::optional<TEasing> easing = ParseEasing(text);
    ASSERT_TRUE(easing) << text;
    EXPECT_EQ(EasingText(*easing), written) << text;
    // The written form has to read back to an easing equal in every field, so `start` may not come
    // back as jump-start even though both put the jumps in the same places.
    EXPECT_EQ(ParseEasing(written), easing) << text;
  }
}

// Among the refusals, last: line ends, which unlike spaces and tabs do not pad a value.
TEST(EasingText, RefusesWhatTheBarCannotTake) {
  // x1 = 1.1 and x2 = -0.1 fall outside [0, 1], a limit that does not bind y, as the accepted 3.5
  // above shows. 61 is one past kStepsMax, and a single step with jump-none would leave 1 - 1 = 0
  // jumps to divide by.
  for (const char* bad : {"",
                          "ease_in",
                          "cubic-bezier(1.1, 0, 1, 1)",
                          "cubic-bezier(0, 0, -0.1, 1)",
                          "cubic-bezier(0, 0, 1)",
                          "cubic-bezier(0, 0, 1, 1, 1)",
                          "cubic-bezier(0, x, 1, 1)",
                          "cubic-bezier(0, inf, 1, 1)",
                          "cubic-bezier(0, nan, 1, 1)",
                          "cubic-bezier(0, 0, 1, 1",
                          "cubic-bezier 0, 0, 1, 1",
                          "steps(0)",
                          "steps(61)",
                          "steps(-1)",
                          "steps(2.5)",
                          "steps(1, jump-none)",
                          "steps(2, middle)",
                          "steps(2,)",
                          "steps()",
                          "linear(0, 1)",
                          "ease-in\n",
                          "cubic-bezier(0,\r\n0, 1, 1)",
                          "cubic-bezier(0, 0, 1, 1\n)",
                          "steps\n(2)"})
    EXPECT_FALSE(ParseEasing(bad)) << bad;
}

// ---- easing ----

TEST(EasedProgress, NamedCurvesAreTheirPublishedPoints) {
  struct TCase {
    TEasingKind kind;
    std::array<double, 4> points;
    std::array<double, 3> atQuarters;  // y at x = 0.25, 0.5, 0.75, worked out to 1e-10
  };
  const TCase cases[] = {
      {TEasingKind::ease, {0.25, 0.1, 0.25, 1}, {0.4085105914, 0.8024033876, 0.9604589783}},
      {TEasingKind::easeIn, {0.42, 0, 1, 1}, {0.0934646507, 0.3153568126, 0.6218618692}},
      {TEasingKind::easeOut, {0, 0, 0.58, 1}, {0.3781381308, 0.6846431874, 0.9065353493}},
      {TEasingKind::easeInOut, {0.42, 0, 0.58, 1}, {0.1291619310, 0.5, 0.8708380690}},
  };
  for (const TCase& c : cases) {
    // Only the kind is set, so `curve` keeps its default (0, 0, 1, 1); the points compared below
    // have to come from the kind alone.
    const TEasing easing{c.kind};
    EXPECT_EQ(BezierPoints(easing), c.points) << EasingText(easing);
    EXPECT_EQ(EasedProgress(easing, 0, 4), 0.0);
    for (int k = 1; k <= 3; ++k)
      EXPECT_NEAR(EasedProgress(easing, k, 4), c.atQuarters[k - 1], 1e-10)
          << EasingText(easing) << " at " << k << "/4";
  }
}

// A curve that overshoots both ways is held within 0 to 1.
TEST(EasedProgress, CurvesAreHeldWithinZeroAndOne) {
  // Two of its points have a y outside 0 to 1, yet the curve itself peaks near 0.595, so the value
  // at x = 0.25 is reached without being held.
  const TEasing overshoot = TEasing::CubicBezier(0, 1.5, 1, -0.5);
  EXPECT_NEAR(EasedProgress(overshoot, 1, 4), 0.5935832005, 1e-10);
  // This one reaches 1.268 at x = 0.2 and -0.268 at x = 0.8.
  const TEasing wild = TEasing::CubicBezier(0.3, 4, 0.7, -3);
  // Exact comparison is right here: 1.268 and -0.268 are held to the bounds themselves, not to
  // something near them.
  EXPECT_EQ(EasedProgress(wild, 2, 10), 1.0);
  EXPECT_EQ(EasedProgress(wild, 8, 10), 0.0);
  // At x = 0.4 the same curve is back inside the range, and its value must pass through unchanged.
  EXPECT_NEAR(EasedProgress(wild, 4, 10), 0.9102, 1e-4);
}

TEST(EasedProgress, StepsJumpAtExactBandEdges) {
  struct TCase {
    TEasing easing;
    int length;
    std::vector<double> progress;  // of every line
  };
  const TCase cases[] = {
      {TEasing::Steps(4), 8, {0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75}},
      {TEasing::Steps(4, TStepPosition::end), 8, {0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75}},
      {TEasing::Steps(4, TStepPosition::jumpStart), 8, {0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1}},
      {TEasing::Steps(4, TStepPosition::start), 4, {0.25, 0.5, 0.75, 1}},
      {TEasing::Steps(5, TStepPosition::jumpNone),
       10,
       {0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1}},
      {TEasing::Steps(3, TStepPosition::jumpBoth), 6, {0.25, 0.25, 0.5, 0.5, 0.75, 0.75}},
      {TEasing::Steps(1), 3, {0, 0, 0}},
      {TEasing::Steps(1, TStepPosition::jumpStart), 3, {1, 1, 1}},
      // More steps than lines: some bands have no line.
      {TEasing::Steps(10), 3, {0, 0.3, 0.6}},
  };
  // The tables cover the lines that are drawn, 0 to length - 1; the place at `length` itself is
  // compared in the EasedShare tests.
  for (const TCase& c : cases)
    for (int k = 0; k < c.length; ++k)
      EXPECT_DOUBLE_EQ(EasedProgress(c.easing, k, c.length), c.progress[k])
          << EasingText(c.easing) << " line " << k << " of " << c.length;
  // 3 / 11 * 55 is 14.999999999999998 in doubles; line 3 begins band 15.
  EXPECT_DOUBLE_EQ(EasedProgress(TEasing::Steps(55), 3, 11), 15.0 / 55);
  // 1000 * 3 div 3000 is exactly 1, so the line on the edge already belongs to band 1.
  EXPECT_DOUBLE_EQ(EasedProgress(TEasing::Steps(3), 1000, 3000), 1.0 / 3);
}

// Between two stops the progress is real: a curve gives EasedProgress's very doubles at the
// lines' places, steps() takes floor(progress * steps) as CSS Easing has it.
TEST(EasedShare, IsEasedProgressAtTheLinesPlaces) {
  const TEasing easings[] = {TEasing{TEasingKind::linear},
                             TEasing{TEasingKind::ease},
                             TEasing{TEasingKind::easeInOut},
                             TEasing::CubicBezier(0.3, 4, 0.7, -3),
                             TEasing::CubicBezier(0, 1.5, 1, -0.5),
                             TEasing::Steps(4),
                             TEasing::Steps(5, TStepPosition::jumpNone),
                             TEasing::Steps(3, TStepPosition::jumpBoth),
                             TEasing::Steps(7, TStepPosition::start)};
  for (const TEasing& easing : easings)
    for (const int length : {1, 8, 90, 301})
      for (int k = 0; k <= length; ++k)
        ASSERT_EQ(EasedShare(easing, double(k) / length), EasedProgress(easing, k, length))
            << EasingText(easing) << " line " << k << " of " << length;
}

TEST(EasedShare, StepsCountBandsFromTheRealProgress) {
  // Easing, progress and expected share. At progress 1, jump-start with 4 steps would count band 4
  // + 1 = 5, which is held to 4 / 4 = 1. At 0.5, 2 steps are in band 1: 1 / 1 for jump-none, (1 +
  // 1) / 3 for jump-both.
  const std::tuple<TEasing, double, double> cases[] = {
      {TEasing::Steps(4), 0.2499, 0},
      {TEasing::Steps(4), 0.25, 0.25},
      {TEasing::Steps(4), 1, 1},
      {TEasing::Steps(4, TStepPosition::jumpStart), 0, 0.25},
      {TEasing::Steps(4, TStepPosition::jumpStart), 1, 1},
      {TEasing::Steps(2, TStepPosition::jumpNone), 0.5, 1},
      {TEasing::Steps(2, TStepPosition::jumpBoth), 0.5, 2.0 / 3},
      // 3 / 11 * 55 is 14.999999999999998 in doubles: still band 14, where line 3 of 11 is 15.
      {TEasing::Steps(55), 3.0 / 11, 14.0 / 55},
  };
  for (const auto& [easing, progress, share] : cases)
    EXPECT_DOUBLE_EQ(EasedShare(easing, progress), share)
        << EasingText(easing) << " at " << progress;
}

// Along a span, steps() counts its band from distance * steps / span: at the lines' places it is
// the bar's band, where the quotient's rounding alone would drop 15 of 22 (15 / 22 * 22 is
// 14.999999999999998) and 3 of 11 of 55 steps.
TEST(EasedShare, AlongASpanStepsJumpAtTheLinesOfTheirEdges) {
  const TEasing easings[] = {TEasing::Steps(22),
                             TEasing::Steps(55),
                             TEasing::Steps(3, TStepPosition::jumpStart),
                             TEasing::Steps(49, TStepPosition::jumpBoth),
                             TEasing::Steps(6, TStepPosition::jumpNone),
                             TEasing{TEasingKind::ease}};
  // The product of distance and step count is a whole number that a double holds exactly, so a
  // quotient that should be whole comes out whole: 15 * 22 / 22 is 15. Multiplying before dividing
  // is what makes the exact comparison hold.
  for (const TEasing& easing : easings)
    for (const int length : {1, 11, 22, 66, 49 * 7, 5000})
      for (int k = 0; k <= length; ++k)
        ASSERT_EQ(EasedShare(easing, double(k), double(length)), EasedProgress(easing, k, length))
            << EasingText(easing) << " line " << k << " of " << length;
  // Distances before the span and past its end are held to its ends.
  EXPECT_EQ(EasedShare(TEasing::Steps(4), -3, 10), 0.0);
  EXPECT_EQ(EasedShare(TEasing::Steps(4), 12, 10), 1.0);
  // Fractional distances count as well: 2.4 * 4 / 10 = 0.96 is still band 0, and 2.5 * 4 / 10 = 1
  // opens band 1.
  EXPECT_EQ(EasedShare(TEasing::Steps(4), 2.4, 10), 0.0);
  EXPECT_EQ(EasedShare(TEasing::Steps(4), 2.5, 10), 0.25);
}

TEST(EasedShare, HoldsTheProgressWithinZeroAndOne) {
  for (const TEasing& easing :
       {TEasing{}, TEasing{TEasingKind::easeOut}, TEasing::Steps(3, TStepPosition::jumpStart)}) {
    // Compared with the share at 0 rather than with 0 itself, because jump-start with 3 steps
    // already begins at 1/3.
    EXPECT_EQ(EasedShare(easing, -0.5), EasedShare(easing, 0)) << EasingText(easing);
    EXPECT_EQ(EasedShare(easing, 1.5), 1.0) << EasingText(easing);
  }
}

// The bar's lines in turn carry the curve's parameter on; they land where each line alone does,
// but where x's slope vanishes (cubic-bezier(1, 0, 0, 1) at x = 0.5): there an x within 1e-12
// leaves a parameter within 1e-4, and y follows it.
TEST(TLineEaser, FollowsEasedProgressLineByLine) {
  // The second value is the tolerance. It is 0 for steps(), which has no solver whose starting
  // point could change the result.
  const std::pair<TEasing, double> cases[] = {{TEasing{TEasingKind::ease}, 1e-9},
                                              {TEasing::CubicBezier(0.3, 4, 0.7, -3), 1e-9},
                                              {TEasing::Steps(9), 0},
                                              {TEasing::CubicBezier(1, 0, 0, 1), 1e-5}};
  for (const auto& [easing, tolerance] : cases) {
    // One easer serves the whole run, with the lines asked for in rising order, since each solved
    // parameter feeds the next. A fresh easer per line would leave that carrying on untested.
    TLineEaser easer(easing, 500);
    for (int k = 0; k < 500; ++k)
      ASSERT_NEAR(easer.At(k), EasedProgress(easing, k, 500), tolerance)
          << EasingText(easing) << " line " << k;
  }
}

}  // namespace
