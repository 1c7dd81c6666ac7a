#include "button/pcxreader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "imagefile/bytesink.h"
#include "imagefile/imagewriters.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

struct TPcxHeader {
  int bitsPerPixel = 8;
  int planes = 1;
  int width = 1;
  int height = 1;
  int bytesPerLine = 2;
  int encoding = 1;
  int xmin = 0;
  int ymin = 0;
};

void Put16(TBytes& bytes, std::size_t at, int value) {
  bytes[at] = value & 0xFF;
  bytes[at + 1] = (value >> 8) & 0xFF;
}

constexpr std::size_t kPcxHeaderSize = 128;

// A PCX file: the header, then `data` as it is (already run-length encoded), then `tail`.
TBytes PcxFile(const TPcxHeader& h, const TBytes& data, const TBytes& tail = {},
               const TBytes& palette16 = {}) {
  TBytes file(kPcxHeaderSize + data.size() + tail.size(), 0);
  file[0] = 0x0A;
  file[1] = 5;
  file[2] = static_cast<std::uint8_t>(h.encoding);
  file[3] = static_cast<std::uint8_t>(h.bitsPerPixel);
  Put16(file, 4, h.xmin);
  Put16(file, 6, h.ymin);
  Put16(file, 8, h.xmin + h.width - 1);
  Put16(file, 10, h.ymin + h.height - 1);
  std::copy(palette16.begin(), palette16.end(), file.begin() + 16);
  file[65] = static_cast<std::uint8_t>(h.planes);
  Put16(file, 66, h.bytesPerLine);
  std::copy(tail.begin(), tail.end(),
            std::copy(data.begin(), data.end(), file.begin() + kPcxHeaderSize));
  return file;
}

TBytes Palette256() {
  TBytes tail{0x0C};
  for (int i = 0; i < 256; ++i) {
    tail.push_back(static_cast<std::uint8_t>(i));
    tail.push_back(static_cast<std::uint8_t>(255 - i));
    tail.push_back(static_cast<std::uint8_t>(i / 2));
  }
  return tail;
}

TRasterImage Read(const TBytes& file) { return ReadPcx(file.data(), file.size()); }

