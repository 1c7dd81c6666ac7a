// The BMP, PCX, XPM and Netpbm writers, checked with small decoders written here from the
// formats' descriptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "imagefile/exporttest_util.h"
#include "imagefile/imagewriters.h"

namespace {

using exporttest::MakeImage;
using exporttest::MakeNoiseImage;
using TBytes = std::vector<std::uint8_t>;
using namespace std::string_literals;

// A decoded image: each pixel as 0xAARRGGBB, alpha 0xFF unless the format stores transparency.
struct TDecoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Throws instead of recording a failure, so a decoder stops before it indexes bytes whose presence
// was not proved; GoogleTest reports the exception as the test's failure.
void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("malformed file: " + what);
}

// The low byte comes first: bytes 34 12 (hex) give 0x1234. Reading with at() makes a field past
// the end of the file throw.
std::uint32_t Le16(const TBytes& f, std::size_t at) { return f.at(at) | f.at(at + 1) << 8; }
std::uint32_t Le32(const TBytes& f, std::size_t at) { return Le16(f, at) | Le16(f, at + 2) << 16; }
// Each component must be within 0 to 255, or its bits would spill into the neighbouring one.
std::uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Windows bitmap with BITMAPINFOHEADER, 24 bits, uncompressed, bottom-up.
TDecoded DecodeBmp(const TBytes& f) {
  Require(f.size() >= 54 && f[0] == 'B' && f[1] == 'M', "BM signature");
  Require(Le32(f, 2) == f.size(), "file size field");
  Require(Le32(f, 14) == 40, "BITMAPINFOHEADER");
  TDecoded out{static_cast<int>(Le32(f, 18)), static_cast<int>(Le32(f, 22)), {}};
  Require(out.width > 0 && out.height > 0, "bottom-up size");
  Require(Le16(f, 26) == 1 && Le16(f, 28) == 24 && Le32(f, 30) == 0, "24 bits, BI_RGB");
  // Rows are rounded up to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16, width 4
  // needs 12 and takes 12.
  const std::size_t stride = (out.width * 3 + 3) / 4 * 4;
  const std::size_t offset = Le32(f, 10);
  Require(offset + stride * out.height == f.size(), "pixel data size");
  for (int y = 0; y < out.height; ++y) {
    // The file's first row is the lowest one, so rows are read from the end to give pixels from
    // the top down.
    const std::uint8_t* row = &f[offset + (out.height - 1 - y) * stride];
    for (int x = 0; x < out.width; ++x) {
      // The file keeps blue first, then green and red.
      out.pixels.push_back(Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
    }
  }
  return out;
}

// One run-length encoded plane line; a run must not reach past it.
TBytes DecodePcxLine(const TBytes& f, std::size_t& at, std::size_t lineBytes) {
  // A byte with both top bits set is a count, and the byte after it is the value to repeat; any
  // other byte stands for itself. A value of 0xC0 or more therefore needs a count even when it
  // occurs once: C1 C0 is a single 0xC0.
  TBytes line;
  while (line.size() < lineBytes) {
    Require(at < f.size(), "data ends inside a line");
    const std::uint8_t byte = f[at++];
    if ((byte & 0xC0) != 0xC0) {
      line.push_back(byte);
      continue;
    }
    // The low six bits hold the count, so 0xC3 repeats the next byte three times and 63 is the
    // longest run.
    const std::size_t count = byte & 0x3F;
    Require(count > 0 && line.size() + count <= lineBytes && at < f.size(), "run within a line");
    line.insert(line.end(), count, f[at++]);
  }
  return line;
}

// ZSoft PCX version 5, 8 bits per plane, 3 planes, each plane line encoded on its own.
TDecoded DecodePcx(const TBytes& f) {
  Require(f.size() >= 128 && f[0] == 0x0A && f[1] == 5 && f[2] == 1 && f[3] == 8, "header");
  Require(f[65] == 3, "three planes");
  // The header stores the first and last column and row, both inclusive, hence the + 1: columns 0
  // to 6 make a width of 7.
  TDecoded out{static_cast<int>(Le16(f, 8) - Le16(f, 4) + 1),
               static_cast<int>(Le16(f, 10) - Le16(f, 6) + 1),
               {}};
  // Includes the padding byte: a width of 7 needs a line length of at least 8.
  const std::size_t lineBytes = Le16(f, 66);
  Require(lineBytes % 2 == 0 && lineBytes >= std::size_t(out.width), "even line length");
  // DecodePcxLine moves this position on, so the three planes of each row must be read in file
  // order: red, green, blue.
  std::size_t at = 128;
  for (int y = 0; y < out.height; ++y) {
    const TBytes red = DecodePcxLine(f, at, lineBytes);
    const TBytes green = DecodePcxLine(f, at, lineBytes);
    const TBytes blue = DecodePcxLine(f, at, lineBytes);
    // Stops at the width, so the value of a padding byte is not looked at.
    for (int x = 0; x < out.width; ++x) out.pixels.push_back(Rgb(red[x], green[x], blue[x]));
  }
  Require(at == f.size(), "nothing after the last line");
  return out;
}

// XPM3: the C strings of the array, with colours #RRGGBB or None (decoded as 0).
TDecoded DecodeXpm(const TBytes& f) {
  const std::string text(f.begin(), f.end());
  Require(text.rfind("/* XPM */\nstatic char *", 0) == 0, "XPM comment and C declaration");
  Require(text.find("[] = {\n") != std::string::npos, "array");
  Require(text.ends_with("\n};\n"), "end of array");
  // Strings are found by pairing quotation marks, which steps over the C comments between them.
  // Escapes are not understood: a quotation mark within a string would shift the pairing.
  std::vector<std::string> strings;
  for (std::size_t open = text.find('"'); open != std::string::npos;) {
    const std::size_t close = text.find('"', open + 1);
    Require(close != std::string::npos, "closed string");
    strings.push_back(text.substr(open + 1, close - open - 1));
    open = text.find('"', close + 1);
  }
  TDecoded out;
  int colors = 0;
  int chars = 0;
  // The first string holds width, height, number of colours and characters per pixel, in that
  // order; the later checks and substr calls depend on them.
  Require(!strings.empty() && std::sscanf(strings[0].c_str(), "%d %d %d %d", &out.width,
                                          &out.height, &colors, &chars) == 4,
          "values");
  // One string of values, then one for each colour, then one for each row.
  Require(strings.size() == std::size_t(1 + colors + out.height), "string count");
  std::map<std::string, std::uint32_t> palette;
  for (int i = 1; i <= colors; ++i) {
    // The name is cut by length and not at a space, so a space may be part of it.
    const std::string name = strings[i].substr(0, chars);
    const std::string value = strings[i].substr(chars);
    Require(value == " c None" || (value.size() == 10 && value.rfind(" c #", 0) == 0), "color");
    Require(palette.count(name) == 0, "distinct names");
    // substr(4) skips " c #" and leaves the six hex digits. None becomes 0, alpha included, which
    // no opaque colour can equal.
    palette[name] = value == " c None" ? 0 : 0xFF000000u | std::stoul(value.substr(4), nullptr, 16);
  }
  for (int y = 0; y < out.height; ++y) {
    const std::string& row = strings[1 + colors + y];
    Require(row.size() == std::size_t(out.width * chars), "row length");
    // A name that the palette lacks makes at() throw, which fails the test.
    for (int x = 0; x < out.width; ++x)
      out.pixels.push_back(palette.at(row.substr(x * chars, chars)));
  }
  return out;
}

// A Netpbm header: magic number, then width, height (and maxval) separated by whitespace, then
// one whitespace character before the raster.
TDecoded DecodeNetpbm(const TBytes& f, const char* magic, int bitsPerPixel) {
  const std::string text(f.begin(), f.end());
  Require(text.rfind(magic, 0) == 0, std::string("magic ") + magic);
  std::size_t at = 2;
  // Each call reads the next number and leaves `at` just behind it, so the calls below must follow
  // the order of the header.
  auto number = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    Require(at > start, "number");
    return std::stoi(text.substr(start, at - start));
  };
  const int width = number();
  TDecoded out{width, number(), {}};
  // A P4 header has no maxval; asking for one would read into the raster.
  if (bitsPerPixel != 1) Require(number() == 255, "maxval 255");
  Require(at < text.size() && std::isspace(static_cast<unsigned char>(text[at])), "whitespace");
  // Just one character is skipped, as a raster byte may itself look like whitespace, for example
  // 0x0A.
  ++at;
  // Rounded up to whole bytes: 17 pixels of one bit take (17 + 7) / 8 = 3 bytes.
  const std::size_t rowBytes = (std::size_t(out.width) * bitsPerPixel + 7) / 8;
  Require(at + rowBytes * out.height == f.size(), "raster size");
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* row = &f[at + y * rowBytes];
    for (int x = 0; x < out.width; ++x) {
      if (bitsPerPixel == 24) out.pixels.push_back(Rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
      if (bitsPerPixel == 8) out.pixels.push_back(Rgb(row[x], row[x], row[x]));
      if (bitsPerPixel == 1) {
        // The leftmost pixel is the highest bit and a set bit is black: x = 9 is tested with mask
        // 0x40 in byte 1.
        const bool black = row[x / 8] & (0x80 >> (x % 8));
        out.pixels.push_back(black ? Rgb(0, 0, 0) : Rgb(255, 255, 255));
      }
    }
  }
  return out;
}

