#include "button/picture.h"

#include <gtest/gtest.h>

namespace {

// Each limit on its own: a side of 32768 and 40 million pixels are the largest allowed.
TEST(CheckPictureSize, AcceptsUpToEachLimitAndRefusesBeyond) {
  struct Case {
    long long width, height;
    const char* error;  // the start of the message, or nullptr when accepted
  } cases[] = {
      {1, 1, nullptr},
      {32768, 1, nullptr},
      {1, 32768, nullptr},
      {8000, 5000, nullptr},  // exactly 40,000,000 pixels
      {32769, 1,
       "the picture is too large (32769 x 1 pixels; at most 40000000 pixels, 32768 on "
       "a side)"},
      {1, 32769, "the picture is too large (1 x 32769"},
      // 40,000,001 = 53 x 754717 has a side beyond the limit: 40,000,005 is the fewest pixels
      // above the limit that sides of at most 32768 can hold.
      {3015, 13267, "the picture is too large (3015 x 13267"},
      {13267, 3015, "the picture is too large (13267 x 3015"},
      {0, 5, "the picture has no pixels (0 x 5)"},
      {5, -1, "the picture has no pixels (5 x -1)"},
  };
  for (const Case& c : cases) {
    const std::string row = std::to_string(c.width) + " x " + std::to_string(c.height);
    try {
      CheckPictureSize(c.width, c.height);
      EXPECT_TRUE(c.error == nullptr) << row << " accepted";
    } catch (const EPictureError& error) {
      EXPECT_TRUE(c.error != nullptr && std::string(error.what()).starts_with(c.error))
          << row << " refused: " << error.what();
    }
  }
}

}  // namespace
