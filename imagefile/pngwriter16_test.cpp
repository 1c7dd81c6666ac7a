// The 16-bit PNG writer, checked with libpng and by walking the chunks.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "gradient/exactbar.h"
#include "gradient/wideimage.h"
#include "imagefile/imagewriters.h"
#include "imagefile/pngtest_util.h"

namespace {

using pngtest::ReadFromMemory;
using pngtest::TBytes;
using pngtest::TChunks;
using pngtest::TMemoryReader;
using pngtest::WalkChunks;

// What libpng read: the header and the samples, 16-bit ones in the platform's byte order.
struct TPng16 {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colorType = -1, interlace = -1;
  std::vector<std::uint16_t> samples;
};

// libpng's error handler jumps back here; `out` and `reader` live in the caller.
bool ReadPng(png_structp png, png_infop info, TMemoryReader& reader, TPng16& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  png_get_IHDR(png, info, &out.width, &out.height, &out.bitDepth, &out.colorType, &out.interlace,
               nullptr, nullptr);
  if (out.bitDepth == 16) png_set_swap(png);  // big-endian in the file
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  out.samples.resize(rowBytes * out.height / 2);
  for (png_uint_32 y = 0; y < out.height; ++y)
    png_read_row(png, reinterpret_cast<png_bytep>(out.samples.data()) + y * rowBytes, nullptr);
  png_read_end(png, nullptr);
  return true;
}

TPng16 DecodeWithLibpng(const TBytes& file) { return pngtest::DecodeWithLibpng(file, ReadPng); }

TBytes WritePng16ToMemory(const TWideImage& image) {
  TMemorySink sink;
  WritePng16(image, sink);
  return sink.TakeData();
}

// The image's samples, without alpha when `withAlpha` is false.
std::vector<std::uint16_t> Samples(const TWideImage& image, bool withAlpha) {
  std::vector<std::uint16_t> samples;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      for (int c = 0; c < (withAlpha ? 4 : 3); ++c)
        samples.push_back(image.Row(y)[x * image.Channels() + c]);
  return samples;
}

// Samples that differ in both bytes and from channel to channel, alpha as asked.
TWideImage NoiseImage(int width, int height, bool hasAlpha, std::uint16_t alpha) {
  TWideImage image(width, height, hasAlpha);
  std::uint32_t state = 777;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < image.Channels(); ++c) {
        state = state * 1664525u + 1013904223u;
        image.Row(y)[x * image.Channels() + c] =
            c == 3 ? alpha : static_cast<std::uint16_t>(state >> 16);
      }
  return image;
}

struct TCase {
  const char* name;
  TWideImage (*make)();
  int colorType;
};

const TCase kCases[] = {
    {"DefaultBar", [] { return RenderWideBar(TBarSettings{}); }, PNG_COLOR_TYPE_RGB},
    {"Rgb", [] { return NoiseImage(9, 4, false, 0); }, PNG_COLOR_TYPE_RGB},
    {"OpaqueAlphaLeftOut", [] { return NoiseImage(5, 3, true, 65535); }, PNG_COLOR_TYPE_RGB},
    {"PartialAlpha",
     [] {
       TWideImage image = NoiseImage(6, 5, true, 65535);
       image.Row(4)[5 * 4 + 3] = 65534;  // the last pixel only
       return image;
     },
     PNG_COLOR_TYPE_RGBA},
    {"TransparentPixels", [] { return NoiseImage(7, 2, true, 0); }, PNG_COLOR_TYPE_RGBA},
    {"OnePixel", [] { return NoiseImage(1, 1, false, 0); }, PNG_COLOR_TYPE_RGB},
};

// Names the case in test failures.
void PrintTo(const TCase& testCase, std::ostream* out) { *out << testCase.name; }

class Png16 : public testing::TestWithParam<TCase> {};

TEST_P(Png16, LibpngReadsBackEverySample) {
  const TWideImage image = GetParam().make();
  const TBytes file = WritePng16ToMemory(image);
  const TPng16 png = DecodeWithLibpng(file);
  EXPECT_EQ(png.width, png_uint_32(image.Width()));
  EXPECT_EQ(png.height, png_uint_32(image.Height()));
  EXPECT_EQ(png.bitDepth, 16);
  EXPECT_EQ(png.colorType, GetParam().colorType);
  EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
  EXPECT_EQ(png.samples, Samples(image, GetParam().colorType == PNG_COLOR_TYPE_RGBA));
}

// IHDR, one IDAT holding one level-9 zlib stream of unfiltered rows, IEND: nothing else.
TEST_P(Png16, ChunksAreThoseOfThe8BitWriter) {
  const TWideImage image = GetParam().make();
  const TChunks chunks = WalkChunks(WritePng16ToMemory(image));
  EXPECT_EQ(chunks.types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  ASSERT_GE(chunks.imageData.size(), 2u);
  EXPECT_EQ(chunks.imageData[0], 0x78) << "deflate with a 32 KB window";
  EXPECT_EQ(chunks.imageData[1] >> 6, 3) << "compression level 9";
  std::vector<std::uint8_t> rows(
      image.Height() *
      (1 + image.Width() * 2 * (GetParam().colorType == PNG_COLOR_TYPE_RGBA ? 4 : 3)));
  uLongf size = rows.size();
  ASSERT_EQ(uncompress(rows.data(), &size, chunks.imageData.data(), chunks.imageData.size()), Z_OK);
  ASSERT_EQ(size, rows.size());
  const std::size_t rowBytes = rows.size() / image.Height();
  for (int y = 0; y < image.Height(); ++y) EXPECT_EQ(rows[y * rowBytes], 0) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Images, Png16, testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A saved 16-bit bar holds the exact colours of the 8-bit bar: read back and rounded to 8 bits,
// it gives RenderBar's pixels, for a bar of two parts running different ways.
TEST(Png16, SavedWideBarRoundsToTheUnditheredBar) {
  const TBarSettings settings{23,       61,       0.3f,     1,  1,  0,  0x010203,
                              0xF0E0D0, 0x202020, 0x303030, {}, {}, {}, {}};
  const TPng16 png = DecodeWithLibpng(WritePng16ToMemory(RenderWideBar(settings)));
  const TRasterImage bar = RenderBar(settings);
  ASSERT_EQ(png.samples.size(), bar.PixelCount() * 3);
  for (int y = 0; y < bar.Height(); ++y)
    for (int x = 0; x < bar.Width(); ++x) {
      const std::uint16_t* samples = &png.samples[(std::size_t(y) * bar.Width() + x) * 3];
      const TPixel p = bar.Pixel(x, y);
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(std::nearbyint(samples[c] / 257.0), c == 0   ? p.r
                                                      : c == 1 ? p.g
                                                               : p.b)
            << x << "," << y << " channel " << c;
    }
}

TEST(Png16, EmptyImageIsRefused) {
  TMemorySink sink;
  EXPECT_THROW(
      {
        try {
          WritePng16(TWideImage(0, 3, false), sink);
        } catch (const EImageWriteError& e) {
          EXPECT_STREQ(e.what(), "An image of 0 x 3 pixels cannot be saved as PNG");
          throw;
        }
      },
      EImageWriteError);
  EXPECT_TRUE(sink.Data().empty());
}

}  // namespace
