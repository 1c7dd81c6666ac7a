#include "gradient/gamma.h"

#include <cmath>

namespace {

constexpr double kGamma = 1.7;

TGammaTables BuildGammaTables() {
  // The scale is kept in single precision: 65535 / 255^1.7 = 5.3131857.
  const double scale = static_cast<float>(65535.0 / std::pow(255.0, kGamma));
  TGammaTables tables{};
  // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
  for (int i = 0; i < 256; ++i)
    tables.expansion[i] = static_cast<std::uint16_t>(std::nearbyint(std::pow(i, kGamma) * scale));
  for (int j = 0; j < 65536; ++j)
    tables.compression[j] =
        static_cast<std::uint8_t>(std::nearbyint(std::pow(j / scale, 1.0 / kGamma)));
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
