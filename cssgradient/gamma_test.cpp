#include "cssgradient/gamma.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

TEST(GammaTables, SampleEntries) {
  const TGammaTables& t = GammaTables();
  EXPECT_EQ(t.expansion[0], 0);
  EXPECT_EQ(t.expansion[1], 1);
  EXPECT_EQ(t.expansion[2], 17);
  EXPECT_EQ(t.expansion[128], 20305);
  EXPECT_EQ(t.expansion[255], 65535);
  EXPECT_EQ(t.compression[0], 0);
  EXPECT_EQ(t.compression[1], 1);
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

TEST(GammaTables, BothTablesRiseMonotonically) {
  const TGammaTables& t = GammaTables();
  for (int i = 1; i < 256; ++i) EXPECT_LT(t.expansion[i - 1], t.expansion[i]) << i;
  for (int j = 1; j < 65536; ++j) ASSERT_LE(t.compression[j - 1], t.compression[j]) << j;
}

// The ramp between levels: the mean weighted by the position, halves rounded down, held to the
// ends outside 0 to 65536.
TEST(GammaRampLevel, WeighsTheLevelsByThePosition) {
  const std::tuple<std::uint32_t, std::uint32_t, std::int32_t, std::uint32_t> cases[] = {
      {0, 65535, 0, 0},           {0, 65535, 65536, 65535}, {0, 65535, -1, 0},
      {0, 65535, 1 << 30, 65535}, {0, 65535, 32768, 32767}, {0, 1, 32768, 0},  // 0.5 goes down
      {0, 3, 32768, 1},           {100, 200, 16384, 125},   {65535, 65535, 12345, 65535},
  };
  for (const auto& [start, end, position, level] : cases)
    EXPECT_EQ(GammaRampLevel(start, end, position), level)
        << start << " " << end << " " << position;
}

TEST(GammaRampPosition, RoundsTheShareHalvesToEven) {
  const std::pair<double, std::int32_t> cases[] = {
      {0, 0},     {1, 65536},       {0.5, 32768},     {-0.25, 0},
      {2, 65536}, {0.5 / 65536, 0}, {1.5 / 65536, 2}, {1.4 / 65536, 1}};
  for (const auto& [share, position] : cases)
    EXPECT_EQ(GammaRampPosition(share), position) << share;
}

// Halfway from red to blue is #AA00AA (levels 32767, the half rounded down); from black to white at
// position 256 a level of 1 comes out as 0.374, which the table's fixed entry shows as byte 1.
TEST(GammaRampColor, IsTheCompressedLevelBetweenTheExpandedBytes) {
  const TGammaRampColor purple = GammaRampColor({255, 0, 0}, {0, 0, 255}, 32768);
  EXPECT_EQ(purple.bytes, (TRgbBytes{0xAA, 0, 0xAA}));
  EXPECT_DOUBLE_EQ(purple.exact[0], GammaCompressExact(32767));
  EXPECT_EQ(purple.exact[1], 0.0);
  const TGammaRampColor dark = GammaRampColor({0, 0, 0}, {255, 255, 255}, 1);
  EXPECT_EQ(dark.bytes, (TRgbBytes{1, 1, 1}));
  EXPECT_NEAR(dark.exact[0], 0.374, 1e-3);
  for (int byte = 0; byte < 256; ++byte) {
    const TRgbBytes c{std::uint8_t(byte), std::uint8_t(255 - byte), 7};
    ASSERT_EQ(GammaRampColor(c, {}, 0).bytes, c) << byte;
    ASSERT_EQ(GammaRampColor({}, c, kGammaRampEnd).bytes, c) << byte;
  }
}
