/*
 * Tests the bit set's search for a free colour, then the key choice for small images. Colours are
 * compared as 24-bit numbers, so a wrong alpha in a result goes unnoticed here.
 */
#include "imagefile/colorkey.h"

#include <gtest/gtest.h>

namespace {

TRasterImage OneRow(std::initializer_list<TPixel> pixels) {
  TRasterImage image(static_cast<int>(pixels.size()), 1);
  int x = 0;
  for (const TPixel p : pixels) image.Row(0)[x++] = p;
  return image;
}

// No colour becomes 0xFFFFFFFF, a value the 24-bit mask cannot yield, so an empty result is never
// mistaken for white, 0xFFFFFF.
std::uint32_t Rgb(std::optional<TPixel> color) {
  return color ? PixelToArgb(*color) & 0xFFFFFF : 0xFFFFFFFF;
}

TEST(ColorSet, FirstMissingIsTheLowestColorNotAdded) {
  TColorSet colors;
  EXPECT_EQ(Rgb(colors.FirstMissing()), 0x000000u);
  // 0 to 199 fill three 64-bit words and the low 8 bits of the fourth, so the gap at 200 is bit 8
  // of word 3, found only after passing full words.
  for (std::uint32_t rgb = 0; rgb < 200; ++rgb) colors.Add(MakePixel(0, 0, rgb));
  colors.Add(MakePixel(0, 0, 201));
  EXPECT_EQ(Rgb(colors.FirstMissing()), 200u);
  EXPECT_TRUE(colors.Has(MakePixel(0, 0, 201, 0))) << "alpha is not part of the color";
  EXPECT_FALSE(colors.Has(MakePixel(0, 1, 201)));
}

// A picture of 4096 x 4097 pixels could use every colour; the set stands in for it.
TEST(ColorSet, EveryColorTakenLeavesNone) {
  TColorSet colors;
  for (std::uint32_t rgb = 0; rgb < (1u << 24); ++rgb)
    if (rgb != 0xABCDEF) colors.Add(MakePixel(rgb >> 16, rgb >> 8, rgb));
  EXPECT_EQ(Rgb(colors.FirstMissing()), 0xABCDEFu);
  // Filling the one gap left makes the set complete, the only state with no answer.
  colors.Add(MakePixel(0xAB, 0xCD, 0xEF));
  EXPECT_FALSE(colors.FirstMissing().has_value());
}

TEST(ChooseColorKey, KeepsTheFirstTransparentColorUnlessAnOpaquePixelHasIt) {
  const TPixel clear = MakePixel(9, 8, 7, 0);
  struct Case {
    const char* name;
    TRasterImage image;
    std::uint32_t key;
  } cases[] = {
      {"free", OneRow({MakePixel(1, 2, 3), clear}), 0x090807},
      // A pixel of alpha 0 with another colour does not take the key's colour.
      {"only transparent pixels share it", OneRow({clear, MakePixel(9, 8, 7, 0)}), 0x090807},
      {"an opaque pixel has it", OneRow({MakePixel(9, 8, 7), clear}), 0x000000},
      {"and black is taken", OneRow({MakePixel(0, 0, 0), clear, MakePixel(9, 8, 7)}), 0x000001},
  };
  for (const Case& c : cases) EXPECT_EQ(Rgb(ChooseColorKey(c.image, clear)), c.key) << c.name;
}

}  // namespace
