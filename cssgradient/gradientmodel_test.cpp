/*
 * Checks the unit conversions, the resolving of position words and the equality of colour hints
 * that the gradient model offers. The position tests build their input words and expected axes
 * with the small helpers below, then run tables of cases through ResolvePosition, one for words
 * that resolve and one for words that must give nothing. Each table row carries its text only as
 * the failure message; the parsed words beside it are what is tested. The tests share only
 * constants, so they can run in any order.
 */
#include "cssgradient/gradientmodel.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

using K = TPositionKeyword;

TPositionPart Word(K keyword) { return {keyword, {}}; }
// The empty keyword is what marks the word as a length-percentage.
TPositionPart Px(double px) { return {std::nullopt, TLengthPercentage::Px(px)}; }
TPositionPart Pct(double percent) { return {std::nullopt, TLengthPercentage::Percent(percent)}; }

TPositionAxis Start(TLengthPercentage offset) { return {offset, false}; }
TPositionAxis End(TLengthPercentage offset) { return {offset, true}; }
const TPositionAxis kLeftTop = Start(TLengthPercentage::Percent(0));
const TPositionAxis kCenter = Start(TLengthPercentage::Percent(50));
// Right and bottom as lone keywords are 100% from the start, not 0% from the end: equality
// compares `fromEnd` too, so the two forms of the same place would differ.
const TPositionAxis kRightBottom = Start(TLengthPercentage::Percent(100));

TEST(AbsoluteLengthToPx, EveryAbsoluteUnitInAnyCase) {
  // CSS Values 4: 1in = 2.54cm = 25.4mm = 101.6Q = 72pt = 6pc = 96px.
  const std::pair<double, const char*> inch[] = {{96, "px"},   {1, "in"},    {2.54, "cm"},
                                                 {25.4, "mm"}, {101.6, "Q"}, {101.6, "q"},
                                                 {72, "pt"},   {6, "pc"},    {1, "IN"}};
  // An empty result becomes -1, which is 97 away from 96 and so fails without reading an empty
  // optional. The tolerance absorbs rounding in values such as 2.54 that have no exact binary
  // form.
  for (const auto& [value, unit] : inch)
    EXPECT_NEAR(AbsoluteLengthToPx(value, unit).value_or(-1), 96, 1e-12) << value << unit;
  EXPECT_EQ(AbsoluteLengthToPx(-3, "px"), -3);
  // The last two entries pin down that the whole unit name must match: an empty name is not taken
  // as px, nor is a longer name that begins with it.
  for (const char* relative : {"em", "rem", "vw", "vh", "ex", "ch", "%", "", "pxx"})
    EXPECT_FALSE(AbsoluteLengthToPx(1, relative)) << relative;
}

TEST(AngleToDegrees, EveryAngleUnit) {
  const std::pair<double, const char*> quarter[] = {
      {90, "deg"}, {100, "grad"}, {std::numbers::pi / 2, "rad"}, {0.25, "turn"}, {0.25, "TURN"}};
  for (const auto& [value, unit] : quarter)
    EXPECT_NEAR(AngleToDegrees(value, unit).value_or(-1), 90, 1e-12) << value << unit;
  for (const char* bad : {"px", "", "degs", "turns"}) EXPECT_FALSE(AngleToDegrees(1, bad)) << bad;
}

