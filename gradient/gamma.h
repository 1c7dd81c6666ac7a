// Gamma tables: colour bytes to linear-light levels and back, with an exponent of 1.7.
#pragma once

#include <array>
#include <cstdint>

struct TGammaTables {
  std::array<std::uint16_t, 256> expansion;     // colour byte -> level 0..65535
  std::array<std::uint8_t, 65536> compression;  // level -> colour byte
};

// The tables, built on first use and read-only afterwards.
const TGammaTables& GammaTables();

inline std::uint16_t GammaExpand(std::uint8_t byte) { return GammaTables().expansion[byte]; }
inline std::uint8_t GammaCompress(std::uint16_t level) { return GammaTables().compression[level]; }
