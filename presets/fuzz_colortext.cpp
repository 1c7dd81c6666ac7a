// Fuzz target: any text read as a colour gives a pixel without fault, and the checking reader
// either gives that pixel or a reason.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "presets/colortext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TPixel pixel = ColorTextToPixel(text);
  if (PixelToColorText(pixel).size() != 8) __builtin_trap();
  const TColorTextCheck check = CheckColorText(text);
  if (check.pixel.has_value() == !check.reason.empty()) __builtin_trap();
  return 0;
}
