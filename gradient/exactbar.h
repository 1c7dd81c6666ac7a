// The bar's colours finer than bytes: the linear-light level of every line of its parts, before
// the compression table rounds it, and the bar with 16-bit samples made from them.
#pragma once

#include <array>
#include <vector>

#include "gradient/bar.h"
#include "gradient/gradientfill.h"
#include "gradient/wideimage.h"

// Colour channels in the order red, green, blue.
constexpr int kColorChannels = 3;

// The level of channel `channel` (0 red, 1 green, 2 blue).
constexpr std::uint16_t ChannelLevel(const TWidePixel& levels, int channel) {
  return static_cast<std::uint16_t>(channel == 0 ? levels.r : channel == 1 ? levels.g : levels.b);
}

// The two points a part's fill runs between, as RenderDoubleGradient sets them up: from the
// part's top-left corner to the end of its first row when the colour runs across, else to the
// foot of its first column (the renderer puts that column at x = 0: a colour running down
// depends on y alone). A scanner set up with them and read at AtLine gives each line the ramp
// position the renderer gives it.
struct TPartAxis {
  TPointF from, to;
  bool across;

  // The point of line `line` (a column when across, else a row), counted as the bar counts.
  TPointF AtLine(int line) const {
    const auto at = static_cast<float>(line);
    return across ? TPointF{at, from.y} : TPointF{from.x, at};
  }
};
TPartAxis PartAxis(const TBarPart& part);

// A part of the bar and the levels of its lines. A line is a row of a part whose colour runs
// down and a column of one whose colour runs across; all its pixels have the same colour.
struct TPartLevels {
  TBarPart part;
  std::vector<TWidePixel> lines;  // line 0 is the part's first row or column
  // Channels whose start and end bytes agree: the same byte on every line.
  std::array<bool, kColorChannels> constant{};

  bool RunsAcross() const { return part.orientation == bdVertical; }
  // The pixels of one line.
  int LineLength() const { return RunsAcross() ? part.rect.Height() : part.rect.Width(); }
};

// The parts of the bar that take pixels (one or two), with the levels whose compression gives
// RenderBar's pixels.
std::vector<TPartLevels> BarLevels(const TBarSettings& settings);

// The bar with 16-bit red, green and blue samples, each GammaCompress16 of its level: rounded to
// 8 bits it is RenderBar's image.
TWideImage RenderWideBar(const TBarSettings& settings);
