// The ZSoft PCX writer: version 5, 24-bit colour as three 8-bit planes, run-length encoded.
#include <vector>

#include "imagefile/imagewriters.h"
#include "imagefile/writerhelpers.h"

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::uint8_t kManufacturer = 0x0A;  // ZSoft
constexpr std::uint8_t kVersion = 5;
constexpr std::uint8_t kRunLengthEncoding = 1;
constexpr std::uint8_t kColorPalette = 1;  // palette info: "1 = Color/BW"
constexpr std::uint32_t kDotsPerInch = 72;
constexpr int kPlanes = 3;
// A count byte has its two top bits set; the other six hold the run length.
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr int kMaxRun = 63;

// "BytesPerLine ... MUST be an EVEN number."
std::size_t BytesPerPlaneLine(int width) { return (std::size_t(width) + 1) & ~std::size_t{1}; }

void WriteHeader(TByteSink& sink, int width, int height) {
  std::uint8_t header[kHeaderSize] = {kManufacturer, kVersion, kRunLengthEncoding, 8};
  // header[4..7]: Xmin, Ymin = 0
  PutLe16(header + 8, static_cast<std::uint32_t>(width - 1));    // Xmax
  PutLe16(header + 10, static_cast<std::uint32_t>(height - 1));  // Ymax
  PutLe16(header + 12, kDotsPerInch);
  PutLe16(header + 14, kDotsPerInch);
  // header[16..63]: the 16-colour palette, unused at 24 bits; header[64]: reserved
  header[65] = kPlanes;
  PutLe16(header + 66, static_cast<std::uint32_t>(BytesPerPlaneLine(width)));
  PutLe16(header + 68, kColorPalette);
  sink.Write(header, sizeof header);
}

// Appends one plane line, run-length encoded. "Each scan line MUST be encoded separately";
// each plane line is encoded on its own, so no run crosses into the next plane. A single byte
// below 0xC0 is stored as it is; anything else as a count byte and the value.
void EncodePlaneLine(const std::uint8_t* line, std::size_t size, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < size) {
    const std::uint8_t value = line[i];
    int run = 1;
    while (i + run < size && run < kMaxRun && line[i + run] == value) ++run;
    if (run > 1 || value >= kRunMarker) out.push_back(static_cast<std::uint8_t>(kRunMarker | run));
    out.push_back(value);
    i += run;
  }
}

// The plane lines of one row (red, green, blue), each padded to the even line length.
void SplitPlanes(const TPixel* pixels, int width, std::size_t lineBytes, std::uint8_t* planes) {
  std::uint8_t* red = planes;
  std::uint8_t* green = planes + lineBytes;
  std::uint8_t* blue = planes + 2 * lineBytes;
  for (int x = 0; x < width; ++x) {
    red[x] = pixels[x].r;
    green[x] = pixels[x].g;
    blue[x] = pixels[x].b;
  }
}

}  // namespace

void WritePcx(const TRasterImage& image, TByteSink& sink) {
  RequireNotEmpty(image, "PCX");
  // Xmax, Ymax and the line length are 16-bit fields.
  if (image.Width() > 65534 || image.Height() > 65536) {
    throw EImageWriteError("Image is too big to be saved as PCX");
  }
  WriteHeader(sink, image.Width(), image.Height());

  const std::size_t lineBytes = BytesPerPlaneLine(image.Width());
  std::vector<std::uint8_t> planes(lineBytes * kPlanes, 0);  // the padding bytes stay 0
  std::vector<std::uint8_t> encoded;
  encoded.reserve(planes.size() * 2);
  for (int y = 0; y < image.Height(); ++y) {
    SplitPlanes(image.Row(y), image.Width(), lineBytes, planes.data());
    encoded.clear();
    for (int plane = 0; plane < kPlanes; ++plane) {
      EncodePlaneLine(planes.data() + plane * lineBytes, lineBytes, encoded);
    }
    sink.Write(encoded.data(), encoded.size());
  }
}
