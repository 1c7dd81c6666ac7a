/*
 * Works out by hand where the sample text should land and compares that with the code, with no
 * window or font involved. The steps are tested in the order they are used: where the preview
 * shows the bar, which bar row has the lowest contrast, and the box of the text on that row. The
 * row tests measure a real bar, so they depend on MeasureBarContrast too.
 */
#include "contrast/sampletext.h"

#include <gtest/gtest.h>

namespace {

TBarSettings DefaultBar() { return TBarSettings{}; }

}  // namespace

TEST(BarPlacement, FollowsWherePaintPreviewDrawsTheBar) {
  struct TCase {
    const char* name;
    TPreviewMode mode;
    TBarRepeat repeat;
    TImageSize bar;
    TBarPlacement expected;
  };
  // From the bar's corner at (50, 5) this leaves 250 by 395 pixels. The 500 by 1580 bar would fit
  // at 250 / 500 = 0.5 across but only 395 / 1580 = 0.25 down, so it shrinks to 125 by 395 and
  // ends at (175, 400).
  const TImageSize preview{300, 400};
  const TCase cases[] = {
      {"actual size, inside",
       pmActualSize,
       brRepeatX,
       {5, 380},
       {{50, 5, 55, 385}, {50, 5, 55, 385}}},
      {"actual size, cut at the edges",
       pmActualSize,
       brRepeatX,
       {600, 500},
       {{50, 5, 650, 505}, {50, 5, 300, 400}}},
      {"fit to window shrinks by the tighter side",
       pmFitToWindow,
       brRepeatX,
       {500, 1580},
       {{50, 5, 175, 400}, {50, 5, 175, 400}}},
      {"fit to window keeps a bar that fits",
       pmFitToWindow,
       brRepeatY,
       {5, 380},
       {{50, 5, 55, 385}, {50, 5, 55, 385}}},
      {"as on page, repeated along x",
       pmAsOnPage,
       brRepeatX,
       {5, 380},
       {{0, 0, 5, 380}, {0, 0, 300, 380}}},
      {"as on page, repeated along y",
       pmAsOnPage,
       brRepeatY,
       {20, 10},
       {{0, 0, 20, 10}, {0, 0, 20, 400}}},
      {"as on page, repeated both ways",
       pmAsOnPage,
       brRepeatBoth,
       {20, 10},
       {{0, 0, 20, 10}, {0, 0, 300, 400}}},
      {"as on page, taller than the preview",
       pmAsOnPage,
       brRepeatX,
       {5, 900},
       {{0, 0, 5, 900}, {0, 0, 300, 400}}},
  };
  for (const TCase& c : cases) {
    TPreviewScene scene;
    scene.mode = c.mode;
    scene.repeat = c.repeat;
    EXPECT_EQ(BarPlacement(scene, c.bar, preview), c.expected) << c.name;
  }
}

TEST(BarPlacement, APreviewWithoutRoomShowsNoBar) {
  TPreviewScene scene;
  EXPECT_TRUE(BarPlacement(scene, {5, 380}, {40, 400}).area.IsEmpty());
  scene.mode = pmFitToWindow;
  // The preview ends exactly where the bar starts, so the area is empty whatever size the fit
  // gives.
  EXPECT_TRUE(BarPlacement(scene, {5, 380}, {50, 5}).area.IsEmpty());
}

// The default bar runs from 0x404040 at the top to 0xCACACA at the bottom: black text is weakest
// at the top row, white text at the bottom rows.
TEST(LowestContrastRow, LiesWhereTheMeasureFoundTheLowest) {
  const TBarSettings bar = DefaultBar();
  // The halving drops the remainder, so a first span of row 0 alone and one of rows 0 and 1 both
  // give 0.
  EXPECT_EQ(LowestContrastRow(MeasureBarContrast(0x000000, bar), bar.height), 0);
  const TBarContrast white = MeasureBarContrast(0xFFFFFF, bar);
  const TLineSpan span = white.parts[1].where.front();
  EXPECT_EQ(LowestContrastRow(white, bar.height), (span.first + span.last) / 2);
  // Spans count from the top of the whole bar: the second part is 190 rows high, so rows counted
  // within it could not reach 370.
  EXPECT_GE(LowestContrastRow(white, bar.height), 370);
}

TEST(LowestContrastRow, ColumnsGiveTheMiddleRow) {
  TBarSettings bar = DefaultBar();
  // With columns neither part passes the bdHorizontal check, which leaves 380 / 2 = 190.
  bar.orientation1 = bar.orientation2 = bdVertical;
  EXPECT_EQ(LowestContrastRow(MeasureBarContrast(0x000000, bar), bar.height), 190);
}

TEST(SampleTextBox, CentresOnTheRowAndStaysOnTheBar) {
  struct TCase {
    const char* name;
    TBarPlacement placement;
    int barHeight, row, lineHeight;
    TRect expected;
  };
  const TBarPlacement actual{{50, 5, 55, 385}, {50, 5, 55, 385}};
  // In the first case row 190 is centred at 5 + 190 = 195, so the line starts 10 higher, at 185.
  // The bottom row would start it at 374 and is pulled up to 385 - 20 = 365. When the bar is lower
  // than the line, the top edge wins and the bottom is cut.
  const TCase cases[] = {
      {"middle", actual, 380, 190, 20, {50, 185, 55, 205}},
      {"top row moves down onto the bar", actual, 380, 0, 20, {50, 5, 55, 25}},
      {"bottom row moves up onto the bar", actual, 380, 379, 20, {50, 365, 55, 385}},
      {"a bar lower than the line cuts it",
       {{50, 5, 55, 15}, {50, 5, 55, 15}},
       10,
       5,
       20,
       {50, 5, 55, 15}},
      {"shrunk to half", {{50, 5, 150, 195}, {50, 5, 150, 195}}, 380, 190, 10, {50, 95, 150, 105}},
      {"tiled across the preview",
       {{0, 0, 5, 380}, {0, 0, 300, 380}},
       380,
       100,
       16,
       {0, 92, 300, 108}},
      // Tiled down, the line stays on the rows of the first copy, where the row it marks lies.
      {"tiled both ways, bottom row moves up onto the first copy",
       {{0, 0, 20, 50}, {0, 0, 300, 400}},
       50,
       49,
       20,
       {0, 30, 300, 50}},
      {"tiled both ways, a bar lower than the line cuts it",
       {{0, 0, 20, 10}, {0, 0, 300, 400}},
       10,
       5,
       20,
       {0, 0, 300, 10}},
      {"tiled down, a bar taller than the preview",
       {{0, 0, 20, 900}, {0, 0, 20, 400}},
       900,
       899,
       20,
       {0, 380, 20, 400}},
      {"nothing shown", {{50, 5, 55, 385}, {}}, 380, 190, 20, {}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SampleTextBox(c.placement, c.barHeight, c.row, c.lineHeight), c.expected) << c.name;
}
