// Fuzz target: any text read as a colour gives a pixel without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "presets/colortext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TPixel pixel = ColorTextToPixel({reinterpret_cast<const char*>(data), size});
  if (PixelToColorText(pixel).size() != 8) __builtin_trap();
  return 0;
}
