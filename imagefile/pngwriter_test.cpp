// The PNG writer, checked with libpng (pixels, header, tRNS, CRCs) and by walking the chunks.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "imagefile/exporttest_util.h"
#include "imagefile/imagewriters.h"
#include "imagefile/pngtest_util.h"

namespace {

using exporttest::MakeBarImage;
using exporttest::MakeImage;
using exporttest::MakeNoiseImage;
using pngtest::ReadFromMemory;
using pngtest::TBytes;
using pngtest::TMemoryReader;
using pngtest::WalkChunks;
using TRgb = std::array<int, 3>;

// What libpng read from a file, without any transformation.
struct TPngFile {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = -1;
  int interlace = -1;
  std::optional<TRgb> transparentColor;
  TBytes samples;  // the rows as stored
  std::vector<std::string> warnings;
};

void KeepWarning(png_structp png, png_const_charp message) {
  static_cast<TPngFile*>(png_get_error_ptr(png))->warnings.push_back(message);
}

// libpng's error handler jumps back here; `out` and `reader` live in the caller.
bool ReadPng(png_structp png, png_infop info, TMemoryReader& reader, TPngFile& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  png_get_IHDR(png, info, &out.width, &out.height, &out.bitDepth, &out.colorType, &out.interlace,
               nullptr, nullptr);
  png_color_16p color = nullptr;
  if (png_get_tRNS(png, info, nullptr, nullptr, &color) != 0 && color != nullptr) {
    out.transparentColor = TRgb{color->red, color->green, color->blue};
  }
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  out.samples.resize(rowBytes * out.height);
  for (png_uint_32 y = 0; y < out.height; ++y) {
    png_read_row(png, out.samples.data() + y * rowBytes, nullptr);
  }
  png_read_end(png, nullptr);
  return true;
}

TPngFile DecodeWithLibpng(const TBytes& file) {
  return pngtest::DecodeWithLibpng(file, ReadPng, KeepWarning);
}

TBytes Inflate(const TBytes& data) {
  TBytes out(1 << 16);
  z_stream stream{};
  inflateInit(&stream);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  int result = Z_OK;
  while (result == Z_OK) {
    if (stream.total_out == out.size()) out.resize(out.size() * 2);
    stream.next_out = out.data() + stream.total_out;
    stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
    result = inflate(&stream, Z_NO_FLUSH);
  }
  EXPECT_EQ(result, Z_STREAM_END);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

// The samples a PNG of the colour type should hold for the image, rows without filter bytes;
// with a key colour, every alpha-0 pixel is stored in it.
TBytes ExpectedSamples(const TRasterImage& image, int colorType,
                       std::optional<TRgb> key = std::nullopt) {
  TBytes samples;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const TPixel p = image.Pixel(x, y);
      if (key && p.a == 0) {
        for (const int sample : *key) samples.push_back(static_cast<std::uint8_t>(sample));
        continue;
      }
      samples.insert(samples.end(), {p.r, p.g, p.b});
      if (colorType == PNG_COLOR_TYPE_RGBA) samples.push_back(p.a);
    }
  }
  return samples;
}

TBytes WritePngToMemory(const TRasterImage& image) {
  TMemorySink sink;
  WritePng(image, sink);
  return sink.TakeData();
}

// A width x height image: a frame `border` pixels wide in `frame`, inside it (0, 0, 0, 0).
TRasterImage FramedImage(int width, int height, int border, TPixel frame) {
  return MakeImage(width, height, [=](int x, int y) {
    const bool inside = x >= border && y >= border && x < width - border && y < height - border;
    return inside ? MakePixel(0, 0, 0, 0) : frame;
  });
}

// An opaque 6 x 4 image with some pixels replaced.
TRasterImage OpaqueWith(std::vector<std::pair<std::pair<int, int>, TPixel>> changes) {
  TRasterImage image =
      MakeImage(6, 4, [](int x, int y) { return MakePixel(30 * x, 50 * y, 200 - 9 * x * y); });
  for (const auto& [at, pixel] : changes) image.Row(at.second)[at.first] = pixel;
  return image;
}

const std::vector<std::string> kPlain = {"IHDR", "IDAT", "IEND"};
const std::vector<std::string> kWithTrns = {"IHDR", "tRNS", "IDAT", "IEND"};

