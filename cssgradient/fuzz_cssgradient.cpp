// Fuzz target: any text is read as a gradient or refused with a syntax error, as CSS and with
// Hueloom's easing hints, and a gradient read from it is written as a text that reads back to
// the same gradient.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool easingHints : {false, true}) {
    const TGradientTextOptions options{.easingHints = easingHints};
    try {
      const TCssGradient gradient = ReadCssGradient(text, options);
      if (ReadCssGradient(WriteCssGradient(gradient, options), options) != gradient)
        __builtin_trap();
    } catch (const ECssSyntaxError&) {
    }
  }
  return 0;
}
