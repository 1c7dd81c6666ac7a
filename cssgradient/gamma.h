// Hueloom's gamma ramp between two colours, outside CSS: colour bytes expanded to linear-light
// levels through a table with an exponent of 1.7, mixed there, and compressed back to colour
// values. The bar mixes its parts this way by default; a gradient may ask for it as its
// interpolation space.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

struct TGammaTables {
  std::array<std::uint16_t, 256> expansion;     // colour byte -> level 0..65535
  std::array<std::uint8_t, 65536> compression;  // level -> colour byte
};

// The tables, built on first use and read-only afterwards.
const TGammaTables& GammaTables();

inline std::uint16_t GammaExpand(std::uint8_t byte) { return GammaTables().expansion[byte]; }
inline std::uint8_t GammaCompress(std::uint16_t level) { return GammaTables().compression[level]; }

// The colour value of a level before the compression table rounds it: (level / F)^(1 / 1.7),
// 0 to 255. The table holds it rounded, apart from its fixed entry for level 1.
double GammaCompressExact(std::uint16_t level);

// The colour value of a level as a 16-bit sample, round(value * 257), which rounded to 8 bits
// (round(sample / 257)) gives the compression table's byte.
std::uint16_t GammaCompress16(std::uint16_t level);

// The ramp's positions: 0 is the start colour and kGammaRampEnd the end colour.
constexpr std::int32_t kGammaRampEnd = 65536;

// The level at `position` between the levels `start` and `end` (0 to 65535 each): their mean
// weighted by the position, halves rounded down; the start before 0, the end from kGammaRampEnd.
// The sum fits in 32 unsigned bits: at most 65535 * 65536 + 32767.
constexpr std::uint32_t GammaRampLevel(std::uint32_t start, std::uint32_t end,
                                       std::int32_t position) {
  if (position < 0) return start;
  if (position >= kGammaRampEnd) return end;
  const std::uint32_t w2 = static_cast<std::uint32_t>(position);
  const std::uint32_t w1 = kGammaRampEnd - w2;
  return (start * w1 + end * w2 + 32767) >> 16;
}

// The position of a place `distance` from the start of a ramp `span` long (span > 0), as the
// bar's scanner finds it: the distance and 65536 / span each in single precision, their product
// rounded to the nearest position (halves to even) and held within 0 to kGammaRampEnd.
inline std::int32_t GammaRampPositionAlong(double distance, double span) {
  const float scale = static_cast<float>(kGammaRampEnd) / static_cast<float>(span);
  const float position = static_cast<float>(distance) * scale;
  if (!(position > 0)) return 0;
  if (!(position < static_cast<float>(kGammaRampEnd))) return kGammaRampEnd;
  return static_cast<std::int32_t>(std::nearbyint(position));
}

// The position at `share` of the way from the start colour (0 to 1, held to it): round(share *
// kGammaRampEnd), halves to even.
std::int32_t GammaRampPosition(double share);

// Red, green and blue bytes.
using TRgbBytes = std::array<std::uint8_t, 3>;

// A colour of the ramp: its exact red, green and blue (GammaCompressExact of their levels) and
// the compression table's bytes.
struct TGammaRampColor {
  std::array<double, 3> exact;
  TRgbBytes bytes;
};

// The colour at `position` of the ramp from the sRGB colour `start` to `end`.
TGammaRampColor GammaRampColor(const TRgbBytes& start, const TRgbBytes& end, std::int32_t position);

// The same from the colours' levels (GammaExpandColor), expanded once for the many places of a
// ramp; GammaLevelsRampBytes gives its bytes alone, from the tables.
using TRgbLevels = std::array<std::uint16_t, 3>;
TRgbLevels GammaExpandColor(const TRgbBytes& color);
TGammaRampColor GammaLevelsRampColor(const TRgbLevels& start, const TRgbLevels& end,
                                     std::int32_t position);
inline TRgbBytes GammaLevelsRampBytes(const TRgbLevels& start, const TRgbLevels& end,
                                      std::int32_t position) {
  const TGammaTables& tables = GammaTables();
  TRgbBytes bytes{};
  for (int c = 0; c < 3; ++c)
    bytes[c] = tables.compression[GammaRampLevel(start[c], end[c], position)];
  return bytes;
}
