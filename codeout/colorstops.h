// The colour stops of a CSS gradient that redraws a row of pixels: as few as straight
// interpolation between them allows.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "gradient/types.h"

// The most stops a CSS gradient the program writes takes: Skia draws gradients of more stops on a
// slower path.
constexpr std::size_t kMaxCssGradientStops = 128;

// How far, in colour levels, the interpolation between two kept stops may stray from a pixel.
constexpr double kColorStopTolerance = 1.0;

// The indexes of the pixels kept as stops, in increasing order; the first and the last pixel
// are always kept, and a row of one colour keeps only its first (none for no pixels). Between two
// kept stops, straight interpolation of red, green and blue is within `tolerance` of every pixel.
// Alpha is not looked at. Linear time: one pass that stretches each segment as far as it fits.
std::vector<std::size_t> ChooseColorStops(std::span<const TPixel> row,
                                          double tolerance = kColorStopTolerance);

// ChooseColorStops within one level, unless that takes more than `maxStops` (2 or more) stops: the
// tolerance then grows by a quarter at a time until it takes no more.
std::vector<std::size_t> ChooseAtMostColorStops(std::span<const TPixel> row, std::size_t maxStops);

// The channels of a placed colour: any seven values in units alike, such as the levels of a
// premultiplied colour over black and over white (red, green, blue, alpha, then red, green and
// blue over white), which bound its levels over every background between.
constexpr int kPlacedChannels = 7;
using TPlacedChannels = std::array<double, kPlacedChannels>;

// A colour sampled along a gradient line: its place, its exact channels and the channels of the
// plain colour a stop there would be written with (rounded to what the text can hold).
struct TPlacedColor {
  double place = 0;
  TPlacedChannels exact{};
  TPlacedChannels kept{};
};

// The indexes of the samples kept as stops, in increasing order, the first and the last always
// kept. Between two kept stops, the straight line from the one's kept channels to the other's is
// within `tolerance` of the exact channels of every sample between them (the kept stops
// themselves are as far as their rounding takes them). Two samples at one place are a jump: both
// are kept, a hard stop. Linear time, as ChooseColorStops; the places need not be evenly spaced.
std::vector<std::size_t> ChoosePlacedStops(std::span<const TPlacedColor> samples, double tolerance);
// ChoosePlacedStops within `tolerance`, grown by a quarter at a time until it takes at most
// `maxStops` (2 or more, plus two for each jump) stops.
std::vector<std::size_t> ChooseAtMostPlacedStops(std::span<const TPlacedColor> samples,
                                                 double tolerance, std::size_t maxStops);
