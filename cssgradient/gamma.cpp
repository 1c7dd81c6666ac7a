#include "cssgradient/gamma.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGamma = 1.7;

// The scale is kept in single precision: 65535 / 255^1.7 = 5.3131857.
double Scale() {
  static const double scale = static_cast<float>(65535.0 / std::pow(255.0, kGamma));
  return scale;
}

TGammaTables BuildGammaTables() {
  TGammaTables tables{};
  // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
  for (int i = 0; i < 256; ++i)
    tables.expansion[i] = static_cast<std::uint16_t>(std::nearbyint(std::pow(i, kGamma) * Scale()));
  for (int j = 0; j < 65536; ++j)
    tables.compression[j] = static_cast<std::uint8_t>(
        std::nearbyint(GammaCompressExact(static_cast<std::uint16_t>(j))));
  // Fixed entries: byte 1 and level 1 map onto each other (the formulas give 5 and 0).
  tables.expansion[1] = 1;
  tables.compression[1] = 1;
  return tables;
}

}  // namespace

const TGammaTables& GammaTables() {
  static const TGammaTables tables = BuildGammaTables();
  return tables;
}

double GammaCompressExact(std::uint16_t level) {
  // With the scale in single precision, level 65535 comes out at 255.0000009: held at 255, so
  // that its ceiling is still a colour byte.
  return std::min(std::pow(level / Scale(), 1.0 / kGamma), 255.0);
}

std::uint16_t GammaCompress16(std::uint16_t level) {
  // Level 1 has the value 0.374, a sample of 96, which rounds to byte 0; the table's fixed entry
  // says 1, so it takes the least sample that rounds to 1: 129 (129 / 257 = 0.502). For every
  // other level, round(round(v * 257) / 257) = round(v): 257 is odd, so no sample lies exactly
  // halfway between two bytes, and the sample stays on the same side of each half as v * 257.
  if (level == 1) return 129;
  return static_cast<std::uint16_t>(std::nearbyint(GammaCompressExact(level) * 257.0));
}

std::int32_t GammaRampPosition(double share) {
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(share, 0.0, 1.0) * kGammaRampEnd));
}

TGammaRampColor GammaRampColor(const TRgbBytes& start, const TRgbBytes& end,
                               std::int32_t position) {
  return GammaLevelsRampColor(GammaExpandColor(start), GammaExpandColor(end), position);
}

TRgbLevels GammaExpandColor(const TRgbBytes& color) {
  return {GammaExpand(color[0]), GammaExpand(color[1]), GammaExpand(color[2])};
}

TGammaRampColor GammaLevelsRampColor(const TRgbLevels& start, const TRgbLevels& end,
                                     std::int32_t position) {
  const TGammaTables& tables = GammaTables();
  TGammaRampColor color{};
  for (int c = 0; c < 3; ++c) {
    const auto level = static_cast<std::uint16_t>(GammaRampLevel(start[c], end[c], position));
    color.exact[c] = GammaCompressExact(level);
    color.bytes[c] = tables.compression[level];
  }
  return color;
}
