// The PNG writer: our own, on zlib, so that the file holds exactly the chunks IHDR, tRNS (when
// needed), one IDAT and IEND.
#include <zlib.h>

#include <cassert>
#include <climits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "gradient/cancelscope.h"
#include "gradient/wideimage.h"
#include "imagefile/colorkey.h"
#include "imagefile/imagewriters.h"
#include "imagefile/writerhelpers.h"

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A chunk type: four ASCII letters.
struct TChunkType {
  char name[4];
};
constexpr TChunkType kIhdr{{'I', 'H', 'D', 'R'}};
constexpr TChunkType kTrns{{'t', 'R', 'N', 'S'}};
constexpr TChunkType kIdat{{'I', 'D', 'A', 'T'}};
constexpr TChunkType kIend{{'I', 'E', 'N', 'D'}};

// "A four-byte unsigned integer giving the number of bytes in the chunk's data field. ... Although
// encoders and decoders should treat the length as unsigned, its value shall not exceed 2^31-1."
constexpr std::size_t kMaxChunkLength = 0x7FFFFFFF;

constexpr std::uint8_t kColorTypeRgb = 2;
constexpr std::uint8_t kColorTypeRgba = 6;
constexpr std::uint8_t kFilterNone = 0;

// Writes one chunk: its length, its type, the data given to Write(), then the CRC of type and
// data.
class TChunkWriter {
 public:
  TChunkWriter(TByteSink& sink, TChunkType type, std::size_t length)
      : FSink(sink), FRemaining(length) {
    assert(length <= kMaxChunkLength);
    std::uint8_t lengthBytes[4];
    PutBe32(lengthBytes, static_cast<std::uint32_t>(length));
    FSink.Write(lengthBytes, 4);
    FSink.Write(type.name, 4);
    FCrc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(type.name), 4);
  }

  void Write(const void* data, std::size_t size) {
    assert(size <= FRemaining);
    if (size == 0) return;  // crc32_z() would take a null pointer as a request to start over
    FRemaining -= size;
    FSink.Write(data, size);
    FCrc = crc32_z(FCrc, static_cast<const Bytef*>(data), size);
  }

  void Done() {
    assert(FRemaining == 0 && "chunk data shorter than its length");
    std::uint8_t crcBytes[4];
    PutBe32(crcBytes, static_cast<std::uint32_t>(FCrc));
    FSink.Write(crcBytes, 4);
  }

 private:
  TByteSink& FSink;
  std::size_t FRemaining;
  uLong FCrc;
};

void WriteChunk(TByteSink& sink, TChunkType type, std::span<const std::uint8_t> data) {
  TChunkWriter chunk(sink, type, data.size());
  chunk.Write(data.data(), data.size());
  chunk.Done();
}

// How the pixels are stored, decided by their alpha values.
struct TPngLayout {
  std::uint8_t colorType = kColorTypeRgb;
  std::optional<TPixel>
      transparentColor;  // the tRNS colour, in which every alpha-0 pixel is stored

  std::size_t RowBytes(int width) const {
    return 1 + std::size_t(width) * (colorType == kColorTypeRgba ? 4 : 3);
  }
};

// True when every pixel of the row has alpha 255. Written as a plain reduction, without an early
// exit, so that the compiler can vectorise it: most images saved are wholly opaque.
bool IsOpaqueRow(const TPixel* pixels, int width) {
  std::uint8_t alphas = 255;
  for (int x = 0; x < width; ++x) alphas &= pixels[x].a;
  return alphas == 255;
}

TPngLayout ChooseLayout(const TRasterImage& image) {
  std::optional<TPixel> firstTransparent;
  for (int y = 0; y < image.Height(); ++y) {
    const TPixel* pixels = image.Row(y);
    if (IsOpaqueRow(pixels, image.Width())) continue;
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint8_t alpha = pixels[x].a;
      if (alpha == 255) continue;
      if (alpha != 0) return {kColorTypeRgba, std::nullopt};
      if (!firstTransparent) firstTransparent = pixels[x];
    }
  }
  if (!firstTransparent) return {kColorTypeRgb, std::nullopt};
  // The key must be a colour no opaque pixel has, or a decoder would take those pixels for
  // transparent ones too.
  const std::optional<TPixel> key = ChooseColorKey(image, *firstTransparent);
  if (!key) return {kColorTypeRgba, std::nullopt};
  return {kColorTypeRgb, key};
}

