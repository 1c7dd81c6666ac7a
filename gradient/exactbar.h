// The bar's colours finer than bytes: the exact colour of every line of its parts, before it is
// rounded to bytes, and the bar with 16-bit samples made from them.
#pragma once

#include <array>
#include <vector>

#include "gradient/bar.h"
#include "gradient/gradientfill.h"
#include "gradient/partmix.h"
#include "gradient/wideimage.h"

// Colour channels in the order red, green, blue.
constexpr int kColorChannels = 3;

// A part of the bar and the exact colours of its lines. A line is a row of a part whose colour
// runs down and a column of one whose colour runs across; all its pixels have the same colour.
struct TExactPart {
  TBarPart part;
  std::vector<TLineColor> lines;  // line 0 is the part's first row or column
  // Channels with the same exact value on every line.
  std::array<bool, kColorChannels> constant{};

  bool RunsAcross() const { return part.orientation == bdVertical; }
  // The pixels of one line.
  int LineLength() const { return RunsAcross() ? part.rect.Height() : part.rect.Width(); }
};

// The parts of the bar that take pixels (one or two), with the exact colours whose bytes are
// RenderBar's pixels.
std::vector<TExactPart> ExactBarParts(const TBarSettings& settings);

// An exact channel value (0 to 255) as a 16-bit sample, round(value * 257), held to the samples
// that round back to `byte` (the gamma table's fixed entry for level 1 gives byte 1 to 0.374).
std::uint16_t WideSample(double exact, std::uint8_t byte);

// The bar with 16-bit red, green and blue samples, the WideSample of each line's exact colour:
// rounded to 8 bits it is RenderBar's image.
TWideImage RenderWideBar(const TBarSettings& settings);