TDecoded DecodePpm(const TBytes& f) { return DecodeNetpbm(f, "P6", 24); }
TDecoded DecodePgm(const TBytes& f) { return DecodeNetpbm(f, "P5", 8); }
TDecoded DecodePbm(const TBytes& f) { return DecodeNetpbm(f, "P4", 1); }

// What each format should give back for a pixel.
std::uint32_t Opaque(TPixel p) { return Rgb(p.r, p.g, p.b); }
// The 0 must match what DecodeXpm gives for "None".
std::uint32_t OpaqueOrNone(TPixel p) { return p.a == 0 ? 0 : Opaque(p); }
// Worked out without calling Luminance, so a mistake there cannot slip into the expected values
// too. Adding 500 rounds: pure red gives (76245 + 500) / 1000 = 76.
int Grey(TPixel p) { return (p.r * 299 + p.g * 587 + p.b * 114 + 500) / 1000; }
std::uint32_t GreyLevel(TPixel p) { return Rgb(Grey(p), Grey(p), Grey(p)); }
std::uint32_t BlackOrWhite(TPixel p) { return Grey(p) < 128 ? Rgb(0, 0, 0) : Rgb(255, 255, 255); }

// `expected` says what is left of a pixel after the format's losses, and `make` is a function so
// that an image is built only when its case runs.
struct TRoundTripCase {
  const char* name;
  TImageWriter write;
  TDecoded (*decode)(const TBytes&);
  std::uint32_t (*expected)(TPixel);
  TRasterImage (*make)();
};

