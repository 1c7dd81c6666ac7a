/*
 * Turns a part's two byte colours and its TPartStops into one flat list of stops and back, and
 * checks such a list. PartStopLine and SplitStopLine mirror each other, but the end colours pass
 * through StopColorOnBar on the way back, so they lose translucency and any value outside sRGB,
 * while the inner stops keep their full CSS colours. Neither of them calls StopLineProblem, so a
 * line is checked only where a caller asks for it.
 */
#include "gradient/partstops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cssgradient/colorspaces.h"

// Red is the lowest byte of a TColor: 0x0000FF becomes the components {1, 0, 0}.
TCssColor StopColor(TColor color) {
  return {TColorSpace::srgb,
          {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0},
          1,
          0};
}

TColor StopColorOnBar(const TCssColor& color) {
  const TColorTriple rgb = ConvertColor(color, TColorSpace::srgb).components;
  const double alpha = color.IsAlphaMissing() ? 0 : std::clamp(color.alpha, 0.0, 1.0);
  TColor bar = 0;
  for (int c = 0; c < 3; ++c) {
    // Clamping a NaN gives NaN again, so it is caught first and counts as 0.
    const double value = std::isnan(rgb[c]) ? 0 : std::clamp(rgb[c], 0.0, 1.0);
    // White is 1 in every channel: red at alpha 0.5 keeps 255 in red and gets 127.5, rounded to
    // 128, in the others, which makes 0x8080FF.
    const double overWhite = (value * alpha + (1 - alpha)) * 255;
    bar |= TColor(std::nearbyint(overWhite)) << (8 * c);
  }
  return bar;
}

TStopLine PartStopLine(TColor start, TColor end, const TPartStops& stops) {
  TStopLine line;
  line.reserve(stops.inner.size() + 2);
  line.push_back({StopColor(start), stops.startPosition, stops.startHint});
  line.insert(line.end(), stops.inner.begin(), stops.inner.end());
  line.push_back({StopColor(end), stops.endPosition, {}});
  return line;
}

TSplitLine SplitStopLine(const TStopLine& line) {
  TSplitLine split;
  // With fewer than two stops, begin() + 1 to end() - 1 below would be no valid range, so the
  // default split is returned: two black ends and plain stops.
  if (line.size() < 2) return split;
  split.start = StopColorOnBar(line.front().color);
  split.end = StopColorOnBar(line.back().color);
  split.stops.startPosition = line.front().position;
  split.stops.startHint = line.front().hintAfter;
  split.stops.inner.assign(line.begin() + 1, line.end() - 1);
  split.stops.endPosition = line.back().position;
  return split;
}

std::optional<std::string> StopLineProblem(const TStopLine& line) {
  const int count = int(line.size());
  if (count < kLineStopsMin || count > kLineStopsMax)
    return "a part has " + std::to_string(kLineStopsMin) + " to " + std::to_string(kLineStopsMax) +
           " stops, not " + std::to_string(count);
  for (int i = 0; i < count; ++i) {
    const TLineStop& stop = line[i];
    const std::string name = "stop " + std::to_string(i + 1);
    // Written as a negated range test so that a NaN place is refused too; the midpoint test below
    // does the same.
    if (!(stop.position >= 0 && stop.position <= 100)) return name + " lies outside 0% to 100%";
    if (i > 0 && stop.position < line[i - 1].position)
      return name + " lies before stop " + std::to_string(i);
    if (i + 1 == count) {
      if (stop.hintAfter.kind != THintKind::none) return "the last stop has a hint after it";
    } else if (stop.hintAfter.kind == THintKind::midpoint) {
      const double mid = stop.hintAfter.midpoint;
      if (!(mid >= stop.position && mid <= line[i + 1].position))
        return "the midpoint after " + name + " lies outside its two stops";
    }
  }
  return std::nullopt;
}