// Gives every alpha-0 pixel of a packed RGB row the key colour: a decoder knows them by it.
void ApplyColorKey(const TPixel* pixels, int width, TPixel key, std::uint8_t* rgb) {
  if (IsOpaqueRow(pixels, width)) return;
  for (int x = 0; x < width; ++x) {
    if (pixels[x].a != 0) continue;
    rgb[3 * x] = key.r;
    rgb[3 * x + 1] = key.g;
    rgb[3 * x + 2] = key.b;
  }
}

// One row as the image data holds it: the filter type byte, then the samples R, G, B (, A).
void PackRow(const TPixel* pixels, int width, const TPngLayout& layout, std::uint8_t* out) {
  *out++ = kFilterNone;
  if (layout.colorType == kColorTypeRgb) {
    PackRgbRow(pixels, width, out);
    if (layout.transparentColor) ApplyColorKey(pixels, width, *layout.transparentColor, out);
    return;
  }
  for (int x = 0; x < width; ++x, out += 4) {
    out[0] = pixels[x].r;
    out[1] = pixels[x].g;
    out[2] = pixels[x].b;
    out[3] = pixels[x].a;
  }
}

// The compressed image data. It must be complete before the IDAT chunk can state its length;
// blocks let it grow without copying, so a large image never needs twice its compressed size.
class TBlockBuffer {
 public:
  // Room for more bytes: the rest of the last block, or a new block when that one is full.
  std::span<std::uint8_t> FreeSpace() {
    if (FBlocks.empty() || FLastUsed == kBlockSize) {
      FBlocks.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSize));
      FLastUsed = 0;
    }
    return {FBlocks.back().get() + FLastUsed, kBlockSize - FLastUsed};
  }
  // Counts `used` bytes of the last FreeSpace() as written.
  void Grow(std::size_t used) { FLastUsed += used; }

  std::size_t Size() const {
    return FBlocks.empty() ? 0 : (FBlocks.size() - 1) * kBlockSize + FLastUsed;
  }

  void WriteTo(TChunkWriter& chunk) const {
    for (std::size_t i = 0; i < FBlocks.size(); ++i) {
      chunk.Write(FBlocks[i].get(), i + 1 < FBlocks.size() ? kBlockSize : FLastUsed);
    }
  }

 private:
  static constexpr std::size_t kBlockSize = std::size_t{256} << 10;

  std::vector<std::unique_ptr<std::uint8_t[]>> FBlocks;
  std::size_t FLastUsed = 0;
};

// One zlib stream (header, deflate data, Adler-32) built from the rows given to Add().
class TDeflater {
 public:
  TDeflater() {
    // The highest compression level with zlib's usual window, memory and strategy settings.
    const int result = deflateInit2(&FStream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    if (result == Z_MEM_ERROR) throw std::bad_alloc();
    if (result != Z_OK) throw EImageWriteError("Cannot start the PNG compression");
  }
  ~TDeflater() { deflateEnd(&FStream); }
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;

  void Add(const std::uint8_t* data, std::size_t size) { Deflate(data, size, Z_NO_FLUSH); }
  void Finish() { Deflate(nullptr, 0, Z_FINISH); }
  const TBlockBuffer& Output() const { return FOutput; }

 private:
  void Deflate(const std::uint8_t* data, std::size_t size, int flush) {
    assert(size <= UINT_MAX);
    FStream.next_in = const_cast<Bytef*>(data);
    FStream.avail_in = static_cast<uInt>(size);
    for (;;) {
      const std::span<std::uint8_t> space = FOutput.FreeSpace();
      FStream.next_out = space.data();
      FStream.avail_out = static_cast<uInt>(space.size());
      const int result = deflate(&FStream, flush);
      FOutput.Grow(space.size() - FStream.avail_out);
      if (result == Z_STREAM_END) return;
      if (result == Z_STREAM_ERROR) throw EImageWriteError("PNG compression failed");
      if (flush == Z_NO_FLUSH && FStream.avail_in == 0 && FStream.avail_out != 0) return;
    }
  }

  z_stream FStream{};
  TBlockBuffer FOutput;
};

// Bits per sample.
constexpr std::uint8_t kBitDepth8 = 8;
constexpr std::uint8_t kBitDepth16 = 16;

// The IHDR chunk of an 8-bit (TRasterImage) or 16-bit (TWideImage) image.
template <class TImage>
void WriteHeader(TByteSink& sink, const TImage& image, std::uint8_t bitDepth,
                 std::uint8_t colorType) {
  std::uint8_t header[13] = {};
  PutBe32(header, static_cast<std::uint32_t>(image.Width()));
  PutBe32(header + 4, static_cast<std::uint32_t>(image.Height()));
  header[8] = bitDepth;
  header[9] = colorType;
  // header[10..12]: compression method 0 (deflate), filter method 0, interlace method 0 (none)
  WriteChunk(sink, kIhdr, header);
}

// "For colour type 2 (truecolour), the tRNS chunk contains a single RGB colour value, stored as
// three 2-byte samples" (big-endian, so the high bytes are 0 for 8-bit samples).
void WriteTransparentColor(TByteSink& sink, TPixel color) {
  const std::uint8_t samples[6] = {0, color.r, 0, color.g, 0, color.b};
  WriteChunk(sink, kTrns, samples);
}

void WriteImageData(TByteSink& sink, const TBlockBuffer& data) {
  if (data.Size() > kMaxChunkLength) {
    throw EImageWriteError("Image is too big to be saved as PNG");
  }
  TChunkWriter chunk(sink, kIdat, data.Size());
  data.WriteTo(chunk);
  chunk.Done();
}

}  // namespace