TRasterImage Noise(int width, int height) { return MakeNoiseImage(width, height, true); }
// `count` colours, each pixel its own, in a 10-pixel-wide image.
TRasterImage DistinctColors(int count) {
  // The height is rounded up: 25 colours need 3 rows, and the 5 pixels left over repeat the last
  // index.
  return MakeImage(10, (count + 9) / 10, [count](int x, int y) {
    const int i = std::min(y * 10 + x, count - 1);
    return MakePixel(i, 255 - i, i * 7);
  });
}
TRasterImage Ramp(int width) {
  return MakeImage(width, 3, [width](int x, int y) {
    // The max() keeps a width of 1 from dividing by zero; its only column gets level 0. In wider
    // images the last column reaches 255, and the product still fits an int at the widest case,
    // 65534.
    const auto level = static_cast<std::uint8_t>(255 * x / std::max(1, width - 1));
    // Green wraps around: level 200 in row 1 gives 260, which becomes 4.
    return MakePixel(level, (level + 60 * y) & 0xFF, level, 255);
  });
}

// The widths are chosen for the padding they cause: BMP widths 1 to 5 need 1, 2, 3, 0 and 1 bytes.
// A new case needs only a row here with its writer, decoder and expectation.
const TRoundTripCase kRoundTrips[] = {
    // BMP rows are padded by 0 to 3 bytes.
    {"BmpWidth1", WriteBmp, DecodeBmp, Opaque, [] { return Noise(1, 3); }},
    {"BmpWidth2", WriteBmp, DecodeBmp, Opaque, [] { return Noise(2, 2); }},
    {"BmpWidth3", WriteBmp, DecodeBmp, Opaque, [] { return Noise(3, 4); }},
    {"BmpWidth4", WriteBmp, DecodeBmp, Opaque, [] { return Noise(4, 1); }},
    {"BmpWidth5", WriteBmp, DecodeBmp, Opaque, [] { return Noise(5, 7); }},
    // PCX lines are padded to even length; runs stop at 63; bytes from 0xC0 need a count.
    {"PcxOddWidth", WritePcx, DecodePcx, Opaque, [] { return Noise(7, 5); }},
    {"PcxLongRuns", WritePcx, DecodePcx, Opaque, [] { return exporttest::MakeBarImage(200, 3); }},
    {"PcxHighBytes", WritePcx, DecodePcx, Opaque,
     [] {
       // 0xBF is the highest byte that may stand for itself and 0xC0 the lowest that may not. The
       // values hold both single bytes and pairs, green is shifted by one in the second row, and
       // the constant blue makes one value last the whole line.
       return MakeImage(9, 2, [](int x, int y) {
         const std::uint8_t values[] = {0xBF, 0xC0, 0xFF, 0xC0, 0xC0, 0x3F, 0x3F, 0xC1, 0xFE};
         return MakePixel(values[x], values[(x + y) % 9], 0xC0);
       });
     }},
    {"PcxOnePixel", WritePcx, DecodePcx, Opaque, [] { return Noise(1, 1); }},
    {"PcxWidest", WritePcx, DecodePcx, Opaque, [] { return Ramp(65534); }},
    // XPM names colours with one character up to some count and with two beyond it.
    {"XpmFewColors", WriteXpm, DecodeXpm, OpaqueOrNone, [] { return Noise(5, 4); }},
    {"XpmManyColors", WriteXpm, DecodeXpm, OpaqueOrNone, [] { return DistinctColors(300); }},
    {"XpmTransparent", WriteXpm, DecodeXpm, OpaqueOrNone,
     [] {
       // The three transparent pixels on the diagonal differ in colour, yet each must come back as
       // None.
       return MakeImage(4, 3, [](int x, int y) { return MakePixel(x, y, 9, x == y ? 0 : 255); });
     }},
    {"Ppm", WritePpm, DecodePpm, Opaque, [] { return Noise(7, 3); }},
    {"Pgm", WritePgm, DecodePgm, GreyLevel, [] { return Noise(7, 3); }},
    // PBM rows are padded to whole bytes.
    {"PbmWidth1", WritePbm, DecodePbm, BlackOrWhite, [] { return Ramp(1); }},
    {"PbmWidth8", WritePbm, DecodePbm, BlackOrWhite, [] { return Ramp(8); }},
    {"PbmWidth17", WritePbm, DecodePbm, BlackOrWhite, [] { return Ramp(17); }},
};

