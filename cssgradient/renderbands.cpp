/*
 * Threads, the caller's included, claim bands from a shared counter until none is left or one of
 * them sees a cancel.
 */
#include "cssgradient/renderbands.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

bool DrawInBands(int rows, int bandRows, int threads, const std::function<bool()>& cancelled,
                 const std::function<void(int y0, int y1)>& draw) {
  // Rounds up: 10 rows in bands of 4 make 3 bands, the last only 2 rows high.
  const int bands = (rows + bandRows - 1) / bandRows;
  std::atomic<int> next{0};
  std::atomic<bool> stopped{false};
  const auto work = [&] {
    for (;;) {
      if (stopped.load(std::memory_order_relaxed)) return;
      const int band = next.fetch_add(1, std::memory_order_relaxed);
      if (band >= bands) return;
      // The band just claimed stays undrawn, hence the false result; bands already being drawn
      // finish.
      if (cancelled && cancelled()) {
        stopped = true;
        return;
      }
      draw(band * bandRows, std::min(rows, (band + 1) * bandRows));
    }
  };
  std::vector<std::jthread> helpers;
  const int count = std::clamp(std::min(threads, bands), 1, 64);
  for (int i = 1; i < count; ++i) helpers.emplace_back(work);
  work();
  helpers.clear();  // joins
  return !stopped;
}
