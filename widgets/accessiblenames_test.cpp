#include "widgets/accessiblenames.h"

#include <gtest/gtest.h>

#include "gradient/stoplisttext.h"

namespace {

TEST(SwatchAccessibleNameTest, RoleThenColorCode) {
  struct TCase {
    const char* role;
    TColor color;
    const char* name;
  };
  // TColor keeps red in its low byte: the code reads it back to front.
  const TCase cases[] = {
      {"Primary start color", 0x404040, "Primary start color, #404040"},
      {"Secondary end color", 0x0000FF, "Secondary end color, #FF0000"},
      {"Text color", 0xFF0000, "Text color, #0000FF"},
      {"Primary end color", 0x000000, "Primary end color, #000000"},
      // The top byte is no part of the colour.
      {"Text color", 0xFF123456, "Text color, #563412"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SwatchAccessibleName(c.role, c.color).toStdString(), c.name) << c.name;
}

TEST(BarAccessibleDescriptionTest, SizeThenEachPartsColors) {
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

// The place as typed, with no trailing zeros; a translucent colour as drawn over white; the hint
// after the stop, when it has one, as CSS writes it.
TEST(StopAccessibleDescriptionTest, NumberOfCountColorPlaceAndHint) {
  const TStopLine line = ReadStopList(
      "#1E3C72, #2A5298 35%, 60.25%, rgb(255 0 0 / 50%) 62.5%, ease-in, #00FF00 70%, "
      "cubic-bezier(0.1, 0.7, 0.3, 1.2), #FFFFFF 100%");
  const char* expected[] = {
      "Stop 1 of 5, #1E3C72 at 0 %", "Stop 2 of 5, #2A5298 at 35 %, then a midpoint at 60.25 %",
      "Stop 3 of 5, #FF8080 at 62.5 %, then easing ease-in",
      "Stop 4 of 5, #00FF00 at 70 %, then easing cubic-bezier(0.1, 0.7, 0.3, 1.2)",
      "Stop 5 of 5, #FFFFFF at 100 %"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(StopAccessibleDescription(line, i).toStdString(), expected[i]) << i;
}

// A part of more stops names its ends and counts the stops between them; one whose two stops
// lie inside it, or with a hint between them, has none between and reads as ever.
TEST(BarAccessibleDescriptionTest, CountsTheStopsBetweenAPartsEnds) {
  struct TCase {
    int inner;
    double startPosition;
    const char* primary;
  } cases[] = {
      {0, 10, "primary #404040 to #8B8B8B"},
      {1, 0, "primary #404040 to #8B8B8B through 1 more stop"},
      {2, 0, "primary #404040 to #8B8B8B through 2 more stops"},
      {62, 0, "primary #404040 to #8B8B8B through 62 more stops"},
  };
  for (const TCase& c : cases) {
    TBarSettings settings;
    settings.stops1.startPosition = c.startPosition;
    for (int i = 0; i < c.inner; ++i)
      settings.stops1.inner.push_back({StopColor(0xFFFFFF), 50.0, {}});
    EXPECT_EQ(BarAccessibleDescription(settings).toStdString(),
              std::string("5 × 380 bar: ") + c.primary + ", secondary #5B5B5B to #CACACA")
        << c.primary;
  }
}

}  // namespace