class WriterRoundTrip : public testing::TestWithParam<TRoundTripCase> {};

// Writes to memory, decodes and compares every pixel. A decoder's own checks take part as well,
// since a malformed file throws before anything is compared.
TEST_P(WriterRoundTrip, DecodesToTheImage) {
  const TRoundTripCase& testCase = GetParam();
  const TRasterImage image = testCase.make();
  TMemorySink sink;
  testCase.write(image, sink);
  const TDecoded decoded = testCase.decode(sink.Data());
  // The size is settled first, because the flat pixel lists alone could not tell a 2 x 3 image
  // from a 3 x 2 one.
  ASSERT_EQ(decoded.width, image.Width());
  ASSERT_EQ(decoded.height, image.Height());
  std::vector<std::uint32_t> expected;
  // Row by row from the top, the order in which the decoders fill their lists.
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x)
      expected.push_back(testCase.expected(image.Pixel(x, y)));
  }
  EXPECT_TRUE(decoded.pixels == expected);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Writers, WriterRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(NetpbmWriters, GreyIsTheRoundedLuminanceAndBlackIsBelow128) {
  // The pure colours show each weight by itself: 76, 150 and 29, or 4C, 96 and 1D in hex. The
  // greys 128 and 127 lie on either side of the black limit, and the transparent pixel counts by
  // its colour, black.
  const TPixel pixels[] = {MakePixel(255, 0, 0),    MakePixel(0, 255, 0),
                           MakePixel(0, 0, 255),    MakePixel(255, 255, 255),
                           MakePixel(0, 0, 0, 0),   MakePixel(128, 128, 128),
                           MakePixel(127, 127, 127)};
  const TRasterImage image = MakeImage(7, 1, [&](int x, int) { return pixels[x]; });
  TMemorySink grey;
  WritePgm(image, grey);
  // The s suffix keeps the whole literal; as a plain C string it would end at its \x00 byte.
  EXPECT_EQ(grey.Text(), std::string("P5\n7 1\n255\n") + "\x4C\x96\x1D\xFF\x00\x80\x7F"s);
  TMemorySink bits;
  WritePbm(image, bits);
  // Black for red (76), blue (29), black and 127: bits 1010101, then one bit of padding.
  EXPECT_EQ(bits.Text(), std::string("P4\n7 1\n") + "\xAA"s);
}

