// Reads one CSS colour text a line and prints what the program makes of it, for the colorjs.io
// judge (js/csscolor_test.mjs): the colour as read, then converted to every space, then mapped
// into sRGB by CSS's gamut mapping and clipped; each as "space c0 c1 c2 alpha", a missing value
// as "none", the parts separated by " | ". A text that is no colour prints "error MESSAGE".
#include <cstdio>
#include <iostream>
#include <string>

#include "cssgradient/colorreader.h"
#include "cssgradient/colorspaces.h"

namespace {

void Print(const TCssColor& color) {
  std::printf("%s", std::string(ColorSpaceName(color.space)).c_str());
  for (int i = 0; i < 3; ++i)
    color.IsMissing(i) ? std::printf(" none") : std::printf(" %.17g", color.components[i]);
  color.IsAlphaMissing() ? std::printf(" none") : std::printf(" %.17g", color.alpha);
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    try {
      const TCssColor color = ReadCssColor(line);
      Print(color);
      for (int space = 0; space < kColorSpaceCount; ++space) {
        std::printf(" | ");
        Print(ConvertColor(color, static_cast<TColorSpace>(space)));
      }
      std::printf(" | ");
      Print(MapToGamut(color));
      std::printf(" | ");
      Print(ClipToGamut(color));
      std::printf("\n");
    } catch (const ECssSyntaxError& error) {
      std::printf("error %s\n", error.what());
    }
  }
}
