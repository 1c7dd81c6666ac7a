// CSS that draws the bar in the browser, with no image: one gradient layer per part of the bar,
// its colour stops taken from the part's own pixels.
#pragma once

#include <string>
#include <vector>

#include "codeout/codecontent.h"
#include "codeout/codewriters.h"
#include "gradient/bar.h"

// A colour stop of a part's gradient: its place in half pixels from the start of the part (odd,
// a pixel's centre; even, the edge between two pixels).
struct TGradientStop {
  TPixel color;
  int halfPixels;
};

// Each kept pixel of `colors` (a part's line colours) at its centre, `offset` pixels on: the
// fewest stops within one level of every pixel (at most 124).
std::vector<TGradientStop> SmoothStops(const std::vector<TPixel>& colors, int offset);
// Each run of one colour from the edge before its first pixel to the edge after its last, so
// that each band of steps() has its colour on every pixel however a renderer samples it.
std::vector<TGradientStop> BandStops(const std::vector<TPixel>& colors, int offset);

// What a part's line asks of its stops beyond its pixels' colours: bands for steps() (the part's
// easing or a segment's), and the pixel edges where it changes colour at a hard stop (two stops
// at one place), which stay hard.
struct TPartShape {
  bool stepped = false;
  std::vector<int> hardEdges;  // rising; edge k lies between pixels k - 1 and k
};
TPartShape PartShape(const TBarSettings& settings, int index, const TBarPart& part);

// The stops that draw a part's line colours `offset` pixels into its tile, at most 124: band
// stops for a stepped part while they fit, else SmoothStops, each hard edge where the colour
// changes drawn as a hard stop while the stops fit (the tolerance grown as SmoothStops grows
// it). `bands` tells whether they are band stops.
std::vector<TGradientStop> ShapedStops(const std::vector<TPixel>& colors, int offset,
                                       const TPartShape& shape, bool* bands = nullptr);

// A part of the bar that takes pixels, with the stops that draw it as the modern CSS does.
struct TPartGradient {
  int index;      // 0 for the primary part, 1 for the secondary
  TBarPart part;  // orientation bdVertical when the colour runs across, else bdHorizontal
  int length;     // its lines: columns when the colour runs across, else rows
  std::vector<TGradientStop> stops;  // one stop for a part of one colour
};

// The names of the parts in the drawings and documents that name them (the SVG's gradient ids,
// the design tokens' groups), by TPartGradient::index.
inline constexpr const char* kPartNames[2] = {"primary", "secondary"};

// The parts' gradients, from `bar` (rendered again when its size is not the settings'). With
// `bands`, a part eased by steps() has band stops; else every part has stops at pixel centres.
std::vector<TPartGradient> PartGradients(const TBarSettings& settings, const TRasterImage& bar,
                                         bool bands);

// Writes the code into `content`: comments in style 0, property names in style 1, colours in
// style 2, functions, sizes and punctuation in style 3. `bar` is the bar rendered from
// `settings`; when its size is not theirs, the bar is rendered again from them.
void BuildModernCssCode(const TBarSettings& settings, const TRasterImage& bar,
                        TCodeContent& content);

// The code as "Save as CSS" of the CSS window saves it: for hueloom-render --modern-css. Throws
// ECodeWriteError with the reason.
void SaveModernCssFile(const TBarSettings& settings, const TRasterImage& bar,
                       const std::string& fileName);
