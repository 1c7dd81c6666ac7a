#include "button/pcxreader.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::uint8_t kManufacturer = 0x0A;  // ZSoft
constexpr std::uint8_t kRunLengthEncoding = 1;
// "The 256-color palette ... is at the end of the file, preceded by a 12 decimal (0x0C) byte."
constexpr std::uint8_t kPaletteMarker = 0x0C;
constexpr std::size_t kPaletteTrailerSize = 1 + 256 * 3;
// "If the top two bits are set, the remaining six bits indicate how many times to duplicate
// the next byte." So two bytes of the file give at most 63 bytes of picture.
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr std::size_t kMaxRun = 63;
// "BytesPerLine ... MUST be an EVEN number"; writers that pad lines further (to 4 or 8 bytes)
// stay within this much beyond the even length the width needs. More is refused: the decoded
// lines would otherwise grow without bound for a narrow picture.
constexpr long long kMaxLinePadding = 16;

struct THeader {
  int version, encoding, bitsPerPixel, planes, bytesPerLine;
  long long width, height;
};

int Le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }

THeader ParseHeader(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize || data[0] != kManufacturer) throw EPictureError("it is not a PCX file");
  THeader h;
  h.version = data[1];
  h.encoding = data[2];
  h.bitsPerPixel = data[3];
  h.width = static_cast<long long>(Le16(data + 8)) - Le16(data + 4) + 1;
  h.height = static_cast<long long>(Le16(data + 10)) - Le16(data + 6) + 1;
  h.planes = data[65];
  h.bytesPerLine = Le16(data + 66);
  return h;
}

bool IsSupportedLayout(const THeader& h) {
  if (h.planes == 1)
    return h.bitsPerPixel == 1 || h.bitsPerPixel == 2 || h.bitsPerPixel == 4 || h.bitsPerPixel == 8;
  if (h.bitsPerPixel == 1) return h.planes >= 2 && h.planes <= 4;
  return h.bitsPerPixel == 8 && (h.planes == 3 || h.planes == 4);
}

void CheckHeader(const THeader& h) {
  if (h.encoding != kRunLengthEncoding)
    throw EPictureError("unsupported PCX encoding " + std::to_string(h.encoding));
  if (!IsSupportedLayout(h))
    throw EPictureError("unsupported PCX layout: " + std::to_string(h.bitsPerPixel) +
                        " bits per pixel in " + std::to_string(h.planes) + " planes");
  CheckPictureSize(h.width, h.height);
  const long long needed = (h.width * h.bitsPerPixel + 7) / 8;
  if (h.bytesPerLine < needed)
    throw EPictureError("the PCX lines are too short for the picture's width");
  if (h.bytesPerLine > needed + needed % 2 + kMaxLinePadding)
    throw EPictureError("the PCX lines are too long for the picture's width (" +
                        std::to_string(h.bytesPerLine) + " bytes for " + std::to_string(h.width) +
                        " pixels of " + std::to_string(h.bitsPerPixel) + " bits)");
}

// Expands the run-length data into whole scan lines. Runs may carry over from one line into
// the next, as some writers let them.
std::vector<std::uint8_t> Decode(const std::uint8_t* data, std::size_t size, std::size_t total) {
  // Refuse before allocating when the data cannot possibly fill the declared picture.
  if (total > (size / 2 + 1) * kMaxRun) throw EPictureError("the PCX data ends early");
  std::vector<std::uint8_t> out(total);
  std::size_t at = 0, i = 0;
  while (at < total) {
    if (i >= size) throw EPictureError("the PCX data ends early");
    std::uint8_t value = data[i++];
    std::size_t run = 1;
    if ((value & kRunMarker) == kRunMarker) {
      run = value & ~kRunMarker;
      if (i >= size) throw EPictureError("the PCX data ends early");
      value = data[i++];
    }
    for (; run > 0 && at < total; --run) out[at++] = value;
  }
  return out;
}

using TPalette = std::array<TPixel, 256>;

TPalette ReadPalette(const std::uint8_t* data, std::size_t size, const THeader& h) {
  TPalette palette{};
  if (h.planes == 1 && h.bitsPerPixel == 8) {
    const bool trailer = size >= kHeaderSize + kPaletteTrailerSize &&
                         data[size - kPaletteTrailerSize] == kPaletteMarker;
    const std::uint8_t* rgb = trailer ? data + size - 768 : nullptr;
    for (int i = 0; i < 256; ++i) {
      // Without the trailing palette the indices are grey levels.
      palette[i] = rgb ? MakePixel(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]) : MakePixel(i, i, i);
    }
  } else if (h.planes == 1 && h.bitsPerPixel == 1) {
    palette[0] = MakePixel(0, 0, 0);
    palette[1] = MakePixel(255, 255, 255);
  } else {
    for (int i = 0; i < 16; ++i) {
      const std::uint8_t* rgb = data + 16 + 3 * i;
      palette[i] = MakePixel(rgb[0], rgb[1], rgb[2]);
    }
  }
  return palette;
}

// The index of pixel x of a line whose planes lie one after another.
int PaletteIndex(const std::uint8_t* line, const THeader& h, int x) {
  if (h.bitsPerPixel == 8) return line[x];
  if (h.planes == 1) {
    const int bit = x * h.bitsPerPixel;
    const int shift = 8 - h.bitsPerPixel - bit % 8;
    return (line[bit / 8] >> shift) & ((1 << h.bitsPerPixel) - 1);
  }
  int index = 0;
  for (int p = 0; p < h.planes; ++p)
    index |= ((line[p * h.bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << p;
  return index;
}

}  // namespace

TRasterImage ReadPcx(const std::uint8_t* data, std::size_t size) {
  const THeader h = ParseHeader(data, size);
  CheckHeader(h);
  const int width = static_cast<int>(h.width), height = static_cast<int>(h.height);
  const std::size_t lineSize = std::size_t(h.bytesPerLine) * h.planes;
  const std::vector<std::uint8_t> lines =
      Decode(data + kHeaderSize, size - kHeaderSize, lineSize * height);
  const bool direct = h.bitsPerPixel == 8 && h.planes >= 3;
  const TPalette palette = direct ? TPalette{} : ReadPalette(data, size, h);

  TRasterImage image = TRasterImage::ForOverwrite(width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = &lines[std::size_t(y) * lineSize];
    TPixel* out = image.Row(y);
    for (int x = 0; x < width; ++x) {
      if (direct) {
        const std::uint8_t* plane = line + x;
        const int bpl = h.bytesPerLine;
        out[x] =
            MakePixel(plane[0], plane[bpl], plane[2 * bpl], h.planes == 4 ? plane[3 * bpl] : 255);
      } else {
        out[x] = palette[PaletteIndex(line, h, x)];
      }
    }
  }
  return image;
}
