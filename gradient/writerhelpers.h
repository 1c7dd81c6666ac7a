// Small helpers shared by the image writers.
#pragma once

#include <cstdint>
#include <string>

#include "gradient/imagewriters.h"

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
  for (int x = 0; x < width; ++x, out += 3) {
    out[0] = pixels[x].r;
    out[1] = pixels[x].g;
    out[2] = pixels[x].b;
  }
}

// No format here can hold an image without pixels.
inline void RequireNotEmpty(const TRasterImage& image, const char* format) {
  if (!image.IsEmpty()) return;
  throw EImageWriteError("An image of " + std::to_string(image.Width()) + " x " +
                         std::to_string(image.Height()) + " pixels cannot be saved as " + format);
}
