#include "codeout/nativegradient.h"

#include "cssgradient/gradientwriter.h"

namespace {

// Where Chromium, Firefox or WebKit draw otherwise than CSS Images 4 and CSS Color 4 define.
constexpr const char* kEngineDepartures =
    "/* Drawn by each browser, which departs from CSS on hints (straight segments), colors "
    "outside sRGB (clipped before mixing), powerless hues, hues 180deg apart and repeating "
    "gradients in other spaces */";

}  // namespace

std::string NativeGradientCss(const TCssGradient& gradient) {
  return std::string(kEngineDepartures)
      .append("\r\n\r\nbackground-image: ")
      .append(WriteCssGradient(gradient))
      .append(";");
}
