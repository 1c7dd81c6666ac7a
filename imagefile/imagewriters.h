// The image file writers. Each writes a whole image, at its own size, through a byte sink.
#pragma once

#include <stdexcept>

#include "gradient/types.h"
#include "imagefile/bytesink.h"

// A writer cannot store the image (too big or empty for its format, or its library failed).
class EImageWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A writer of one image file format.
using TImageWriter = void (*)(const TRasterImage& image, TByteSink& sink);

// PNG, 8 bits per channel, one IDAT chunk deflated at level 9, filter None on every row. The
// colour type follows the alpha values: RGB when all are opaque, RGBA when some are partial,
// otherwise RGB with a tRNS colour in which every fully transparent pixel is stored: the colour
// of the first of them, or when an opaque pixel has that colour one that none has (RGBA when
// the opaque pixels take every colour). A decoder gives back every pixel's alpha.
void WritePng(const TRasterImage& image, TByteSink& sink);

// Windows bitmap, 24 bits per pixel, uncompressed, bottom-up; alpha is not stored.
void WriteBmp(const TRasterImage& image, TByteSink& sink);

// Baseline JFIF JPEG, quality 75, colour; alpha is not stored.
void WriteJpeg(const TRasterImage& image, TByteSink& sink);

// ZSoft PCX version 5, 24 bits as three run-length encoded 8-bit planes; alpha is not stored.
void WritePcx(const TRasterImage& image, TByteSink& sink);

// XPM3 as C source, colours as #RRGGBB and fully transparent pixels as "None"; other alpha
// values are not stored.
void WriteXpm(const TRasterImage& image, TByteSink& sink);

// Netpbm pixel map (binary P6), grey map (binary P5, the luminance) and bitmap (binary P4,
// black where the luminance is below 128); alpha is not stored.
void WritePpm(const TRasterImage& image, TByteSink& sink);
void WritePgm(const TRasterImage& image, TByteSink& sink);
void WritePbm(const TRasterImage& image, TByteSink& sink);

// The grey level of a pixel, (299 r + 587 g + 114 b) / 1000 rounded.
constexpr std::uint8_t Luminance(TPixel p) {
  return static_cast<std::uint8_t>((p.r * 299 + p.g * 587 + p.b * 114 + 500) / 1000);
}

class TWideImage;

// PNG, 16 bits per sample, with the same chunks, compression and filter as WritePng: RGB when
// every pixel is opaque (or the image has no alpha), else RGBA.
void WritePng16(const TWideImage& image, TByteSink& sink);
