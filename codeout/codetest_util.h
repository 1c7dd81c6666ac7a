// Helpers for the tests of the code output: an independent base64 decoder and a PNG reader on
// libpng.
#pragma once

#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gradient/types.h"

namespace codetest {

// Decodes base64 with padding; nullopt on any character outside the alphabet or a bad length.
inline std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t group = 0;
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const bool last = i + 4 == text.size();
      if (c == '=' && last && k >= 2) {
        ++padding;
        group <<= 6;
        continue;
      }
      const int v = value(c);
      if (v < 0 || padding > 0) return std::nullopt;
      group = group << 6 | std::uint32_t(v);
    }
    out.push_back(std::uint8_t(group >> 16));
    if (padding < 2) out.push_back(std::uint8_t(group >> 8));
    if (padding < 1) out.push_back(std::uint8_t(group));
  }
  return out;
}

// A PNG file as libpng reads it.
struct TDecodedPng {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;            // an alpha channel or a tRNS chunk
  std::vector<std::uint32_t> argb;  // the pixels as 0xAARRGGBB, row by row

  std::uint32_t Pixel(int x, int y) const { return argb[std::size_t(y) * width + x]; }
};

inline std::optional<TDecodedPng> DecodePng(const std::vector<std::uint8_t>& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
  TDecodedPng out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  out.argb.resize(std::size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, out.argb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

// The chunk types of a PNG file in order, by walking their lengths.
inline std::vector<std::string> PngChunks(const std::vector<std::uint8_t>& file) {
  std::vector<std::string> chunks;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = std::uint32_t(file[at]) << 24 | std::uint32_t(file[at + 1]) << 16 |
                                 std::uint32_t(file[at + 2]) << 8 | file[at + 3];
    chunks.emplace_back(reinterpret_cast<const char*>(&file[at + 4]), 4);
    at += 12 + std::size_t(length);
  }
  return chunks;
}

// Every pixel of the image as 0xAARRGGBB.
inline std::vector<std::uint32_t> ImageArgb(const TRasterImage& image) {
  std::vector<std::uint32_t> out;
  out.reserve(image.PixelCount());
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) out.push_back(PixelToArgb(image.Pixel(x, y)));
  return out;
}

}  // namespace codetest
