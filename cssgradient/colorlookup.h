// The inner loop of the renderer: places along the gradient line into colours from a table, one
// source for every processor (Highway picks the widest vectors the processor has at run time).
#pragma once

#include <cstdint>

// out[i] = table[clamp(int((places[i] - origin) * scale), 0, last)] for i below count, with the
// first and third bytes of each entry swapped when `swapFirstThird` (RGBA into BGRA); *low and
// *high get the smallest and largest place (NaN places are neither and go to entry 0).
void LookupColors(const float* places, int count, float origin, float scale, int last,
                  const std::uint32_t* table, bool swapFirstThird, std::uint32_t* out, float* low,
                  float* high);
// The entry LookupColors takes for one place, computed the same way.
inline int LookupCell(float place, float origin, float scale, int last) {
  const float f = (place - origin) * scale;
  if (!(f > 0)) return 0;
  return f >= float(last) ? last : int(f);
}
