// Rows drawn a band at a time on a few threads, with a way to stop between bands.
#pragma once

#include <functional>

// Calls draw(y0, y1) for bands of `bandRows` rows that cover rows 0 to rows - 1, each band once,
// on up to `threads` threads (the caller's among them). Before each band asks `cancelled` (if
// set; from any of the threads); once it says true no band starts and the result is false.
bool DrawInBands(int rows, int bandRows, int threads, const std::function<bool()>& cancelled,
                 const std::function<void(int y0, int y1)>& draw);
