// Small helpers shared by the image writers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "imagefile/imagewriters.h"

// Integers stored in the byte order of the file format.
inline void PutLe16(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutLe32(std::uint8_t* out, std::uint32_t value) {
  PutLe16(out, value);
  PutLe16(out + 2, value >> 16);
}

inline void PutBe32(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value >> 24);
  out[1] = static_cast<std::uint8_t>(value >> 16);
  out[2] = static_cast<std::uint8_t>(value >> 8);
  out[3] = static_cast<std::uint8_t>(value);
}

// The red, green and blue samples of a row of pixels, three bytes a pixel.
inline void PackRgbRow(const TPixel* pixels, int width, std::uint8_t* out) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // A pixel word 0xAARRGGBB, swapped and shifted, is 0x00BBGGRR: bytes R, G, B, 0. One 4-byte
    // store is much faster than three byte stores; the next pixel overwrites its last byte, so
    // only the last pixel is stored byte by byte.
    for (; x + 1 < width; ++x, out += 3) {
      std::uint32_t word;
      std::memcpy(&word, &pixels[x], 4);
      const std::uint32_t rgb = __builtin_bswap32(word) >> 8;
      std::memcpy(out, &rgb, 4);
    }
  }
  for (; x < width; ++x, out += 3) {
    out[0] = pixels[x].r;
    out[1] = pixels[x].g;
    out[2] = pixels[x].b;
  }
}

// No format here can hold an image without pixels.
template <class TImage>
void RequireNotEmpty(const TImage& image, const char* format) {
  if (!image.IsEmpty()) return;
  throw EImageWriteError("An image of " + std::to_string(image.Width()) + " x " +
                         std::to_string(image.Height()) + " pixels cannot be saved as " + format);
}
