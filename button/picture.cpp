/*
 * Vets a width and height before pixels are allocated, quoting both in the error.
 */
#include "button/picture.h"

void CheckPictureSize(long long width, long long height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0) throw EPictureError("the picture has no pixels (" + size + ")");
  // The sides are already positive, and the product is reached only when both are at most 32768,
  // so it cannot exceed 2^30 or wrap.
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) >
          kMaxPicturePixels)
    throw EPictureError("the picture is too large (" + size + " pixels; at most " +
                        std::to_string(kMaxPicturePixels) + " pixels, " +
                        std::to_string(kMaxPictureSide) + " on a side)");
}