void WritePng(const TRasterImage& image, TByteSink& sink) {
  RequireNotEmpty(image, "PNG");
  const TPngLayout layout = ChooseLayout(image);

  // Rows are converted one at a time as they are compressed: no converted copy of the image.
  TDeflater deflater;
  const std::size_t rowBytes = layout.RowBytes(image.Width());
  std::vector<std::uint8_t> row(rowBytes);
  for (int y = 0; y < image.Height(); ++y) {
    CheckCancelled();  // the compression is most of a large save, long before the first write
    PackRow(image.Row(y), image.Width(), layout, row.data());
    deflater.Add(row.data(), rowBytes);
  }
  deflater.Finish();

  sink.Write(kPngSignature, sizeof kPngSignature);
  WriteHeader(sink, image, kBitDepth8, layout.colorType);
  if (layout.transparentColor) WriteTransparentColor(sink, *layout.transparentColor);
  WriteImageData(sink, deflater.Output());
  WriteChunk(sink, kIend, {});
}

// ---- 16 bits per sample ----

namespace {

// True when every pixel has full alpha (or the image has none).
bool IsOpaque(const TWideImage& image) {
  if (!image.HasAlpha()) return true;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint16_t* samples = image.Row(y);
    std::uint16_t alphas = 0xFFFF;
    for (int x = 0; x < image.Width(); ++x) alphas &= samples[4 * x + 3];
    if (alphas != 0xFFFF) return false;
  }
  return true;
}

// "PNG images that contain 16-bit samples store each sample in two bytes, most significant
// byte first." `channels` of the image's samples a pixel are stored (alpha, the fourth, may be
// left out).
void PackWideRow(const std::uint16_t* samples, int width, int imageChannels, int channels,
                 std::uint8_t* out) {
  *out++ = kFilterNone;
  for (int x = 0; x < width; ++x, samples += imageChannels) {
    for (int c = 0; c < channels; ++c, out += 2) {
      out[0] = static_cast<std::uint8_t>(samples[c] >> 8);
      out[1] = static_cast<std::uint8_t>(samples[c]);
    }
  }
}

}  // namespace

void WritePng16(const TWideImage& image, TByteSink& sink) {
  RequireNotEmpty(image, "PNG");
  const bool opaque = IsOpaque(image);
  const std::uint8_t colorType = opaque ? kColorTypeRgb : kColorTypeRgba;
  const int channels = opaque ? 3 : 4;

  TDeflater deflater;
  const std::size_t rowBytes = 1 + std::size_t(image.Width()) * channels * 2;
  std::vector<std::uint8_t> row(rowBytes);
  for (int y = 0; y < image.Height(); ++y) {
    CheckCancelled();
    PackWideRow(image.Row(y), image.Width(), image.Channels(), channels, row.data());
    deflater.Add(row.data(), rowBytes);
  }
  deflater.Finish();

  sink.Write(kPngSignature, sizeof kPngSignature);
  WriteHeader(sink, image, kBitDepth16, colorType);
  WriteImageData(sink, deflater.Output());
  WriteChunk(sink, kIend, {});
}
