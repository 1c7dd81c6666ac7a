// The Netpbm writers: binary pixel, grey and bit maps.
#include <algorithm>
#include <string>
#include <vector>

#include "imagefile/imagewriters.h"
#include "imagefile/writerhelpers.h"

namespace {

// "P6", the width and height, and for maps with levels the maximum value 255, each header
// field ended by one whitespace character.
void WriteHeader(TByteSink& sink, const char* magic, const TRasterImage& image, bool withMaxval) {
  std::string header = std::string(magic) + "\n" + std::to_string(image.Width()) + " " +
                       std::to_string(image.Height()) + "\n";
  if (withMaxval) header += "255\n";
  sink.Write(header.data(), header.size());
}

// Writes every row through `pack`, which fills one row of `rowBytes` bytes.
template <class TPackRow>
void WriteRows(const TRasterImage& image, TByteSink& sink, std::size_t rowBytes, TPackRow pack) {
  std::vector<std::uint8_t> row(rowBytes);
  for (int y = 0; y < image.Height(); ++y) {
    pack(image.Row(y), image.Width(), row.data());
    sink.Write(row.data(), row.size());
  }
}

}  // namespace

void WritePpm(const TRasterImage& image, TByteSink& sink) {
  RequireNotEmpty(image, "PPM");
  WriteHeader(sink, "P6", image, true);
  WriteRows(image, sink, std::size_t(image.Width()) * 3, PackRgbRow);
}

void WritePgm(const TRasterImage& image, TByteSink& sink) {
  RequireNotEmpty(image, "PGM");
  WriteHeader(sink, "P5", image, true);
  WriteRows(image, sink, std::size_t(image.Width()),
            [](const TPixel* pixels, int width, std::uint8_t* out) {
              for (int x = 0; x < width; ++x) out[x] = Luminance(pixels[x]);
            });
}

// "Each row is Width bits, packed 8 to a byte, ... with the most significant bit of the first
// byte being the leftmost pixel"; 1 is black and each row starts on a new byte.
void WritePbm(const TRasterImage& image, TByteSink& sink) {
  RequireNotEmpty(image, "PBM");
  WriteHeader(sink, "P4", image, false);
  WriteRows(image, sink, (std::size_t(image.Width()) + 7) / 8,
            [](const TPixel* pixels, int width, std::uint8_t* out) {
              std::fill(out, out + (width + 7) / 8, 0);
              for (int x = 0; x < width; ++x) {
                if (Luminance(pixels[x]) < 128) out[x / 8] |= 0x80 >> (x % 8);
              }
            });
}
