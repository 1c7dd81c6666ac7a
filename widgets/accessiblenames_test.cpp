#include "widgets/accessiblenames.h"

#include <gtest/gtest.h>

namespace {

TEST(SwatchAccessibleNameTest, RoleThenColourCode) {
  struct TCase {
    const char* role;
    TColor color;
    const char* name;
  };
  // TColor keeps red in its low byte: the code reads it back to front.
  const TCase cases[] = {
      {"Primary start colour", 0x404040, "Primary start colour, #404040"},
      {"Secondary end colour", 0x0000FF, "Secondary end colour, #FF0000"},
      {"Text colour", 0xFF0000, "Text colour, #0000FF"},
      {"Primary end colour", 0x000000, "Primary end colour, #000000"},
      // The top byte is no part of the colour.
      {"Text colour", 0xFF123456, "Text colour, #563412"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SwatchAccessibleName(c.role, c.color).toStdString(), c.name) << c.name;
}

TEST(BarAccessibleDescriptionTest, SizeThenEachPartsColours) {
  EXPECT_EQ(BarAccessibleDescription(TBarSettings()).toStdString(),
            "5 × 380 bar: primary #404040 to #8B8B8B, secondary #5B5B5B to #CACACA");
  TBarSettings wide;
  wide.width = 1200;
  wide.height = 1;
  wide.start1 = 0x0000FF;
  wide.end1 = 0x00FF00;
  wide.start2 = 0xFF0000;
  wide.end2 = 0xFFFFFF;
  EXPECT_EQ(BarAccessibleDescription(wide).toStdString(),
            "1200 × 1 bar: primary #FF0000 to #00FF00, secondary #0000FF to #FFFFFF");
}

}  // namespace
