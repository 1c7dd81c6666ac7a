// Data URLs: base64 against RFC 4648's vectors, and the embedded PNG read back with libpng.
#include <gtest/gtest.h>

#include "codeout/codetest_util.h"
#include "codeout/dataurl.h"
#include "gradient/bar.h"
#include "imagefile/exporttest_util.h"

namespace {

using codetest::Base64Decode;
using codetest::DecodePng;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Lengths 0 to 6 meet each remainder of a division by 3 at least twice: one byte left over ends in
// "==", two end in "=", and none needs no padding.
TEST(Base64, RfcVectors) {
  struct Case {
    std::string in, out;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) EXPECT_EQ(Base64Encode(Bytes(c.in)), c.out) << c.in;
  // The two last letters of the alphabet and the top bits of every byte.
  EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF, 0x80}), "+/+/gA==");
}

TEST(Base64, EveryByteValueRoundTrips) {
  // Remainders 0, 1 and 2 of a division by 3, so the texts are 340, 344 and 344 characters long.
  for (std::size_t length : {255u, 256u, 257u}) {
    std::vector<std::uint8_t> bytes(length);
    // 7 is odd, so i * 7 + 3 modulo 256 takes each byte value once in 256 steps; the run of 255
    // lacks only 252.
    for (std::size_t i = 0; i < length; ++i) bytes[i] = std::uint8_t(i * 7 + 3);
    const std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(Base64Decode(text), bytes) << length;
  }
}

// The file inside a data URL with the given prefix.
std::vector<std::uint8_t> FileOf(const std::string& url, const std::string& prefix) {
  EXPECT_EQ(url.rfind(prefix, 0), 0u) << url.substr(0, 40);
  // A url shorter than the prefix leaves an empty rest here; substr would throw for a start beyond
  // the end.
  const std::string base64 = url.substr(std::min(prefix.size(), url.size()));
  EXPECT_EQ(base64.size() % 4, 0u);
  EXPECT_EQ(base64.find_first_of("\r\n "), std::string::npos);
  const auto file = Base64Decode(base64);
  EXPECT_TRUE(file.has_value());
  return file.value_or(std::vector<std::uint8_t>{});
}

TEST(DataUrl, BarAsPngDecodesToItsPixels) {
  TBarSettings settings;
  settings.width = 37;  // rows of an odd byte length
  const TRasterImage bar = RenderBar(settings);
  const std::string url = EncodeDataUrl(bar, "image/png");
  // The eight signature bytes of a PNG file fill these eleven characters, but for two bits of the
  // zero byte after them.
  EXPECT_EQ(url.rfind("data:image/png;base64,iVBORw0KGgo", 0), 0u);
  const std::vector<std::uint8_t> file = FileOf(url, "data:image/png;base64,");
  EXPECT_EQ(codetest::PngChunks(file), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  ASSERT_GE(file.size(), 26u);
  // Byte 25 is the colour type: 8 signature bytes, 4 of chunk length, 4 of chunk name, 4 of width,
  // 4 of height and 1 of bit depth come before it.
  EXPECT_EQ(file[25], 2) << "color type RGB";
  const auto png = DecodePng(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 37);
  EXPECT_EQ(png->height, 380);
  EXPECT_FALSE(png->hasAlpha);
  EXPECT_EQ(png->argb, codetest::ImageArgb(bar));
  EXPECT_EQ(EncodeDataUrl(bar, "image/png"), url) << "the same image twice";
}

TEST(DataUrl, TypeChoosesTheFormat) {
  const TRasterImage image = exporttest::MakeNoiseImage(9, 4, false);
  struct Case {
    std::string type, prefix, fileStart;
  } cases[] = {
      {"image/png", "data:image/png;base64,", "\x89PNG"},
      {"", "data:image/png;base64,", "\x89PNG"},
      {"IMAGE/JPEG", "data:image/png;base64,", "\x89PNG"},
      {"image/gif", "data:image/png;base64,", "\x89PNG"},
      {"image/jpeg ", "data:image/png;base64,", "\x89PNG"},
      {"image/jpeg", "data:image/jpeg;base64,", "\xFF\xD8\xFF"},
      {"image/bmp", "data:image/bmp;base64,", "BM"},
  };
  // The type is matched exactly: capitals or a trailing space are enough to fall back to PNG, in
  // the prefix as in the file.
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> file = FileOf(EncodeDataUrl(image, c.type), c.prefix);
    // The smaller size bounds the range, so a file that failed to decode compares unequal and is
    // not read past its end.
    EXPECT_EQ(std::string(file.begin(), file.begin() + std::min(file.size(), c.fileStart.size())),
              c.fileStart)
        << "type \"" << c.type << "\"";
  }
}

}  // namespace