struct TLayoutCase {
  const char* name;
  TRasterImage (*make)();
  int colorType;
  std::optional<TRgb> transparentColor;
  std::vector<std::string> chunks;
};

const TLayoutCase kLayoutCases[] = {
    {"OpaqueBar", [] { return MakeBarImage(5, 380); }, PNG_COLOR_TYPE_RGB, std::nullopt, kPlain},
    {"OnePixel", [] { return MakeImage(1, 1, [](int, int) { return MakePixel(1, 2, 3); }); },
     PNG_COLOR_TYPE_RGB, std::nullopt, kPlain},
    {"Alpha1AmongTransparent",
     [] {
       return OpaqueWith({{{1, 0}, MakePixel(0, 0, 0, 0)}, {{5, 3}, MakePixel(9, 8, 7, 1)}});
     },
     PNG_COLOR_TYPE_RGBA, std::nullopt, kPlain},
    {"Alpha254",
     [] {
       return OpaqueWith({{{0, 2}, MakePixel(1, 2, 3, 254)}});
     },
     PNG_COLOR_TYPE_RGBA, std::nullopt, kPlain},
    {"TransparentBlackCorners",
     [] {
       return OpaqueWith({{{0, 0}, MakePixel(0, 0, 0, 0)},
                          {{5, 0}, MakePixel(0, 0, 0, 0)},
                          {{0, 3}, MakePixel(0, 0, 0, 0)},
                          {{5, 3}, MakePixel(0, 0, 0, 0)}});
     },
     PNG_COLOR_TYPE_RGB, TRgb{0, 0, 0}, kWithTrns},
    // Reading order is row by row: (4, 0) comes before (0, 1).
    {"FirstTransparentInReadingOrder",
     [] {
       return OpaqueWith({{{0, 1}, MakePixel(10, 20, 30, 0)}, {{4, 0}, MakePixel(40, 50, 60, 0)}});
     },
     PNG_COLOR_TYPE_RGB, TRgb{40, 50, 60}, kWithTrns},
    {"AllTransparent",
     [] { return MakeImage(3, 2, [](int x, int y) { return MakePixel(x + 7, y, 99, 0); }); },
     PNG_COLOR_TYPE_RGB, TRgb{7, 0, 99}, kWithTrns},
    // The square button with a black frame and no fill: the first transparent pixel is black
    // like the frame, so the key is the first colour no opaque pixel has.
    {"OpaqueFrameInTheTransparentColor",
     [] { return FramedImage(128, 128, 2, MakePixel(0, 0, 0)); }, PNG_COLOR_TYPE_RGB, TRgb{0, 0, 1},
     kWithTrns},
    {"LowestColorsTaken",
     [] {
       TRasterImage image = FramedImage(5, 5, 1, MakePixel(0, 0, 1));
       image.Row(0)[0] = MakePixel(0, 0, 0);
       image.Row(4)[4] = MakePixel(0, 0, 3);
       return image;
     },
     PNG_COLOR_TYPE_RGB, TRgb{0, 0, 2}, kWithTrns},
    // The first transparent colour is free, but a later transparent pixel has the colour of
    // the opaque pixel (0, 0): it is stored in the key colour like the first.
    {"LaterTransparentPixelInAnOpaqueColor",
     [] {
       return OpaqueWith({{{1, 1}, MakePixel(1, 1, 1, 0)}, {{2, 1}, MakePixel(0, 0, 200, 0)}});
     },
     PNG_COLOR_TYPE_RGB, TRgb{1, 1, 1}, kWithTrns},
};

class PngLayout : public testing::TestWithParam<TLayoutCase> {};

TEST_P(PngLayout, ColorTypeChunksAndSamplesAreExact) {
  const TLayoutCase& testCase = GetParam();
  const TRasterImage image = testCase.make();
  const TBytes file = WritePngToMemory(image);

  const TPngFile png = DecodeWithLibpng(file);
  EXPECT_TRUE(png.warnings.empty()) << png.warnings.front();
  EXPECT_EQ(png.width, png_uint_32(image.Width()));
  EXPECT_EQ(png.height, png_uint_32(image.Height()));
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.colorType, testCase.colorType);
  EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
  EXPECT_EQ(png.transparentColor, testCase.transparentColor);
  EXPECT_EQ(png.samples, ExpectedSamples(image, testCase.colorType, testCase.transparentColor));
  EXPECT_EQ(WalkChunks(file).types, testCase.chunks);
}