TEST(XpmWriter, WritesTheCArrayWithColorsInOrderOfAppearance) {
  const TPixel red = MakePixel(255, 0, 0);
  const TPixel blue = MakePixel(0, 0, 255);
  // The two transparent pixels have different colours but must share one "None" entry, which keeps
  // the count at 3. Blue is met last, so it takes the third name.
  const TPixel pixels[2][3] = {{red, red, MakePixel(1, 2, 3, 0)},
                               {blue, red, MakePixel(0, 0, 0, 0)}};
  TMemorySink sink;
  WriteXpm(MakeImage(3, 2, [&](int x, int y) { return pixels[y][x]; }), sink);
  // The exact text is compared, so a change to names, comments or line breaks shows here even
  // where DecodeXpm would accept it.
  EXPECT_EQ(sink.Text(),
            "/* XPM */\n"
            "static char *image[] = {\n"
            "/* columns rows colors chars-per-pixel */\n"
            "\"3 2 3 1\",\n"
            "\". c #FF0000\",\n"
            "\"# c None\",\n"
            "\"+ c #0000FF\",\n"
            "/* pixels */\n"
            "\"..#\",\n"
            "\"+.#\"\n"
            "};\n");
}

struct TRefusalCase {
  const char* name;
  TImageWriter write;
  int width;
  int height;
  const char* message;
};

// One side of zero is enough for a refusal, as 5 x 0 and 0 x 5 show. For PCX, a width of 65535
// would need an even line length of 65536, which the header's 16-bit field cannot hold; PcxWidest
// above covers 65534, the widest that fits.
const TRefusalCase kRefusals[] = {
    {"EmptyBmp", WriteBmp, 0, 0, "An image of 0 x 0 pixels cannot be saved as BMP"},
    {"EmptyJpeg", WriteJpeg, 5, 0, "An image of 5 x 0 pixels cannot be saved as JPEG"},
    {"EmptyPcx", WritePcx, 0, 5, "An image of 0 x 5 pixels cannot be saved as PCX"},
    {"EmptyXpm", WriteXpm, 0, 0, "An image of 0 x 0 pixels cannot be saved as XPM"},
    {"EmptyPpm", WritePpm, 0, 0, "An image of 0 x 0 pixels cannot be saved as PPM"},
    {"EmptyPgm", WritePgm, 0, 0, "An image of 0 x 0 pixels cannot be saved as PGM"},
    {"EmptyPbm", WritePbm, 0, 0, "An image of 0 x 0 pixels cannot be saved as PBM"},
    {"PcxTooWide", WritePcx, 65535, 1, "Image is too big to be saved as PCX"},
};

class WriterRefusal : public testing::TestWithParam<TRefusalCase> {};

// Checks the error's type, its exact text and that nothing reached the sink. An exception of
// another type is not caught here and fails the test.
TEST_P(WriterRefusal, ThrowsBeforeWritingAnything) {
  TMemorySink sink;
  try {
    GetParam().write(TRasterImage(GetParam().width, GetParam().height), sink);
    // Reached only when the writer returned normally; FAIL leaves the test at once, so the sink is
    // not checked then.
    FAIL() << "no error";
  } catch (const EImageWriteError& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
  // Holds only if a writer checks the size before its first Write, header included.
  EXPECT_TRUE(sink.Data().empty());
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
