// Prints the colours of a part of the bar for the tests that judge them with another program.
// Each input line is "START END SPACE LENGTH ACROSS EASING" (colours as RRGGBB, ACROSS 0 or 1,
// EASING the rest of the line); each output line lists, for every line of the part, its bytes
// and its 16-bit samples: "r,g,b,R,G,B r,g,b,R,G,B ...".
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "gradient/bar.h"
#include "gradient/exactbar.h"

namespace {

TColor ColorOf(const std::string& hex) {
  const unsigned long rgb = std::stoul(hex, nullptr, 16);
  return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

std::string LineColorsText(const TBarSettings& s, bool across) {
  const TRasterImage bar = RenderBar(s);
  const TWideImage wide = RenderWideBar(s);
  const int length = across ? s.width : s.height;
  std::string out;
  for (int k = 0; k < length; ++k) {
    const int x = across ? k : 0, y = across ? 0 : k;
    const TPixel p = bar.Pixel(x, y);
    const std::uint16_t* w = wide.Row(y) + x * 3;
    char item[64];
    std::snprintf(item, sizeof item, "%s%d,%d,%d,%d,%d,%d", k ? " " : "", p.r, p.g, p.b, w[0], w[1],
                  w[2]);
    out += item;
  }
  return out;
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string start, end, space, easing;
    int length = 0, across = 0;
    fields >> start >> end >> space >> length >> across;
    std::getline(fields >> std::ws, easing);
    TBarSettings s;
    s.split = 1;
    s.width = across ? length : 1;
    s.height = across ? 1 : length;
    s.orientation1 = across ? bdVertical : bdHorizontal;
    s.start1 = ColorOf(start);
    s.end1 = ColorOf(end);
    const auto mixSpace = ParseMixSpace(space);
    const auto mixEasing = ParseEasing(easing);
    if (!mixSpace || !mixEasing) {
      std::cerr << "bad case: " << line << "\n";
      return 2;
    }
    s.mix1 = {*mixSpace, *mixEasing};
    std::cout << LineColorsText(s, across) << "\n";
  }
  return 0;
}
