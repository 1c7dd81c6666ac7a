// The JPEG writer, checked with libjpeg's decoder and by reading the markers.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "imagefile/exporttest_util.h"
#include "imagefile/imagewriters.h"

namespace {

using exporttest::MakeImage;
using TBytes = std::vector<std::uint8_t>;

struct TJpegFile {
  JDIMENSION width = 0;
  JDIMENSION height = 0;
  int components = 0;
  bool progressive = true;
  TBytes rgb;
};

struct TDecoder {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  std::jmp_buf failure;
};

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
  std::longjmp(static_cast<TDecoder*>(cinfo->client_data)->failure, 1);
}

bool Decode(TDecoder& decoder, const TBytes& file, TJpegFile& out) {
  if (setjmp(decoder.failure)) return false;
  jpeg_decompress_struct& cinfo = decoder.cinfo;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  out.progressive = jpeg_has_multiple_scans(&cinfo);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  out.width = cinfo.output_width;
  out.height = cinfo.output_height;
  out.components = cinfo.num_components;
  out.rgb.resize(std::size_t(out.width) * out.height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.rgb.data() + std::size_t(cinfo.output_scanline) * out.width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

TJpegFile DecodeWithLibjpeg(const TBytes& file) {
  TDecoder decoder;
  decoder.cinfo.err = jpeg_std_error(&decoder.errors);
  decoder.errors.error_exit = JumpBack;
  decoder.cinfo.client_data = &decoder;
  TJpegFile out;
  EXPECT_TRUE(Decode(decoder, file, out)) << "libjpeg could not read the file";
  jpeg_destroy_decompress(&decoder.cinfo);
  return out;
}

// The marker segments before the first scan: marker code and payload.
struct TSegment {
  std::uint8_t marker;
  TBytes payload;
};

std::vector<TSegment> SegmentsBeforeScan(const TBytes& file) {
  std::vector<TSegment> segments;
  for (std::size_t at = 2; at + 4 <= file.size() && file[at] == 0xFF;) {
    const std::uint8_t marker = file[at + 1];
    const std::size_t length = std::size_t{file[at + 2]} << 8 | file[at + 3];
    segments.push_back({marker, TBytes(file.begin() + at + 4, file.begin() + at + 2 + length)});
    if (marker == 0xDA) break;  // start of scan
    at += 2 + length;
  }
  return segments;
}

TBytes WriteJpegToMemory(const TRasterImage& image) {
  TMemorySink sink;
  WriteJpeg(image, sink);
  return sink.TakeData();
}

// Smooth in both directions, as gradients are; 61 x 37 so that no side is a multiple of 8 or 16.
TRasterImage SmoothImage() {
  return MakeImage(61, 37, [](int x, int y) { return MakePixel(40 + 3 * x, 30 + 5 * y, 200 - x); });
}

TEST(JpegWriter, SmoothGradientDecodesCloseToItsPixels) {
  const TRasterImage image = SmoothImage();
  const TJpegFile jpeg = DecodeWithLibjpeg(WriteJpegToMemory(image));
  ASSERT_EQ(jpeg.width, 61u);
  ASSERT_EQ(jpeg.height, 37u);
  EXPECT_EQ(jpeg.components, 3);
  int worst = 0;
  long total = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const TPixel p = image.Pixel(x, y);
      const std::uint8_t* decoded = &jpeg.rgb[(std::size_t(y) * jpeg.width + x) * 3];
      for (const int error : {decoded[0] - p.r, decoded[1] - p.g, decoded[2] - p.b}) {
        worst = std::max(worst, std::abs(error));
        total += std::abs(error);
      }
    }
  }
  // Quality 75 with chroma subsampling: small errors on average, a few larger ones where the
  // colour changes fastest.
  EXPECT_LE(worst, 12);
  EXPECT_LE(total / (61.0 * 37 * 3), 2.0);
}

// SOF0 is the baseline frame; quality 75 scales the standard tables by half, so their first
// (DC) entries become 16 -> 8 for luminance and 17 -> 9 for chrominance.
TEST(JpegWriter, IsBaselineJfifAtQuality75) {
  const TBytes file = WriteJpegToMemory(SmoothImage());
  EXPECT_FALSE(DecodeWithLibjpeg(file).progressive);
  std::vector<std::uint8_t> frameMarkers;
  std::vector<std::uint8_t> firstQuantizers;
  bool jfif = false;
  for (const TSegment& segment : SegmentsBeforeScan(file)) {
    if (segment.marker >= 0xC0 && segment.marker <= 0xCF && segment.marker != 0xC4 &&
        segment.marker != 0xC8 && segment.marker != 0xCC) {
      frameMarkers.push_back(segment.marker);
    }
    // A DQT segment holds tables of 65 bytes: precision and id, then 64 entries.
    for (std::size_t at = 0; segment.marker == 0xDB && at + 65 <= segment.payload.size();
         at += 65) {
      firstQuantizers.push_back(segment.payload[at + 1]);
    }
    if (segment.marker == 0xE0)
      jfif = std::string(segment.payload.begin(), segment.payload.begin() + 5) ==
             std::string("JFIF\0", 5);
  }
  EXPECT_EQ(frameMarkers, std::vector<std::uint8_t>{0xC0});
  EXPECT_EQ(firstQuantizers, (std::vector<std::uint8_t>{8, 9}));
  EXPECT_TRUE(jfif);
}

TEST(JpegWriter, ColorOfTransparentPixelsIsKept) {
  const TRasterImage image = MakeImage(16, 16, [](int, int) { return MakePixel(200, 100, 50, 0); });
  const TJpegFile jpeg = DecodeWithLibjpeg(WriteJpegToMemory(image));
  ASSERT_EQ(jpeg.rgb.size(), 16u * 16 * 3);
  EXPECT_NEAR(jpeg.rgb[0], 200, 3);
  EXPECT_NEAR(jpeg.rgb[1], 100, 3);
  EXPECT_NEAR(jpeg.rgb[2], 50, 3);
}

// A sink that takes `room` bytes and then fails like a full disk.
class TFullSink final : public TByteSink {
 public:
  explicit TFullSink(std::size_t room) : FRoom(room) {}
  void Write(const void*, std::size_t size) override {
    if (size > FRoom) throw EFileError("disk full");
    FRoom -= size;
  }

 private:
  std::size_t FRoom;
};

// The sink's own exception comes out, whether it fails in the middle or in the last bytes.
TEST(JpegWriter, SinkFailureComesOutUnchanged) {
  const TRasterImage image = exporttest::MakeNoiseImage(400, 300, false);
  const std::size_t size = WriteJpegToMemory(image).size();
  for (std::size_t room : {std::size_t{0}, size / 2, size - 1}) {
    TFullSink sink(room);
    try {
      WriteJpeg(image, sink);
      ADD_FAILURE() << "no error with room for " << room << " bytes";
    } catch (const EFileError& error) {
      EXPECT_STREQ(error.what(), "disk full");
    }
  }
}

TEST(JpegWriter, LibraryErrorBecomesAnException) {
  TMemorySink sink;
  try {
    WriteJpeg(TRasterImage(65501, 1), sink);
    FAIL() << "no error";
  } catch (const EImageWriteError& error) {
    EXPECT_STREQ(error.what(), "Maximum supported image dimension is 65500 pixels");
  }
}

}  // namespace
