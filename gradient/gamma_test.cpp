/*
 * Checks the gamma tables by sample entries, by a round trip of each byte and by their order.
 */
#include "gradient/gamma.h"

#include <gtest/gtest.h>

TEST(GammaTables, SampleEntries) {
  const TGammaTables& t = GammaTables();
  EXPECT_EQ(t.expansion[0], 0);
  EXPECT_EQ(t.expansion[1], 1);
  EXPECT_EQ(t.expansion[2], 17);
  EXPECT_EQ(t.expansion[128], 20305);
  EXPECT_EQ(t.expansion[255], 65535);
  EXPECT_EQ(t.compression[0], 0);
  EXPECT_EQ(t.compression[1], 1);
  // Byte 2 expands to 17, yet level 11 also compresses to 2: many levels share a byte.
  EXPECT_EQ(t.compression[11], 2);
  EXPECT_EQ(t.compression[32768], 170);
  // (64881 / F)^(1 / 1.7) is 253.5000008 with F in single precision (254), 253.4999999 with F
  // in double precision (253).
  EXPECT_EQ(t.compression[64881], 254);
  EXPECT_EQ(t.compression[65535], 255);
}

TEST(GammaTables, EveryByteSurvivesARoundTrip) {
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(GammaCompress(GammaExpand(static_cast<std::uint8_t>(i))), i) << i;
}

// Expansion must rise strictly to keep bytes distinct; compression maps 65536 levels to 256 bytes,
// so neighbours may be equal.
TEST(GammaTables, BothTablesRiseMonotonically) {
  const TGammaTables& t = GammaTables();
  for (int i = 1; i < 256; ++i) EXPECT_LT(t.expansion[i - 1], t.expansion[i]) << i;
  for (int j = 1; j < 65536; ++j) ASSERT_LE(t.compression[j - 1], t.compression[j]) << j;
}
