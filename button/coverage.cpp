#include "button/coverage.h"

#include <algorithm>
#include <cassert>
#include <cmath>

TCoverageMask::TCoverageMask(int width, int height)
    : FWidth(width),
      FHeight(height),
      FAccumulation(std::size_t(width) * std::size_t(height), 0.0),
      FCoverage(std::size_t(width) * std::size_t(height), 0) {
  assert(width >= 0 && height >= 0);
}

void TCoverageMask::AddPolygon(const TPolygon& polygon) {
  for (std::size_t i = 0; i < polygon.size(); ++i)
    AddLine(polygon[i], polygon[(i + 1) % polygon.size()]);
}

// A delta left of the image still counts for every pixel of the row, so it lands in the first
// cell; one right of the image counts for none of them.
void TCoverageMask::Accumulate(int row, int cell, double amount) {
  if (cell >= FWidth) return;
  FAccumulation[std::size_t(row) * FWidth + std::max(cell, 0)] += amount;
}

// Walks the edge row by row. Each piece's x ends are computed from the edge itself rather than
// stepped, so vertical edges on whole pixels stay exact.
void TCoverageMask::AddLine(TPathPoint from, TPathPoint to) {
  if (from.y == to.y) return;
  double direction = 1;
  if (from.y > to.y) {
    std::swap(from, to);
    direction = -1;
  }
  const double dxdy = (to.x - from.x) / (to.y - from.y);
  const int firstRow = std::max(0, static_cast<int>(std::floor(from.y)));
  const int endRow = std::min(FHeight, static_cast<int>(std::ceil(to.y)));
  for (int row = firstRow; row < endRow; ++row) {
    const double ya = std::max<double>(row, from.y);
    const double yb = std::min<double>(row + 1, to.y);
    if (yb <= ya) continue;
    const double xa = from.x + (ya - from.y) * dxdy;
    const double xb = from.x + (yb - from.y) * dxdy;
    AddRowPiece(row, xa, xb, (yb - ya) * direction);
  }
}

// Spreads the signed area that a piece of edge inside one pixel row adds to the pixels on its
// right: each pixel gets the piece's height times the part of the pixel right of the edge,
// stored as differences between neighbouring cells.
void TCoverageMask::AddRowPiece(int row, double xa, double xb, double height) {
  const double x0 = std::min(xa, xb);
  const double x1 = std::max(xa, xb);
  const double x0Floor = std::floor(x0);
  const int x0i = static_cast<int>(x0Floor);
  const double x1Ceil = std::ceil(x1);
  const int x1i = static_cast<int>(x1Ceil);
  if (x1i <= x0i + 1) {
    // Within one pixel: the mean x of the piece decides the split.
    const double mean = 0.5 * (xa + xb) - x0Floor;
    Accumulate(row, x0i, height * (1 - mean));
    Accumulate(row, x0i + 1, height * mean);
    return;
  }
  const double slope = 1 / (x1 - x0);
  const double x0Fraction = x0 - x0Floor;
  const double first = 0.5 * slope * (1 - x0Fraction) * (1 - x0Fraction);
  const double x1Fraction = x1 - x1Ceil + 1;
  const double last = 0.5 * slope * x1Fraction * x1Fraction;
  Accumulate(row, x0i, height * first);
  if (x1i == x0i + 2) {
    Accumulate(row, x0i + 1, height * (1 - first - last));
  } else {
    const double second = slope * (1.5 - x0Fraction);
    Accumulate(row, x0i + 1, height * (second - first));
    for (int cell = x0i + 2; cell < x1i - 1; ++cell) Accumulate(row, cell, height * slope);
    const double beforeLast = second + (x1i - x0i - 3) * slope;
    Accumulate(row, x1i - 1, height * (1 - beforeLast - last));
  }
  Accumulate(row, x1i, height * last);
}

void TCoverageMask::Resolve() {
  for (int y = 0; y < FHeight; ++y) {
    double sum = 0;
    for (int x = 0; x < FWidth; ++x) {
      const std::size_t i = std::size_t(y) * FWidth + x;
      sum += FAccumulation[i];
      // Non-zero winding: any winding counts as inside. Rounding to 1/255 steps makes sums
      // that differ from 0 or 1 only by floating-point noise exact.
      const double coverage = std::min(1.0, std::fabs(sum));
      FCoverage[i] = static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
  }
}
