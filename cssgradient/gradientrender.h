// A CSS gradient drawn into pixels: every pixel sampled at its centre, its colour the exact one
// of CSS Images 4 and CSS Color 4 (gradientramp.h) drawn in sRGB, as 8-bit or 16-bit channels.
//
// Exactness: each 8-bit channel lies within one level of the exact value rounded (halves to
// even), and is one of the two levels nearest the exact value for all but about 0.3% of pixels
// (gradientrender_test.cpp measures the share over tables of gradients). Each 16-bit channel
// lies within kSixteenBitBound levels of the exact value rounded (sixteen times that with CSS's
// gamut mapping, whose own search for the chroma wavers by as much).
//
// How: the colour depends only on a pixel's place along the gradient line, so the renderer
// samples the exact colour at places chosen where it bends (more samples where it bends more,
// until a straight line between samples is within a five-hundredth of a level of it), fills a
// table of colours at a fine, even step from those samples, and draws each pixel as the table's
// entry for its place: place, index, store, vectorised (Highway, for every processor at run
// time). Where one table step is not enough (a hard stop, a hint at its stop, a conic
// gradient's starting angle, a table cut short to keep memory small) the cells are marked, and
// a pixel whose place falls in one gets its exact colour from its place in double precision, so
// a hard stop is decided by comparing places exactly.
//
// Memory: the tables hold at most one cell per 64 pixels of the image (but up to 65536 cells for
// any image), 12 bytes and 2 bits a cell: at most a twentieth of an 8-bit image from 2048 x 2048
// pixels up (1.6 MB beside a 4K image's 33 MB), at most 0.8 MB below that; and 6 KB a thread.
//
// Dithering: gradient/'s dither spreads the exact values of the bar's lines; a 2-D dither of any
// gradient will take its exact values from RenderRgba16 (within kSixteenBitBound 16-bit levels,
// a thirtieth of an 8-bit level), which is what it needs and all this library gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "cssgradient/colorlookup.h"
#include "cssgradient/gradientgeometry.h"
#include "cssgradient/gradientramp.h"

// The largest image the renderer draws: the bar's size limit on both sides.
constexpr int kRenderSizeMax = 5000;
// The size a gradient image takes when none is given (hueloom-render's --gradient, the
// "Gradient" page at start): that of a web page's social preview.
constexpr int kGradientDefaultWidth = 1200;
constexpr int kGradientDefaultHeight = 630;
constexpr int kSixteenBitBound = 8;
// The largest number of threads a render uses.
constexpr int kRenderThreadsMax = 8;

// The order of a pixel's four channels in memory. `bgra` is the program's TPixel.
enum class TChannelOrder { rgba, bgra };

// What a render is told besides the image: whether to stop. `cancelled` is asked before each band
// of rows, from the threads that draw them (so it must be safe to call from any thread); once it
// says true, no further band is started and the render returns false. `threads` 0 means as many
// as the processor has, at most kRenderThreadsMax.
struct TRenderControl {
  std::function<bool()> cancelled;
  int threads = 0;
};

class TGradientRenderer {
 public:
  // A box of width x height pixels, each 1 to kRenderSizeMax. Throws std::invalid_argument for a
  // size out of range.
  TGradientRenderer(const TCssGradient& gradient, int width, int height,
                    TGamutMapping gamut = TGamutMapping::clip);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Four bytes a pixel, non-premultiplied, in `order`; rows `stride` bytes apart (at least 4 x
  // width). Returns false when cancelled (the rows not yet drawn keep what they held).
  bool RenderRgba8(std::uint8_t* pixels, std::ptrdiff_t stride, TChannelOrder order,
                   const TRenderControl& control = {}) const;
  // Four 16-bit channels a pixel (0 to 65535), non-premultiplied, in `order`; rows `stride`
  // channels apart (at least 4 x width).
  bool RenderRgba16(std::uint16_t* pixels, std::ptrdiff_t stride, TChannelOrder order,
                    const TRenderControl& control = {}) const;

  // What the tables take, in bytes: the renderer's memory besides the image.
  std::size_t TableBytes() const;

  // The exact drawn colour of pixel (x, y): the reference the tables are held to.
  TDrawnColor ExactColor(int x, int y) const;

 private:
  struct TNode;
  void FindRange(const TCssGradient& gradient);
  std::vector<TNode> SampleColors() const;
  void FillTables(const std::vector<TNode>& nodes);
  // The table's ends beyond the stops.
  struct TTableEnds {
    int before;
    int after;
    double low;
    double high;
    std::array<double, 4> beforeColor;
    std::array<double, 4> afterColor;
  };
  void FillCells(const std::vector<TNode>& nodes, int first, int end, const TTableEnds& ends);
  void MarkJumps();
  void MarkCell(std::vector<std::uint8_t>& marks, int cell);
  bool IsMarked(const std::vector<std::uint8_t>& marks, int cell) const;
  void DrawRows8(int y0, int y1, std::uint8_t* pixels, std::ptrdiff_t stride, bool bgra) const;
  void DrawRows16(int y0, int y1, std::uint16_t* pixels, std::ptrdiff_t stride, bool bgra) const;
  TRunPlaces RunOf(int y, int x0) const;
  int CellOf(double place) const;
  bool NearSeam(double place) const;

  int FWidth = 0;
  int FHeight = 0;
  TGradientGeometry FGeometry;
  TGradientRamp FRamp;
  // One colour everywhere: a single stop, a repeating gradient of no period, a radial gradient
  // of no height.
  bool FUniform = false;
  TDrawnColor FUniformColor;
  // The tables cover places FOrigin to FOrigin + FCells / FScale (one period when repeating),
  // FCells cells of 1 / FScale; a pixel takes the entry of the cell its place falls in.
  // Whether the image reaches beyond the first (last) stop: the table has two cells more there.
  bool FBeyondBefore = false;
  bool FBeyondAfter = false;
  double FOrigin = 0;
  double FScale = 1;
  int FCells = 1;
  std::vector<std::uint32_t> FColors8;                  // r, g, b, a bytes in memory
  std::vector<std::array<std::uint16_t, 4>> FColors16;  // r, g, b, a
  // A bit a cell for each depth: a pixel whose place falls in a marked cell is drawn from its
  // exact colour; the runs of marked cells let a stretch of pixels that misses them skip the bits.
  std::vector<std::uint8_t> FMarks8, FMarks16;
  std::vector<std::pair<int, int>> FRuns8, FRuns16;
};