// A zlib stream with the level-9 header, each row starting with filter type 0 (None).
TEST_P(PngLayout, ImageDataIsOneLevel9StreamOfUnfilteredRows) {
  const TRasterImage image = GetParam().make();
  const TBytes imageData = WalkChunks(WritePngToMemory(image)).imageData;
  ASSERT_GE(imageData.size(), 2u);
  EXPECT_EQ(imageData[0], 0x78) << "deflate with a 32 KB window";
  EXPECT_EQ(imageData[1] >> 6, 3) << "compression level 9";

  const TBytes rows = Inflate(imageData);
  const std::size_t channels = GetParam().colorType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
  const std::size_t rowBytes = 1 + image.Width() * channels;
  ASSERT_EQ(rows.size(), rowBytes * image.Height());
  for (int y = 0; y < image.Height(); ++y) EXPECT_EQ(rows[y * rowBytes], 0) << "row " << y;
}

// What every decoder must give back: each pixel's alpha, and the colour of each pixel that is
// not fully transparent. libpng expands the tRNS key to alpha here.
TEST_P(PngLayout, DecodesToTheImagesAlphaAndColors) {
  const TRasterImage image = GetParam().make();
  const TBytes file = WritePngToMemory(image);
  png_image decoded{};
  decoded.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&decoded, file.data(), file.size()));
  decoded.format = PNG_FORMAT_RGBA;
  TBytes rgba(PNG_IMAGE_SIZE(decoded));
  ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, rgba.data(), 0, nullptr));
  int wrong = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const TPixel p = image.Pixel(x, y);
      const std::uint8_t* q = &rgba[4 * (std::size_t(y) * image.Width() + x)];
      const bool same = q[3] == p.a && (p.a == 0 || (q[0] == p.r && q[1] == p.g && q[2] == p.b));
      if (!same && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Images, PngLayout, testing::ValuesIn(kLayoutCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Level 9 with zlib's usual window, memory and strategy: the image data is exactly what
// compress2() makes of the same rows at level 9. The image is one that levels 7, 8 and 9
// compress differently, which the header's level field cannot tell apart.
TEST(PngWriter, ImageDataIsZlibsLevel9Output) {
  const TRasterImage image = MakeImage(
      64, 64, [](int x, int y) { return MakePixel(((x ^ y) & 15) * 16, ((x | y) & 7) * 32, 0); });
  const TBytes samples = ExpectedSamples(image, PNG_COLOR_TYPE_RGB);
  TBytes rows;
  const std::size_t rowSamples = std::size_t(image.Width()) * 3;
  for (std::size_t at = 0; at < samples.size(); at += rowSamples) {
    rows.push_back(0);  // filter type None
    rows.insert(rows.end(), samples.begin() + at, samples.begin() + at + rowSamples);
  }
  const auto compressed = [&rows](int level) {
    uLongf size = compressBound(rows.size());
    TBytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, rows.data(), rows.size(), level), Z_OK);
    out.resize(size);
    return out;
  };
  ASSERT_NE(compressed(7), compressed(9));
  ASSERT_NE(compressed(8), compressed(9));
  EXPECT_TRUE(WalkChunks(WritePngToMemory(image)).imageData == compressed(9));
}

// Several megabytes of badly compressible data still make one IDAT chunk with valid CRCs.
TEST(PngWriter, LargeImageDataIsOneChunk) {
  const TRasterImage image = MakeNoiseImage(700, 600, true);
  const TBytes file = WritePngToMemory(image);
  ASSERT_GT(file.size(), std::size_t{1} << 20);
  const TPngFile png = DecodeWithLibpng(file);
  EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGBA);
  EXPECT_TRUE(png.samples == ExpectedSamples(image, PNG_COLOR_TYPE_RGBA));
  EXPECT_EQ(WalkChunks(file).types, kPlain);
}

TEST(PngWriter, EmptyImageIsRefused) {
  TMemorySink sink;
  try {
    WritePng(TRasterImage(0, 3), sink);
    FAIL() << "no error";
  } catch (const EImageWriteError& error) {
    EXPECT_STREQ(error.what(), "An image of 0 x 3 pixels cannot be saved as PNG");
  }
  EXPECT_TRUE(sink.Data().empty());
}

}  // namespace
