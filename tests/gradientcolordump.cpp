// Prints the exact colours of CSS gradients at places along their lines, for the colorjs.io judge
// (js/gradientcolor_test.mjs). Each input line is "LENGTH<TAB>TEXT<TAB>PLACES": the length of
// the gradient line that 100% stands for (in px, or in degrees for a conic gradient), the
// gradient's text, and places along the line separated by spaces. Each output line gives, for
// every place, the drawn colour (sRGB, non-premultiplied, each channel clipped into 0..1) as
// "r g b a", the places separated by " | "; a text that is no gradient prints "error MESSAGE".
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "cssgradient/gradientramp.h"
#include "cssgradient/gradientreader.h"

namespace {

void PrintColors(const TGradientRamp& ramp, std::istringstream& places) {
  const char* separator = "";
  for (double place; places >> place; separator = " | ") {
    const TDrawnColor color = RampColorAt(ramp, place);
    std::printf("%s%.17g %.17g %.17g %.17g", separator, color.rgba[0], color.rgba[1], color.rgba[2],
                color.rgba[3]);
  }
  std::printf("\n");
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::size_t tab = line.find('\t'), secondTab = line.rfind('\t');
    const double length = std::stod(line.substr(0, tab));
    const std::string text = line.substr(tab + 1, secondTab - tab - 1);
    std::istringstream places(line.substr(secondTab + 1));
    try {
      PrintColors(MakeGradientRamp(ReadCssGradient(text), TLineMeasure{length, 1}), places);
    } catch (const std::exception& error) {
      std::printf("error %s\n", error.what());
    }
  }
}
