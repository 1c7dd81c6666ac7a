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

// The colour value of a level before the compression table rounds it: (level / F)^(1 / 1.7),
// 0 to 255. The table holds it rounded, apart from its fixed entry for level 1.
double GammaCompressExact(std::uint16_t level);

// The colour value of a level as a 16-bit sample, round(value * 257), which rounded to 8 bits
// (round(sample / 257)) gives the compression table's byte.
std::uint16_t GammaCompress16(std::uint16_t level);
