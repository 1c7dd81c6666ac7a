// Pictures read from files for the button's texture, and the limits every reader keeps.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// A picture file could not be read; the message says why.
class EPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pictures are outside input: a declared size above these is refused before any pixel memory
// is taken. 40 million pixels (160 MB as an image) is far beyond any sensible texture.
constexpr int kMaxPictureSide = 32768;
constexpr std::size_t kMaxPicturePixels = 40'000'000;

// Throws EPictureError when a width x height picture is empty or too large.
void CheckPictureSize(long long width, long long height);
