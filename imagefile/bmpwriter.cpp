// The Windows bitmap writer: BITMAPFILEHEADER, BITMAPINFOHEADER, then 24-bit rows.
#include <vector>

#include "imagefile/imagewriters.h"
#include "imagefile/writerhelpers.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

// "Each scan line is zero padded to the nearest 4-byte boundary."
std::size_t RowStride(int width) { return (std::size_t(width) * 3 + 3) & ~std::size_t{3}; }

void WriteHeaders(TByteSink& sink, int width, int height, std::uint32_t pixelBytes) {
  std::uint8_t headers[kFileHeaderSize + kInfoHeaderSize] = {'B', 'M'};
  PutLe32(headers + 2, kFileHeaderSize + kInfoHeaderSize + pixelBytes);  // file size
  PutLe32(headers + 10, kFileHeaderSize + kInfoHeaderSize);              // offset of the pixels
  std::uint8_t* info = headers + kFileHeaderSize;
  PutLe32(info, kInfoHeaderSize);
  PutLe32(info + 4, static_cast<std::uint32_t>(width));
  PutLe32(info + 8, static_cast<std::uint32_t>(height));  // positive: the bottom row comes first
  PutLe16(info + 12, 1);                                  // planes
  PutLe16(info + 14, 24);                                 // bits per pixel
  // info + 16: compression 0, BI_RGB
  PutLe32(info + 20, pixelBytes);
  PutLe32(info + 24, kPixelsPerMetre);
  PutLe32(info + 28, kPixelsPerMetre);
  // info + 32, + 36: no colour table
  sink.Write(headers, sizeof headers);
}

}  // namespace

void WriteBmp(const TRasterImage& image, TByteSink& sink) {
  RequireNotEmpty(image, "BMP");
  const std::size_t stride = RowStride(image.Width());
  const std::size_t pixelBytes = stride * std::size_t(image.Height());
  if (pixelBytes > 0xFFFFFFFFu - kFileHeaderSize - kInfoHeaderSize) {
    throw EImageWriteError("Image is too big to be saved as BMP");
  }
  WriteHeaders(sink, image.Width(), image.Height(), static_cast<std::uint32_t>(pixelBytes));

  std::vector<std::uint8_t> row(stride, 0);
  for (int y = image.Height() - 1; y >= 0; --y) {
    const TPixel* pixels = image.Row(y);
    std::uint8_t* out = row.data();
    for (int x = 0; x < image.Width(); ++x, out += 3) {
      out[0] = pixels[x].b;
      out[1] = pixels[x].g;
      out[2] = pixels[x].r;
    }
    sink.Write(row.data(), row.size());
  }
}
