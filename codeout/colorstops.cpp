#include "codeout/colorstops.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

namespace {

using TChannels = std::array<double, 3>;

TChannels Channels(TPixel pixel) { return {double(pixel.r), double(pixel.g), double(pixel.b)}; }

// The slopes, per channel, that a straight line from the segment's first pixel may take and
// still pass within the tolerance of every pixel seen since.
class TSlopeWindow {
 public:
  TSlopeWindow(TPixel anchor, std::size_t anchorIndex, double tolerance)
      : FAnchor(Channels(anchor)), FAnchorIndex(anchorIndex), FTolerance(tolerance) {
    FLow.fill(-std::numeric_limits<double>::infinity());
    FHigh.fill(std::numeric_limits<double>::infinity());
  }

  // Whether the line from the first pixel straight to this one stays in the window.
  bool Admits(TPixel pixel, std::size_t index) const {
    const TChannels c = Channels(pixel);
    const double run = double(index - FAnchorIndex);
    for (int k = 0; k < 3; ++k) {
      const double slope = (c[k] - FAnchor[k]) / run;
      if (slope < FLow[k] - kSlack || slope > FHigh[k] + kSlack) return false;
    }
    return true;
  }

  // Narrows the window to the lines that pass within the tolerance of this pixel.
  void Narrow(TPixel pixel, std::size_t index) {
    const TChannels c = Channels(pixel);
    const double run = double(index - FAnchorIndex);
    for (int k = 0; k < 3; ++k) {
      FLow[k] = std::max(FLow[k], (c[k] - FTolerance - FAnchor[k]) / run);
      FHigh[k] = std::min(FHigh[k], (c[k] + FTolerance - FAnchor[k]) / run);
    }
  }

 private:
  // Room for the rounding of the divisions, far below a colour level over 5000 pixels.
  static constexpr double kSlack = 1e-9;
  TChannels FAnchor;
  std::size_t FAnchorIndex;
  double FTolerance;
  TChannels FLow, FHigh;
};

}  // namespace

std::vector<std::size_t> ChooseColorStops(std::span<const TPixel> row, double tolerance) {
  std::vector<std::size_t> stops;
  if (row.empty()) return stops;
  stops.push_back(0);
  if (std::all_of(row.begin(), row.end(), [&](TPixel p) { return p == row[0]; })) return stops;
  TSlopeWindow window(row[0], 0, tolerance);
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (!window.Admits(row[i], i)) {
      // The segment cannot reach this pixel: it ends at the one before, which starts the next.
      stops.push_back(i - 1);
      window = TSlopeWindow(row[i - 1], i - 1, tolerance);
    }
    window.Narrow(row[i], i);
  }
  if (stops.back() != row.size() - 1) stops.push_back(row.size() - 1);
  return stops;
}

std::vector<std::size_t> ChooseAtMostColorStops(std::span<const TPixel> row, std::size_t maxStops) {
  assert(maxStops >= 2);
  double tolerance = kColorStopTolerance;
  std::vector<std::size_t> stops = ChooseColorStops(row, tolerance);
  while (stops.size() > maxStops) {
    tolerance *= 1.25;
    stops = ChooseColorStops(row, tolerance);
  }
  return stops;
}

namespace {

// TSlopeWindow's twin for placed samples of seven channels: the line starts at the anchor's kept
// channels, and each sample since narrows the slopes to those passing within the tolerance of its
// exact channels.
class TPlacedSlopeWindow {
 public:
  TPlacedSlopeWindow(const TPlacedColor& anchor, double tolerance)
      : FAnchor(anchor), FTolerance(tolerance) {
    FLow.fill(-std::numeric_limits<double>::infinity());
    FHigh.fill(std::numeric_limits<double>::infinity());
  }

  bool Admits(const TPlacedColor& sample) const {
    const double run = sample.place - FAnchor.place;
    for (int k = 0; k < kPlacedChannels; ++k) {
      const double slope = (sample.kept[k] - FAnchor.kept[k]) / run;
      const double slack = kSlack * (1 + std::abs(slope));
      if (slope < FLow[k] - slack || slope > FHigh[k] + slack) return false;
    }
    return true;
  }

  void Narrow(const TPlacedColor& sample) {
    const double run = sample.place - FAnchor.place;
    for (int k = 0; k < kPlacedChannels; ++k) {
      FLow[k] = std::max(FLow[k], (sample.exact[k] - FTolerance - FAnchor.kept[k]) / run);
      FHigh[k] = std::min(FHigh[k], (sample.exact[k] + FTolerance - FAnchor.kept[k]) / run);
    }
  }

 private:
  static constexpr double kSlack = 1e-9;
  TPlacedColor FAnchor;
  double FTolerance;
  TPlacedChannels FLow, FHigh;
};

}  // namespace

std::vector<std::size_t> ChoosePlacedStops(std::span<const TPlacedColor> samples,
                                           double tolerance) {
  std::vector<std::size_t> stops;
  if (samples.empty()) return stops;
  stops.push_back(0);
  TPlacedSlopeWindow window(samples[0], tolerance);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const bool jump = !(samples[i].place > samples[i - 1].place);
    if (jump || !window.Admits(samples[i])) {
      // The segment cannot reach this sample: it ends at the one before, which starts the next
      // (or, at a jump, this one does).
      if (stops.back() != i - 1) stops.push_back(i - 1);
      if (jump) stops.push_back(i);
      window = TPlacedSlopeWindow(samples[stops.back()], tolerance);
      if (jump) continue;
    }
    window.Narrow(samples[i]);
  }
  if (stops.back() != samples.size() - 1) stops.push_back(samples.size() - 1);
  return stops;
}

std::vector<std::size_t> ChooseAtMostPlacedStops(std::span<const TPlacedColor> samples,
                                                 double tolerance, std::size_t maxStops) {
  assert(maxStops >= 2);
  std::vector<std::size_t> stops = ChoosePlacedStops(samples, tolerance);
  for (int growth = 0; stops.size() > maxStops && growth < 200; ++growth) {
    tolerance *= 1.25;
    stops = ChoosePlacedStops(samples, tolerance);
  }
  return stops;
}