TEST(ResolvePosition, OneTwoAndFourWords) {
  // `parts` keeps the written order while `expected` is always x then y, so "top 5px left 7px"
  // expects x 7px and y 5px.
  struct Case {
    const char* text;
    std::vector<TPositionPart> parts;
    TGradientPosition expected;
  } cases[] = {
      {"center", {Word(K::center)}, {kCenter, kCenter}},
      {"left", {Word(K::left)}, {kLeftTop, kCenter}},
      {"top", {Word(K::top)}, {kCenter, kLeftTop}},
      {"bottom", {Word(K::bottom)}, {kCenter, kRightBottom}},
      {"25%", {Pct(25)}, {Start(TLengthPercentage::Percent(25)), kCenter}},
      {"left bottom", {Word(K::left), Word(K::bottom)}, {kLeftTop, kRightBottom}},
      {"bottom left", {Word(K::bottom), Word(K::left)}, {kLeftTop, kRightBottom}},
      {"top center", {Word(K::top), Word(K::center)}, {kCenter, kLeftTop}},
      {"center right", {Word(K::center), Word(K::right)}, {kRightBottom, kCenter}},
      {"20px 30px",
       {Px(20), Px(30)},
       {Start(TLengthPercentage::Px(20)), Start(TLengthPercentage::Px(30))}},
      {"10px top", {Px(10), Word(K::top)}, {Start(TLengthPercentage::Px(10)), kLeftTop}},
      {"right 10%",
       {Word(K::right), Pct(10)},
       {kRightBottom, Start(TLengthPercentage::Percent(10))}},
      {"center 10px", {Word(K::center), Px(10)}, {kCenter, Start(TLengthPercentage::Px(10))}},
      {"right 10px bottom 20%",
       {Word(K::right), Px(10), Word(K::bottom), Pct(20)},
       {End(TLengthPercentage::Px(10)), End(TLengthPercentage::Percent(20))}},
      {"top 5px left 7px",
       {Word(K::top), Px(5), Word(K::left), Px(7)},
       {Start(TLengthPercentage::Px(7)), Start(TLengthPercentage::Px(5))}},
  };
  for (const Case& c : cases) {
    const auto position = ResolvePosition(c.parts);
    // Stops the test at the first case that gives nothing, since the next line dereferences the
    // result.
    ASSERT_TRUE(position) << c.text;
    EXPECT_EQ(*position, c.expected) << c.text;
  }
}

TEST(ResolvePosition, WordsThatAreNoPosition) {
  // With two words, a length written first is horizontal and one written second is vertical, so
  // "10px left" names the x axis twice and "top 10px" leaves it unnamed. With four, each offset
  // must follow its own edge keyword, and center is no edge.
  const std::pair<const char*, std::vector<TPositionPart>> cases[] = {
      {"(nothing)", {}},
      {"left right", {Word(K::left), Word(K::right)}},
      {"top bottom", {Word(K::top), Word(K::bottom)}},
      {"top 10px", {Word(K::top), Px(10)}},
      {"10px left", {Px(10), Word(K::left)}},
      {"left 10px top", {Word(K::left), Px(10), Word(K::top)}},
      {"center 10px top 5px", {Word(K::center), Px(10), Word(K::top), Px(5)}},
      {"left 10px right 5px", {Word(K::left), Px(10), Word(K::right), Px(5)}},
      {"left top 10px 5px", {Word(K::left), Word(K::top), Px(10), Px(5)}},
      {"five words", {Px(1), Px(2), Px(3), Px(4), Px(5)}},
  };
  for (const auto& [text, parts] : cases) EXPECT_FALSE(ResolvePosition(parts)) << text;
}

}  // namespace

// A hint written with its place alone is CSS's; an easing makes it another hint, whatever the
// place it leaves unused.
TEST(TColorHint, TheEasingTellsHintsApart) {
  const TColorHint css{TLinePosition::Percent(30)};
  EXPECT_FALSE(css.easing);
  TColorHint eased = css;
  eased.easing = TEasing::Steps(3);
  EXPECT_NE(eased, css);
  TColorHint otherSteps = eased;
  // The easing is held by value, so this changes the copy alone and `eased` keeps its own step
  // position.
  otherSteps.easing->position = TStepPosition::jumpNone;
  EXPECT_NE(otherSteps, eased);
  TColorHint sameEasing = eased;
  // `position` still counts in the defaulted equality when an easing is set; both hints hold 30%
  // here, so they compare equal.
  sameEasing.position = TLinePosition::Percent(30);
  EXPECT_EQ(sameEasing, eased);
  // Colour and positions are alike, so only `hintAfter` can tell the stops apart. The extra
  // parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_NE((TColorStop{{}, {}, {}, css}), (TColorStop{{}, {}, {}, eased}));
}