std::string ErrorOf(const TBytes& file) {
  try {
    Read(file);
  } catch (const EPictureError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(ReadPcx, PalettedEightBitsWithRuns) {
  // 3 x 2, lines of 4 bytes. Line 0: a run of three 5s, then a literal 7 (the pad byte).
  // Line 1: 0xC1 (a value that needs a run byte), a literal 9, a run of two 2s.
  TPcxHeader h;
  h.width = 3;
  h.height = 2;
  h.bytesPerLine = 4;
  const TBytes data{0xC3, 5, 7, 0xC1, 0xC1, 9, 0xC2, 2};
  const TRasterImage image = Read(PcxFile(h, data, Palette256()));
  ASSERT_EQ(image.Width(), 3);
  ASSERT_EQ(image.Height(), 2);
  EXPECT_EQ(image.Pixel(0, 0), MakePixel(5, 250, 2));
  EXPECT_EQ(image.Pixel(2, 0), MakePixel(5, 250, 2));
  EXPECT_EQ(image.Pixel(0, 1), MakePixel(0xC1, 255 - 0xC1, 0xC1 / 2));
  EXPECT_EQ(image.Pixel(1, 1), MakePixel(9, 246, 4));
  EXPECT_EQ(image.Pixel(2, 1), MakePixel(2, 253, 1));
}

TEST(ReadPcx, RunsMayCrossLineEnds) {
  TPcxHeader h;
  h.width = 2;
  h.height = 2;
  h.bytesPerLine = 2;
  const TRasterImage image = Read(PcxFile(h, {0xC4, 40}));  // no palette: grey levels
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(image.Pixel(x, y), MakePixel(40, 40, 40));
}

TEST(ReadPcx, OurOwnTwentyFourBitFilesReadBack) {
  TRasterImage picture(37, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) picture.Row(y)[x] = MakePixel(x * 7, y * 50, (x * y) % 256);
  TMemorySink sink;
  WritePcx(picture, sink);
  const TRasterImage image = ReadPcx(sink.Data().data(), sink.Data().size());
  ASSERT_EQ(image.Width(), 37);
  ASSERT_EQ(image.Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(image.Pixel(x, y), picture.Pixel(x, y)) << x << "," << y;
}

TEST(ReadPcx, PlanarAndPackedLayouts) {
  const TBytes palette16 = [] {
    TBytes p;
    for (int i = 0; i < 16; ++i) p.insert(p.end(), {std::uint8_t(i * 16), std::uint8_t(i), 1});
    return p;
  }();
  struct Case {
    const char* name;
    TPcxHeader header;
    TBytes data;
    std::vector<TPixel> row;  // the first row, left to right
  } cases[] = {
      // Plane 0 bits 1010..., plane 3 bits 1100...: indices 9, 8, 1, 0 (plane p is bit p).
      {"1 bit, 4 planes",
       {1, 4, 4, 1, 2},
       {0xA0, 0, 0, 0, 0, 0, 0xC1, 0xC0, 0},
       {MakePixel(144, 9, 1), MakePixel(128, 8, 1), MakePixel(16, 1, 1), MakePixel(0, 0, 1)}},
      {"1 bit, 1 plane: black and white",
       {1, 1, 3, 1, 2},
       {0x40, 0},
       {MakePixel(0, 0, 0), MakePixel(255, 255, 255), MakePixel(0, 0, 0)}},
      {"4 bits, 1 plane",
       {4, 1, 3, 1, 2},
       {0x3F, 0x20},  // indices 3, 15, 2
       {MakePixel(48, 3, 1), MakePixel(240, 15, 1), MakePixel(32, 2, 1)}},
      {"2 bits, 1 plane",
       {2, 1, 4, 1, 2},
       {0x1B, 0},  // indices 0, 1, 2, 3
       {MakePixel(0, 0, 1), MakePixel(16, 1, 1), MakePixel(32, 2, 1), MakePixel(48, 3, 1)}},
      {"8 bits, 4 planes: alpha",
       {8, 4, 1, 1, 2},
       {10, 0, 20, 0, 30, 0, 40, 0},
       {MakePixel(10, 20, 30, 40)}},
  };
  for (const Case& c : cases) {
    const TRasterImage image = Read(PcxFile(c.header, c.data, {}, palette16));
    ASSERT_EQ(image.Width(), static_cast<int>(c.row.size())) << c.name;
    for (std::size_t x = 0; x < c.row.size(); ++x)
      EXPECT_EQ(image.Pixel(static_cast<int>(x), 0), c.row[x]) << c.name << " pixel " << x;
  }
}

TEST(ReadPcx, BadFilesFailCleanly) {
  TPcxHeader huge;
  huge.width = 65535;
  huge.height = 65535;
  huge.bytesPerLine = 65535;
  TPcxHeader tall;  // within the limits, but far more than a small file can expand to
  tall.width = 6000;
  tall.height = 6000;
  tall.bytesPerLine = 6000;
  TPcxHeader twoPlanes;
  twoPlanes.planes = 2;
  TPcxHeader noPlanes;
  noPlanes.bitsPerPixel = 1;
  noPlanes.planes = 0;
  TPcxHeader shortLines;
  shortLines.width = 20;
  shortLines.bytesPerLine = 10;
  TPcxHeader raw;
  raw.encoding = 0;
  TPcxHeader backwards;
  backwards.xmin = 10;
  backwards.width = -5;
  struct Case {
    const char* name;
    TBytes file;
    const char* message;
  } cases[] = {
      {"empty", {}, "it is not a PCX file"},
      {"short header", TBytes(100, 0x0A), "it is not a PCX file"},
      {"another maker", TBytes(200, 0x0B), "it is not a PCX file"},
      {"huge", PcxFile(huge, {0xFF, 0}), "the picture is too large"},
      {"expands beyond its bytes", PcxFile(tall, {0xFF, 0}), "the PCX data ends early"},
      {"two planes of 8 bits", PcxFile(twoPlanes, {1, 2, 3, 4}), "unsupported PCX layout"},
      {"no planes", PcxFile(noPlanes, {1, 2}), "unsupported PCX layout"},
      {"lines too short", PcxFile(shortLines, TBytes(10, 1)), "too short"},
      {"uncompressed", PcxFile(raw, {1, 2}), "unsupported PCX encoding 0"},
      {"right edge before the left", PcxFile(backwards, {1, 2}), "no pixels"},
      {"data ends early", PcxFile(TPcxHeader{}, {1}), "the PCX data ends early"},
      {"a run byte with no value", PcxFile(TPcxHeader{}, {0xC5}), "the PCX data ends early"},
  };
  for (const Case& c : cases)
    EXPECT_NE(ErrorOf(c.file).find(c.message), std::string::npos)
        << c.name << ": " << ErrorOf(c.file);
}

// An 8 MB file of runs could fill 1 x 32768 pixels with 7700 bytes a line: a 252 MB buffer for
// a 128 KB picture. Lines are bound by what the width needs, a little padding allowed.
TEST(ReadPcx, LinesLongerThanTheWidthNeedsAreRefused) {
  TPcxHeader narrow;
  narrow.width = 1;
  narrow.height = 32768;
  narrow.bytesPerLine = 7700;
  const std::size_t runCount = (std::size_t{7700} * 32768 + 62) / 63;
  TBytes runs(2 * runCount, 0);  // runs of 63 zeros: 0xFF, 0
  for (std::size_t i = 0; i < runs.size(); i += 2) runs[i] = 0xFF;
  EXPECT_NE(ErrorOf(PcxFile(narrow, runs))
                .find("the PCX lines are too long for the picture's "
                      "width (7700 bytes for 1 pixels of 8 bits)"),
            std::string::npos)
      << ErrorOf(PcxFile(narrow, runs));

  // One 8-bit pixel needs 1 byte, 2 as an even count, and 16 bytes of padding are let through;
  // 1 bit a pixel in four planes needs 1 byte a plane for 5 pixels; two 8-bit pixels need an
  // even 2 bytes already.
  struct Case {
    int bitsPerPixel, planes, width, bytesPerLine;
    bool read;
  } cases[] = {{8, 1, 1, 18, true}, {8, 1, 1, 19, false}, {8, 3, 3, 20, true}, {8, 3, 3, 21, false},
               {1, 4, 5, 18, true}, {1, 4, 5, 19, false}, {4, 1, 5, 20, true}, {4, 1, 5, 21, false},
               {8, 1, 2, 18, true}, {8, 1, 2, 19, false}};
  for (const Case& c : cases) {
    TPcxHeader h;
    h.bitsPerPixel = c.bitsPerPixel;
    h.planes = c.planes;
    h.width = c.width;
    h.bytesPerLine = c.bytesPerLine;
    const TBytes data(std::size_t(c.bytesPerLine) * c.planes, 1);
    const std::string error = ErrorOf(PcxFile(h, data));
    EXPECT_EQ(error == "no error", c.read) << c.bitsPerPixel << " bits x " << c.planes
                                           << " planes, " << c.bytesPerLine << ": " << error;
  }
}
