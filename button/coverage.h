// An anti-aliased polygon rasteriser: the exact share of each pixel that a set of closed
// polygons covers, under the non-zero winding rule.
#pragma once

#include <cstdint>
#include <vector>

// A point of a path, in pixel units: (0, 0) is the top-left corner of the top-left pixel.
struct TPathPoint {
  double x = 0;
  double y = 0;
};

// A closed polygon; the edge from the last point back to the first is implied.
using TPolygon = std::vector<TPathPoint>;

// Per-pixel coverage of a width x height image, 0 (outside) to 255 (wholly inside).
class TCoverageMask {
 public:
  TCoverageMask(int width, int height);

  // Adds the edges of a closed polygon; parts outside the image are allowed.
  void AddPolygon(const TPolygon& polygon);
  // Turns the accumulated edges into coverage values. Call once, after the last polygon.
  void Resolve();

  std::uint8_t At(int x, int y) const { return FCoverage[std::size_t(y) * FWidth + x]; }
  const std::uint8_t* Row(int y) const { return FCoverage.data() + std::size_t(y) * FWidth; }

 private:
  void AddLine(TPathPoint from, TPathPoint to);
  void AddRowPiece(int row, double xa, double xb, double height);
  void Accumulate(int row, int cell, double amount);

  int FWidth, FHeight;
  // Signed area deltas per cell; the running sum along a row is the winding-weighted coverage.
  std::vector<double> FAccumulation;
  std::vector<std::uint8_t> FCoverage;
};
