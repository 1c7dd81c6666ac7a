// Images embedded in CSS and HTML as "data:" URLs (RFC 2397) holding a base64 image file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "gradient/types.h"

// Base64 (RFC 4648): standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);

// "data:<type>;base64,<file>". The file is JPEG for "image/jpeg", BMP for "image/bmp" and PNG
// for any other type, which then reads "image/png". Written in memory only.
std::string EncodeDataUrl(const TRasterImage& image, std::string_view mimeType);
