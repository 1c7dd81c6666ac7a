// The colour stops of a CSS gradient that redraws a row of pixels: as few as straight
// interpolation between them allows.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "gradient/types.h"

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
