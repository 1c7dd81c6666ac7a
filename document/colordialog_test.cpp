#include "document/colordialog.h"

#include <gtest/gtest.h>

TEST(TColorDialogModel, StartsWithTheStoredListAndBlack) {
  const TColorDialogModel colors;
  EXPECT_EQ(colors.CustomColors.size(), 20u);
  EXPECT_EQ(colors.Color, 0x000000u);
  const auto slots = colors.CustomColorSlots();
  EXPECT_EQ(slots[0], 0x000000u);   // A
  EXPECT_EQ(slots[9], 0x0000FFu);   // J: pure red
  EXPECT_EQ(slots[15], 0xFFFFFFu);  // P; Q to T have no slot
}

TEST(TColorDialogModel, LaterLinesWinAndBadLinesAreSkipped) {
  TColorDialogModel colors;
  colors.CustomColors = {
      "ColorA=111111", "ColorB=222222", "ColorA=0000FF",  // A replaced
      "ColorC=",       "ColorC=12G456", "ColorC=333333",  // two bad lines, then a good one
      "ColorD=444444", "ColorD=xyz",    "ColorZ=555555",  // a bad line keeps the old value
      "Color=666666",  "colorE=777777", "ColorF 888888", "ColorF=1FFFFFFFF",
  };
  const auto slots = colors.CustomColorSlots();
  EXPECT_EQ(slots[0], 0x0000FFu);
  EXPECT_EQ(slots[1], 0x222222u);
  EXPECT_EQ(slots[2], 0x333333u);
  EXPECT_EQ(slots[3], 0x444444u);
  EXPECT_EQ(slots[4], 0u);
  EXPECT_EQ(slots[5], 0u);
}

TEST(CustomColorLine, WritesTheColorBlueFirst) {
  EXPECT_EQ(CustomColorLine('A', 0x0000FF), "ColorA=0000FF");
  EXPECT_EQ(CustomColorLine('D', 0xCACACA), "ColorD=CACACA");
  EXPECT_EQ(CustomColorLine('R', 0xF0CAA6), "ColorR=F0CAA6");
}
