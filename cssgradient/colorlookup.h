// The inner loop of the renderer: the places of a run of pixels along the gradient line, and
// their colours from a table, one source for every processor (Highway picks the widest vectors
// the processor has at run time).
#pragma once

#include <cstdint>

// A run of pixels of one row, as the geometry places them (gradientgeometry.h's PlaceRow, in
// float): pixel i of the run has dx = firstDx + i.
//   linear: place = first + i * step;
//   radial: place = sqrt(dx^2 + dy^2), dy already scaled by the ellipse's aspect;
//   conic:  place = turns clockwise from up of (dx, dy), less `start`, within [0, 1).
enum class TPlaceKind { linear, radial, conic };
struct TRunPlaces {
  TPlaceKind kind = TPlaceKind::linear;
  float first = 0;  // linear: the first place; radial and conic: the first dx
  float step = 0;   // linear
  float dy = 0;     // radial and conic
  float start = 0;  // conic, turns in [0, 1)
};

// What the run's colours are read from: entry clamp(int((place - origin) * scale), 0, last) of
// `table`, with the first and third bytes of each entry swapped when `swapFirstThird` (RGBA
// into BGRA).
struct TColorTable {
  const std::uint32_t* entries = nullptr;
  float origin = 0;
  float scale = 1;
  int last = 0;
  bool swapFirstThird = false;
};

// Writes the run's places to `places` and their colours to `out`; *low and *high get the
// smallest and largest place.
void PlaceAndLookUp(const TRunPlaces& run, int count, const TColorTable& table, float* places,
                    std::uint32_t* out, float* low, float* high);

// The entry PlaceAndLookUp takes for one place, computed the same way.
inline int LookupCell(float place, const TColorTable& table) {
  const float f = (place - table.origin) * table.scale;
  if (!(f > 0)) return 0;
  return f >= float(table.last) ? table.last : int(f);
}
